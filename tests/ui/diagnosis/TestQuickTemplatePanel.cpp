/*
 * Exercises QuickTemplatePanel inside a real DiagnosisPage for both layouts. It covers geometry,
 * names and page placement of the organ boxes, where the disease chooser pops up, how ticks, right
 * clicks, list lines and the chooser's buttons change the OrganSelection and the box colours, the
 * exclusion rules between organ groups, the quick buttons' signals, and the hints shown on hover.
 * A Fixture builds the page in a temporary home and provides helpers that turn the tab to a box's
 * page before clicking it. Colours are read from each box's palette WindowText role, and chooser
 * lines are numbered from 1.
 */
#include "support/ManualClock.h"
#include "support/ScriptedPrompts.h"
#include "templates/OrganSelection.h"
#include "ui/diagnosis/DiagnosisLayout.h"
#include "ui/diagnosis/DiagnosisPage.h"
#include "ui/diagnosis/DiseaseChooser.h"
#include "ui/window/HintLine.h"
#include "ui/personal/PersonalHalf.h"
#include "ui/diagnosis/QuickTemplatePanel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace tavrik;

namespace {

// Hint expected for every ordinary organ box, for the compact first tab page and for the large tab
// bar.
const QString kOrganHint =
    QStringLiteral("器官正常单击勾选；器官异常右击弹出疾病列表框，勾选疾病项后点击确定并退出。");

// A diagnosis page of one layout, shown offscreen, with the hint line above it.
struct Fixture
{
    // Fixed geometry: the window is 1280×820, the hint line sits at (368, 0) and is 620 wide, and
    // the page starts below it at y 24; settings is left default-constructed instead of being
    // loaded from the store.
    explicit Fixture(LayoutKind layout)
        : store(home.filePath(QStringLiteral("set.dll"))),
          context{WorkingFiles(home.path()), store, settings, prompts, clock, layout, home.filePath("桌面")}
    {
        window.resize(1280, 820);
        hintLine = new HintLine(&window);
        hintLine->setGeometry(368, 0, 620, 20);
        page = new DiagnosisPage(context, hintLine, &window);
        page->setGeometry(0, 24, 1270, 790);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        panel = page->quickTemplates();
    }

    QCheckBox* box(OrganId id) const { return panel->organBox(id); }
    // Every check box of the panel outside the personal template pages of the large layout.
    QList<QCheckBox*> organBoxes() const
    {
        QList<QCheckBox*> boxes;
        for (QCheckBox* box : panel->findChildren<QCheckBox*>()) {
            // Only boxes whose direct parent is a PersonalHalf are skipped, so boxes on any
            // compact tab page count, the effusion boxes included.
            if (!qobject_cast<PersonalHalf*>(box->parentWidget()))
                boxes.append(box);
        }
        return boxes;
    }
    QCheckBox* effusion(Effusion which) const { return panel->effusionBox(which); }
    OrganSelection& selection() const { return panel->selection(); }
    QListWidget* list() const { return panel->chooser()->list(); }

    // Compact boxes of page 2 are only reachable after turning the page.
    void showPageOf(QCheckBox* box)
    {
        // Selects whichever tab page contains the box; a box under no tab page leaves the current
        // index unchanged.
        QTabWidget* tabs = panel->templateTabs();
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i)->isAncestorOf(box))
                tabs->setCurrentIndex(i);
        }
    }
    void leftClick(QCheckBox* box)
    {
        showPageOf(box);
        QTest::mouseClick(box, Qt::LeftButton);
    }
    void rightClick(QCheckBox* box)
    {
        showPageOf(box);
        QTest::mousePress(box, Qt::RightButton);
        QTest::mouseRelease(box, Qt::RightButton);
    }
    void checkLine(int position, bool checked)
    {
        list()->item(position - 1)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    QPushButton* quick(QuickTemplatePanel::QuickButton which) const { return panel->quickButton(which); }

    QTemporaryDir home;
    SettingsStore store;
    AppSettings settings;
    test::ScriptedPrompts prompts;
    test::ManualClock clock;
    AppContext context;
    QWidget window;
    HintLine* hintLine = nullptr;
    DiagnosisPage* page = nullptr;
    QuickTemplatePanel* panel = nullptr;
};

