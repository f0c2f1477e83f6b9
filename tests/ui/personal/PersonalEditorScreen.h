#pragma once
// Fixture shared by the personal template editor tests: a diagnosis page of one layout over a
// workstation home after its first start (default personal files), with helpers that drive the
// editor's trees, menus and boxes through the real widgets.
#include "app/AppSettings.h"
#include "app/WorkingFilesSetup.h"
#include "report/ReportForm.h"
#include "support/ManualClock.h"
#include "support/ScriptedPrompts.h"
#include "ui/diagnosis/DiagnosisPage.h"
#include "ui/window/HintLine.h"
#include "ui/personal/PersonalRemarkHalf.h"
#include "ui/personal/PersonalTemplateEditor.h"
#include "ui/personal/PersonalTemplateHalf.h"
#include "ui/personal/PersonalTemplateViews.h"
#include "ui/personal/PersonalTemplateWindow.h"
#include "ui/diagnosis/QuickTemplatePanel.h"
#include "ui/diagnosis/ReportFormPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace tavrik::test {

struct PersonalEditorScreen
{
    explicit PersonalEditorScreen(LayoutKind layout)
        : files(home.path()),
          store(files.settingsFile()), context{files, store, settings, prompts, clock, layout}
    {
        prepareWorkingFiles(files);
        settings = AppSettings::load(store);
        window.resize(1280, 820);
        hintLine = new HintLine(&window);
        hintLine->setGeometry(368, 0, 620, 20);
        page = new DiagnosisPage(context, hintLine, &window);
        page->setGeometry(0, 24, 1270, 790);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("window not exposed");
    }

    ReportForm* form() const { return page->reportForm()->form(); }
    PersonalTemplateViews* views() const { return page->personalTemplates(); }

    // Clicks the report form's personal-template button (shown for the click).
    PersonalTemplateWindow* openWindow()
    {
        page->reportForm()->applyTemplateButtonMode(QStringLiteral("显示"));
        QTest::mouseClick(page->reportForm()->personalTemplateButton(), Qt::LeftButton);
        PersonalTemplateWindow* opened = views()->window();
        if (!opened || !QTest::qWaitForWindowExposed(opened))
            qFatal("personal template window not shown");
        return opened;
    }

    // The editor of a view: the window (opened when needed) or the large layout's tabs, with the
    // page of the half shown.
    PersonalTemplateEditor* editor(EditorView view, bool remarks = false)
    {
        PersonalTemplateEditor* shown = view == EditorView::Window
                                            ? (views()->window() ? views()->window() : openWindow())->editor()
                                            : views()->tabsEditor();
        QWidget* half = remarks ? static_cast<QWidget*>(shown->remarks()) : shown->templates();
        qobject_cast<QTabWidget*>(half->parentWidget()->parentWidget())->setCurrentWidget(half);
        return shown;
    }

    QTemporaryDir home;
    WorkingFiles files;
    SettingsStore store;
    AppSettings settings;
    ScriptedPrompts prompts;
    ManualClock clock;
    AppContext context;
    QWidget window;
    HintLine* hintLine = nullptr;
    DiagnosisPage* page = nullptr;
};

// The tree item of an organ, a disease ("organ/disease") or a remark, made visible.
inline QTreeWidgetItem* treeItem(PersonalTree* tree, const QString& path)
{
    const QStringList parts = path.split(u'/');
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = tree->topLevelItem(i);
        if (top->text(0) != parts[0])
            continue;
        if (parts.size() == 1)
            return top;
        top->setExpanded(true);
        for (int d = 0; d < top->childCount(); ++d) {
            if (top->child(d)->text(0) == parts[1])
                return top->child(d);
        }
    }
    return nullptr;
}

inline QPoint itemCentre(PersonalTree* tree, const QString& path)
{
    QTreeWidgetItem* item = treeItem(tree, path);
    if (!item)
        qFatal("no tree item %s", qPrintable(path));
    tree->scrollToItem(item);
    return tree->visualItemRect(item).center();
}

inline void clickItem(PersonalTree* tree, const QString& path)
{
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, itemCentre(tree, path));
}

// The context menu request that follows a right button press on the widget.
inline void requestContextMenu(QWidget* widget, QPoint at = QPoint(10, 10))
{
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &request);
}

// A right click on the item, as the window system delivers it: the press, then the context
// menu request.
inline void rightClickItem(PersonalTree* tree, const QString& path)
{
    const QPoint at = itemCentre(tree, path);
    QTest::mousePress(tree->viewport(), Qt::RightButton, Qt::NoModifier, at);
    requestContextMenu(tree->viewport(), at);
    QTest::mouseRelease(tree->viewport(), Qt::RightButton, Qt::NoModifier, at);
}

// Picks an entry of a popup menu that is open (submenus by their caption path "a/b").
inline void chooseFromMenu(QMenu* menu, const QString& path)
{
    QVERIFY2(menu->isVisible(), qPrintable(path));
    QMenu* current = menu;
    const QStringList parts = path.split(u'/');
    for (const QString& part : parts) {
        QAction* found = nullptr;
        for (QAction* action : current->actions()) {
            if (action->text() == part)
                found = action;
        }
        QVERIFY2(found, qPrintable(part));
        if (found->menu()) {
            current = found->menu();
            continue;
        }
        found->trigger();
    }
    menu->hide();
}

// Right click on the item, then one of its menu's entries.
inline void itemCommand(PersonalTree* tree, const QString& path, const QString& command)
{
    rightClickItem(tree, path);
    chooseFromMenu(tree->itemMenu(), command);
}

// "重命名", then the label typed and confirmed with Enter.
inline void renameLabel(PersonalTree* tree, const QString& path, const QString& typed)
{
    itemCommand(tree, path, QStringLiteral("重命名"));
    auto* label = tree->findChild<QLineEdit*>();
    QVERIFY(label && label->isVisible());
    label->setText(typed);
    QTest::keyClick(label, Qt::Key_Return);
    QCoreApplication::processEvents(); // the label is committed from the event loop
}

inline QStringList topLevelNames(const QTreeWidget* tree)
{
    QStringList names;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        names << tree->topLevelItem(i)->text(0);
    return names;
}

inline QStringList childNames(QTreeWidget* tree, const QString& organ)
{
    QStringList names;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = tree->topLevelItem(i);
        for (int d = 0; top->text(0) == organ && d < top->childCount(); ++d)
            names << top->child(d)->text(0);
    }
    return names;
}

// Types text the way a keyboard does, one character per key event (Chinese included).
inline void typeInto(QWidget* box, const QString& text)
{
    box->setFocus();
    for (QChar character : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

} // namespace tavrik::test
