#pragma once

#include "app/Prompts.h"

#include <QFileDialog>

namespace tavrik {

// The real prompts: modal message boxes and file dialogs over the main window. A save dialog
// appends the filter's extension to a name typed without one and never asks about an existing
// file itself: callers that replace a file ask first (askYesNo).
class WidgetPrompts final : public Prompts
{
public:
    explicit WidgetPrompts(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

    void message(const QString& title, const QString& text, PromptIcon icon) override;
    bool askYesNo(const QString& title, const QString& text, bool defaultYes) override;
    QString openFileName(const QString& title, const QString& startFolder, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& startFolder, const QString& filter) override;
    std::optional<QString> askText(const QString& title, const QString& label,
                                   const QString& initial) override;

private:
    QWidget* m_parent;
};

// "数据库文件（*.edb）|*.edb" becomes the Qt filter "数据库文件（*.edb）(*.edb)".
QString qtFileFilter(const QString& filter);
// The ending a save dialog gives a name typed without one: that of the chosen Qt filter's first
// pattern ("EXCEL(*.xlsx) (*.xlsx)" gives "xlsx"); empty for "*" or "*.*".
QString filterSuffix(const QString& qtFilter);
// The extension of the filter's first pattern ("*.edb" gives "edb"); empty for other patterns.
QString defaultSuffixOf(const QString& filter);
// How every file dialog of the workstation is set up: Qt's own (translated) dialog, the filter's
// description without its repeated pattern, sizes and dates in the program's locale, and for
// saving the default extension without an overwrite question.
void configureFileDialog(QFileDialog& dialog, QFileDialog::AcceptMode mode, const QString& filter);

} // namespace tavrik
