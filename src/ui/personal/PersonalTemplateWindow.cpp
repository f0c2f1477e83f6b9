/*
 * Builds the separate editor window at a fixed size taken from the window geometry. It holds a
 * hint line, a tab control carrying the editor's pages, and a placement at the top of a screen.
 * Whenever the shown tab changes, the keyboard focus moves to that page's text box.
 */
#include "ui/personal/PersonalTemplateWindow.h"

#include "ui/window/HintLine.h"
#include "ui/personal/PersonalEditorGeometry.h"
#include "ui/personal/PersonalRemarkHalf.h"
#include "ui/personal/PersonalTemplateEditor.h"
#include "ui/personal/PersonalTemplateHalf.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>

namespace tavrik {

PersonalTemplateWindow::PersonalTemplateWindow(AppContext& context, ReportForm* form, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    const PersonalEditorGeometry& geometry = personalEditorGeometry(EditorView::Window);
    setWindowTitle(QStringLiteral("个人模板"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(geometry.client);
    nameControl(this, QStringLiteral("个人模板"));

    m_hintLine = new HintLine(this);
    m_hintLine->setGeometry(geometry.hintLine);
    // The window's background clears the hint.
    attachHint(this, m_hintLine, QString());

    m_tabs = new QTabWidget(this);
    m_tabs->setGeometry(geometry.tabs);
    nameControl(m_tabs, QStringLiteral("个人模板选择夹"));
    // focusShownPage treats page 0 as the templates page and any other page as the remarks page.
    m_editor = new PersonalTemplateEditor(context, form, EditorView::Window, m_tabs, m_hintLine);
    connect(m_tabs, &QTabWidget::currentChanged, this, &PersonalTemplateWindow::focusShownPage);
    placeAtTop();
}

void PersonalTemplateWindow::placeAtTop()
{
    // The parent's screen is used, else the primary screen. With no screen at all, the window
    // keeps its default position.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect work = screen->availableGeometry();
    // The window is centred across the available area at its top edge. A 923 pixel window on a
    // 1920 pixel area sits at left + 498. A window wider than the area sits at its left edge.
    move(work.left() + std::max(0, (work.width() - width()) / 2), work.top());
}

// The text box of the page shown takes the keyboard.
void PersonalTemplateWindow::focusShownPage(int index)
{
    QWidget* box = index == 0 ? static_cast<QWidget*>(m_editor->templates()->descriptionBox())
                              : static_cast<QWidget*>(m_editor->remarks()->textBox());
    box->setFocus(Qt::TabFocusReason);
}

} // namespace tavrik
