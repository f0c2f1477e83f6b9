/*
 * Exercises the personal template editor from the diagnosis page. It opens as a separate window in
 * either layout, and the large layout also shows it in tabs. Most tests build a
 * `PersonalEditorScreen` over default personal files and run once per view through `addViewRows`.
 * They click trees, menus and boxes through the real widgets. The tests check that applying a
 * template or remark writes to the report form and that saving writes to the personal files. They
 * also check that saves, moves and deletes in one view rebuild the other, and that font sizes are
 * stored per view. The last test uses a logged-in window to check that saving a record collapses
 * the window's tree.
 */
#include "tests/personal/PersonalFiles.h"
#include "tests/ui/window/LoggedInWindow.h"
#include "tests/ui/personal/PersonalEditorScreen.h"

#include <QScreen>
#include <QTabBar>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// The stored texts of the default liver-cyst entry, which the tests expect clicking that entry to
// load.
const QString kCystDescription = QStringLiteral(
    "肝叶实质内探及一类圆形薄壁囊肿，大小mmXmmXmm，内透声好，后方回声增强，CDFI囊肿内无彩色血流信号。");
const QString kCystConclusion = QStringLiteral("肝囊肿。");

// The three places an editor can be in: the window of either layout and the large tabs.
void addViewRows()
{
    QTest::addColumn<LayoutKind>("layout");
    QTest::addColumn<EditorView>("view");
    QTest::newRow("compact window") << LayoutKind::Compact << EditorView::Window;
    QTest::newRow("large window") << LayoutKind::Large << EditorView::Window;
    QTest::newRow("large tabs") << LayoutKind::Large << EditorView::Tabs;
}

// Reads the item's picture value from column 0. An item without one gives 0. The tests expect 0
// for a collapsed organ, 2 for an expanded one and 4 for a disease.
int picture(QTreeWidgetItem* item)
{
    return item->data(0, PersonalTree::kPictureRole).toInt();
}

// Reads the item's stored position, which counts from 1: the third organ and the third disease
// both give 3.
int position(QTreeWidgetItem* item)
{
    return item->data(0, PersonalTree::kPositionRole).toInt();
}

} // namespace

