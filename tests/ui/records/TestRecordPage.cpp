/*
 * Tests the record page together with the diagnosis page's record button, inside the logged-in
 * window. Filing builds year, month and examination nodes in the tree, selects and shows the new
 * examination, and stores department and doctor names in the settings. Other tests cover failed,
 * refused and damaged saves, folder state kept on the items, the context menu, stored codes shown
 * as captions, hints and the fixed geometry of both layouts. Workstation's fileReport types a
 * name, sex and date on the diagnosis page, clicks the record button and returns to the record
 * page, so checks see the page as it stands after filing. After the first filing, node 0 is the
 * year, 1 the month and 2 the examination.
 */
#include "app/AppSettings.h"
#include "app/TextCodec.h"
#include "report/ReportForm.h"
#include "store/LibraryDamage.h"
#include "store/RecordSaver.h"
#include "store/ReportLibrary.h"
#include "support/ManualClock.h"
#include "support/ScriptedPrompts.h"
#include "templates/OrganSelection.h"
#include "tests/store/DamagedPages.h"
#include "tests/ui/window/LoggedInWindow.h"
#include "ui/diagnosis/DiagnosisPage.h"
#include "ui/diagnosis/QuickTemplatePanel.h"
#include "ui/diagnosis/RecordFiling.h"
#include "ui/diagnosis/ReportFormPanel.h"
#include "ui/login/LoginPage.h"
#include "ui/pictures/ReportCanvasWidget.h"
#include "ui/records/RecordDisplayPanel.h"
#include "ui/records/RecordPage.h"
#include "ui/records/RecordPageLayout.h"
#include "ui/records/RecordTreeView.h"
#include "ui/window/HintLine.h"
#include "ui/window/MainWindow.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tavrik;

namespace {

const QDate kMay15(2024, 5, 15);

// The logged-in window with the helpers these tests drive the record page with.
struct Workstation : test::LoggedInWindow
{
    // The compact layout is the default; data-driven tests pass each layout in turn.
    explicit Workstation(LayoutKind layout = LayoutKind::Compact) : LoggedInWindow(layout) {}

    RecordDisplayPanel* display() const { return page()->display(); }
    ReportFormPanel* formPanel() const { return window->diagnosisPage()->reportForm(); }
    ReportForm* form() const { return formPanel()->form(); }
    QuickTemplatePanel* quick() const { return window->diagnosisPage()->quickTemplates(); }

    // Types a report on the diagnosis page and clicks "记录备案".
    void fileReport(const QDate& date, const QString& name = QStringLiteral("张三"),
                    const QString& sex = QStringLiteral("男"))
    {
        window->selectPage(MainWindow::DiagnosisIndex);
        form()->setText(ReportField::PatientName, name);
        form()->setText(ReportField::Sex, sex);
        form()->setExamDate(QDateTime(date, QTime(10, 30)));
        QTest::mouseClick(formPanel()->recordButton(), Qt::LeftButton);
        window->selectPage(MainWindow::RecordIndex);
    }

    // Node numbers follow the tree's order. This maps one to its model index for the view calls
    // expand, collapse, scrollTo and visualRect.
    QModelIndex indexOf(int node) { return library().tree().indexOfNode(node); }

    // A left click on a node as the user does it (its ancestors opened first).
    void click(int node) { clickNode(node); }

    // The node is scrolled into view first, so its visual rect lies inside the viewport. Only the
    // press is sent, and the menu tests find the menu already visible after it.
    void rightClick(int node)
    {
        const QModelIndex index = indexOf(node);
        tree()->scrollTo(index);
        QTest::mousePress(tree()->viewport(), Qt::RightButton, {}, tree()->visualRect(index).center());
    }

    QString shownText(ReportField field) const { return display()->text(field); }
    // The display's line edits are told apart by accessible name, for example 姓名, 科室 or the
    // current address caption; nullptr when none has that name.
    QLineEdit* displayBox(const QString& name) const
    {
        for (QLineEdit* box : display()->findChildren<QLineEdit*>()) {
            if (box->accessibleName() == name)
                return box;
        }
        return nullptr;
    }
};

} // namespace

class TestRecordPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstRecordOfAnEmptyDatabase_data()
    {
        QTest::addColumn<int>("layout");
        QTest::newRow("compact") << int(LayoutKind::Compact);
        QTest::newRow("large") << int(LayoutKind::Large);
    }
    void firstRecordOfAnEmptyDatabase()
    {
        QFETCH(int, layout);
        Workstation w{LayoutKind(layout)};
        // A ticked organ box is part of the state filing must clear; the checks below expect it
        // unticked after the record is saved.
        QTest::mouseClick(w.quick()->organBox(OrganId::Thyroid), Qt::LeftButton);
        QVERIFY(w.quick()->selection().ticked(OrganId::Thyroid));
        w.form()->setText(ReportField::Findings, QStringLiteral("甲状腺大小正常。\r\n回声均匀。"));

        w.fileReport(kMay15);

        // Year, month and examination are each a library item and each a tree node, hence three of
        // both.
        QCOMPARE(w.library().itemCount(), 3);
        QCOMPARE(w.library().tree().nodeCount(), 3);
        QCOMPARE(w.library().tree().caption(0), QStringLiteral("2024年"));
        QCOMPARE(w.library().tree().caption(1), QStringLiteral("5月"));
        QCOMPARE(w.library().tree().caption(2), QStringLiteral("15—张三"));
        // The new examination is selected (its year and month opened to show it) and shown.
        QCOMPARE(w.tree()->selectedNode(), 2);
        QVERIFY(w.tree()->isExpanded(w.indexOf(1)));
        QCOMPARE(w.page()->shownRecordNumber(), 3);
        QCOMPARE(w.page()->shownRecordCaption(), QStringLiteral("15—张三"));
        QCOMPARE(w.shownText(ReportField::PatientName), QStringLiteral("张三"));
        // The findings come back with their CRLF line break unchanged.
        QCOMPARE(w.shownText(ReportField::Findings), QStringLiteral("甲状腺大小正常。\r\n回声均匀。"));
        QCOMPARE(w.display()->date().date(), kMay15);
        QCOMPARE(w.formPanel()->recordButton()->text(), QStringLiteral("记录成功！"));
        QVERIFY(!w.quick()->selection().ticked(OrganId::Thyroid));
        QVERIFY(!w.quick()->organBox(OrganId::Thyroid)->isChecked());
        // The report itself is kept for the next one to start from.
        QCOMPARE(w.form()->patientName(), QStringLiteral("张三"));
        QVERIFY(w.prompts.shown().isEmpty());
    }

    // Dates filed one after another: nodes in the tree and the caption of the node selected last.
    void filingSequences_data()
    {
        QTest::addColumn<QList<QDate>>("dates");
        QTest::addColumn<QStringList>("captions");
        // New nodes are added in filing order, not date order. An earlier month or year is
        // appended after 15—张三, as the 4月 and 2023年 rows show. The same day adds a second
        // examination under the existing month.
        QTest::newRow("same day") << QList<QDate>{kMay15, kMay15}
                                  << QStringList{"2024年", "5月", "15—张三", "15—张三"};
        QTest::newRow("first day of a new month") << QList<QDate>{kMay15, QDate(2024, 6, 1)}
                                                  << QStringList{"2024年", "5月", "15—张三", "6月", "1—张三"};
        QTest::newRow("earlier month") << QList<QDate>{kMay15, QDate(2024, 4, 30)}
                                       << QStringList{"2024年", "5月", "15—张三", "4月", "30—张三"};
        QTest::newRow("earlier year") << QList<QDate>{kMay15, QDate(2023, 12, 31)}
                                      << QStringList{"2024年", "5月", "15—张三", "2023年", "12月", "31—张三"};
    }
    void filingSequences()
    {
        QFETCH(QList<QDate>, dates);
        QFETCH(QStringList, captions);
        Workstation w;
        for (const QDate& date : dates)
            w.fileReport(date);
        QStringList shown;
        for (int node = 0; node < w.library().tree().nodeCount(); ++node)
            shown << w.library().tree().caption(node);
        QCOMPARE(shown, captions);
        // Every caption is one node and one item. The last node is selected, and its record number
        // is the node count, one more than its node number.
        QCOMPARE(w.library().itemCount(), captions.size());
        QCOMPARE(w.tree()->selectedNode(), captions.size() - 1);
        QCOMPARE(w.page()->shownRecordNumber(), captions.size());
        QCOMPARE(w.display()->date().date(), dates.last());
    }

    void filedValuesAsShown_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<int>("ageUnit");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shownSex");
        QTest::addColumn<int>("icon");

        // An empty sex is shown as 女 with icon 2, like an explicit 女, while 男 gives icon 0. Blanks
        // inside the name, ASCII and full-width alike, are dropped from both caption and shown
        // name.
        QTest::newRow("empty sex") << "李四"
                                   << "" << 0 << "15—李四"
                                   << "女" << 2;
        QTest::newRow("name with blanks") << " 王 小　五 "
                                          << "男" << 0 << "15—王小五"
                                          << "男" << 0;
        QTest::newRow("age unit 天") << "赵六"
                                     << "女" << 2 << "15—赵六"
                                     << "女" << 2;
    }
    void filedValuesAsShown()
    {
        QFETCH(QString, name);
        QFETCH(QString, sex);
        QFETCH(int, ageUnit);
        QFETCH(QString, caption);
        QFETCH(QString, shownSex);
        QFETCH(int, icon);
        Workstation w;
        w.form()->setText(ReportField::Age, QStringLiteral("3"));
        w.form()->setAgeUnit(AgeUnit(ageUnit));

        w.fileReport(kMay15, name, sex);

        QCOMPARE(w.library().tree().caption(2), caption);
        QCOMPARE(w.library().tree().icon(2), icon);
        // The selected icon of an examination node is one more than its normal icon.
        QCOMPARE(w.library().tree().data(w.indexOf(2), RecordTreeModel::SelectedIconRole).toInt(), icon + 1);
        QCOMPARE(w.library().item(2)->ageUnit, ageUnit);
        // mid(3) drops the day prefix "15—" from the caption, leaving the name the display should
        // show.
        QCOMPARE(w.shownText(ReportField::PatientName), caption.mid(3));
        QCOMPARE(w.shownText(ReportField::Sex), shownSex);
        QCOMPARE(w.display()->ageUnitCaption(), ageUnitCaption(AgeUnit(ageUnit)));
    }

    void savingTwiceFilesTwoRecords()
    {
        Workstation w;
        w.fileReport(kMay15);
        // A second click, with the form unchanged, files a second examination rather than updating
        // the first: four items, the same caption and findings, and node 3 selected.
        QTest::mouseClick(w.formPanel()->recordButton(), Qt::LeftButton);
        QCOMPARE(w.library().itemCount(), 4);
        LibraryItem first = *w.library().item(2);
        LibraryItem second = *w.library().item(3);
        QCOMPARE(second.caption, first.caption);
        QCOMPARE(second.findings, first.findings);
        QCOMPARE(w.tree()->selectedNode(), 3);
    }

    // A new department typed without a referring doctor joins the settings with an empty list.
    void newDepartmentWithoutReferringDoctor()
    {
        Workstation w;
        // The department typed with an inner blank is stored as 外科, in the settings and as a key
        // of the sjks section.
        w.form()->typeDepartment(QStringLiteral("外 科"));
        w.form()->setText(ReportField::Department, QStringLiteral("外 科"));
        w.form()->setText(ReportField::ExaminingDoctor, QStringLiteral("王医生"));
        w.fileReport(kMay15);

        QCOMPARE(w.settings.departments, QStringList{"外科"});
        QVERIFY(w.store.listKeys(QStringLiteral("sjks")).contains(QStringLiteral("外科")));
        // No referring doctor was given, so the department's key holds an empty value; the "?"
        // default shows the key is present rather than absent.
        QCOMPARE(w.store.readValue(QStringLiteral("sjks"), QStringLiteral("外科"), QStringLiteral("?")),
                 QString());
        QCOMPARE(w.form()->departmentChoices(), QStringList{"外科"});
        QVERIFY(w.form()->referringDoctorChoices().isEmpty());
        QCOMPARE(w.form()->examiningDoctorChoices(), QStringList{"王医生"});
        QStringList listed;
        for (QComboBox* box : w.formPanel()->findChildren<QComboBox*>()) {
            for (int i = 0; i < box->count(); ++i)
                listed << box->itemText(i);
        }
        // Across every combo box of the form panel, exactly these two entries are listed, so
        // nothing was added twice or into the wrong list.
        QCOMPARE(listed, (QStringList{"外科", "王医生"}));
        QCOMPARE(w.shownText(ReportField::Department), QStringLiteral("外科"));
    }

    void namesOfAKnownDepartment()
    {
        Workstation w;
        w.settings.addDepartment(w.store, QStringLiteral("内科"));
        // 甲 is stored first. Two filings naming 乙 add it once, each name followed by §, so the
        // value becomes "甲§乙§".
        AppSettings::addReferringDoctor(w.store, QStringLiteral("内科"), QStringLiteral("甲"));
        w.form()->setText(ReportField::Department, QStringLiteral("内科"));
        w.form()->setText(ReportField::ReferringDoctor, QStringLiteral("乙"));
        w.fileReport(kMay15);
        w.fileReport(kMay15);
        QCOMPARE(w.store.readValue(QStringLiteral("sjks"), QStringLiteral("内科")), QStringLiteral("甲§乙§"));
        QCOMPARE(w.form()->referringDoctorChoices(), QStringList{"乙"});
    }

    // Text put into the header by a screen reader or dictation tool (the accessibility interface)
    // or by a program is what is filed, as the findings always were.
    void headerWrittenWithoutKeystrokesIsFiled()
    {
        Workstation w;
        w.window->selectPage(MainWindow::DiagnosisIndex);
        // Controls are found by accessible name. For a combo box the line edit is returned, since
        // the accessible interface is then queried on the editor that holds the typed text.
        const auto control = [&w](const QString& name) -> QWidget* {
            for (QWidget* widget : w.formPanel()->findChildren<QWidget*>()) {
                if (widget->accessibleName() == name)
                    return qobject_cast<QComboBox*>(widget) ? qobject_cast<QComboBox*>(widget)->lineEdit()
                                                            : widget;
            }
            return nullptr;
        };
        // Each pair is a control's accessible name and the text written to it; char16_t literals
        // keep the Chinese text independent of the source encoding.
        const std::pair<const char16_t*, const char16_t*> spoken[] = {
            {u"姓名", u"张三"},       {u"年龄", u"45"},         {u"科室", u"内科"},
            {u"送检医师", u"李医生"}, {u"检查医师", u"王医生"}, {u"超声所见：", u"肝脏大小正常"}};
        for (const auto& [name, text] : spoken) {
            QWidget* target = control(QString::fromUtf16(name));
            QVERIFY2(target, qPrintable(QString::fromUtf16(name)));
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(target);
            QVERIFY(accessible);
            // The text is set through the accessibility Value, with no key events at all, as
            // assistive tools do.
            accessible->setText(QAccessible::Value, QString::fromUtf16(text));
        }
        // The address is written with setText from code, the other route the comment above names.
        static_cast<QLineEdit*>(control(QStringLiteral("地址")))->setText(QStringLiteral("北京"));
        w.form()->setExamDate(QDateTime(kMay15, QTime(10, 30)));
        QTest::mouseClick(w.formPanel()->recordButton(), Qt::LeftButton);

        const LibraryItem filed = *w.library().item(2);
        QCOMPARE(filed.caption, QStringLiteral("15—张三"));
        QCOMPARE(w.library().tree().caption(2), QStringLiteral("15—张三"));
        QCOMPARE((QStringList{filed.name, filed.age, filed.department, filed.referringDoctor,
                              filed.examiningDoctor, filed.address, filed.findings}),
                 (QStringList{"张三", "45", "内科", "李医生", "王医生", "北京", "肝脏大小正常"}));
        QCOMPARE(w.settings.departments, QStringList{"内科"});
    }

    // A department the settings file cannot hold is filed with the record but kept off the lists,
    // and the doctor is told why.
    void refusedNamesAreToldAfterFiling()
    {
        Workstation w;
        // "=" cannot be held in the settings file. The record keeps the department as typed, the
        // lists and the sjks section stay empty, one message explains why, and the button still
        // reports success.
        w.form()->setText(ReportField::Department, QStringLiteral("外科=1"));
        w.form()->setText(ReportField::ReferringDoctor, QStringLiteral("李医生"));
        w.fileReport(kMay15);
        QCOMPARE(w.library().item(2)->department, QStringLiteral("外科=1"));
        QCOMPARE(w.prompts.messages(),
                 QStringList{QStringLiteral("科室名称“外科=1”中含有“=”，无法保存到送检科室列表中。\r\n"
                                            "本报告已照常记录。")});
        QVERIFY(w.settings.departments.isEmpty());
        QVERIFY(w.form()->departmentChoices().isEmpty());
        QVERIFY(w.store.listKeys(QStringLiteral("sjks")).isEmpty());
        QCOMPARE(w.formPanel()->recordButton()->text(), QStringLiteral("记录成功！"));
    }

    // The caption is cut to the field's length when stored: the new node shows the stored caption.
    void longNameShowsTheStoredCaption()
    {
        Workstation w;
        // Sixteen characters of name make the caption too long for its stored field.
        const QString name = QStringLiteral("欧阳诸葛司马上官东方西门慕容长孙");
        w.fileReport(kMay15, name);
        const QString stored = w.library().item(2)->caption;
        // The stored caption measures 30 by gbkLength, and the part after its three-character day
        // prefix is the beginning of the full name; the tree node shows that stored caption.
        QCOMPARE(gbkLength(stored), 30);
        QVERIFY(name.startsWith(stored.mid(3)));
        QCOMPARE(w.library().tree().caption(2), stored);
    }

    // The record button's accessible name follows its caption, so the confirmation is heard; no
    // control of the window shows one caption under another name.
    void accessibleNamesFollowChangingCaptions()
    {
        Workstation w;
        // namesDifferingFromCaptions lists controls whose accessible name is not their shown
        // caption; it must be empty both before and after the record button changes its caption.
        QCOMPARE(test::namesDifferingFromCaptions(w.window.get()), QStringList());
        w.fileReport(kMay15);
        QPushButton* record = w.formPanel()->recordButton();
        QCOMPARE(record->text(), QStringLiteral("记录成功！"));
        QCOMPARE(record->accessibleName(), QStringLiteral("记录成功！"));
        QCOMPARE(test::namesDifferingFromCaptions(w.window.get()), QStringList());
        w.window->selectPage(MainWindow::DiagnosisIndex);
        // A right press and release on the button returns its accessible name to 记录备案, following
        // the caption back.
        QTest::mousePress(record, Qt::RightButton);
        QTest::mouseRelease(record, Qt::RightButton);
        QCOMPARE(record->accessibleName(), QStringLiteral("记录备案"));
    }

    // The tree and the shown record have no hints: the mouse over them empties the line instead of
    // leaving the text of the control it came from.
    void hintLineEmptiesOverTheTreeAndTheRecord()
    {
        Workstation w;
        w.fileReport(kMay15);
        HintLine* line = w.window->hintLine();
        QPushButton* searchButton = nullptr;
        for (QPushButton* button : w.page()->findChildren<QPushButton*>()) {
            if (button->text() == u"搜索")
                searchButton = button;
        }
        QVERIFY(searchButton);
        // For each target, the search button is hovered first to put its hint on the line, so
        // moving onto the target must actually empty it.
        for (QWidget* target : {static_cast<QWidget*>(w.tree()->viewport()),
                                static_cast<QWidget*>(w.displayBox(QStringLiteral("姓名"))),
                                static_cast<QWidget*>(w.display())}) {
            QTest::mouseMove(searchButton, searchButton->rect().center());
            QCOMPARE(line->text(), QStringLiteral("搜索符合上述条件的超声报告单。"));
            QTest::mouseMove(target, QPoint(3, 3));
            QVERIFY2(line->text().isEmpty(), qPrintable(target->accessibleName()));
        }
    }

    void failedSaveIsNotReportedAsSuccess()
    {
        Workstation w;
        // With the library closed the save fails: one message 记录失败！, the caption unchanged, and
        // the organ selection kept, whereas a successful save clears it.
        w.library().close();
        QTest::mouseClick(w.quick()->organBox(OrganId::Thyroid), Qt::LeftButton);
        w.fileReport(kMay15);
        QCOMPARE(w.prompts.messages(), QStringList{"记录失败！"});
        QCOMPARE(w.formPanel()->recordButton()->text(), QStringLiteral("记录备案"));
        QVERIFY(w.quick()->selection().ticked(OrganId::Thyroid));
    }

    // A library whose largest item number cannot grow refuses the save with the damage message.
    void aNumberThatCannotGrowRefusesTheSave()
    {
        Workstation w;
        w.fileReport(kMay15);
        // Item key 3 is given the largest qint64 as its item number, so the next number cannot be
        // computed without overflow.
        QVERIFY(w.library().database().connection().exec(
            QStringLiteral("UPDATE main.\"超声库\" SET \"项目编号\" = 9223372036854775807 WHERE _key = 3")));
        w.fileReport(kMay15, QStringLiteral("李四"));
        // The save is refused with the damaged-library text, and the item count stays at the three
        // items of the first filing.
        QCOMPARE(w.prompts.messages(), QStringList{saveFailedText(WriteFault::Damaged)});
        QVERIFY(w.prompts.messages().first().contains(libraryDamagedText()));
        QCOMPARE(w.formPanel()->recordButton()->text(), QStringLiteral("记录备案"));
        QCOMPARE(w.library().itemCount(), 3);
    }

    // One page of the month's search index damaged: the save (or the deletion) that meets it goes
    // through and the doctor is told once; later saves say nothing.
    void aDamagedSearchIndexIsToldOnce_data()
    {
        QTest::addColumn<bool>("deletingFirst");
        QTest::newRow("a save meets it") << false;
        QTest::newRow("a deletion meets it") << true;
    }
    void aDamagedSearchIndexIsToldOnce()
    {
        QFETCH(bool, deletingFirst);
        Workstation w;
        w.fileReport(kMay15);
        w.fileReport(kMay15, QStringLiteral("李四"));
        ReportLibrary& library = w.library();
        const QString path = library.path();
        // The root page is taken from the search table of month node 1's key; the library is
        // closed before that page is damaged on disk and then reopened.
        const qint64 page = test::rootPageOf(library.database().connection(),
                                             QStringLiteral("search_%1_data").arg(library.keyOfNode(1)));
        QVERIFY(page > 0);
        library.close();
        QVERIFY(test::damagePage(path, page));
        QCOMPARE(library.openLibrary(path, w.prompts, path + QStringLiteral(".sort")),
                 ReportLibrary::OpenResult::Opened);
        // Either path meets the damaged index first. A deletion takes the four items down to 3; a
        // save adds a fifth and still reports success.
        if (deletingFirst) {
            QVERIFY(w.chooseNodeCommand(3, QStringLiteral("删除此项")));
            QCOMPARE(library.itemCount(), 3);
        } else {
            w.fileReport(kMay15, QStringLiteral("王五"));
            QCOMPARE(library.itemCount(), 5);
            QCOMPARE(w.formPanel()->recordButton()->text(), QStringLiteral("记录成功！"));
        }
        // Exactly one message, titled 提示, tells of the damaged index. The further filing below
        // adds 赵六 as the last item and shows no second message.
        QCOMPARE(w.prompts.messages().size(), 1);
        QVERIFY(w.prompts.messages().first().startsWith(QStringLiteral("数据库的搜索索引已损坏")));
        QCOMPARE(w.prompts.last()->title, QStringLiteral("提示"));
        w.fileReport(kMay15, QStringLiteral("赵六"));
        QCOMPARE(w.library().item(w.library().itemCount() - 1)->name, QStringLiteral("赵六"));
        QCOMPARE(w.prompts.messages().size(), 1);
    }

    void storedPictureOnTheRecordCanvas()
    {
        Workstation w;
        QImage composite(1600, 620, QImage::Format_RGB32);
        composite.fill(QColor(20, 160, 40));
        // The lambda captures by reference, so composite must outlive every filing made by this
        // workstation, which holds within this test.
        w.window->recordFiling()->setPictureSource([&] { return composite; });
        w.fileReport(kMay15);
        QCOMPARE(w.display()->picture().size(), composite.size());
        // A green channel within 8 of 160 tolerates small colour changes from storing and reading
        // the picture back.
        QVERIFY(qAbs(w.display()->picture().pixelColor(800, 300).green() - 160) < 8);

        // The month node shows no picture, and clicking the examination again brings back a
        // picture of the full composite size.
        w.click(1);
        QVERIFY(w.display()->picture().isNull());
        w.click(2);
        QCOMPARE(w.display()->picture().size(), composite.size());
    }

    void clickingAMonthEmptiesThePage()
    {
        Workstation w;
        w.form()->setText(ReportField::Department, QStringLiteral("内科"));
        w.form()->setText(ReportField::ReferringDoctor, QStringLiteral("甲"));
        w.form()->setText(ReportField::Remarks, QStringLiteral("备注"));
        w.form()->setText(ReportField::Address, QStringLiteral("东街"));
        w.fileReport(kMay15);
        // The year and then the examination are clicked, so the record is shown through a tree
        // click rather than as a result of filing.
        w.click(0);
        w.click(2);
        QCOMPARE(w.shownText(ReportField::PatientName), QStringLiteral("张三"));
        const QDateTime later(QDate(2024, 7, 1), QTime(8, 5));
        // The clock is moved so the test can tell the date shown for the month node comes from the
        // clock, not from the record.
        w.clock.set(later);

        w.click(1);

        for (ReportField field :
             {ReportField::PatientName, ReportField::Sex, ReportField::Age, ReportField::Address,
              ReportField::Findings, ReportField::Impression, ReportField::Remarks,
              ReportField::ReferringDoctor, ReportField::ExaminingDoctor})
            QVERIFY2(w.shownText(field).isEmpty(), qPrintable(w.shownText(field)));
        // The department is the one field left filled, and the date is the clock's, after clicking
        // the month.
        QCOMPARE(w.shownText(ReportField::Department), QStringLiteral("内科"));
        QCOMPARE(w.display()->date(), later);
        QVERIFY(w.display()->picture().isNull());
        // The examination shown last stays the one printing and export refer to.
        QCOMPARE(w.page()->shownRecordCaption(), QStringLiteral("15—张三"));
    }

    void collapsingTheYearOfTheShownRecord()
    {
        Workstation w;
        // The first filing makes nodes 0 (2024年), 1 (5月) and 2; the 2025 filing appends nodes 3
        // (2025年), 4 (1月) and 5.
        w.fileReport(kMay15);                    // 0 2024年, 1 5月, 2 exam
        w.fileReport(QDate(2025, 1, 3), "李四"); // 3 2025年, 4 1月, 5 exam
        w.click(2);
        QCOMPARE(w.shownText(ReportField::PatientName), QStringLiteral("张三"));

        // Collapsing another year leaves the shown record and selection alone. Collapsing the year
        // that holds the selection moves it to the year node and empties the display.
        w.tree()->collapse(w.indexOf(3));
        QCOMPARE(w.shownText(ReportField::PatientName), QStringLiteral("张三"));
        QCOMPARE(w.tree()->selectedNode(), 2);

        w.tree()->collapse(w.indexOf(0));
        QVERIFY(w.shownText(ReportField::PatientName).isEmpty());
        QCOMPARE(w.tree()->selectedNode(), 0);
    }

    void expandAndCollapseAreRemembered()
    {
        Workstation w;
        w.fileReport(kMay15);
        w.fileReport(QDate(2025, 1, 3));
        // Year 2025 opened by selecting its new examination; 2024 too earlier.
        QCOMPARE(w.library().tree().icon(3), int(OpenFolderIcon));
        QVERIFY(w.library().item(3, false)->expanded);

        // Collapsing writes the closed icon, the closed selected icon and expanded false to the
        // item; expanding writes the open pair and true.
        w.tree()->collapse(w.indexOf(3));
        QCOMPARE(w.library().tree().icon(3), int(ClosedFolderIcon));
        QCOMPARE(w.library().item(3, false)->icon, int(ClosedFolderIcon));
        QCOMPARE(w.library().item(3, false)->selectedIcon, int(ClosedFolderSelectedIcon));
        QVERIFY(!w.library().item(3, false)->expanded);

        w.tree()->expand(w.indexOf(3));
        QCOMPARE(w.library().tree().icon(3), int(OpenFolderIcon));
        QCOMPARE(w.library().item(3, false)->selectedIcon, int(OpenFolderSelectedIcon));
        QVERIFY(w.library().item(3, false)->expanded);
    }

    // A node already showing the open folder (as after a deletion emptied it) keeps its icons.
    void expandingANodeWhoseIconIsAlready6()
    {
        Workstation w;
        w.fileReport(kMay15);
        w.fileReport(QDate(2025, 1, 3));
        // The year is marked collapsed while already carrying the open icon with the closed
        // selected icon, and the tree is reloaded so the view starts collapsed.
        QVERIFY(w.library().setNodeState(3, false, OpenFolderIcon, ClosedFolderSelectedIcon));
        QVERIFY(w.library().loadTree());
        QVERIFY(!w.tree()->isExpanded(w.indexOf(3)));

        // Expanding sets expanded but keeps both icons as they were, including the closed selected
        // icon.
        w.tree()->expand(w.indexOf(3));

        QCOMPARE(w.library().tree().icon(3), int(OpenFolderIcon));
        QCOMPARE(w.library().tree().selectedIcon(3), int(ClosedFolderSelectedIcon));
        QCOMPARE(w.library().item(3, false)->selectedIcon, int(ClosedFolderSelectedIcon));
        QVERIFY(w.library().item(3, false)->expanded);
    }

    void arrowKeysLeaveTheDisplay()
    {
        Workstation w;
        w.fileReport(kMay15, QStringLiteral("张三"));
        w.fileReport(kMay15, QStringLiteral("李四"));
        w.click(2);
        QCOMPARE(w.shownText(ReportField::PatientName), QStringLiteral("张三"));
        w.tree()->setFocus();

        // Arrow keys move the selection only. The display keeps 张三, and the shown record number
        // stays 3 (node 2) even when the selection reaches the month.
        QTest::keyClick(w.tree(), Qt::Key_Down);
        QCOMPARE(w.tree()->selectedNode(), 3);
        QCOMPARE(w.shownText(ReportField::PatientName), QStringLiteral("张三"));
        QTest::keyClick(w.tree(), Qt::Key_Up);
        QTest::keyClick(w.tree(), Qt::Key_Up);
        QCOMPARE(w.tree()->selectedNode(), 1);
        QCOMPARE(w.shownText(ReportField::PatientName), QStringLiteral("张三"));
        QCOMPARE(w.page()->shownRecordNumber(), 3);
    }

    // Address caption and geometry of a stored "地址标识"; a code outside the table keeps what was shown.
    void addressCaptions_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("captionRect");
        QTest::addColumn<QRect>("addressRect");
        QTest::addColumn<QRect>("departmentRect");

        const int compact = int(LayoutKind::Compact);
        const int large = int(LayoutKind::Large);
        // Each row gives a stored code and the expected caption: 4 部位, 1 住院号, 3 床号, 2 门诊号. Code 9
        // and kNoAddressKind keep the 门诊号 shown before. The address box starts at the caption's
        // right edge: 256+26=282 for two characters, 256+36=292 for three. In compact, the
        // department box moves from 404 to 414 and narrows from 82 to 72, keeping its right edge
        // at 486. In large, it stays at 486.
        QTest::newRow("部位, compact") << compact << 4 << "部位" << QRect(256, 15, 26, 22)
                                       << QRect(282, 15, 90, 22) << QRect(404, 15, 82, 22);
        QTest::newRow("住院号, compact") << compact << 1 << "住院号" << QRect(256, 15, 36, 22)
                                         << QRect(292, 15, 90, 22) << QRect(414, 15, 72, 22);
        QTest::newRow("床号, large") << large << 3 << "床号" << QRect(325, 18, 26, 24)
                                     << QRect(351, 18, 106, 24) << QRect(486, 18, 202, 24);
        QTest::newRow("门诊号, large") << large << 2 << "门诊号" << QRect(325, 18, 36, 24)
                                       << QRect(361, 18, 96, 24) << QRect(486, 18, 202, 24);
        QTest::newRow("unknown code keeps 门诊号") << compact << 9 << "门诊号" << QRect(256, 15, 36, 22)
                                                   << QRect(292, 15, 90, 22) << QRect(414, 15, 72, 22);
        QTest::newRow("no address kind keeps 门诊号")
            << compact << kNoAddressKind << "门诊号" << QRect(256, 15, 36, 22) << QRect(292, 15, 90, 22)
            << QRect(414, 15, 72, 22);
    }
    void addressCaptions()
    {
        QFETCH(int, layout);
        QFETCH(int, code);
        QFETCH(QString, caption);
        QFETCH(QRect, captionRect);
        QFETCH(QRect, addressRect);
        QFETCH(QRect, departmentRect);
        Workstation w{LayoutKind(layout)};
        ReportValues values;
        values.patientName = QStringLiteral("张三");
        values.address = QStringLiteral("12床");
        values.examDate = QDateTime(kMay15, QTime(9, 0));
        values.addressKind = AddressKind::OutpatientNo;
        // saveRecord puts the examination at node 2, and the coded copy appended after it becomes
        // node 3.
        QCOMPARE(saveRecord(w.library(), values, QImage()), 2);
        LibraryItem coded = examinationItem(values, {}, 1);
        coded.addressKind = code;
        QCOMPARE(w.library().appendItems({coded}), 3);
        // A record with 门诊号 is shown first, so for codes outside the table the test can see that
        // caption kept.
        w.click(2);
        QCOMPARE(w.display()->addressCaption(), QStringLiteral("门诊号"));

        w.click(3);

        QCOMPARE(w.display()->addressCaption(), caption);
        QLabel* captionLabel = nullptr;
        for (QLabel* label : w.display()->findChildren<QLabel*>()) {
            if (label->text() == caption)
                captionLabel = label;
        }
        QVERIFY(captionLabel);
        QCOMPARE(captionLabel->geometry(), captionRect);
        QCOMPARE(w.displayBox(caption)->geometry(), addressRect);
        QCOMPARE(w.displayBox(caption)->text(), QStringLiteral("12床"));
        QCOMPARE(w.displayBox(QStringLiteral("科室"))->geometry(), departmentRect);
    }

    // Sex and age-unit codes outside their tables leave the field and caption as they were.
    void unknownCodesKeepWhatWasShown()
    {
        Workstation w;
        w.form()->setAgeUnit(AgeUnit::Months);
        w.fileReport(kMay15, QStringLiteral("张三"), QStringLiteral("男"));
        LibraryItem odd = *w.library().item(2);
        odd.name = QStringLiteral("李四");
        // Sex 0 and age unit 5 are outside their tables. The display keeps 男 and 月 from the record
        // shown before, while the name still changes to 李四.
        odd.sex = 0;
        odd.ageUnit = 5;
        QCOMPARE(w.library().appendItems({odd}), 3);
        w.click(2);
        QCOMPARE(w.display()->ageUnitCaption(), QStringLiteral("月"));

        w.click(3);

        QCOMPARE(w.shownText(ReportField::PatientName), QStringLiteral("李四"));
        QCOMPARE(w.shownText(ReportField::Sex), QStringLiteral("男"));
        QCOMPARE(w.display()->ageUnitCaption(), QStringLiteral("月"));
    }

    void contextMenuCommands_data()
    {
        QTest::addColumn<int>("node");
        QTest::addColumn<QStringList>("commands");
        // Each kind of node has its own two commands, with one visible separator between them.
        QTest::newRow("examination") << 2 << QStringList{"统计此日人数", "删除此项"};
        QTest::newRow("month") << 1 << QStringList{"统计此月人数", "删除此月全部记录"};
        QTest::newRow("year") << 0 << QStringList{"统计此年人数", "删除此年全部记录"};
    }
    void contextMenuCommands()
    {
        QFETCH(int, node);
        QFETCH(QStringList, commands);
        Workstation w;
        w.fileReport(kMay15);
        w.click(0);
        w.click(node);
        // The right button acts on the selected node, wherever it is pressed.
        w.rightClick(node == 2 ? 1 : 2);
        QMenu* menu = w.page()->nodeMenu();
        QVERIFY(menu->isVisible());
        QStringList visible;
        int separators = 0;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                separators += action->isVisible() ? 1 : 0;
            else if (action->isVisible())
                visible << action->text();
        }
        QCOMPARE(visible, commands);
        QCOMPARE(separators, 1);
        QCOMPARE(w.tree()->selectedNode(), node);

        // Triggering a command emits recordCommand with the command's text and the selected node's
        // number.
        QSignalSpy chosen(w.page(), &RecordPage::recordCommand);
        for (QAction* action : menu->actions()) {
            if (action->text() == commands.last())
                action->trigger();
        }
        menu->hide();
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0][0].toString(), commands.last());
        QCOMPARE(chosen[0][1].toInt(), node);
    }

    void contextMenuShowsTheSelectedNode()
    {
        Workstation w;
        w.fileReport(kMay15);
        w.click(1);
        w.tree()->setFocus();
        // Down moves from the month to the examination without showing it; the right click that
        // follows shows the selected examination.
        QTest::keyClick(w.tree(), Qt::Key_Down);
        QCOMPARE(w.shownText(ReportField::PatientName), QString());
        w.rightClick(2);
        QCOMPARE(w.shownText(ReportField::PatientName), QStringLiteral("张三"));
        w.page()->nodeMenu()->hide();
    }

    void contextMenuWithoutSelection()
    {
        Workstation w;
        w.fileReport(kMay15);
        // With nothing selected, a right click opens no menu at all.
        w.tree()->selectionModel()->clearSelection();
        w.rightClick(0);
        QVERIFY(!w.page()->nodeMenu()->isVisible());
    }

    void menuPosition_data()
    {
        QTest::addColumn<QPoint>("mouse");
        QTest::addColumn<QPoint>("menu");
        // The rows fit this rule: the menu's y is the start of the 30-pixel band, counted from the
        // top of 100, that holds the mouse, plus 22, while x is kept. For example, 275 lies in the
        // band from 250, giving 272.
        QTest::newRow("at the top edge") << QPoint(50, 100) << QPoint(50, 122);
        QTest::newRow("within the first band") << QPoint(70, 129) << QPoint(70, 122);
        QTest::newRow("second band") << QPoint(70, 130) << QPoint(70, 152);
        QTest::newRow("further down") << QPoint(9, 275) << QPoint(9, 272);
    }
    void menuPosition()
    {
        QFETCH(QPoint, mouse);
        QFETCH(QPoint, menu);
        QCOMPARE(recordMenuPosition(mouse, 100), menu);
    }

    void layoutsKeepTheirPlaces_data()
    {
        QTest::addColumn<int>("layout");
        QTest::newRow("compact") << int(LayoutKind::Compact);
        QTest::newRow("large") << int(LayoutKind::Large);
    }
    void layoutsKeepTheirPlaces()
    {
        QFETCH(int, layout);
        Workstation w{LayoutKind(layout)};
        const RecordPageLayout& places = recordPageLayout(LayoutKind(layout));
        // The tree and the display sit exactly where the layout table puts them, and the search
        // panel overlaps neither.
        QCOMPARE(w.tree()->geometry(), places.tree);
        QCOMPARE(w.display()->geometry(), places.display);
        QVERIFY(!places.searchPanel.intersects(places.tree));
        QVERIFY(!places.searchPanel.intersects(places.display));
        w.window->selectPage(MainWindow::RecordIndex);
        // The record page's area must contain the search panel; a failure reports the page size.
        const QRect pageArea = w.window->pages()->widget(MainWindow::RecordIndex)->rect();
        QVERIFY2(pageArea.contains(places.searchPanel),
                 qPrintable(QStringLiteral("page %1 x %2").arg(pageArea.width()).arg(pageArea.height())));
        // The display's canvas has the same geometry as the report form's canvas in that layout.
        QCOMPARE(w.display()->canvas()->geometry(), reportFormGeometry(LayoutKind(layout)).canvas);
        QCOMPARE(w.tree()->accessibleName(), QStringLiteral("记录树"));
    }
};

QTEST_MAIN(TestRecordPage)
#include "TestRecordPage.moc"