// The tests expect red for a box with disease lines checked, blue for a ticked effusion box, and
// black otherwise.
QColor textColour(const QCheckBox* box)
{
    return box->palette().color(QPalette::WindowText);
}

// Returns 1-based line numbers of the checked items, matching checkLine's numbering; for example,
// items 1 and 4 checked give {2, 5}.
QList<int> checkedLines(const QListWidget* list)
{
    QList<int> lines;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->checkState() == Qt::Checked)
            lines.append(row + 1);
    }
    return lines;
}

// Declares only the column; each _data slot adds its own rows after calling this.
void addLayoutColumn()
{
    QTest::addColumn<LayoutKind>("layout");
}

} // namespace

class TestQuickTemplatePanel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Compact layout: the panel fills the quickGroup rectangle from diagnosisLayout, and its two
    // tabs have a hidden bar, so paging happens through 18×18 tool buttons at (362, 118), one on
    // each page; the chooser is a child of the page, not of the panel, and starts hidden.
    void compactStructure()
    {
        Fixture f(LayoutKind::Compact);
        QCOMPARE(f.panel->geometry(), diagnosisLayout(LayoutKind::Compact).quickGroup);
        auto* group = f.panel->findChild<QGroupBox*>(QStringLiteral("快捷"));
        QVERIFY(group);
        QCOMPARE(group->title(), QStringLiteral("快捷"));
        QTabWidget* tabs = f.panel->templateTabs();
        QCOMPARE(tabs->accessibleName(), QStringLiteral("小模板高级选择夹"));
        QCOMPARE(tabs->size(), QSize(388, 136));
        QCOMPARE(tabs->count(), 2);
        QVERIFY(!tabs->tabBar()->isVisible());

        for (QToolButton* button : {f.panel->nextPageButton(), f.panel->previousPageButton()}) {
            QCOMPARE(button->geometry(), QRect(362, 118, 18, 18));
            QVERIFY(!button->accessibleName().isEmpty());
        }
        QCOMPARE(f.panel->nextPageButton()->parentWidget(), tabs->widget(0));
        QCOMPARE(f.panel->previousPageButton()->parentWidget(), tabs->widget(1));

        QCOMPARE(f.panel->chooser()->parentWidget(), static_cast<QWidget*>(f.page));
        QCOMPARE(f.panel->chooser()->size(), QSize(216, 240));
        QCOMPARE(f.list()->geometry().size(), QSize(214, 206));
        QCOMPARE(f.panel->chooser()->clearButton()->size(), QSize(80, 24));
        QCOMPARE(f.panel->chooser()->confirmButton()->size(), QSize(80, 24));
        QVERIFY(!f.panel->chooser()->isVisible());
    }

    void compactBoxPlaces_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("page");
        QTest::addColumn<QPoint>("topLeft");
        // Columns step by 63 pixels from x 24 (24, 87, 150, 213, 276, 339), and rows start at y 12
        // and step by about 33; the two eye boxes on page 2 sit one pixel right of those columns.
        QTest::newRow("肝脏 row 1 column 1") << QStringLiteral("肝脏") << 0 << QPoint(24, 12);
        QTest::newRow("左肾 row 1 column 6") << QStringLiteral("左肾") << 0 << QPoint(339, 12);
        QTest::newRow("甲状腺 row 2 column 5") << QStringLiteral("甲状腺") << 0 << QPoint(276, 46);
        QTest::newRow("测排卵 row 3 column 4") << QStringLiteral("测排卵") << 0 << QPoint(213, 79);
        QTest::newRow("中晚孕 row 4 column 4") << QStringLiteral("中晚孕") << 0 << QPoint(213, 112);
        QTest::newRow("肠 page 2") << QStringLiteral("肠") << 1 << QPoint(24, 12);
        QTest::newRow("右眼 page 2 shifted") << QStringLiteral("右眼") << 1 << QPoint(277, 12);
        QTest::newRow("左眼 page 2 shifted") << QStringLiteral("左眼") << 1 << QPoint(340, 12);
        QTest::newRow("体表检查 page 2") << QStringLiteral("体表检查") << 1 << QPoint(213, 46);
        QTest::newRow("胸腔积液 page 2") << QStringLiteral("胸腔积液") << 1 << QPoint(276, 46);
        QTest::newRow("腹腔积液 page 2") << QStringLiteral("腹腔积液") << 1 << QPoint(339, 46);
    }
    void compactBoxPlaces()
    {
        QFETCH(QString, caption);
        QFETCH(int, page);
        QFETCH(QPoint, topLeft);
        Fixture f(LayoutKind::Compact);
        // findChild matches object names, so this relies on each box's object name being its
        // caption.
        auto* box = f.panel->findChild<QCheckBox*>(caption);
        QVERIFY(box);
        QCOMPARE(box->accessibleName(), caption);
        QCOMPARE(box->text(), caption);
        QCOMPARE(box->parentWidget(), f.panel->templateTabs()->widget(page));
        QCOMPARE(box->geometry(), QRect(topLeft, QSize(48, 24)));
    }

    void everyControlIsNamed_data()
    {
        addLayoutColumn();
        QTest::newRow("compact") << LayoutKind::Compact;
        QTest::newRow("large") << LayoutKind::Large;
    }
    void everyControlIsNamed()
    {
        QFETCH(LayoutKind, layout);
        Fixture f(layout);
        const QList<QCheckBox*> boxes = f.organBoxes();
        // There are 34 boxes in both layouts; each quickBoxes() entry selects the organ box when
        // it has an id and the effusion box otherwise.
        QCOMPARE(boxes.size(), 34);
        for (const OrganEntry& entry : quickBoxes()) {
            QCheckBox* box = entry.id ? f.box(*entry.id) : f.effusion(*entry.effusion);
            QCOMPARE(box->accessibleName(), entry.caption);
            QCOMPARE(box->text(), entry.caption);
        }
        const QStringList captions{QStringLiteral("快速描述"), QStringLiteral("快速结论"),
                                   QStringLiteral("快速备注"), QStringLiteral("清空选择")};
        // QuickButton values 0 to 3 map in order to 快速描述, 快速结论, 快速备注 and 清空选择.
        for (int i = 0; i < 4; ++i) {
            QPushButton* button = f.quick(QuickTemplatePanel::QuickButton(i));
            QCOMPARE(button->text(), captions[i]);
            QCOMPARE(button->accessibleName(), captions[i]);
            QVERIFY(button->isVisibleTo(f.panel));
        }
        QCOMPARE(f.panel->chooser()->accessibleName(), QStringLiteral("疾病选择"));
        QCOMPARE(f.panel->chooser()->clearButton()->accessibleName(), QStringLiteral("清空所有项"));
        QCOMPARE(f.panel->chooser()->confirmButton()->accessibleName(), QStringLiteral("确认并退出"));
        QVERIFY(!f.list()->accessibleName().isEmpty());
    }

    void largeHoldsEveryBoxOnOnePage()
    {
        Fixture f(LayoutKind::Large);
        QTabWidget* tabs = f.panel->templateTabs();
        // In the large layout the tab control itself occupies quickGroup once its geometry is
        // moved from panel to page coordinates.
        QCOMPARE(tabs->geometry().translated(f.panel->pos()), diagnosisLayout(LayoutKind::Large).quickGroup);
        QCOMPARE(tabs->tabText(0), QStringLiteral("快捷模板"));
        QWidget* quickPage = tabs->widget(0);
        QRect area = quickPage->rect();
        QList<QRect> taken;
        for (QCheckBox* box : f.organBoxes()) {
            QCOMPARE(box->parentWidget(), quickPage);
            QVERIFY2(area.contains(box->geometry()), qPrintable(box->text()));
            for (const QRect& other : taken)
                QVERIFY2(!other.intersects(box->geometry()), qPrintable(box->text()));
            taken.append(box->geometry());
        }
        // Each button is checked against the boxes only, since buttons are never appended to
        // taken.
        for (int i = 0; i < 4; ++i) {
            QPushButton* button = f.quick(QuickTemplatePanel::QuickButton(i));
            QCOMPARE(button->parentWidget(), quickPage);
            QVERIFY(area.contains(button->geometry()));
            for (const QRect& other : taken)
                QVERIFY(!other.intersects(button->geometry()));
        }
        // The large layout has no paging buttons, so nextPageButton returns null.
        QVERIFY(!f.panel->nextPageButton());
    }

    // The chooser's bottom edge sits just above the box, by each layout's formula.
    void chooserPlacement_data()
    {
        addLayoutColumn();
        QTest::addColumn<OrganId>("organ");
        QTest::addColumn<QPoint>("position");
        // compact: group (6, 404) + tab control left 6 + box left - 10; group top + box top - 240 + 5
        QTest::newRow("compact 肝脏") << LayoutKind::Compact << OrganId::Liver << QPoint(26, 181);
        // Worked case: a box at (213, 112) gives x 6 + 6 + 213 - 10 = 215 and y 404 + 112 - 240 +
        // 5 = 281.
        QTest::newRow("compact 中晚孕")
            << LayoutKind::Compact << OrganId::MidLatePregnancy << QPoint(215, 281);
        QTest::newRow("compact 左眼") << LayoutKind::Compact << OrganId::LeftEye << QPoint(342, 181);
        QTest::newRow("compact 体表检查") << LayoutKind::Compact << OrganId::Superficial << QPoint(215, 215);
        // large: tab control (8, 440) + box left; tab control top + box top - 270 + 4
        QTest::newRow("large 肝脏") << LayoutKind::Large << OrganId::Liver << QPoint(20, 182);
        QTest::newRow("large 体表检查") << LayoutKind::Large << OrganId::Superficial << QPoint(278, 342);
    }
    void chooserPlacement()
    {
        QFETCH(LayoutKind, layout);
        QFETCH(OrganId, organ);
        QFETCH(QPoint, position);
        Fixture f(layout);
        f.rightClick(f.box(organ));
        DiseaseChooser* chooser = f.panel->chooser();
        QVERIFY(chooser->isVisible());
        QCOMPARE(chooser->pos(), position);
        // Box rectangle in page coordinates, the same space as the chooser's geometry; the gap
        // from the chooser's bottom to the box top must be positive and under 40 pixels.
        const QRect boxOnPage(f.box(organ)->mapTo(f.page, QPoint(0, 0)), f.box(organ)->size());
        QVERIFY(chooser->geometry().bottom() < boxOnPage.top());
        QVERIFY(boxOnPage.top() - chooser->geometry().bottom() < 40);
    }

    void chooserListsTheLayoutsNames_data()
    {
        addLayoutColumn();
        QTest::addColumn<QString>("fourthLine");
        QTest::newRow("compact") << LayoutKind::Compact << QStringLiteral("乳腺囊性增生");
        QTest::newRow("large") << LayoutKind::Large << QStringLiteral("左乳腺囊性增生");
    }
    // The left breast list has 14 lines in both layouts, but the fourth line's wording depends on
    // the layout; opening the chooser alone must not tick the box.
    void chooserListsTheLayoutsNames()
    {
        QFETCH(LayoutKind, layout);
        QFETCH(QString, fourthLine);
        Fixture f(layout);
        f.rightClick(f.box(OrganId::LeftBreast));
        QCOMPARE(f.list()->count(), 14);
        QCOMPARE(f.list()->item(3)->text(), fourthLine);
        QVERIFY(!f.box(OrganId::LeftBreast)->isChecked());
    }

    void liverSequenceThroughTheWidgets_data()
    {
        addLayoutColumn();
        QTest::newRow("compact") << LayoutKind::Compact;
        QTest::newRow("large") << LayoutKind::Large;
    }
    void liverSequenceThroughTheWidgets()
    {
        QFETCH(LayoutKind, layout);
        Fixture f(layout);
        QCheckBox* liver = f.box(OrganId::Liver);
        f.rightClick(liver);
        QCOMPARE(f.list()->count(), 25);
        QCOMPARE(f.list()->item(1)->text(), QStringLiteral("脂肪肝"));
        f.checkLine(2, true);
        f.checkLine(5, true);
        QCOMPARE(f.selection().selectionText(OrganId::Liver), QStringLiteral("be"));
        // A checked line turns the box red but does not tick it until the confirm button is
        // pressed.
        QCOMPARE(textColour(liver), QColor(255, 0, 0));
        QVERIFY(!liver->isChecked());

        f.checkLine(2, false);
        QCOMPARE(f.selection().selectionText(OrganId::Liver), QStringLiteral("e"));
        f.checkLine(2, true);
        QCOMPARE(f.selection().selectionText(OrganId::Liver), QStringLiteral("eb"));

        f.click(f.panel->chooser()->confirmButton());
        QVERIFY(!f.panel->chooser()->isVisible());
        QVERIFY(liver->isChecked());
        QVERIFY(f.selection().ticked(OrganId::Liver));

        f.rightClick(liver);
        QCOMPARE(checkedLines(f.list()), (QList<int>{2, 5}));

        // "清空所有项" keeps the tick, empties the lines and blackens the box.
        f.click(f.panel->chooser()->clearButton());
        QVERIFY(f.panel->chooser()->isVisible());
        QVERIFY(checkedLines(f.list()).isEmpty());
        QVERIFY(liver->isChecked());
        QCOMPARE(textColour(liver), QColor(0, 0, 0));
        f.click(f.panel->chooser()->confirmButton());
        QVERIFY(!f.panel->chooser()->isVisible());
        QVERIFY(liver->isChecked());
    }

    // Confirming with no line checked closes the chooser without ticking the organ or marking it
    // in the selection.
    void confirmWithNothingTickedLeavesTheBox()
    {
        Fixture f(LayoutKind::Compact);
        f.rightClick(f.box(OrganId::Pancreas));
        f.click(f.panel->chooser()->confirmButton());
        QVERIFY(!f.panel->chooser()->isVisible());
        QVERIFY(!f.box(OrganId::Pancreas)->isChecked());
        QVERIFY(!f.selection().ticked(OrganId::Pancreas));
    }

    // Left click unticking the organ whose list is open unchecks every line; the chooser stays.
    void untickingTheOpenOrganUnchecksTheLines()
    {
        Fixture f(LayoutKind::Compact);
        QCheckBox* spleen = f.box(OrganId::Spleen);
        f.leftClick(spleen);
        QVERIFY(spleen->isChecked());
        f.rightClick(spleen);
        f.checkLine(4, true);
        f.leftClick(spleen);
        QVERIFY(!spleen->isChecked());
        QVERIFY(f.panel->chooser()->isVisible());
        QVERIFY(checkedLines(f.list()).isEmpty());
        QCOMPARE(textColour(spleen), QColor(0, 0, 0));
    }

    // Paging works while no chooser is open; once one shows, a right press on another organ
    // changes neither currentOrgan nor the list or its position, and the next-page button is
    // ignored.
    void whileTheChooserShowsRightClicksAndPageButtonsDoNothing()
    {
        Fixture f(LayoutKind::Compact);
        QTabWidget* tabs = f.panel->templateTabs();
        f.click(f.panel->nextPageButton());
        QCOMPARE(tabs->currentIndex(), 1);
        f.click(f.panel->previousPageButton());
        QCOMPARE(tabs->currentIndex(), 0);

        f.rightClick(f.box(OrganId::Liver));
        const QPoint where = f.panel->chooser()->pos();
        QTest::mousePress(f.box(OrganId::Gallbladder), Qt::RightButton);
        QCOMPARE(f.selection().currentOrgan(), OrganId::Liver);
        QCOMPARE(f.list()->count(), 25);
        QCOMPARE(f.panel->chooser()->pos(), where);
        f.click(f.panel->nextPageButton());
        QCOMPARE(tabs->currentIndex(), 0);

        // Left clicks still tick.
        f.leftClick(f.box(OrganId::Gallbladder));
        QVERIFY(f.box(OrganId::Gallbladder)->isChecked());
    }

    void boxesWithoutAListOfferNoChooser_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::newRow("测排卵") << QStringLiteral("测排卵");
        QTest::newRow("胸腔积液") << QStringLiteral("胸腔积液");
        QTest::newRow("腹腔积液") << QStringLiteral("腹腔积液");
    }
    // These captions have no disease list, so a right click opens no chooser, leaves chooserShown
    // false and does not tick the box.
    void boxesWithoutAListOfferNoChooser()
    {
        QFETCH(QString, caption);
        Fixture f(LayoutKind::Compact);
        auto* box = f.panel->findChild<QCheckBox*>(caption);
        f.rightClick(box);
        QVERIFY(!f.panel->chooser()->isVisible());
        QVERIFY(!f.selection().chooserShown());
        QVERIFY(!box->isChecked());
    }

    // Effusion boxes turn blue when ticked instead of red, and black again when unticked.
    void effusionBoxesTurnBlue()
    {
        Fixture f(LayoutKind::Compact);
        QCheckBox* ascites = f.effusion(Effusion::Ascites);
        f.leftClick(ascites);
        QVERIFY(f.selection().ascites());
        QCOMPARE(textColour(ascites), QColor(0, 0, 255));
        f.leftClick(ascites);
        QVERIFY(!f.selection().ascites());
        QCOMPARE(textColour(ascites), QColor(0, 0, 0));
    }

    void pregnancyGroupOnTheBoxes()
    {
        Fixture f(LayoutKind::Compact);
        QCheckBox* uterus = f.box(OrganId::Uterus);
        f.rightClick(uterus);
        f.checkLine(9, true);
        f.click(f.panel->chooser()->confirmButton());
        QVERIFY(uterus->isChecked());
        QCOMPARE(textColour(uterus), QColor(255, 0, 0));

        f.leftClick(f.box(OrganId::EarlyPregnancy));
        QVERIFY(f.box(OrganId::EarlyPregnancy)->isChecked());
        QVERIFY(!uterus->isChecked());
        QCOMPARE(textColour(uterus), QColor(0, 0, 0));
        QVERIFY(f.selection().selectionText(OrganId::Uterus).isEmpty());

        // An open chooser of a member that gets reset closes.
        f.rightClick(f.box(OrganId::VeryEarlyPregnancy));
        f.checkLine(1, true);
        // Ticking 中晚孕 resets the rest of its group: the open very-early chooser closes, 早孕 is
        // unticked and the very-early box turns black.
        f.leftClick(f.box(OrganId::MidLatePregnancy));
        QVERIFY(!f.panel->chooser()->isVisible());
        QVERIFY(!f.box(OrganId::EarlyPregnancy)->isChecked());
        QCOMPARE(textColour(f.box(OrganId::VeryEarlyPregnancy)), QColor(0, 0, 0));
    }

    // Ovulation unticks both adnexa boxes, and ticking an adnexa box unticks ovulation again
    // without bringing back the other adnexa box.
    void ovulationAgainstTheAdnexaBoxes()
    {
        Fixture f(LayoutKind::Compact);
        f.leftClick(f.box(OrganId::RightAdnexa));
        f.leftClick(f.box(OrganId::LeftAdnexa));
        f.leftClick(f.box(OrganId::Ovulation));
        QVERIFY(f.box(OrganId::Ovulation)->isChecked());
        QVERIFY(!f.box(OrganId::RightAdnexa)->isChecked());
        QVERIFY(!f.box(OrganId::LeftAdnexa)->isChecked());
        f.leftClick(f.box(OrganId::RightAdnexa));
        QVERIFY(!f.box(OrganId::Ovulation)->isChecked());
        QVERIFY(!f.box(OrganId::LeftAdnexa)->isChecked());
    }

    void clearSelectionButton_data()
    {
        addLayoutColumn();
        QTest::newRow("compact") << LayoutKind::Compact;
        QTest::newRow("large") << LayoutKind::Large;
    }
    // Every box is left-clicked, so the group rules leave some unticked; thyroid then gets a
    // confirmed line and carotid's chooser stays open with a line checked. 清空选择 must then close
    // the chooser, keep the current tab and reset every tick, colour, line text and both effusion
    // flags.
    void clearSelectionButton()
    {
        QFETCH(LayoutKind, layout);
        Fixture f(layout);
        for (QCheckBox* box : f.organBoxes())
            f.leftClick(box);
        f.rightClick(f.box(OrganId::Thyroid));
        f.checkLine(3, true);
        f.click(f.panel->chooser()->confirmButton());
        f.rightClick(f.box(OrganId::Carotid));
        f.checkLine(1, true);
        QVERIFY(f.panel->chooser()->isVisible());
        // Remembered so the test can show that clearing does not turn the page.
        const int page = f.panel->templateTabs()->currentIndex();

        f.click(f.quick(QuickTemplatePanel::ClearButton));

        QVERIFY(!f.panel->chooser()->isVisible());
        QCOMPARE(f.panel->templateTabs()->currentIndex(), page);
        const QList<QCheckBox*> boxes = f.organBoxes();
        QCOMPARE(boxes.size(), 34);
        for (QCheckBox* box : boxes) {
            QVERIFY2(!box->isChecked(), qPrintable(box->text()));
            QCOMPARE(textColour(box), QColor(0, 0, 0));
        }
        for (OrganId id : allOrgans()) {
            QVERIFY(!f.selection().ticked(id));
            QVERIFY(f.selection().selectionText(id).isEmpty());
        }
        QVERIFY(!f.selection().pleuralEffusion() && !f.selection().ascites());
    }

    // "新建" and saving call the public clearSelection; it closes the chooser too.
    void clearSelectionSlotClosesTheChooser()
    {
        Fixture f(LayoutKind::Large);
        f.rightClick(f.box(OrganId::Heart));
        f.checkLine(1, true);
        // Called directly, as other code calls it, instead of through the 清空选择 button.
        f.panel->clearSelection();
        QVERIFY(!f.panel->chooser()->isVisible());
        QCOMPARE(textColour(f.box(OrganId::Heart)), QColor(0, 0, 0));
        // The chooser opens again afterwards.
        f.rightClick(f.box(OrganId::Heart));
        QVERIFY(f.panel->chooser()->isVisible());
        QVERIFY(checkedLines(f.list()).isEmpty());
    }

    void quickButtonsSignal_data()
    {
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<QString>("remarksStart");
        QTest::newRow("早中孕 gives the fetal text")
            << QStringLiteral("早中孕") << QStringLiteral("胎方位、胎心");
        QTest::newRow("中晚孕 gives the fetal text")
            << QStringLiteral("中晚孕") << QStringLiteral("胎方位、胎心");
        QTest::newRow("早孕 gives the general text")
            << QStringLiteral("早孕") << QStringLiteral("肥胖者及部分老年人");
        QTest::newRow("nothing gives the general text") << QString() << QStringLiteral("肥胖者及部分老年人");
    }
    // Remarks are built by the panel and emitted as text: with 早中孕 or 中晚孕 ticked they start with
    // the fetal text, and otherwise, including with nothing ticked, with the general text.
    // Findings and impression only emit one request per click, which the page fills.
    void quickButtonsSignal()
    {
        QFETCH(QString, ticked);
        QFETCH(QString, remarksStart);
        Fixture f(LayoutKind::Compact);
        if (!ticked.isEmpty())
            f.leftClick(f.panel->findChild<QCheckBox*>(ticked));
        // Spies are attached after the optional tick, so they count only the button clicks.
        QSignalSpy remarks(f.panel, &QuickTemplatePanel::remarksGenerated);
        QSignalSpy findings(f.panel, &QuickTemplatePanel::findingsRequested);
        QSignalSpy impression(f.panel, &QuickTemplatePanel::impressionRequested);
        f.click(f.quick(QuickTemplatePanel::RemarksButton));
        QCOMPARE(remarks.count(), 1);
        QVERIFY(remarks.first().first().toString().startsWith(remarksStart));
        QVERIFY(!f.quick(QuickTemplatePanel::RemarksButton)->hasFocus());
        f.click(f.quick(QuickTemplatePanel::FindingsButton));
        f.click(f.quick(QuickTemplatePanel::ImpressionButton));
        QCOMPARE(findings.count(), 1);
        QCOMPARE(impression.count(), 1);
    }

    // First come rows for captions shared by both layouts, then controls that exist in only one
    // layout; the two background rows expect an empty hint.
    void hints_data()
    {
        addLayoutColumn();
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("hint");
        for (LayoutKind layout : {LayoutKind::Compact, LayoutKind::Large}) {
            const char* name = layout == LayoutKind::Compact ? "compact " : "large ";
            auto row = [&](const char* caption, const QString& hint) {
                QTest::newRow(qPrintable(QString::fromUtf8(name) + QString::fromUtf8(caption)))
                    << layout << QString::fromUtf8(caption) << hint;
            };
            row("肝脏", kOrganHint);
            row("心脏", kOrganHint);
            row("体表检查", kOrganHint);
            row("测排卵",
                QStringLiteral("勾选择测排卵选择框后描述双侧卵巢情况，故不用再勾选左右附件选择框。"));
            row("胸腔积液", QStringLiteral("有胸腔积液直接勾选。"));
            row("腹腔积液", QStringLiteral("有腹腔积液直接勾选。"));
            row("快速描述", QStringLiteral("勾选完所有正常和异常选项后，快捷模板据此生成超声所见。"));
            row("快速结论", QStringLiteral("勾选完所有正常和异常选项后，快捷模板据此生成超声提示。"));
            row("快速备注", QStringLiteral("勾选完所有正常和异常选项后，快捷模板据此生成备注。"));
            row("清空选择", QStringLiteral("清空快捷模板当前所有选项。"));
        }
        QTest::newRow("compact tab page") << LayoutKind::Compact << QStringLiteral("第一页") << kOrganHint;
        QTest::newRow("compact group background")
            << LayoutKind::Compact << QStringLiteral("快捷") << QString();
        QTest::newRow("compact next page")
            << LayoutKind::Compact << QStringLiteral("下一页") << QStringLiteral("点击翻到下一页。");
        QTest::newRow("compact previous page")
            << LayoutKind::Compact << QStringLiteral("上一页") << QStringLiteral("点击回到上一页。");
        QTest::newRow("large page background")
            << LayoutKind::Large << QStringLiteral("快捷模板") << QString();
    }
    void hints()
    {
        QFETCH(LayoutKind, layout);
        QFETCH(QString, control);
        QFETCH(QString, hint);
        Fixture f(layout);
        // findChild matches object names, so each control's object name must equal its caption.
        auto* widget = f.panel->findChild<QWidget*>(control);
        QVERIFY(widget);
        // The hint line is preset to x, so an empty expected hint proves the enter event cleared
        // it and did not just leave it unchanged.
        f.hintLine->showHint(QStringLiteral("x"));
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        // The enter event is sent straight to the widget without moving the mouse, so only that
        // widget's enter handling runs.
        QCoreApplication::sendEvent(widget, &enter);
        QCOMPARE(f.hintLine->text(), hint);
    }

    void largeTabBarShowsTheOrganHint()
    {
        Fixture f(LayoutKind::Large);
        // The large tab bar is reached with a real mouse move over it, not a sent enter event.
        QTest::mouseMove(f.panel->templateTabs()->tabBar(), QPoint(10, 5));
        QCOMPARE(f.hintLine->text(), kOrganHint);
    }
};

QTEST_MAIN(TestQuickTemplatePanel)
#include "TestQuickTemplatePanel.moc"
