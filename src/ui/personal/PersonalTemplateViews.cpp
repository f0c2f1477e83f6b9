/*
 * Builds the personal template editors of one main window and keeps them in step. The tab pages
 * are built at construction when a large tab control is given, and the window is built on its
 * first opening. Once both exist, follow connects each half of one editor to the same half of the
 * other, in both directions. A structure change or a save in one view then rebuilds or reloads the
 * other. m_window is a QPointer, so after the window deletes itself on close it reads null and
 * openWindow builds and connects a new one.
 */
#include "ui/personal/PersonalTemplateViews.h"

#include "ui/window/HintLine.h"
#include "ui/personal/PersonalEditorGeometry.h"
#include "ui/personal/PersonalRemarkHalf.h"
#include "ui/personal/PersonalTemplateEditor.h"
#include "ui/personal/PersonalTemplateHalf.h"
#include "ui/personal/PersonalTemplateWindow.h"
#include "ui/window/WidgetEvents.h"

#include <QTabBar>
#include <QTabWidget>

namespace tavrik {

PersonalTemplateViews::PersonalTemplateViews(AppContext& context, ReportForm* form, QTabWidget* largeTabs,
                                             QWidget* windowParent)
    : QObject(windowParent), m_context(context), m_form(form), m_windowParent(windowParent)
{
    if (largeTabs)
        buildTabs(largeTabs);
}

// The tabs' own hint line sits on the tab control, right of the tabs.
void PersonalTemplateViews::buildTabs(QTabWidget* tabs)
{
    m_tabsHintLine = new HintLine(tabs);
    m_tabsEditor = new PersonalTemplateEditor(m_context, m_form, EditorView::Tabs, tabs, m_tabsHintLine);
    QRect line = personalEditorGeometry(EditorView::Tabs).hintLine;
    // The hint line starts at least 6 pixels right of the tab bar's preferred width. With a
    // geometry left of 100 and a tab bar 180 wide, it starts at 186.
    line.setLeft(std::max(line.left(), tabs->tabBar()->sizeHint().width() + 6));
    m_tabsHintLine->setGeometry(line);
    m_tabsHintLine->raise();
    // Over the tab row the personal pages' hint goes away while "个人模板" is shown.
    onHover(tabs->tabBar(), [this, tabs](QPoint) {
        if (tabs->currentWidget() == m_tabsEditor->templates())
            m_tabsHintLine->showHint(QString());
    });
}

void PersonalTemplateViews::openWindow()
{
    // The window deletes itself when closed, so each opening after a close builds a new one and
    // connects it again.
    if (!m_window) {
        m_window = new PersonalTemplateWindow(m_context, m_form,
                                              m_windowParent ? m_windowParent->window() : nullptr);
        if (m_tabsEditor) {
            follow(m_window->editor(), m_tabsEditor);
            follow(m_tabsEditor, m_window->editor());
        }
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void PersonalTemplateViews::collapseWindowTree()
{
    if (m_window)
        m_window->editor()->templates()->tree()->collapseOrgans();
}

void PersonalTemplateViews::collapseAllTrees()
{
    if (m_tabsEditor)
        m_tabsEditor->templates()->tree()->collapseOrgans();
    collapseWindowTree();
}

void PersonalTemplateViews::follow(PersonalTemplateEditor* from, PersonalTemplateEditor* to)
{
    const std::pair<PersonalHalf*, PersonalHalf*> halves[] = {{from->templates(), to->templates()},
                                                              {from->remarks(), to->remarks()}};
    for (const auto& [source, follower] : halves) {
        // Each pair of halves is connected on its own: templates to templates and remarks to
        // remarks.
        connect(source, &PersonalHalf::structureChanged, follower, &PersonalHalf::rebuildAndForget);
        connect(source, &PersonalHalf::saved, follower, &PersonalHalf::followSave);
    }
}

} // namespace tavrik
