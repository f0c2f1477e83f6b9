/*
 * Drives the record page's search panel through Qt Test. It covers the layout and captions, the
 * scope spinner and its hints, the criteria checks made before a search, sliced searches that can
 * be stopped, opening hits, and deletions and counts from the tree's context menu, including a
 * failed write and damaged pages. A Workstation fixture builds a ten-node library with buildSample
 * and opens the record page. type() fills a field as an input method would, and search() clicks
 * the button and waits for the search to stop. Hits are compared as node numbers through
 * listedNodes, and these move up as nodes are deleted.
 */
#include "app/AppSettings.h"
#include "store/LibraryDamage.h"
#include "store/RecordSearch.h"
#include "store/ReportLibrary.h"
#include "support/ManualClock.h"
#include "support/ScriptedPrompts.h"
#include "support/WriteLimits.h"
#include "tests/store/DamagedPages.h"
#include "tests/store/LibraryBuilder.h"
#include "tests/ui/window/LoggedInWindow.h"
#include "ui/login/LoginPage.h"
#include "ui/records/DeletionProgressWindow.h"
#include "ui/records/RecordCommandHandler.h"
#include "ui/records/RecordDisplayPanel.h"
#include "ui/records/RecordPage.h"
#include "ui/records/RecordPageLayout.h"
#include "ui/records/RecordTreeView.h"
#include "ui/records/SearchPanel.h"
#include "ui/records/SearchPanelGeometry.h"
#include "ui/records/SearchResultModel.h"
#include "ui/window/HintLine.h"
#include "ui/window/MainWindow.h"

#include <QApplication>
#include <QProgressBar>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <memory>

using namespace tavrik;
using test::LibraryBuilder;

namespace {

// 2023年 (0) > 12月 (1) > 30—周一 (2, male);
// 2024年 (3) > 5月 (4) > 15—张三 (5, male: 肝囊肿), 15—李四 (6, female: 肾囊肿), 16—王五 (7, male: 胆结石);
//             6月 (8) > 1—张小 (9, female: 肾结石)
void buildSample(LibraryBuilder& b)
{
    // Each year, month and examination takes the next node number in build order, which gives
    // nodes 0 to 9 as listed above; only impressions are set, so findings stay empty.
    b.year(2023);
    b.month(12);
    b.exam(30, QStringLiteral("周一")).impression = QStringLiteral("未见异常");
    b.year(2024);
    b.month(5);
    b.exam(15, QStringLiteral("张三")).impression = QStringLiteral("肝囊肿");
    // kSexOther makes 李四 female, as the comment above lists; examinations built without it are
    // male.
    b.exam(15, QStringLiteral("李四"), kSexOther).impression = QStringLiteral("肾囊肿");
    b.exam(16, QStringLiteral("王五")).impression = QStringLiteral("胆结石");
    b.month(6);
    b.exam(1, QStringLiteral("张小"), kSexOther).impression = QStringLiteral("肾结石");
}

// The logged-in window over a library holding the sample.
struct Workstation : test::LoggedInWindow
{
    explicit Workstation(LayoutKind layout = LayoutKind::Compact) : LoggedInWindow(layout)
    {
        LibraryBuilder b;
        buildSample(b);
        if (!b.appendTo(library()))
            qFatal("no library");
        // Selecting the record page after filling the library gives the result list keyboard
        // focus, which panelInBothLayouts checks.
        window->selectPage(MainWindow::RecordIndex);
    }

    SearchPanel* panel() const { return page()->searchPanel(); }
    QLineEdit* field(SearchPanel::Field which) const { return panel()->field(which); }
    QTreeView* list() const { return panel()->resultList(); }
    SearchResultModel* results() const { return panel()->results(); }
    HintLine* hintLine() const { return window->hintLine(); }

    void type(SearchPanel::Field which, const QString& text)
    {
        // Chinese text cannot be typed key by key here; it goes in as an input method would put it.
        field(which)->setFocus();
        // clear followed by insert replaces the whole text, so an empty string empties the field.
        field(which)->clear();
        field(which)->insert(text);
    }

    // Clicks "搜索" and waits for the search to end.
    void search()
    {
        QTest::mouseClick(panel()->searchButton(), Qt::LeftButton);
        // QTRY keeps the event loop turning, so a sliced search can advance while it waits, for up
        // to 10 s.
        QTRY_VERIFY_WITH_TIMEOUT(!panel()->search().isRunning(), 10000);
    }

    QString cell(int row, int column) const
    {
        return results()->data(results()->index(row, column)).toString();
    }
    QList<int> listedNodes() const
    {
        // Node numbers of the hits in list order; with hits newest first the highest nodes come
        // first.
        QList<int> nodes;
        for (const SearchHit& hit : results()->hits())
            nodes << hit.node;
        return nodes;
    }

