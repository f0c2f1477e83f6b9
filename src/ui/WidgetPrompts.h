#pragma once

#include "app/Prompts.h"

class QWidget;

namespace tavrik {

// The real prompts: modal message boxes and file dialogs over the main window.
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

} // namespace tavrik
