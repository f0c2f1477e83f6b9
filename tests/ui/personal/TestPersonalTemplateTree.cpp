/*
 * Tests the template and remark trees of the personal template editor by driving them with the
 * mouse, item menu commands and focus changes, then reading back the boxes, the tree and the
 * stored template file. Every test slot builds its own PersonalEditorScreen, so no tree, mark or
 * file state carries from one test to the next. Item clicks, menu commands and label renames go
 * through helpers from the included test headers. The screen's prompts record each message shown,
 * which the data-driven tests compare joined by '|'. PersonalTemplateStore rereads the screen's
 * files, so the tests can check that the tree and the persisted order agree.
 */
#include "tests/personal/PersonalFiles.h"
#include "tests/ui/personal/PersonalEditorScreen.h"

#include <QLabel>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// Reads the WindowText colour of the widget's palette; the edit-mode tests compare against this
// role, so the grey, red and black checks depend on it.
QColor textColour(const QWidget* widget)
{
    return widget->palette().color(QPalette::WindowText);
}

// Posts no button, only a move to the widget's centre, with the global position mapped to match.
void hover(QWidget* widget)
{
    const QPoint at = widget->rect().center();
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers synchronously, so a hint set by the widget's hover handling is already on
    // the hint line when this returns.
    QApplication::sendEvent(widget, &move);
}

} // namespace