class TestPersonalTemplateEditor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void buttonOpensOneNonModalWindow_data()
    {
        QTest::addColumn<LayoutKind>("layout");
        QTest::newRow("compact") << LayoutKind::Compact;
        QTest::newRow("large") << LayoutKind::Large;
    }
    void buttonOpensOneNonModalWindow()
    {
        QFETCH(LayoutKind, layout);
        PersonalEditorScreen screen(layout);
        PersonalTemplateWindow* window = screen.openWindow();
        QCOMPARE(window->windowTitle(), QStringLiteral("个人模板"));
        // The window is expected at this fixed size, with its frame at the top of the screen's
        // available area.
        QCOMPARE(window->size(), QSize(923, 375));
        QVERIFY(!window->isModal());
        QCOMPARE(window->frameGeometry().top(), window->screen()->availableGeometry().top());
        QCOMPARE(window->tabs()->tabText(0), QStringLiteral("个人模板"));
        QCOMPARE(window->tabs()->tabText(1), QStringLiteral("个人备注"));

        // Both trees are built, in file order, every organ collapsed, with positions.
        PersonalTree* tree = window->editor()->templates()->tree();
        QCOMPARE(topLevelNames(tree), QStringList({"肝脏", "胆囊", "胰腺"}));
        QCOMPARE(childNames(tree, QStringLiteral("胰腺")),
                 QStringList({"正常", "胰腺未显示", "水肿型胰腺炎"}));
        QTreeWidgetItem* pancreas = tree->topLevelItem(2);
        QCOMPARE(position(pancreas), 3);
        QCOMPARE(picture(pancreas), 0);
        QCOMPARE(position(pancreas->child(2)), 3);
        QCOMPARE(picture(pancreas->child(2)), 4);
        QCOMPARE(topLevelNames(window->editor()->remarks()->tree()),
                 QStringList({"普通器官备注", "中、晚孕备注"}));

        // A second click brings the same window back.
        QTest::mouseClick(screen.page->reportForm()->personalTemplateButton(), Qt::LeftButton);
        // The button reuses the open window instead of making a second one, so exactly one exists.
        QCOMPARE(screen.views()->window(), window);
        QCOMPARE(screen.window.findChildren<PersonalTemplateWindow*>().size(), 1);

        // Only the large layout has the template tabs.
        QTabWidget* tabs = screen.page->quickTemplates()->templateTabs();
        if (layout == LayoutKind::Large) {
            QCOMPARE(tabs->count(), 3);
            QCOMPARE(tabs->tabText(1), QStringLiteral("个人模板"));
            QCOMPARE(tabs->tabText(2), QStringLiteral("个人备注"));
            QCOMPARE(topLevelNames(screen.views()->tabsEditor()->templates()->tree()), topLevelNames(tree));
        } else {
            QVERIFY(!screen.views()->tabsEditor());
            QCOMPARE(tabs->count(), 2);
        }

        // Closing deletes the window; the next click makes a fresh one.
        window->close();
        // Closing deletes the window later from the event loop, so the test retries until the view
        // no longer holds it.
        QTRY_VERIFY(!screen.views()->window());
        QVERIFY(screen.openWindow());
    }

    void applyingTwiceAppendsTwice_data() { addViewRows(); }
    void applyingTwiceAppendsTwice()
    {
        QFETCH(LayoutKind, layout);
        QFETCH(EditorView, view);
        PersonalEditorScreen screen(layout);
        // Existing findings are kept: applying appends after them.
        screen.form()->setFindings(QStringLiteral("已有所见"));
        PersonalTemplateHalf* half = screen.editor(view)->templates();
        clickItem(half->tree(), QStringLiteral("肝脏/肝囊肿"));
        QCOMPARE(half->descriptionBox()->toPlainText(), kCystDescription);
        // Edits in the boxes only change what is applied; trailing blanks are dropped.
        half->conclusionBox()->setPlainText(kCystConclusion + QStringLiteral("  　"));
        QTest::mouseClick(half->actionButton(), Qt::LeftButton);
        QTest::mouseClick(half->actionButton(), Qt::LeftButton);
        QCOMPARE(screen.form()->findings(), QStringLiteral("已有所见") + kCystDescription + kCystDescription);
        QCOMPARE(screen.form()->impression(), kCystConclusion + kCystConclusion);
        QCOMPARE(PersonalTemplateStore(screen.files)
                     .readTemplate(QStringLiteral("肝脏"), QStringLiteral("肝囊肿"))
                     .conclusion,
                 kCystConclusion);
        // An empty conclusion appends only the description, with its line break as CR LF.
        half->descriptionBox()->setPlainText(QStringLiteral("第一行\n第二行"));
        half->conclusionBox()->clear();
        QTest::mouseClick(half->actionButton(), Qt::LeftButton);
        // The description's "\n" reaches the form as "\r\n". With the conclusion box empty, the
        // impression is left as it was.
        QVERIFY(screen.form()->findings().endsWith(kCystDescription + QStringLiteral("第一行\r\n第二行")));
        QCOMPARE(screen.form()->impression(), kCystConclusion + kCystConclusion);
    }

    void applyingARemarkReplacesTheRemarks_data() { addViewRows(); }
    void applyingARemarkReplacesTheRemarks()
    {
        QFETCH(LayoutKind, layout);
        QFETCH(EditorView, view);
        PersonalEditorScreen screen(layout);
        screen.form()->setRemarks(QStringLiteral("旧备注"));
        PersonalRemarkHalf* half = screen.editor(view, true)->remarks();
        clickItem(half->tree(), QStringLiteral("中、晚孕备注"));
        const QString text = PersonalTemplateStore(screen.files).readRemark(QStringLiteral("中、晚孕备注"));
        QCOMPARE(half->nameBox()->text(), QStringLiteral("中、晚孕备注"));
        // A remark replaces the form's remarks instead of appending to them.
        QTest::mouseClick(half->actionButton(), Qt::LeftButton);
        QCOMPARE(screen.form()->remarks(), text);
    }

    void savingWithBlanksAddsAndExpands_data() { addViewRows(); }
    void savingWithBlanksAddsAndExpands()
    {
        QFETCH(LayoutKind, layout);
        QFETCH(EditorView, view);
        PersonalEditorScreen screen(layout);
        PersonalTemplateHalf* half = screen.editor(view)->templates();
        // Ticking the edit box turns the action button from apply into save.
        QTest::mouseClick(half->editModeBox(), Qt::LeftButton);
        QCOMPARE(half->actionButton()->text(), QStringLiteral("保存"));

        // Names are required.
        half->organBox()->setText(QStringLiteral(" 　"));
        half->diseaseBox()->setText(QStringLiteral("息肉"));
        QTest::mouseClick(half->actionButton(), Qt::LeftButton);
        QCOMPARE(screen.prompts.messages(), QStringList(QStringLiteral("器官名称不能为空！")));
        QCOMPARE(screen.prompts.last()->title, QStringLiteral("提示"));

        half->organBox()->clear();
        // Typed one key at a time and saved as "胆囊", so the inner space is removed and the entry
        // joins the existing organ.
        typeInto(half->organBox(), QStringLiteral("胆 囊"));
        half->descriptionBox()->setPlainText(QStringLiteral("胆囊壁上见一高回声 \n"));
        half->conclusionBox()->setPlainText(QStringLiteral("胆囊息肉。 "));
        QTest::mouseClick(half->actionButton(), Qt::LeftButton);
        // Still one message, so the second save raised no prompt.
        QCOMPARE(screen.prompts.messages().size(), 1);

        PersonalTemplateStore store(screen.files);
        QCOMPARE(store.listDiseases(QStringLiteral("胆囊")), QStringList({"正常", "胆囊结石", "息肉"}));
        const PersonalTemplate saved = store.readTemplate(QStringLiteral("胆囊"), QStringLiteral("息肉"));
        // The description keeps its trailing space and only has its line break turned into CR LF.
        // The conclusion loses its trailing space.
        QCOMPARE(saved.description, QStringLiteral("胆囊壁上见一高回声 \r\n"));
        QCOMPARE(saved.conclusion, QStringLiteral("胆囊息肉。"));
        QTreeWidgetItem* gallbladder = half->tree()->topLevelItem(1);
        // Only the organ saved into is expanded. The new disease is its third child, at position
        // 3.
        QVERIFY(gallbladder->isExpanded());
        QCOMPARE(picture(gallbladder), 2);
        QVERIFY(!half->tree()->topLevelItem(0)->isExpanded());
        QCOMPARE(gallbladder->child(2)->text(0), QStringLiteral("息肉"));
        QCOMPARE(position(gallbladder->child(2)), 3);
        QCOMPARE(half->organBox()->text(), QStringLiteral("胆囊"));
        QCOMPARE(half->diseaseBox()->text(), QStringLiteral("息肉"));

        // Saving again replaces the entry in place.
        half->conclusionBox()->setPlainText(QStringLiteral("胆囊息肉样病变。"));
        QTest::mouseClick(half->actionButton(), Qt::LeftButton);
        // Saving under the same names replaces the entry's texts and adds no duplicate.
        QCOMPARE(store.listDiseases(QStringLiteral("胆囊")), QStringList({"正常", "胆囊结石", "息肉"}));
        QCOMPARE(store.readTemplate(QStringLiteral("胆囊"), QStringLiteral("息肉")).conclusion,
                 QStringLiteral("胆囊息肉样病变。"));
    }

    void savingARemark()
    {
        PersonalEditorScreen screen(LayoutKind::Compact);
        PersonalRemarkHalf* half = screen.editor(EditorView::Window, true)->remarks();
        QTest::mouseClick(half->editModeBox(), Qt::LeftButton);
        QTest::mouseClick(half->actionButton(), Qt::LeftButton);
        QCOMPARE(screen.prompts.messages(), QStringList(QStringLiteral("备注名称不能为空！")));
        half->nameBox()->setText(QStringLiteral("腹部 备注"));
        half->textBox()->setPlainText(QStringLiteral("空腹检查。\n请复查。  "));
        QTest::mouseClick(half->actionButton(), Qt::LeftButton);
        // The inner space is removed from the name, and the new remark goes at the end of the
        // tree.
        QCOMPARE(topLevelNames(half->tree()), QStringList({"普通器官备注", "中、晚孕备注", "腹部备注"}));
        QCOMPARE(half->nameBox()->text(), QStringLiteral("腹部备注"));
        // The remark file stores one line per remark as name=text. The line break is written as
        // the marker shown and the trailing spaces are dropped.
        QVERIFY(fileLines(screen.files.personalRemarkFile())
                    .contains(QStringLiteral("腹部备注=空腹检查。△▲请复查。")));
    }

    // With both views open in the large layout, a save, a move and a delete in one show in the
    // other; a rename does not.
    void theTwoViewsStayInStep()
    {
        PersonalEditorScreen screen(LayoutKind::Large);
        PersonalTemplateHalf* tabs = screen.editor(EditorView::Tabs)->templates();
        clickItem(tabs->tree(), QStringLiteral("胆囊/胆囊结石"));
        PersonalTemplateHalf* window = screen.editor(EditorView::Window)->templates();
        clickItem(window->tree(), QStringLiteral("胆囊/胆囊结石"));
        QTest::mouseClick(window->editModeBox(), Qt::LeftButton);
        window->descriptionBox()->setPlainText(QStringLiteral("新的描述"));
        QTest::mouseClick(window->actionButton(), Qt::LeftButton);
        QCOMPARE(tabs->descriptionBox()->toPlainText(), QStringLiteral("新的描述"));
        // The tabs' tree is rebuilt, so the gallbladder is collapsed again, yet the tabs still
        // remember the disease and show the new description.
        QVERIFY(!tabs->tree()->topLevelItem(1)->isExpanded()); // rebuilt
        QCOMPARE(tabs->rememberedDisease(), QStringLiteral("胆囊结石"));

        // A save under other names leaves the other view's boxes alone.
        window->diseaseBox()->setText(QStringLiteral("胆囊炎"));
        QTest::mouseClick(window->actionButton(), Qt::LeftButton);
        QCOMPARE(tabs->diseaseBox()->text(), QStringLiteral("胆囊结石"));
        QCOMPARE(childNames(tabs->tree(), QStringLiteral("胆囊")),
                 QStringList({"正常", "胆囊结石", "胆囊炎"}));

        // A move in the tabs rebuilds the window's tree, which forgets its names.
        screen.editor(EditorView::Tabs);
        // Marks pancreas to be moved; the next command places it before the liver.
        itemCommand(tabs->tree(), QStringLiteral("胰腺"), QStringLiteral("平移此项"));
        itemCommand(tabs->tree(), QStringLiteral("肝脏"), QStringLiteral("移动到此项前"));
        QCOMPARE(topLevelNames(tabs->tree()), QStringList({"胰腺", "肝脏", "胆囊"}));
        QCOMPARE(topLevelNames(window->tree()), QStringList({"胰腺", "肝脏", "胆囊"}));
        // The rebuild clears the window's remembered organ.
        QVERIFY(window->rememberedOrgan().isEmpty());

        // A delete in the window rebuilds the tabs' tree.
        screen.editor(EditorView::Window);
        itemCommand(window->tree(), QStringLiteral("胆囊/胆囊炎"), QStringLiteral("删除此项"));
        QCOMPARE(childNames(tabs->tree(), QStringLiteral("胆囊")), QStringList({"正常", "胆囊结石"}));

        // A rename shows only where it was made.
        renameLabel(window->tree(), QStringLiteral("肝脏"), QStringLiteral("肝"));
        QCOMPARE(topLevelNames(window->tree()), QStringList({"胰腺", "肝", "胆囊"}));
        QCOMPARE(topLevelNames(tabs->tree()), QStringList({"胰腺", "肝脏", "胆囊"}));
        // The rename raises no prompt and is not passed on to the tabs.
        QVERIFY(screen.prompts.messages().isEmpty());

        // Once the window is gone, the tabs work on alone.
        screen.views()->window()->close();
        QTRY_VERIFY(!screen.views()->window());
        // After the window is deleted, the tabs still edit without it.
        itemCommand(tabs->tree(), QStringLiteral("胰腺"), QStringLiteral("删除此项"));
        QCOMPARE(topLevelNames(tabs->tree()), QStringList({"肝脏", "胆囊"}));
    }

    void fontSizesAreKeptPerView()
    {
        PersonalEditorScreen screen(LayoutKind::Large);
        PersonalTemplateEditor* window = screen.editor(EditorView::Window);
        QCOMPARE(window->templates()->descriptionBox()->font().pointSize(), 10);
        requestContextMenu(window->templates()->descriptionBox()->viewport());
        // Picks the 12-point size from the submenu of the box's context menu.
        chooseFromMenu(window->templates()->boxMenu(), QStringLiteral("字体大小/小四12磅"));
        // The window's size is written under "mbcztdx". The tabs' key "mbjztdx" stays empty and
        // their boxes stay at 10 points.
        QCOMPARE(screen.store.readValue(QStringLiteral("set"), QStringLiteral("mbcztdx")),
                 QStringLiteral("12"));
        QCOMPARE(screen.settings.templateWindowFontSize, 12);
        // Every box of both halves in the window takes the new size.
        for (QWidget* box : window->templates()->boxes() + window->remarks()->boxes())
            QCOMPARE(box->font().pointSize(), 12);
        QCOMPARE(screen.views()->tabsEditor()->templates()->organBox()->font().pointSize(), 10);
        QVERIFY(screen.store.readValue(QStringLiteral("set"), QStringLiteral("mbjztdx")).isEmpty());

        // The next window starts with the stored size.
        screen.views()->window()->close();
        QTRY_VERIFY(!screen.views()->window());
        // A window opened later starts from the stored size.
        QCOMPARE(screen.editor(EditorView::Window)->remarks()->textBox()->font().pointSize(), 12);
    }

    void savingARecordCollapsesTheWindowTree()
    {
        LoggedInWindow station(LayoutKind::Compact);
        // The logged-in window's home gets the default personal files before the editor reads
        // them.
        prepareWorkingFiles(station.files);
        ReportFormPanel* form = station.window->diagnosisPage()->reportForm();
        form->applyTemplateButtonMode(QStringLiteral("显示"));
        station.window->selectPage(MainWindow::DiagnosisIndex);
        QTest::mouseClick(form->personalTemplateButton(), Qt::LeftButton);
        PersonalTemplateWindow* window = station.window->diagnosisPage()->personalTemplates()->window();
        QVERIFY(window);
        PersonalTree* tree = window->editor()->templates()->tree();
        // Clicking a disease expands its organ. Pancreas is expanded by hand, giving picture 2.
        clickItem(tree, QStringLiteral("胆囊/正常"));
        treeItem(tree, QStringLiteral("胰腺"))->setExpanded(true);
        QCOMPARE(picture(tree->topLevelItem(2)), 2);

        // Saving a record should leave the library with three items and every organ of the
        // window's tree collapsed with picture 0.
        QTest::mouseClick(form->recordButton(), Qt::LeftButton);
        QCOMPARE(station.library().itemCount(), 3);
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QVERIFY(!tree->topLevelItem(i)->isExpanded());
            QCOMPARE(picture(tree->topLevelItem(i)), 0);
        }
    }
};

// Creates the application and runs every private slot, with rows from the matching `_data` slot.
QTEST_MAIN(TestPersonalTemplateEditor)
#include "TestPersonalTemplateEditor.moc"
