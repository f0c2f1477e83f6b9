/*
 * Builds a dialog listing the given backups in the order given, one line each from
 * LibraryRestore::describe, with the first row selected. "恢复" closes it with accept and then emits
 * backupChosen with the selected entry, while "取消" rejects.
 */
#include "ui/settings/RestoreWindow.h"

#include "backup/LibraryRestore.h"
#include "ui/window/HintLine.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrik {

RestoreWindow::RestoreWindow(const QString& folder, QList<BackupEntry> backups, QWidget* parent)
    : QDialog(parent), m_backups(std::move(backups))
{
    setWindowTitle(QStringLiteral("从备份恢复"));
    // The dialog frees itself once closed, so a caller must not use its pointer after accept or
    // reject.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* caption = new QLabel(
        QStringLiteral("“%1”中验证通过的备份（最新的在最上面）：").arg(QDir::toNativeSeparators(folder)),
        this);
    m_list = new QListWidget(this);
    nameControl(m_list, caption->text());
    for (const BackupEntry& backup : m_backups)
        m_list->addItem(LibraryRestore::describe(backup));
    // With no backups there is no row to select, so currentRow stays -1 and the restore handler
    // below returns without closing.
    m_list->setCurrentRow(0);
    m_restore = new QPushButton(QStringLiteral("恢复"), this);
    nameControl(m_restore, m_restore->text());
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    nameControl(cancel, cancel->text());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_restore);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(520, 320);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_restore, &QPushButton::clicked, this, [this] {
        const int row = m_list->currentRow();
        if (row < 0 || row >= m_backups.size())
            return;
        // The entry is copied out of m_backups before the dialog closes, and receivers of
        // backupChosen see it already closed.
        const BackupEntry chosen = m_backups[row];
        accept();
        Q_EMIT backupChosen(chosen);
    });
}

} // namespace tavrik
