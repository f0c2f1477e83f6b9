#pragma once

#include "app/AppContext.h"
#include "ui/personal/PersonalTemplateWindow.h"

#include <QObject>
#include <QPointer>

class QTabWidget;
class QWidget;

namespace tavrik {

class HintLine;
class PersonalTemplateEditor;
class ReportForm;

// The views of the personal template editor in one main window: the separate window, opened
// on request, and in the large layout the pages added to the template tab control. Moves,
// deletions and saves in one view are followed by the other while both exist.
class PersonalTemplateViews : public QObject
{
    Q_OBJECT
public:
    // largeTabs: the large layout's template tab control, or null (compact layout). The window
    // belongs to windowParent's window.
    PersonalTemplateViews(AppContext& context, ReportForm* form, QTabWidget* largeTabs,
                          QWidget* windowParent);

    PersonalTemplateEditor* tabsEditor() const { return m_tabsEditor; }
    HintLine* tabsHintLine() const { return m_tabsHintLine; }
    // Null while the window is closed.
    PersonalTemplateWindow* window() const { return m_window; }

public Q_SLOTS:
    // Shows the window (creating it when it is closed) and brings it to the front.
    void openWindow();
    // After a record is saved: the window's expanded organs close.
    void collapseWindowTree();
    // After a report page is exported: the expanded organs close in the large layout's tabs and
    // in the window.
    void collapseAllTrees();

private:
    void buildTabs(QTabWidget* tabs);
    static void follow(PersonalTemplateEditor* from, PersonalTemplateEditor* to);

    AppContext& m_context;
    ReportForm* m_form;
    QWidget* m_windowParent;
    PersonalTemplateEditor* m_tabsEditor = nullptr;
    HintLine* m_tabsHintLine = nullptr;
    QPointer<PersonalTemplateWindow> m_window;
};

} // namespace tavrik
