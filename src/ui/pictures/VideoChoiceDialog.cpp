/*
 * Builds a small window-modal list dialog with a caption, the entries, and OK/cancel buttons, and
 * reports the row that is current when it is accepted. When entries is empty the caption shows
 * emptyText instead of the title, and OK stays disabled. A double-click on a row also accepts.
 */
#include "ui/pictures/VideoChoiceDialog.h"

#include "ui/window/HintLine.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrik {

VideoChoiceDialog::VideoChoiceDialog(const QString& title, const QString& emptyText,
                                     const QStringList& entries, int current, QWidget* parent)
    : QDialog(parent), m_list(new QListWidget(this)), m_ok(new QPushButton(QStringLiteral("确定"), this))
{
    setWindowTitle(title);
    setObjectName(title);
    setWindowModality(Qt::WindowModal);
    // The dialog deletes itself once closed, so callers create it with new and keep no pointer
    // past the accepted handler.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(entries.isEmpty() ? emptyText : title + QStringLiteral("："), this);
    nameControl(caption, caption->text());
    layout->addWidget(caption);
    m_list->addItems(entries);
    // A current of -1 leaves no row selected, so chosenRow stays -1 unless the user picks a row.
    m_list->setCurrentRow(current);
    nameControl(m_list, title);
    layout->addWidget(m_list);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    for (QPushButton* button : {m_ok, cancel}) {
        nameControl(button, button->text());
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    // With no entries there is also no row to double-click, so an empty dialog can only be
    // cancelled.
    m_ok->setEnabled(!entries.isEmpty());
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    resize(360, 300);
}

// Returns -1 when no row is current; callers check the row against their own list before using it.
int VideoChoiceDialog::chosenRow() const
{
    return m_list->currentRow();
}

} // namespace tavrik