    // Selects the node with a click, opens the context menu with the right button and chooses caption.
    void command(int node, const QString& caption)
    {
        // Fails the test, naming the caption, when the node's menu command could not be chosen.
        QVERIFY2(chooseNodeCommand(node, caption), qPrintable(caption));
    }

    QStringList captions() const
    {
        // Captions of all tree nodes in node order; comparing them before and after an action
        // shows which nodes it removed.
        QStringList list;
        for (int node = 0; node < library().tree().nodeCount(); ++node)
            list << library().tree().caption(node);
        return list;
    }
};

// First QLabel under parent whose text matches exactly, or null.
QLabel* labelWithText(QWidget* parent, const QString& text)
{
    for (QLabel* label : parent->findChildren<QLabel*>()) {
        if (label->text() == text)
            return label;
    }
    return nullptr;
}

// Moves the mouse onto a control of the panel from a bare spot of the panel (just above the result
// list), as a user does; a move to where the mouse already is would send nothing.
void hover(SearchPanel* panel, QWidget* widget, HintLine* line, const QString& before)
{
    // Two pixels above the result list's top edge is bare panel background.
    QTest::mouseMove(panel, QPoint(2, panel->resultList()->geometry().top() - 2));
    // The before text is set after reaching the bare spot, so a control that gives no hint leaves
    // it standing.
    line->showHint(before);
    QTest::mouseMove(widget, widget->rect().center());
}

} // namespace

