/*
 * Modal message boxes, yes/no questions, text input and file dialogs, all parented to m_parent.
 * File dialogs go through runFileDialog, which turns the pipe-separated filter into Qt's form.
 * configureFileDialog applies the shared options and installs LocalForms, which rewrites the size
 * and date columns in the default QLocale. Cancelling a file dialog yields an empty string, and
 * cancelling askText yields nullopt.
 */
#include "ui/window/WidgetPrompts.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>

namespace tavrik {

namespace {

// The detail view's "大小" and "修改日期" columns: the file system model writes sizes and dates in
// the machine's locale ("2 bytes"), the workstation shows them in its own.
class LocalForms : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        // QFileSystemModel's columns are name 0, size 1, type 2 and date modified 3.
        constexpr int kSizeColumn = 1;
        constexpr int kModifiedColumn = 3;
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role == Qt::DisplayRole && files) {
            const QModelIndex file = mapToSource(index);
            // Folders keep the model's own text in the size column.
            if (index.column() == kSizeColumn && !files->isDir(file))
                return QLocale().formattedDataSize(files->size(file));
            if (index.column() == kModifiedColumn)
                return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(index, role);
    }
};

QString runFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& title,
                      const QString& startFolder, const QString& filter)
{
    QFileDialog dialog(parent, title, startFolder, qtFileFilter(filter));
    configureFileDialog(dialog, mode, filter);
    // A cancelled dialog, or one with no selection, gives an empty path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString qtFileFilter(const QString& filter)
{
    // Parts pair up as description and patterns: "A|*.a;*.b|B|*.c" gives "A (*.a *.b);;B (*.c)". A
    // trailing unpaired part is dropped, and an empty filter gives an empty string.
    const QStringList parts = filter.split(u'|');
    QStringList result;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        result << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(u';', u' ') + u')';
    return result.join(QStringLiteral(";;"));
}

QString defaultSuffixOf(const QString& filter)
{
    // This takes the second field's first pattern: "图片|*.jpg;*.png" gives "*.jpg", then "jpg".
    const QString pattern = filter.section(u'|', 1, 1).section(u';', 0, 0).trimmed();
    const QString suffix = pattern.startsWith(QLatin1String("*.")) ? pattern.mid(2) : QString();
    // "*.*" leaves "*" and gives an empty string. "*" fails the "*." test, which also gives an
    // empty string.
    return suffix.contains(u'*') || suffix.contains(u'?') ? QString() : suffix;
}

QString filterSuffix(const QString& qtFilter)
{
    static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.([^ ;)*]+)"));
    // The search starts at the last "(", the one qtFileFilter added, so "EXCEL(*.xlsx) (*.xlsx)"
    // gives "xlsx". "(*.*)" has no match, because a star cannot follow "*.".
    const QRegularExpressionMatch match = pattern.match(qtFilter, qtFilter.lastIndexOf(u'('));
    return match.hasMatch() ? match.captured(1) : QString();
}

void configureFileDialog(QFileDialog& dialog, QFileDialog::AcceptMode mode, const QString& filter)
{
    // Qt's own dialog, so Qt's Chinese translations reach it on every platform.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The description already names its pattern ("数据库文件（*.edb）").
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(mode);
    // Saving accepts a new name, while opening requires an existing file.
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (mode == QFileDialog::AcceptSave) {
        // A name typed without an ending gets the ending of the file type chosen in the dialog.
        dialog.setDefaultSuffix(defaultSuffixOf(filter));
        // The dialog is both sender and context, so the lambda's reference never outlives it.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog](const QString& chosen) { dialog.setDefaultSuffix(filterSuffix(chosen)); });
        // The caller asks before replacing, in its own words and through Prompts.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    // The dialog owns the proxy.
    dialog.setProxyModel(new LocalForms(&dialog));
}

void WidgetPrompts::message(const QString& title, const QString& text, PromptIcon icon)
{
    // PromptIcon's numeric value indexes this table, so its order must match these four icons.
    static const QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Information,
                                              QMessageBox::Warning, QMessageBox::Question};
    QMessageBox box(icons[int(icon)], title, text, QMessageBox::Ok, m_parent);
    box.exec();
}

bool WidgetPrompts::askYesNo(const QString& title, const QString& text, bool defaultYes)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    // Any answer other than Yes, closing with Escape included, gives false.
    return box.exec() == QMessageBox::Yes;
}

QString WidgetPrompts::openFileName(const QString& title, const QString& startFolder, const QString& filter)
{
    return runFileDialog(m_parent, QFileDialog::AcceptOpen, title, startFolder, filter);
}

QString WidgetPrompts::saveFileName(const QString& title, const QString& startFolder, const QString& filter)
{
    return runFileDialog(m_parent, QFileDialog::AcceptSave, title, startFolder, filter);
}

std::optional<QString> WidgetPrompts::askText(const QString& title, const QString& label,
                                              const QString& initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(m_parent, title, label, QLineEdit::Normal, initial, &ok);
    // An accepted empty text returns an empty string, which is distinct from a cancel.
    if (!ok)
        return std::nullopt;
    return text;
}

} // namespace tavrik
