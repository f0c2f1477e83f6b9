/*
 * Implements Prompts with modal Qt dialogs parented on m_parent, and turns pipe-separated filter
 * strings into Qt name filters. The save dialog keeps its default file ending in step with the
 * filter the user chooses.
 */
#include "ui/WidgetPrompts.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>

namespace tavrik {

QString qtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList result;
    // Reads description and pattern pairs and drops a trailing unpaired part. Semicolons between
    // patterns become spaces: "A|*.a;*.b" gives "A (*.a *.b)". Pairs are joined with ";;".
    for (int i = 0; i + 1 < parts.size(); i += 2)
        result << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(u';', u' ') + u')';
    return result.join(QStringLiteral(";;"));
}

void WidgetPrompts::message(const QString& title, const QString& text, PromptIcon icon)
{
    // Indexed by PromptIcon's integer value, so this order must match that enum.
    static const QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Information,
                                              QMessageBox::Warning, QMessageBox::Question};
    QMessageBox box(icons[int(icon)], title, text, QMessageBox::Ok, m_parent);
    box.exec();
}

bool WidgetPrompts::askYesNo(const QString& title, const QString& text, bool defaultYes)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString WidgetPrompts::openFileName(const QString& title, const QString& startFolder, const QString& filter)
{
    return QFileDialog::getOpenFileName(m_parent, title, startFolder, qtFileFilter(filter));
}

QString filterSuffix(const QString& qtFilter)
{
    static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.([^ ;)*]+)"));
    // Searches from the last '(' so parentheses inside the description are skipped. The ending
    // stops at a space, ';', ')' or '*', so "(*.*)" does not match and gives an empty string.
    const QRegularExpressionMatch match = pattern.match(qtFilter, qtFilter.lastIndexOf(u'('));
    return match.hasMatch() ? match.captured(1) : QString();
}

QString WidgetPrompts::saveFileName(const QString& title, const QString& startFolder, const QString& filter)
{
    QFileDialog dialog(m_parent, title, startFolder, qtFileFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an ending gets the ending of the file type chosen in the dialog.
    dialog.setDefaultSuffix(filterSuffix(dialog.selectedNameFilter()));
    // Updates the ending each time the user picks another file type.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& chosen) { dialog.setDefaultSuffix(filterSuffix(chosen)); });
    // Returns an empty string when the dialog is cancelled or no file was chosen.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

std::optional<QString> WidgetPrompts::askText(const QString& title, const QString& label,
                                              const QString& initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(m_parent, title, label, QLineEdit::Normal, initial, &ok);
    // Cancelling gives nullopt, which callers can tell apart from accepted empty text.
    if (!ok)
        return std::nullopt;
    return text;
}

} // namespace tavrik