class TestSearchPanel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The layouts differ in the exclusion caption: 不含 in compact, 不包含 in large.
    void panelInBothLayouts_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("exclusion");
        QTest::newRow("compact") << int(LayoutKind::Compact) << QStringLiteral("不含");
        QTest::newRow("large") << int(LayoutKind::Large) << QStringLiteral("不包含");
    }
    void panelInBothLayouts()
    {
        QFETCH(int, layout);
        QFETCH(QString, exclusion);
        Workstation w{LayoutKind(layout)};
        // The panel sits exactly where recordPageLayout places it for that layout.
        QCOMPARE(w.panel()->geometry(), recordPageLayout(LayoutKind(layout)).searchPanel);
        QVERIFY(w.panel()->isVisible());
        const QStringList captions = {QStringLiteral("患者姓名"), QStringLiteral("送检医师"),
                                      QStringLiteral("检查医师"), QStringLiteral("关键字"), exclusion};
        // Captions are listed in field order, and each field's accessible name must equal its
        // caption.
        for (int f = 0; f < SearchPanel::FieldCount; ++f) {
            QLabel* caption = labelWithText(w.panel(), captions[f]);
            QVERIFY2(caption && caption->isVisible(), qPrintable(captions[f]));
            QLineEdit* box = w.field(SearchPanel::Field(f));
            QCOMPARE(box->accessibleName(), captions[f]);
            QVERIFY(w.panel()->rect().contains(box->geometry()));
            // Caption and field sit side by side without overlapping.
            QVERIFY(!caption->geometry().intersects(box->geometry()));
        }
        QCOMPARE(w.panel()->searchButton()->text(), QStringLiteral("搜索"));
        QCOMPARE(w.panel()->clearButton()->text(), QStringLiteral("清空"));
        QCOMPARE(w.list()->accessibleName(), QStringLiteral("搜索结果"));
        QCOMPARE(w.results()->columnCount(), 4);
        QVERIFY(w.panel()->rect().contains(w.list()->geometry()));
        QVERIFY(w.panel()->scopeUpButton()->isVisible());
        // Showing the record page put the keyboard focus in the result list.
        QCOMPARE(QApplication::focusWidget(), w.list());
        // Switching to the diagnosis page and back must return the focus to the result list.
        w.window->selectPage(MainWindow::DiagnosisIndex);
        w.window->selectPage(MainWindow::RecordIndex);
        QCOMPARE(QApplication::focusWidget(), w.list());
    }

    // Up steps 关键字 → 描述 → 诊断 → 关键字 and down runs the other way, so three presses either way return
    // to 关键字.
    void spinnerCyclesTheScope()
    {
        Workstation w;
        QStringList up;
        QStringList down;
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(w.panel()->scopeUpButton(), Qt::LeftButton);
            up << w.panel()->keywordCaption()->text();
        }
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(w.panel()->scopeDownButton(), Qt::LeftButton);
            down << w.panel()->keywordCaption()->text();
        }
        QCOMPARE(up, (QStringList{"描述", "诊断", "关键字"}));
        QCOMPARE(down, (QStringList{"诊断", "描述", "关键字"}));
        // One more down press sets the impression scope, and the keyword field's accessible name
        // follows the caption as 诊断.
        QTest::mouseClick(w.panel()->scopeDownButton(), Qt::LeftButton);
        QCOMPARE(w.field(SearchPanel::KeywordField)->accessibleName(), QStringLiteral("诊断"));
    }

    // Hints by control; the scope presses of the spinner come first (0: all items, 1 down:
    // impression, 1 up: findings).
    void hints_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("scopePresses");
        QTest::addColumn<QString>("hint");
        const QString clear = QStringLiteral("双击搜索内容输入框可清空其文字。");
        QTest::newRow("name field") << "name" << 0 << clear;
        QTest::newRow("name caption") << "患者姓名" << 0 << clear;
        QTest::newRow("referring field") << "referring" << 0 << clear;
        QTest::newRow("examining caption") << "检查医师" << 0 << clear;
        QTest::newRow("keyword caption, all")
            << "keywordCaption" << 0 << QStringLiteral("当前搜索范围为全部项目，可点击调节钮切换搜索范围。");
        QTest::newRow("keyword caption, impression")
            << "keywordCaption" << -1 << QStringLiteral("当前搜索范围为诊断内容，可点击调节钮切换搜索范围。");
        QTest::newRow("keyword caption, findings")
            << "keywordCaption" << 1 << QStringLiteral("当前搜索范围为描述内容，可点击调节钮切换搜索范围。");
        QTest::newRow("keyword field, all")
            << "keyword" << 0 << QStringLiteral("搜索范围为全部项目，双击搜索内容输入框可清空其文字。");
        QTest::newRow("keyword field, impression")
            << "keyword" << -1 << QStringLiteral("搜索范围为诊断内容，双击搜索内容输入框可清空其文字。");
        QTest::newRow("exclusion caption, findings")
            << "exclusionCaption" << 1
            << QStringLiteral("搜索不含有后面关键字的报告单，当前搜索范围为描述内容。");
        QTest::newRow("exclusion caption, all")
            << "exclusionCaption" << 0
            << QStringLiteral("搜索不含有后面关键字的报告单，当前搜索范围为全部项目。");
        QTest::newRow("exclusion field, impression")
            << "exclusion" << -1
            << QStringLiteral("当前搜索范围为诊断内容，双击搜索内容输入框可清空其文字。");
        QTest::newRow("exclusion field, findings")
            << "exclusion" << 1 << QStringLiteral("当前搜索范围为描述内容，双击搜索内容输入框可清空其文字。");
        QTest::newRow("spinner")
            << "spinner" << 0
            << QStringLiteral("单击调节钮可使关键字搜索范围在全部项目、诊断内容、描述内容之间切换。");
        QTest::newRow("search") << "搜索" << 0 << QStringLiteral("搜索符合上述条件的超声报告单。");
        QTest::newRow("clear") << "清空" << 0 << QStringLiteral("清空搜索列表框中的搜索结果。");
        // The result list gives an empty hint, which replaces the 之前 text set before the move.
        QTest::newRow("result list") << "list" << 0 << QString();
    }
    void hints()
    {
        QFETCH(QString, control);
        QFETCH(int, scopePresses);
        QFETCH(QString, hint);
        Workstation w;
        SearchPanel* p = w.panel();
        // std::abs turns the signed count into presses, and its sign picks the button, so -1 is
        // one down press.
        for (int i = 0; i < std::abs(scopePresses); ++i)
            QTest::mouseClick(scopePresses > 0 ? p->scopeUpButton() : p->scopeDownButton(), Qt::LeftButton);
        const QHash<QString, QWidget*> controls = {
            {"name", w.field(SearchPanel::NameField)},
            {"referring", w.field(SearchPanel::ReferringField)},
            {"keyword", w.field(SearchPanel::KeywordField)},
            {"exclusion", w.field(SearchPanel::ExclusionField)},
            {"keywordCaption", p->keywordCaption()},
            {"exclusionCaption", p->exclusionCaption()},
            {"spinner", p->scopeDownButton()},
            {"搜索", p->searchButton()},
            {"清空", p->clearButton()},
            {"list", w.list()->viewport()},
        };
        // Names missing from the map fall back to labelWithText, so 患者姓名 and 检查医师 find their
        // caption labels.
        QWidget* widget = controls.value(control, labelWithText(p, control));
        QVERIFY(widget);
        // 之前 is what the hint line holds before the move; a control with a hint must replace it.
        hover(w.panel(), widget, w.hintLine(), QStringLiteral("之前"));
        QCOMPARE(w.hintLine()->text(), hint);
    }

    void scopeHintsLeaveTheLineWhenTheCaptionNamesNoScope()
    {
        Workstation w;
        // With a caption that names no scope, the caption and the exclusion field give no hint and
        // 之前 stays.
        w.panel()->keywordCaption()->setText(QStringLiteral("其他"));
        for (QWidget* widget : {static_cast<QWidget*>(w.panel()->keywordCaption()),
                                static_cast<QWidget*>(w.field(SearchPanel::ExclusionField))}) {
            hover(w.panel(), widget, w.hintLine(), QStringLiteral("之前"));
            QCOMPARE(w.hintLine()->text(), QStringLiteral("之前"));
        }
    }

    // One row per field, each named by its index.
    void doubleClickEmptiesAField_data()
    {
        QTest::addColumn<int>("field");
        for (int f = 0; f < SearchPanel::FieldCount; ++f)
            QTest::newRow(qPrintable(QString::number(f))) << f;
    }
    void doubleClickEmptiesAField()
    {
        QFETCH(int, field);
        Workstation w;
        QLineEdit* box = w.field(SearchPanel::Field(field));
        w.type(SearchPanel::Field(field), QStringLiteral("张三 abc"));
        // A double-click in the middle of the field empties it, in each of the fields.
        QTest::mouseDClick(box, Qt::LeftButton, {}, box->rect().center());
        QVERIFY(box->text().isEmpty());
    }

    void emptyCriteriaAndOverlap()
    {
        Workstation w;
        // Blanks alone count as no criteria: a prompt is shown, no search starts and the button
        // keeps its caption.
        w.type(SearchPanel::NameField, QStringLiteral("  "));
        QTest::mouseClick(w.panel()->searchButton(), Qt::LeftButton);
        QCOMPARE(w.prompts.last()->text, QStringLiteral("您还没有输入要搜索的内容呢~"));
        QCOMPARE(w.prompts.last()->title, QStringLiteral("提示"));
        QVERIFY(!w.panel()->search().isRunning());
        QCOMPARE(w.panel()->searchButton()->text(), QStringLiteral("搜索"));

        // The exclusion 囊肿 lies inside the keyword 肾囊肿. The overlap is refused with a warning,
        // only the exclusion field is emptied, and no search runs.
        w.type(SearchPanel::KeywordField, QStringLiteral("肾囊肿"));
        w.type(SearchPanel::ExclusionField, QStringLiteral("囊肿"));
        QTest::mouseClick(w.panel()->searchButton(), Qt::LeftButton);
        QCOMPARE(w.prompts.last()->title, QStringLiteral("错误"));
        QCOMPARE(w.prompts.last()->text, QStringLiteral("排除字与搜索内容有重叠！"));
        QCOMPARE(w.prompts.last()->icon, PromptIcon::Warning);
        QVERIFY(w.field(SearchPanel::ExclusionField)->text().isEmpty());
        QCOMPARE(w.field(SearchPanel::KeywordField)->text(), QStringLiteral("肾囊肿"));
        QVERIFY(!w.panel()->search().isRunning());
        QCOMPARE(w.results()->rowCount(), 0);
    }

    void hitsAreListedNewestFirst()
    {
        Workstation w;
        w.type(SearchPanel::KeywordField, QStringLiteral("年"));
        w.search();
        // Hits run from the highest node down; the month nodes 1, 4 and 8 are not among them.
        QCOMPARE(w.listedNodes(), (QList<int>{9, 7, 6, 5, 3, 2, 0}));
        QCOMPARE(w.cell(0, SearchResultModel::NameColumn), QStringLiteral("张小"));
        QCOMPARE(w.cell(0, SearchResultModel::SexColumn), QStringLiteral("女"));
        // The path joins captions with backslashes and ends with one.
        QCOMPARE(w.cell(0, SearchResultModel::PathColumn), QStringLiteral("2024年\\6月\\1—张小\\"));
        // The number column counts rows from 1, so the seventh row, index 6, shows 7.
        QCOMPARE(w.cell(0, SearchResultModel::NumberColumn), QStringLiteral("1"));
        QCOMPARE(w.cell(1, SearchResultModel::SexColumn), QStringLiteral("男"));
        // A year hit shows its caption as the name, no sex, and its own path.
        QCOMPARE(w.cell(4, SearchResultModel::NameColumn), QStringLiteral("2024年"));
        QCOMPARE(w.cell(4, SearchResultModel::SexColumn), QString());
        QCOMPARE(w.cell(4, SearchResultModel::PathColumn), QStringLiteral("2024年\\"));
        QCOMPARE(w.cell(6, SearchResultModel::NumberColumn), QStringLiteral("7"));
        // Icons are compared as 16-pixel images against RecordTreeView's pictures for other sex,
        // male and a closed folder.
        const QList<QIcon> pictures = RecordTreeView::iconPictures();
        auto iconOf = [&](int row) {
            const QVariant icon = w.results()->data(w.results()->index(row, 0), Qt::DecorationRole);
            return icon.value<QIcon>().pixmap(16).toImage();
        };
        QCOMPARE(iconOf(0), pictures[OtherSexIcon].pixmap(16).toImage());
        QCOMPARE(iconOf(1), pictures[MaleIcon].pixmap(16).toImage());
        QCOMPARE(iconOf(4), pictures[ClosedFolderIcon].pixmap(16).toImage());
        QVERIFY(iconOf(0) != iconOf(1));
        QCOMPARE(w.panel()->searchButton()->text(), QStringLiteral("搜索"));
        QCOMPARE(w.panel()->clearButton()->text(), QStringLiteral("清空"));

        // "清空" empties the list.
        QTest::mouseClick(w.panel()->clearButton(), Qt::LeftButton);
        QCOMPARE(w.results()->rowCount(), 0);
    }

    void criteriaFromTheFields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("exclusion");
        QTest::addColumn<int>("scopeDownPresses");
        QTest::addColumn<QList<int>>("nodes");
        // 张 together with 结石 leaves only 张小 (肾结石), since 张三's impression is 肝囊肿.
        QTest::newRow("name and keyword") << "张"
                                          << "结石"
                                          << "" << 0 << QList<int>{9};
        // Blanks in the name are removed, so "张 三" finds 张三 alone.
        QTest::newRow("blanks removed") << "张 三"
                                        << ""
                                        << "" << 0 << QList<int>{5};
        // In scope all, 男 also matches the sex of the three male patients; in the impression scope
        // no impression contains it.
        QTest::newRow("男 in scope all: male patients") << ""
                                                        << "男"
                                                        << "" << 0 << QList<int>{7, 5, 2};
        QTest::newRow("男 in scope impression: none") << ""
                                                      << "男"
                                                      << "" << 1 << QList<int>{};
        // 囊肿 matches 张三 and 李四, and excluding 女 drops 李四, the female one.
        QTest::newRow("囊肿 without 女") << ""
                                         << "囊肿"
                                         << "女" << 0 << QList<int>{5};
        // Only an exclusion in the impression scope: every node but 5 and 6, whose impressions
        // hold 囊肿, is listed, years and months included.
        QTest::newRow("impression scope, exclusion only")
            << ""
            << ""
            << "囊肿" << 1 << QList<int>{9, 8, 7, 4, 3, 2, 1, 0};
    }
    void criteriaFromTheFields()
    {
        QFETCH(QString, name);
        QFETCH(QString, keyword);
        QFETCH(QString, exclusion);
        QFETCH(int, scopeDownPresses);
        QFETCH(QList<int>, nodes);
        Workstation w;
        // The down presses come first, so the scope is set before the fields are filled.
        for (int i = 0; i < scopeDownPresses; ++i)
            QTest::mouseClick(w.panel()->scopeDownButton(), Qt::LeftButton);
        w.type(SearchPanel::NameField, name);
        w.type(SearchPanel::KeywordField, keyword);
        w.type(SearchPanel::ExclusionField, exclusion);
        w.search();
        QCOMPARE(w.listedNodes(), nodes);
    }

    // A search in single-row slices: between slices the window handles clicks, a second "搜索"
    // does nothing, and "停止搜索" ends it keeping the hits found so far.
    void stoppingKeepsTheHits()
    {
        Workstation w;
        RecordSearch& search = w.panel()->search();
        // One row per slice makes the search last several slices, which leaves room to click in
        // between.
        search.setSliceRows(1);
        QSignalSpy found(&search, &RecordSearch::hitsFound);
        QSignalSpy finished(&search, &RecordSearch::finished);
        // An exclusion alone that no record contains, so hits keep coming slice after slice.
        w.type(SearchPanel::ExclusionField, QStringLiteral("无此字"));
        QTest::mouseClick(w.panel()->searchButton(), Qt::LeftButton);
        QVERIFY(search.isRunning());
        QCOMPARE(w.panel()->searchButton()->text(), QStringLiteral("正搜索中…"));
        QCOMPARE(w.panel()->clearButton()->text(), QStringLiteral("停止搜索"));
        // Waits for the first hits to arrive while the search is still running.
        QVERIFY(found.wait(5000));
        QVERIFY(search.isRunning());
        // The spinner still responds in the middle of a search.
        QTest::mouseClick(w.panel()->scopeUpButton(), Qt::LeftButton);
        QCOMPARE(w.panel()->keywordCaption()->text(), QStringLiteral("描述"));
        const int before = w.results()->rowCount();
        QVERIFY(before >= 1);
        // A second 搜索 click changes neither the rows nor the busy caption.
        QTest::mouseClick(w.panel()->searchButton(), Qt::LeftButton);
        QCOMPARE(w.results()->rowCount(), before);
        QCOMPARE(w.panel()->searchButton()->text(), QStringLiteral("正搜索中…"));

        // 停止搜索 ends the search, and the first argument of finished is true.
        QTest::mouseClick(w.panel()->clearButton(), Qt::LeftButton);
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.first().first().toBool(), true);
        QCOMPARE(w.results()->rowCount(), before);
        // Fewer than ten rows shows that the stop cut the search short of all ten nodes.
        QVERIFY(before < 10);
        for (int row = 0; row < before; ++row)
            QCOMPARE(w.cell(row, SearchResultModel::NumberColumn), QString::number(row + 1));
        QCOMPARE(w.listedNodes().first(), 9);
        QCOMPARE(w.panel()->searchButton()->text(), QStringLiteral("搜索"));
        QCOMPARE(w.panel()->clearButton()->text(), QStringLiteral("清空"));
        // After 50 ms no late slice has added rows.
        QTest::qWait(50);
        QCOMPARE(w.results()->rowCount(), before);
    }

    void clickingAHitOpensIt()
    {
        Workstation w;
        w.type(SearchPanel::KeywordField, QStringLiteral("2024"));
        w.search();
        // Row 4 is 15—张三 (node 5).
        QCOMPARE(w.listedNodes().at(3), 5);
        const QRect row = w.list()->visualRect(w.results()->index(3, SearchResultModel::PathColumn));
        // Clicking the row's path cell selects node 5 in the tree and shows its record on the
        // page.
        QTest::mouseClick(w.list()->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(w.tree()->selectedNode(), 5);
        QCOMPARE(w.page()->display()->text(ReportField::PatientName), QStringLiteral("张三"));
        QCOMPARE(w.page()->shownRecordCaption(), QStringLiteral("15—张三"));
        // A month hit is opened and expanded; the page is emptied for it.
        w.type(SearchPanel::KeywordField, QStringLiteral("6月"));
        w.search();
        QCOMPARE(w.listedNodes(), QList<int>{8});
        const QRect month = w.list()->visualRect(w.results()->index(0, SearchResultModel::PathColumn));
        QTest::mouseClick(w.list()->viewport(), Qt::LeftButton, {}, month.center());
        QCOMPARE(w.tree()->selectedNode(), 8);
        // The expansion is checked both in the view and in the stored item's expanded flag.
        QVERIFY(w.tree()->isExpanded(w.library().tree().indexOfNode(8)));
        QVERIFY(w.library().item(8, false)->expanded);
        QVERIFY(w.page()->display()->text(ReportField::PatientName).isEmpty());
    }

    void deletingThroughTheMenu()
    {
        Workstation w;
        w.type(SearchPanel::KeywordField, QStringLiteral("2024"));
        w.search();
        QCOMPARE(w.listedNodes(), (QList<int>{9, 7, 6, 5, 3, 2}));
        std::optional<Qt::CursorShape> cursorMeanwhile;
        bool progressMeanwhile = false;
        // The slot runs while nodes are being removed. It records the override cursor and whether
        // a progress window exists at that moment.
        connect(w.page()->commands(), &RecordCommandHandler::nodesRemoved, this, [&] {
            if (QApplication::overrideCursor())
                cursorMeanwhile = QApplication::overrideCursor()->shape();
            progressMeanwhile = w.page()->findChild<DeletionProgressWindow*>() != nullptr;
        });

        // "删除此项" asks nothing; the next examination takes the place and is shown.
        w.command(6, QStringLiteral("删除此项"));
        QVERIFY(w.prompts.shown().isEmpty());
        QCOMPARE(cursorMeanwhile, Qt::WaitCursor);
        QVERIFY(!progressMeanwhile); // one examination goes at once
        QVERIFY(!QApplication::overrideCursor());
        // Ten nodes less one.
        QCOMPARE(w.library().itemCount(), 9);
        // Node 6 now holds 王五, moved up from node 7.
        QCOMPARE(w.tree()->selectedNode(), 6);
        QCOMPARE(w.page()->display()->text(ReportField::PatientName), QStringLiteral("王五"));
        // The listed hits follow: 李四's row went, the later nodes moved up by one.
        QCOMPARE(w.listedNodes(), (QList<int>{8, 6, 5, 3, 2}));
        QCOMPARE(w.cell(0, SearchResultModel::NameColumn), QStringLiteral("张小"));

        // The last examination of a month: the one before it is selected.
        w.command(6, QStringLiteral("删除此项"));
        QCOMPARE(w.tree()->selectedNode(), 5);
        QCOMPARE(w.page()->display()->text(ReportField::PatientName), QStringLiteral("张三"));
    }

    // A deletion the database cannot write (a full disk) removes nothing and says so.
    void failedDeletionSaysSo()
    {
        Workstation w;
        w.type(SearchPanel::KeywordField, QStringLiteral("2024"));
        w.search();
        const QStringList before = w.captions();
        {
            // Within this block files are limited to 1024 bytes, so the database write fails;
            // leaving the block lifts the limit.
            test::FileSizeLimit full(1024);
            QVERIFY(full.active());
            w.command(6, QStringLiteral("删除此项"));
        }
        // Exactly one message, with \r\n between its two lines.
        QCOMPARE(w.prompts.messages(),
                 QStringList{QStringLiteral(
                     "删除失败！\r\n数据库无法写入（磁盘已满或文件不可写入），记录没有被删除。")});
        QCOMPARE(w.prompts.last()->title, QStringLiteral("错误"));
        // The tree captions and the hit list are unchanged, and no wait cursor remains.
        QCOMPARE(w.captions(), before);
        QCOMPARE(w.library().itemCount(), 10);
        QCOMPARE(w.listedNodes(), (QList<int>{9, 7, 6, 5, 3, 2}));
        QVERIFY(!QApplication::overrideCursor());
        // With room again the same deletion goes through.
        w.command(6, QStringLiteral("删除此项"));
        QCOMPARE(w.library().itemCount(), 9);
    }

    // A damaged page of the companion file hides only the examinations on it: every other hit is
    // listed, and the result panel and the hint line tell that some could not be read.
    void unreadableExaminationsAreTold()
    {
        Workstation w;
        // The helper reports how many texts it damaged, and the test needs at least one.
        QVERIFY(test::damageTextsOfAFilledLibrary(w.library(), w.prompts, 60) > 0);
        QList<int> readable;
        int unreadable = 0;
        // Walks the nodes from the highest down, the order in which hits are listed. Items that
        // cannot be read are counted as unreadable, and readable ones with 囊肿 in their findings or
        // impression are the expected hits.
        for (int node = w.library().itemCount() - 1; node >= 0; --node) {
            const std::optional<LibraryItem> item = w.library().item(node, false);
            if (!item)
                ++unreadable;
            else if (item->findings.contains(u"囊肿") || item->impression.contains(u"囊肿"))
                readable << node;
        }
        QVERIFY(unreadable > 0);
        w.type(SearchPanel::KeywordField, QStringLiteral("囊肿"));
        // A one-character exclusion the index cannot decide: the rows it names are read.
        w.type(SearchPanel::ExclusionField, QStringLiteral("龘"));
        w.search();
        QCOMPARE(w.listedNodes(), readable);
        QLabel* notice = w.panel()->unreadableNotice();
        QVERIFY(notice->isVisible());
        // The notice text comes from unreadableRowsText with the count, and the same text is its
        // accessible name and the hint.
        QCOMPARE(notice->text(), unreadableRowsText(unreadable));
        QCOMPARE(notice->accessibleName(), notice->text());
        QCOMPARE(w.hintLine()->text(), notice->text());
        // The list makes room for the notice: no hit hides behind it.
        QVERIFY(!w.list()->geometry().intersects(notice->geometry()));

        // "清空" takes the notice away with the hits; a search that reads no damaged page shows none.
        QTest::mouseClick(w.panel()->clearButton(), Qt::LeftButton);
        QVERIFY(!notice->isVisible());
        w.type(SearchPanel::KeywordField, {});
        w.type(SearchPanel::ExclusionField, {});
        w.type(SearchPanel::NameField, QStringLiteral("张三"));
        w.search();
        QCOMPARE(w.listedNodes(), (QList<int>{5}));
        QVERIFY(!notice->isVisible());
        // With the notice gone, the list returns to its compact geometry from searchPanelGeometry.
        QCOMPARE(w.list()->geometry(), searchPanelGeometry(LayoutKind::Compact).resultList);
    }

    // The search buttons' accessible names follow their captions while a search runs.
    void searchCaptionsAreTheirNames()
    {
        Workstation w;
        RecordSearch& search = w.panel()->search();
        // Single-row slices keep the search running long enough to read the busy captions.
        search.setSliceRows(1);
        w.type(SearchPanel::ExclusionField, QStringLiteral("无此字"));
        QTest::mouseClick(w.panel()->searchButton(), Qt::LeftButton);
        QVERIFY(search.isRunning());
        QCOMPARE(w.panel()->searchButton()->accessibleName(), QStringLiteral("正搜索中…"));
        QCOMPARE(w.panel()->clearButton()->accessibleName(), QStringLiteral("停止搜索"));
        // No control in the window has an accessible name that differs from its caption.
        QCOMPARE(test::namesDifferingFromCaptions(w.window.get()), QStringList());
        QTest::mouseClick(w.panel()->clearButton(), Qt::LeftButton);
        QTRY_VERIFY(!search.isRunning());
        QCOMPARE(w.panel()->searchButton()->accessibleName(), QStringLiteral("搜索"));
        QCOMPARE(w.panel()->clearButton()->accessibleName(), QStringLiteral("清空"));
    }

    void monthAndYearDeletionsAsk_data()
    {
        QTest::addColumn<int>("node");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("remaining");
        const QString month = QStringLiteral("此操作将会删除此月全部记录，请问是否继续？");
        const QString year = QStringLiteral("此操作将会删除此年全部记录，请问是否继续？");
        const QStringList all = {"2023年",  "12月",    "30—周一", "2024年", "5月",
                                 "15—张三", "15—李四", "16—王五", "6月",    "1—张小"};
        // Node 4 is May 2024, so a yes removes it together with its three examinations.
        QTest::newRow("month, no") << 4 << "删除此月全部记录" << month << false << all;
        QTest::newRow("month, yes") << 4 << "删除此月全部记录" << month << true
                                    << QStringList{"2023年", "12月", "30—周一", "2024年", "6月", "1—张小"};
        QTest::newRow("year, no") << 0 << "删除此年全部记录" << year << false << all;
        // Deleting the year 2023 removes the first three nodes.
        QTest::newRow("first year, yes") << 0 << "删除此年全部记录" << year << true << all.mid(3);
    }
    void monthAndYearDeletionsAsk()
    {
        QFETCH(int, node);
        QFETCH(QString, command);
        QFETCH(QString, question);
        QFETCH(bool, answer);
        QFETCH(QStringList, remaining);
        Workstation w;
        // One answer for the single question each row expects.
        w.prompts.queueYesNo(answer);
        // The progress bar stands at the end, modal, when the deletion is over; then it goes.
        int barMeanwhile = -1;
        // Records the bar's value if a visible modal progress window exists when the removal
        // signal fires; -1 stays when nothing is removed.
        connect(w.page()->commands(), &RecordCommandHandler::nodesRemoved, this, [&] {
            const auto* progress = w.page()->findChild<DeletionProgressWindow*>();
            if (progress && progress->isVisible() && progress->isModal())
                barMeanwhile = progress->bar()->value();
        });
        w.command(node, command);
        // After a yes the bar stood at 100; after a no nothing was removed.
        QCOMPARE(barMeanwhile, answer ? 100 : -1);
        QVERIFY(!w.page()->findChild<DeletionProgressWindow*>());
        QCOMPARE(w.prompts.shown().size(), 1);
        QCOMPARE(w.prompts.last()->title, QStringLiteral("询问"));
        QCOMPARE(w.prompts.last()->text, question);
        QCOMPARE(w.captions(), remaining);
        QCOMPARE(w.library().itemCount(), remaining.size());
        QVERIFY(!QApplication::overrideCursor());
        if (answer)
            QCOMPARE(w.tree()->selectedNode(), node); // the next sibling moved into its place
    }

    void countsThroughTheMenu_data()
    {
        QTest::addColumn<int>("node");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        // Node 5 is a day with two examinations, node 4 a month with three, and node 3 the year
        // 2024 with four.
        QTest::newRow("day") << 5 << "统计此日人数"
                             << "此日人数为：2";
        QTest::newRow("month") << 4 << "统计此月人数"
                               << "此月人数为：3";
        QTest::newRow("year") << 3 << "统计此年人数"
                              << "此年人数为：4";
    }
    void countsThroughTheMenu()
    {
        QFETCH(int, node);
        QFETCH(QString, command);
        QFETCH(QString, message);
        Workstation w;
        w.command(node, command);
        QCOMPARE(w.prompts.messages(), QStringList{message});
        QCOMPARE(w.prompts.last()->title, QStringLiteral("提示"));
        // Counting leaves all ten nodes in place.
        QCOMPARE(w.library().itemCount(), 10);
    }

    void deletingEverythingEmptiesThePage()
    {
        Workstation w;
        // Two yes answers, one for each year deletion.
        w.prompts.queueYesNo(true);
        w.prompts.queueYesNo(true);
        w.command(3, QStringLiteral("删除此年全部记录"));
        // After 2024 (node 3) goes, node 2, 周一 of 2023, is selected and shown.
        QCOMPARE(w.tree()->selectedNode(), 2);
        QCOMPARE(w.page()->display()->text(ReportField::PatientName), QStringLiteral("周一"));
        w.command(0, QStringLiteral("删除此年全部记录"));
        QCOMPARE(w.library().itemCount(), 0);
        // With the library empty, no node is selected (-1) and the page is blank.
        QCOMPARE(w.tree()->selectedNode(), -1);
        QVERIFY(w.page()->display()->text(ReportField::PatientName).isEmpty());
    }

    void anotherLoginEmptiesTheList()
    {
        Workstation w;
        w.type(SearchPanel::KeywordField, QStringLiteral("2024"));
        w.search();
        QVERIFY(w.results()->rowCount() > 0);
        // Loading the tree again empties the result list.
        QVERIFY(w.library().loadTree());
        QCOMPARE(w.results()->rowCount(), 0);
    }
};

QTEST_MAIN(TestSearchPanel)
#include "TestSearchPanel.moc"