// The trees and boxes of one editor view: item menu commands, label renames, shift and move,
// deletes, edit mode, restore, box menus, focus and hints.
class TestPersonalTemplateTree : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Another item is loaded first, so the right click has to replace the boxes' contents rather
    // than find them already filled.
    void rightClickLoadsTheItemAndOpensTheMenuBelowItsRow()
    {
        PersonalEditorScreen screen(LayoutKind::Compact);
        PersonalTemplateHalf* half = screen.editor(EditorView::Window)->templates();
        // The point is taken before the right click because the click itself may scroll or expand
        // the tree.
        clickItem(half->tree(), QStringLiteral("肝脏/正常"));
        const QPoint at = itemCentre(half->tree(), QStringLiteral("胆囊/胆囊结石"));
        rightClickItem(half->tree(), QStringLiteral("胆囊/胆囊结石"));
        QCOMPARE(half->diseaseBox()->text(), QStringLiteral("胆囊结石"));
        QCOMPARE(half->organBox()->text(), QStringLiteral("胆囊"));
        QCOMPARE(half->conclusionBox()->toPlainText(), QStringLiteral("胆囊结石。"));
        // The menu stays open after the right click, so its actions can be listed; a separator is
        // recorded as "-".
        QMenu* menu = half->tree()->itemMenu();
        QVERIFY(menu->isVisible());
        QStringList entries;
        for (QAction* action : menu->actions())
            entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(entries,
                 QStringList({"重命名", "-", "平移此项", "移动到此项前", "移动到此项后", "-", "删除此项"}));
        // Rows are 30 pixels high; the menu's top is 25 pixels below the clicked row's top.
        QCOMPARE(half->tree()->visualItemRect(half->tree()->currentItem()).height(), 30);
        // The centre was taken in viewport coordinates, while the menu position is checked in tree
        // coordinates, which include the header offset.
        const QPoint inTree = half->tree()->viewport()->mapTo(half->tree(), at);
        // The row top is y rounded down to a multiple of 30; for example a click at y 47 gives 30,
        // so the menu's top is at 55, in global coordinates.
        QCOMPARE(menu->pos(), half->tree()->mapToGlobal(QPoint(inTree.x(), inTree.y() / 30 * 30 + 25)));
        // Hidden so that the menu does not stay open over later tests.
        menu->hide();
    }

    // Walks organ clicks, "还原" and expansion to check which organ and template the boxes keep
    // remembering.
    void showingItems()
    {
        PersonalEditorScreen screen(LayoutKind::Compact);
        PersonalTemplateHalf* half = screen.editor(EditorView::Window)->templates();
        clickItem(half->tree(), QStringLiteral("肝脏/肝囊肿"));
        // The organ of the loaded template keeps it in the boxes.
        clickItem(half->tree(), QStringLiteral("肝脏"));
        QCOMPARE(half->diseaseBox()->text(), QStringLiteral("肝囊肿"));
        // A non-empty description shows the template itself stayed loaded, not just its disease
        // name.
        QVERIFY(!half->descriptionBox()->toPlainText().isEmpty());
        // Another organ empties them and forgets the disease; "还原" then shows the remembered
        // organ without a template.
        clickItem(half->tree(), QStringLiteral("胰腺"));
        QCOMPARE(half->organBox()->text(), QStringLiteral("胰腺"));
        QVERIFY(half->diseaseBox()->text().isEmpty() && half->descriptionBox()->toPlainText().isEmpty());
        QTest::mouseClick(half->restoreButton(), Qt::LeftButton);
        QCOMPARE(half->organBox()->text(), QStringLiteral("肝脏"));
        QVERIFY(half->diseaseBox()->text().isEmpty());

        // "还原" reloads the remembered template over unsaved edits.
        clickItem(half->tree(), QStringLiteral("胰腺/胰腺未显示"));
        // Both a text box and a name box are changed, so the restore must overwrite edits of
        // either kind.
        half->descriptionBox()->setPlainText(QStringLiteral("改过"));
        half->organBox()->setText(QStringLiteral("别的"));
        QTest::mouseClick(half->restoreButton(), Qt::LeftButton);
        QCOMPARE(half->organBox()->text(), QStringLiteral("胰腺"));
        QCOMPARE(half->descriptionBox()->toPlainText(), QStringLiteral("胰腺因胃肠气干扰未显示。"));

        // Expanding an organ while nothing is current makes it current.
        half->rebuildTree();
        treeItem(half->tree(), QStringLiteral("胆囊"))->setExpanded(true);
        QCOMPARE(half->tree()->currentItem()->text(0), QStringLiteral("胆囊"));
        // Index 1 is 胆囊 in the starting order; its picture role reads 2 while expanded and 0 once
        // collapsed.
        QCOMPARE(half->tree()->topLevelItem(1)->data(0, PersonalTree::kPictureRole).toInt(), 2);
        treeItem(half->tree(), QStringLiteral("胆囊"))->setExpanded(false);
        QCOMPARE(half->tree()->topLevelItem(1)->data(0, PersonalTree::kPictureRole).toInt(), 0);
    }

    // Each row marks one item with "平移此项" and then runs a command on the target; an empty message
    // means no prompt is expected.
    void shiftAndMove_data()
    {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("organs");
        QTest::addColumn<QStringList>("liverDiseases");
        // The starting order of the organs and of 肝脏's diseases; refused rows expect both
        // unchanged.
        const QStringList organs{"肝脏", "胆囊", "胰腺"};
        const QStringList liver{"正常", "肝囊肿"};
        QTest::newRow("organ before organ") << "胰腺"
                                            << "肝脏"
                                            << "移动到此项前"
                                            << "" << QStringList({"胰腺", "肝脏", "胆囊"}) << liver;
        // A disease moved after 正常 of another organ lands between that organ's 正常 and 肝囊肿.
        QTest::newRow("disease into another organ")
            << "胆囊/胆囊结石"
            << "肝脏/正常"
            << "移动到此项后"
            << "" << organs << QStringList({"正常", "胆囊结石", "肝囊肿"});
        QTest::newRow("disease onto organ") << "胆囊/胆囊结石"
                                            << "肝脏"
                                            << "移动到此项前"
                                            << "疾病项不能移动到器官项，本次平移取消。" << organs << liver;
        QTest::newRow("organ onto disease") << "胰腺"
                                            << "肝脏/正常"
                                            << "移动到此项前"
                                            << "器官项不能移动到疾病项，本次平移取消。" << organs << liver;
        // 肝脏 already has a 正常, so moving 胆囊's 正常 into it is refused.
        QTest::newRow("same disease name")
            << "胆囊/正常"
            << "肝脏/肝囊肿"
            << "移动到此项前"
            << "同一器官项内不许有两个同名疾病，本次平移取消。" << organs << liver;
        // 肝脏 already stands right before 胆囊, so the move changes nothing and shows no message.
        QTest::newRow("where it stands") << "肝脏"
                                         << "胆囊"
                                         << "移动到此项前"
                                         << "" << organs << liver;
    }
    // Marks, then runs the target command, then checks the tree, the prompts and the store for the
    // same result.
    void shiftAndMove()
    {
        QFETCH(QString, marked);
        QFETCH(QString, target);
        QFETCH(QString, command);
        PersonalEditorScreen screen(LayoutKind::Compact);
        PersonalTemplateHalf* half = screen.editor(EditorView::Window)->templates();
        itemCommand(half->tree(), marked, QStringLiteral("平移此项"));
        // The mark must be set before the target command, or the second command would have nothing
        // to move.
        QVERIFY(half->shiftMark());
        itemCommand(half->tree(), target, command);
        QTEST(screen.prompts.messages().join(u'|'), "message");
        // The mark is gone after the command whether the move happened or was refused.
        QVERIFY(!half->shiftMark());
        QTEST(topLevelNames(half->tree()), "organs");
        QTEST(childNames(half->tree(), QStringLiteral("肝脏")), "liverDiseases");
        // The store reads the saved file, so a move that only changed the tree would fail here.
        QTEST(PersonalTemplateStore(screen.files).listOrgans(), "organs");
        // After a move the target is current and shown.
        if (marked.contains(u'/') && target.contains(u'/') && screen.prompts.messages().isEmpty()) {
            // The disease box shows the part after '/', for example 正常 for target 肝脏/正常.
            QCOMPARE(half->diseaseBox()->text(), target.section(u'/', 1));
            QVERIFY(half->tree()->currentItem()->parent()->isExpanded());
        }
    }

    // Clicking another box takes the focus from the tree, which drops the mark, so a later move
    // command has nothing to move.
    void theShiftMarkGoesWhenTheTreeLosesTheFocus()
    {
        PersonalEditorScreen screen(LayoutKind::Compact);
        PersonalTemplateHalf* half = screen.editor(EditorView::Window)->templates();
        // Focus changes only take effect in an active window, so the test waits for it first.
        QVERIFY(QTest::qWaitForWindowActive(half->window()));
        itemCommand(half->tree(), QStringLiteral("胰腺"), QStringLiteral("平移此项"));
        QVERIFY(half->tree()->hasFocus());
        QVERIFY(half->shiftMark()); // the menu took the focus only for a moment
        QTest::mouseClick(half->descriptionBox()->viewport(), Qt::LeftButton);
        QVERIFY(half->descriptionBox()->hasFocus());
        QVERIFY(!half->shiftMark());
        // With the mark gone, this command leaves the order as it was.
        itemCommand(half->tree(), QStringLiteral("肝脏"), QStringLiteral("移动到此项前"));
        QCOMPARE(topLevelNames(half->tree()), QStringList({"肝脏", "胆囊", "胰腺"}));
        // The saved file is decoded as GB18030; its first four characters are the first organ in
        // brackets, showing the file kept 肝脏 first.
        QCOMPARE(decodeGb18030(readBytes(screen.files.personalTemplateFile())).left(4),
                 QStringLiteral("[肝脏]"));

        // Moving an organ leaves the remembered organ (none here) in the organ box.
        itemCommand(half->tree(), QStringLiteral("胰腺"), QStringLiteral("平移此项"));
        itemCommand(half->tree(), QStringLiteral("肝脏"), QStringLiteral("移动到此项前"));
        QCOMPARE(topLevelNames(half->tree()), QStringList({"胰腺", "肝脏", "胆囊"}));
        // After the organ move the target organ is current, but the organ box keeps the remembered
        // organ, which here is none.
        QCOMPARE(half->tree()->currentItem()->text(0), QStringLiteral("肝脏"));
        QVERIFY(half->organBox()->text().isEmpty());
    }

    // Typed text is compared after spaces are dropped: "胆 囊 区" becomes 胆囊区, " 胰腺" becomes 胰腺 and
    // collides with the existing organ, and a lone full-width space counts as empty.
    void renamingThroughTheLabel_data()
    {
        QTest::addColumn<bool>("remarks");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("message");
        QTest::newRow("organ") << false << "胆囊"
                               << "胆 囊 区"
                               << "胆囊区"
                               << "";
        // On a refused rename the label keeps the old name and the message is shown instead.
        QTest::newRow("organ taken") << false << "肝脏"
                                     << " 胰腺"
                                     << "肝脏"
                                     << "不可与其他器官同名";
        QTest::newRow("organ emptied") << false << "肝脏"
                                       << "　"
                                       << "肝脏"
                                       << "器官名称不能为空！";
        QTest::newRow("disease") << false << "胆囊/胆囊结石"
                                 << "结石"
                                 << "结石"
                                 << "";
        QTest::newRow("disease sibling taken") << false << "胰腺/正常"
                                               << "胰腺未显示"
                                               << "正常"
                                               << "不可与同组其他疾病同名";
        // Remark rows run against the remarks half of the editor instead of the templates half.
        QTest::newRow("remark taken") << true << "普通器官备注"
                                      << "中、晚孕备注"
                                      << "普通器官备注"
                                      << "不可与其他项同名";
        QTest::newRow("remark") << true << "普通器官备注"
                                << "腹部备注"
                                << "腹部备注"
                                << "";
    }
    // Loads the item, renames its label, then checks the tree label, the messages, the matching
    // name box and, for diseases and remarks, "还原".
    void renamingThroughTheLabel()
    {
        QFETCH(bool, remarks);
        QFETCH(QString, path);
        QFETCH(QString, typed);
        PersonalEditorScreen screen(LayoutKind::Compact);
        PersonalTemplateEditor* editor = screen.editor(EditorView::Window, remarks);
        // Both halves share the PersonalHalf base, which gives tree() and restoreButton() for
        // either kind.
        PersonalHalf* half = remarks ? static_cast<PersonalHalf*>(editor->remarks()) : editor->templates();
        clickItem(half->tree(), path);
        renameLabel(half->tree(), path, typed);
        QTEST(half->tree()->currentItem()->text(0), "label");
        QTEST(screen.prompts.messages().join(u'|'), "message");
        // Labels are edited only through the menu.
        QVERIFY(!(half->tree()->currentItem()->flags() & Qt::ItemIsEditable));
        QFETCH(QString, label);
        // The box showing the name depends on the kind: the remark name box, the disease box for a
        // path with '/', else the organ box.
        QLineEdit* nameBox = remarks ? editor->remarks()->nameBox()
                                     : (path.contains(u'/') ? editor->templates()->diseaseBox()
                                                            : editor->templates()->organBox());
        QCOMPARE(nameBox->text(), label);
        // "还原" follows the new name of a loaded template or remark.
        if (path.contains(u'/') || remarks) {
            QTest::mouseClick(half->restoreButton(), Qt::LeftButton);
            QCOMPARE(nameBox->text(), label);
        }
    }

    // Deletes a loaded disease, then a loaded organ, then a loaded remark, and checks that the
    // boxes showing each were emptied.
    void deletingEmptiesTheBoxesThatShowedIt()
    {
        PersonalEditorScreen screen(LayoutKind::Compact);
        PersonalTemplateHalf* half = screen.editor(EditorView::Window)->templates();
        clickItem(half->tree(), QStringLiteral("肝脏/肝囊肿"));
        itemCommand(half->tree(), QStringLiteral("肝脏/肝囊肿"), QStringLiteral("删除此项"));
        QCOMPARE(childNames(half->tree(), QStringLiteral("肝脏")), QStringList(QStringLiteral("正常")));
        // Deleting a disease keeps its organ in the organ box and empties the disease and
        // description boxes.
        QCOMPARE(half->organBox()->text(), QStringLiteral("肝脏"));
        QVERIFY(half->diseaseBox()->text().isEmpty() && half->descriptionBox()->toPlainText().isEmpty());
        // No item is current after the delete, so nothing stays loaded from the removed entry.
        QVERIFY(!half->tree()->currentItem());

        // Deleting an organ empties all four boxes when they showed it.
        clickItem(half->tree(), QStringLiteral("胆囊/胆囊结石"));
        // The command is run on the organ while one of its diseases is loaded, so the boxes showed
        // it through that disease.
        itemCommand(half->tree(), QStringLiteral("胆囊"), QStringLiteral("删除此项"));
        QVERIFY(half->organBox()->text().isEmpty() && half->conclusionBox()->toPlainText().isEmpty());
        QCOMPARE(topLevelNames(half->tree()), QStringList({"肝脏", "胰腺"}));
        // 胰腺 is now at index 1, yet the test expects its position role to stay 2 after 胆囊 was
        // removed.
        QCOMPARE(half->tree()->topLevelItem(1)->data(0, PersonalTree::kPositionRole).toInt(), 2);
        // The outline lists each organ as name:diseases joined by commas, organs joined by '|'; it
        // is read back from the files.
        QCOMPARE(organOutline(PersonalTemplateStore(screen.files)),
                 QStringLiteral("肝脏:正常|胰腺:正常,胰腺未显示,水肿型胰腺炎"));

        // The same for a remark.
        PersonalRemarkHalf* remarks = screen.editor(EditorView::Window, true)->remarks();
        clickItem(remarks->tree(), QStringLiteral("普通器官备注"));
        itemCommand(remarks->tree(), QStringLiteral("普通器官备注"), QStringLiteral("删除此项"));
        QVERIFY(remarks->nameBox()->text().isEmpty() && remarks->textBox()->toPlainText().isEmpty());
        // Only the other remark is left in the store.
        QCOMPARE(PersonalTemplateStore(screen.files).listRemarks(),
                 QStringList(QStringLiteral("中、晚孕备注")));
    }

    // Covers both the window and the tabs view, each with the templates and the remarks half.
    void editModeLooks_data()
    {
        QTest::addColumn<EditorView>("view");
        QTest::addColumn<bool>("remarks");
        QTest::newRow("window templates") << EditorView::Window << false;
        QTest::newRow("window remarks") << EditorView::Window << true;
        QTest::newRow("tabs templates") << EditorView::Tabs << false;
        QTest::newRow("tabs remarks") << EditorView::Tabs << true;
    }
    // Turns edit mode on and off and checks the box colours, the label colours, the action button
    // and where the keyboard focus lands.
    void editModeLooks()
    {
        QFETCH(EditorView, view);
        QFETCH(bool, remarks);
        PersonalEditorScreen screen(LayoutKind::Large);
        PersonalTemplateEditor* editor = screen.editor(view, remarks);
        PersonalHalf* half = remarks ? static_cast<PersonalHalf*>(editor->remarks()) : editor->templates();
        // Focus is only checked after the window is active, since an inactive window gives no
        // focus widget.
        QVERIFY(QTest::qWaitForWindowActive(half->window()));
        QCOMPARE(half->editModeBox()->text(),
                 remarks ? QStringLiteral("修改或添加个人备注") : QStringLiteral("修改或添加个人模板"));
        // Grey while edit mode is off; red for the box and every label while it is on.
        QCOMPARE(textColour(half->editModeBox()), QColor(128, 128, 128));
        QTest::mouseClick(half->editModeBox(), Qt::LeftButton);
        QCOMPARE(textColour(half->editModeBox()), QColor(255, 0, 0));
        for (QLabel* label : half->labels())
            QCOMPARE(textColour(label), QColor(255, 0, 0));
        // In edit mode the action button reads 保存, with the same accessible name; off again, it
        // reads 调用.
        QCOMPARE(half->actionButton()->text(), QStringLiteral("保存"));
        QCOMPARE(half->actionButton()->accessibleName(), QStringLiteral("保存"));
        // The remark text box takes the keyboard in both views, the description box only in
        // the window.
        QWidget* focused = QApplication::focusWidget();
        if (remarks)
            QCOMPARE(focused, editor->remarks()->textBox());
        else if (view == EditorView::Window)
            QCOMPARE(focused, editor->templates()->descriptionBox());
        else
            QCOMPARE(focused, half->editModeBox());
        QTest::mouseClick(half->editModeBox(), Qt::LeftButton);
        QCOMPARE(textColour(half->editModeBox()), QColor(128, 128, 128));
        // Only the first label is checked for black after edit mode ends.
        QCOMPARE(textColour(half->labels().first()), QColor(0, 0, 0));
        QCOMPARE(half->actionButton()->text(), QStringLiteral("调用"));
    }

    // Each row hovers one control, found by accessible name, and expects the hint line of that
    // view to show the hint.
    void hints_data()
    {
        QTest::addColumn<EditorView>("view");
        QTest::addColumn<bool>("editMode");
        QTest::addColumn<QString>("control"); // accessible name
        QTest::addColumn<QString>("hint");
        QTest::newRow("organ box, window") << EditorView::Window << false << "器官名称"
                                           << "当前调用状态下修改文字不影响原模板。双击可清空其内容。";
        QTest::newRow("organ box, tabs")
            << EditorView::Tabs << false << "器官名称"
            << "当前调用状态下修改文字不影响原模板。双击器官输入框可清空其内容。";
        QTest::newRow("organ box, editing")
            << EditorView::Tabs << true << "器官名称"
            << "每个模板保存后，模板树没有的项目会自动添加，同名的项目将覆盖更新。";
        QTest::newRow("description, window")
            << EditorView::Window << false << "描述"
            << "当前调用状态下修改文字不影响原模板。双击可清空其内容，右击描述输入框可弹出菜单。";
        QTest::newRow("action, tabs") << EditorView::Tabs << false << "调用"
                                      << "点击<调用>按钮把当前描述和结论分别加到超声所见及超声提示中";
        QTest::newRow("action, editing") << EditorView::Window << true << "保存"
                                         << "保存上述模板";
        QTest::newRow("tree") << EditorView::Window << true << "个人模板树"
                              << "单击个人模板树某项可显示其模板内容，右击某项可弹出菜单进行指定操作。";
        // The conclusion label is found by its text instead; its empty hint means hovering clears
        // the hint line.
        QTest::newRow("label") << EditorView::Window << false << "结论"
                               << "";
    }
    // Sets edit mode, seeds the view's hint line, hovers the control and reads the line back.
    void hints()
    {
        QFETCH(EditorView, view);
        QFETCH(bool, editMode);
        QFETCH(QString, control);
        PersonalEditorScreen screen(LayoutKind::Large);
        PersonalTemplateHalf* half = screen.editor(view)->templates();
        half->editModeBox()->setChecked(editMode);
        // The window view and the tabs view each have their own hint line; the main window's line
        // must stay empty.
        HintLine* line = view == EditorView::Window ? screen.views()->window()->hintLine()
                                                    : screen.views()->tabsHintLine();
        // A previous hint is set first, so an empty expected hint proves the hover cleared it.
        line->showHint(QStringLiteral("先前的提示"));
        QWidget* widget = nullptr;
        // For 结论 the last QLabel with that text wins; for any other control the first widget with
        // that accessible name wins, in findChildren order.
        for (QWidget* candidate : half->findChildren<QWidget*>()) {
            const auto* label = qobject_cast<QLabel*>(candidate);
            if (control == QStringLiteral("结论") && label && label->text() == control)
                widget = candidate;
            else if (control != QStringLiteral("结论") && !widget && candidate->accessibleName() == control)
                widget = candidate;
        }
        QVERIFY(widget);
        // Scroll areas get mouse moves in their viewport, so the hover goes there.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
            widget = area->viewport();
        hover(widget);
        QTEST(line->text(), "hint");
        QCOMPARE(screen.hintLine->text(), QString()); // the main window's line is not used
    }

    // Over the tab row of the large template tabs the personal hint goes while "个人模板" is shown.
    void theTabRowClearsTheTabsHint()
    {
        // After the hover clears the hint at the starting tab, switching to tab index 2 makes the
        // same hover leave the hint alone.
        PersonalEditorScreen screen(LayoutKind::Large);
        screen.editor(EditorView::Tabs);
        HintLine* line = screen.views()->tabsHintLine();
        QTabWidget* tabs = screen.page->quickTemplates()->templateTabs();
        line->showHint(QStringLiteral("先前的提示"));
        hover(tabs->tabBar());
        QVERIFY(line->text().isEmpty());
        tabs->setCurrentIndex(2);
        line->showHint(QStringLiteral("先前的提示"));
        hover(tabs->tabBar());
        QCOMPARE(line->text(), QStringLiteral("先前的提示"));
    }

    // Double-clicking clears the organ box and the description box one at a time; the box menu's
    // "清空" clears only the box it was opened on.
    void boxesClearOnDoubleClickAndFromTheMenu()
    {
        PersonalEditorScreen screen(LayoutKind::Compact);
        PersonalTemplateHalf* half = screen.editor(EditorView::Window)->templates();
        clickItem(half->tree(), QStringLiteral("肝脏/正常"));
        QTest::mouseDClick(half->organBox(), Qt::LeftButton);
        QVERIFY(half->organBox()->text().isEmpty());
        QTest::mouseDClick(half->descriptionBox()->viewport(), Qt::LeftButton);
        QVERIFY(half->descriptionBox()->toPlainText().isEmpty());
        // The conclusion is still filled, so the double click cleared only the description.
        QVERIFY(!half->conclusionBox()->toPlainText().isEmpty());
        requestContextMenu(half->conclusionBox()->viewport());
        chooseFromMenu(half->boxMenu(), QStringLiteral("清空"));
        QVERIFY(half->conclusionBox()->toPlainText().isEmpty());
        // The disease box is untouched by all three clears.
        QCOMPARE(half->diseaseBox()->text(), QStringLiteral("正常"));
    }

    // Switching the window's tabs moves the keyboard focus to the main text box of the shown half.
    void switchingTabsMovesTheFocusToTheTextBox()
    {
        PersonalEditorScreen screen(LayoutKind::Compact);
        PersonalTemplateWindow* window = screen.openWindow();
        // Focus only follows the tab switch once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->tabs()->setCurrentIndex(1);
        QCOMPARE(QApplication::focusWidget(), window->editor()->remarks()->textBox());
        window->tabs()->setCurrentIndex(0);
        QCOMPARE(QApplication::focusWidget(), window->editor()->templates()->descriptionBox());
    }
};

// The class is declared in this .cpp with Q_OBJECT, so the moc output is included below it.
QTEST_MAIN(TestPersonalTemplateTree)
#include "TestPersonalTemplateTree.moc"
