/*
 * Qt Test suite that drives the settings tab of the main window the way a user would and checks
 * what it shows, stores and prints. Each slot builds a fresh SettingsHome, which holds the
 * settings store, the recorded prompts and the settings file. The slot seeds values with
 * writeValue, builds a SettingsWindow on that home, then works the controls from c() through
 * typeInto, pick, click, paste or confirm. Results are compared against the prompts told()
 * collects, values read with stored() or fileText(), and AppSettings reloaded from the file. A
 * restart is modelled by letting one SettingsWindow go out of scope and building another on the
 * same home.
 */
#include "SettingsScreen.h"
#include "app/SettingsNames.h"
#include "app/TextCodec.h"
#include "capture/CaptureSession.h"
#include "output/RecordExportFilter.h"
#include "store/LoginSession.h"
#include "ui/HintLine.h"
#include "ui/LogoWindow.h"
#include "ui/RecordExportStrip.h"
#include "ui/RecordPage.h"
#include "ui/ReportPrintControl.h"
#include "ui/ReportPrinting.h"
#include "ui/VideoGroup.h"

#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>

using namespace tavrik;
using test::SettingsHome;
using test::SettingsWindow;

namespace {

// Title expected on refusals and plain notices; tip() puts it on every Told it builds.
const QString kTip = QStringLiteral("提示");
// Title expected on the success messages built by done().
const QString kDone = QStringLiteral("操作成功");
// Section the option tests seed and read: title, mark, paper, report type, font size and the three
// switches.
const QString kSet = QStringLiteral("set");
// Section holding one key per department, whose value is that department's referring doctors, each
// followed by "§", as in "张三§李四§"; an empty value means a department with no doctors.
const QString kDepartments = QStringLiteral("sjks");

using Shown = test::ScriptedPrompts::Shown;

// The one message the last action showed: its title, text and icon.
struct Told
{
    // Compared exactly, so a trailing space in an expected text matters.
    QString title;
    QString text;
    // Defaults to None, so an expectation that gives no icon demands a prompt shown without one.
    PromptIcon icon = PromptIcon::None;
    // The defaulted comparison checks all three fields, which lets QCOMPARE on QList<Told> report
    // the first differing message.
    bool operator==(const Told&) const = default;
};

// Copies the title, text and icon of each prompt the ScriptedPrompts recorded, in the order shown.
// One QCOMPARE therefore checks the count, order and content of messages together; an empty list
// means nothing was shown.
QList<Told> told(const test::ScriptedPrompts& prompts)
{
    QList<Told> messages;
    for (const Shown& shown : prompts.shown())
        messages.append({shown.title, shown.text, shown.icon});
    return messages;
}

// Builds the expectation for a tip-titled message; only the password refusals pass
// PromptIcon::Information, and all other callers keep None.
Told tip(const QString& text, PromptIcon icon = PromptIcon::None)
{
    return {kTip, text, icon};
}

// Success messages are expected with the kDone title and the Information icon.
Told done(const QString& text)
{
    return {kDone, text, PromptIcon::Information};
}

// Finds a drop-down on the report form panel, not on the settings page, by accessible name. The
// first match in findChildren order wins, and nullptr comes back when no box carries that name.
QComboBox* headerDropDown(const SettingsWindow& w, const QString& name)
{
    for (QComboBox* box : w.formPanel()->findChildren<QComboBox*>()) {
        if (box->accessibleName() == name)
            return box;
    }
    return nullptr;
}

// First RecordExportStrip found under the record page; its department box is compared with an
// extra leading "all departments" entry.
RecordExportStrip* exportStrip(const SettingsWindow& w)
{
    return w.window->recordPage()->findChild<RecordExportStrip*>();
}

// confirm() turns Add into "增加" and Remove into "删除" in the group's operation list.
enum class Operation
{
    Add,
    Remove
};

// The three lists the page edits.
enum class NameList
{
    // namesTheFileMustHoldSafely picks the combo box, operation list and "确定" button of the
    // matching group from this value.
    ExaminingDoctors,
    Departments,
    ReferringDoctors // of "内科"
};

// Pastes text into a box the way a user does (line breaks included).
void paste(QLineEdit* box, const QString& text)
{
    // Clearing first makes the paste replace, not extend, earlier text; the clipboard is the
    // application's shared one, so whatever it held is overwritten.
    box->clear();
    QGuiApplication::clipboard()->setText(text);
    // Going through the clipboard lets the box receive "\r\n" and "\n", which key-by-key typing
    // would not produce.
    box->paste();
}

// The expected text comes from the same nameFaultMessage the page uses on a checked name, so the
// test follows its wording and checks only that it is shown as a tip without an icon.
Told refusal(const SettingsName& checked)
{
    return tip(nameFaultMessage(checked));
}

// Chooses the operation of a group and presses its "确定".
void confirm(QComboBox* operation, QPushButton* button, Operation which)
{
    // The operation has to be chosen before the click, since the button acts on whatever operation
    // is selected at that moment.
    SettingsWindow::pick(operation,
                         which == Operation::Add ? QStringLiteral("增加") : QStringLiteral("删除"));
    SettingsWindow::click(button);
}

} // namespace

// Registering these types lets them be QTest data columns and be fetched with QFETCH; the
// QList<Told> columns need Told registered as well.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(NameList)
Q_DECLARE_METATYPE(Told)

class TestSettingsPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Shared data function: the window is built in both layouts. The kind is carried as int and
    // cast back with LayoutKind(layout) in each slot.
    void layouts_data()
    {
        QTest::addColumn<int>("layout");
        QTest::newRow("compact") << int(LayoutKind::Compact);
        QTest::newRow("large") << int(LayoutKind::Large);
    }

    // Every group, control and note is there, inside the page, named, and the groups do not
    // overlap.
    void pageHoldsEveryGroup_data() { layouts_data(); }
    // The groups are checked pairwise: each one against every group already seen in frames, so any
    // overlap names the later group in the failure message.
    void pageHoldsEveryGroup()
    {
        QFETCH(int, layout);
        SettingsHome home;
        SettingsWindow w(home, LayoutKind(layout));
        SettingsPage* page = w.page();
        QVERIFY(page);
        // The settings page is expected at MainWindow::SettingsIndex in the window's tab widget.
        QCOMPARE(w.window->pages()->tabText(MainWindow::SettingsIndex), QStringLiteral("设置"));

        QStringList titles;
        QList<QRect> frames;
        // Only direct children are groups of the page; findChildren lists them in creation order,
        // which is the order the titles are compared in.
        for (QGroupBox* group : page->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
            titles << group->title();
            for (const QRect& other : frames)
                QVERIFY2(!other.intersects(group->geometry()), qPrintable(group->title()));
            frames << group->geometry();
            QVERIFY(page->rect().contains(group->geometry()));
        }
        // Eight groups; a group added, removed or reordered on the page changes this list.
        QCOMPARE(titles, QStringList({"超声检查医师增删", "软件登录密码修改", "送检科室设置", "送检科室医师",
                                      "报告单标题设置", "超声报告类型", "报告单纸张大小", "输入字体大小"}));
        QStringList notes;
        for (QLabel* label : page->findChildren<QLabel*>()) {
            // Notes are recognised only by a leading full-width "（", so other labels are ignored.
            if (label->text().startsWith(u'（'))
                notes << label->text();
        }
        QCOMPARE(
            notes,
            QStringList({"（公共密码，更改后请告知每位超声医师）", "（先设置好此项，才能设置科室内的医师）",
                         "（先设置好送检科室，然后才能设置此项）", "（如：某某医院超声影像报告单）",
                         "（可选B超报告或彩超报告）", "（可选A4纸或16开纸）", "（诊断报告输入字体大小）"}));

        const SettingsPage::Controls& c = w.c();
        QCOMPARE(test::items(c.examiningOperation), QStringList({"增加", "删除"}));
        QCOMPARE(test::items(c.reportType), QStringList({"彩超报告", "B超报告"}));
        // " A4纸" carries a leading space; every later pick and comparison of that item uses the
        // same text.
        QCOMPARE(test::items(c.paper), QStringList({"16开纸", " A4纸"}));
        QCOMPARE(test::items(c.fontSize),
                 QStringList({"小五 9磅", "默认 10磅", "五号 11磅", "小四 12磅", "四号 14磅"}));
        // named and names are paired by index. The department and referring department boxes both
        // carry "送检科室", so the two lists must stay the same length and order.
        const QList<QWidget*> named{c.examiningDoctor, c.oldPassword, c.newPassword,
                                    c.confirmation,    c.department,  c.referringDepartment,
                                    c.referringDoctor, c.title,       c.mark,
                                    c.reportType,      c.paper,       c.fontSize};
        const QStringList names{"检查医师", "原密码",     "新密码",   "再确认",   "送检科室",   "送检科室",
                                "送检医师", "报告单标题", "互认标识", "报告类型", "报告单纸张", "字体大小"};
        for (int i = 0; i < named.size(); ++i) {
            QCOMPARE(named[i]->accessibleName(), names[i]);
            // mapTo(page, QPoint()) gives the control's top-left corner in page coordinates;
            // together with its size, this checks the whole control lies inside the page.
            QVERIFY(page->rect().contains(QRect(named[i]->mapTo(page, QPoint()), named[i]->size())));
        }
        for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
            // Each button's accessible name must equal its visible text.
            QCOMPARE(button->accessibleName(), button->text());
            QVERIFY(page->rect().contains(QRect(button->mapTo(page, QPoint()), button->size())));
        }
        QCOMPARE(c.oldPassword->echoMode(), QLineEdit::Password);
    }

    // The page at window creation follows the settings file.
    void initialStateFollowsTheFile_data()
    {
        // False leaves the store empty; true seeds every value the page reads at creation.
        QTest::addColumn<bool>("stored");
        QTest::newRow("fresh install") << false;
        QTest::newRow("every option set") << true;
    }
    void initialStateFollowsTheFile()
    {
        QFETCH(bool, stored);
        SettingsHome home;
        if (stored) {
            // "内科" gets one doctor and "外科" an empty value, so the department list holds both
            // while only one has doctors.
            home.store.writeValue(kDepartments, QStringLiteral("内科"), QStringLiteral("张三§"));
            home.store.writeValue(kDepartments, QStringLiteral("外科"), QString());
            // Examining doctors are one "§"-joined value; the trailing "§" yields no empty name,
            // as the two-item list below shows.
            home.store.writeValue(QStringLiteral("jcys"), QStringLiteral("jcysxm"),
                                  QStringLiteral("赵医生§钱医生§"));
            // Each pair is written into kSet; the Chinese values are converted with fromUtf8
            // because they arrive as const char*.
            for (const auto& [key, value] : std::initializer_list<std::pair<const char*, const char*>>{
                     {"bgdbt", "某某医院超声影像报告单"},
                     {"hrbs", "互认"},
                     {"bgdzz", "1"},
                     {"bgdlx", "1"},
                     {"ztdx", "13"},
                     {"qybgsh", "真"},
                     {"xsanniu", "显示"},
                     {"cjfs", "1"}})
                home.store.writeValue(kSet, QString::fromUtf8(key), QString::fromUtf8(value));
            // The logo choice lives in its own section.
            home.store.writeValue(QStringLiteral("BZTP"), QStringLiteral("bztp"), QStringLiteral("不显"));
        }
        SettingsWindow w(home);
        const SettingsPage::Controls& c = w.c();
        QCOMPARE(test::items(c.examiningDoctor), stored ? QStringList({"赵医生", "钱医生"}) : QStringList());
        QCOMPARE(test::items(c.department), stored ? QStringList({"内科", "外科"}) : QStringList());
        // The referring department list mirrors the department list in both cases.
        QCOMPARE(test::items(c.referringDepartment), test::items(c.department));
        for (QComboBox* box : {c.examiningDoctor, c.department, c.referringDepartment, c.referringDoctor})
            QCOMPARE(box->currentText(), QString());
        // Doctors appear only once a referring department is picked, so this list starts empty
        // even when "内科" has one.
        QCOMPARE(c.referringDoctor->count(), 0);
        QCOMPARE(c.title->text(),
                 stored ? QStringLiteral("某某医院超声影像报告单") : QStringLiteral("XX医院超声影像报告单"));
        QCOMPARE(c.mark->text(), stored ? QStringLiteral("互认") : QString());
        QCOMPARE(c.paper->currentText(), stored ? QStringLiteral(" A4纸") : QStringLiteral("16开纸"));
        QCOMPARE(c.reportType->currentText(),
                 stored ? QStringLiteral("B超报告") : QStringLiteral("彩超报告"));
        // 13 points is none of the five sizes.
        QCOMPARE(c.fontSize->currentIndex(), stored ? -1 : 1);
        QCOMPARE(c.audit->isChecked(), stored);
        QCOMPARE(c.templateButton->isChecked(), stored);
        QCOMPARE(w.formPanel()->personalTemplateButton()->isVisibleTo(w.formPanel()), stored);
        QCOMPARE(c.boxMode->isChecked(), stored);
        // With "cjfs" absent the card mode is ticked; the stored "1" ticks the box mode instead.
        QCOMPARE(c.cardMode->isChecked(), !stored);
        // Ticked whatever the stored logo.
        QVERIFY(c.logo->isChecked());
        QVERIFY(!w.page()->logoWindow()->isVisible());
        // Building the window must not show any message in either case.
        QVERIFY(home.prompts.shown().isEmpty());
    }

    // Two doctors added in one run are stored in order and survive a restart; deleting the first
    // keeps the second. Both drop-downs showing the list follow before the message.
    void examiningDoctorsAreAddedAndDeleted_data() { layouts_data(); }
    void examiningDoctorsAreAddedAndDeleted()
    {
        QFETCH(int, layout);
        SettingsHome home;
        {
            SettingsWindow w(home, LayoutKind(layout));
            const SettingsPage::Controls& c = w.c();
            // Return in the box adds nothing; only "确定" does.
            SettingsWindow::typeInto(c.examiningDoctor, QStringLiteral("甲医生"));
            // Return in the editable box must not insert the typed text as an item.
            QTest::keyClick(c.examiningDoctor->lineEdit(), Qt::Key_Return);
            QCOMPARE(c.examiningDoctor->count(), 0);
            // " 乙 医生 " is stored as "乙医生": every blank is removed, not only those at the ends.
            for (const QString& name : {QStringLiteral("甲医生"), QStringLiteral(" 乙 医生 ")}) {
                SettingsWindow::typeInto(c.examiningDoctor, name);
                confirm(c.examiningOperation, c.examiningConfirm, Operation::Add);
            }
            // The stored form puts "§" after each name, in the order they were added.
            QCOMPARE(w.stored(QStringLiteral("jcys"), QStringLiteral("jcysxm")),
                     QStringLiteral("甲医生§乙医生§"));
            QCOMPARE(test::items(c.examiningDoctor), QStringList({"甲医生", "乙医生"}));
            QCOMPARE(test::items(headerDropDown(w, QStringLiteral("检查医师"))),
                     QStringList({"甲医生", "乙医生"}));
            // Two identical success messages, one per add.
            QCOMPARE(told(home.prompts),
                     QList<Told>(2, done(QStringLiteral("此名单已加入检查医师列表中。"))));
        }
        // Prompts belong to home and outlive the first window, so they are cleared to check only
        // the deletion's message.
        home.prompts.clear();
        SettingsWindow restarted(home, LayoutKind(layout));
        const SettingsPage::Controls& c = restarted.c();
        QCOMPARE(test::items(c.examiningDoctor), QStringList({"甲医生", "乙医生"}));
        SettingsWindow::pick(c.examiningDoctor, QStringLiteral("甲医生"));
        confirm(c.examiningOperation, c.examiningConfirm, Operation::Remove);
        QCOMPARE(restarted.stored(QStringLiteral("jcys"), QStringLiteral("jcysxm")),
                 QStringLiteral("乙医生§"));
        // The in-memory settings and the reloaded file must both drop the name, not just the list.
        QCOMPARE(restarted.settings.examiningDoctors, QStringList({"乙医生"}));
        QCOMPARE(test::items(c.examiningDoctor), QStringList({"乙医生"}));
        QCOMPARE(test::items(headerDropDown(restarted, QStringLiteral("检查医师"))), QStringList({"乙医生"}));
        QCOMPARE(told(home.prompts), QList<Told>{done(QStringLiteral("此名单已从列表中删除。"))});
        // reloaded() reads the file again, which shows the deletion was written, not only kept in
        // memory.
        QCOMPARE(home.reloaded().examiningDoctors, QStringList({"乙医生"}));
    }

    void examiningDoctorRefusals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QString() << Operation::Add << QStringLiteral("请指定具体名单再操作。");
        // Ordinary and full-width spaces both count as blanks, so this row is as empty as the
        // first one.
        QTest::newRow("only blanks") << QStringLiteral(" 　 ") << Operation::Remove
                                     << QStringLiteral("请指定具体名单再操作。");
        // After blanks are removed "赵 医生" equals the stored "赵医生", so adding is refused.
        QTest::newRow("listed, spaced") << QStringLiteral("赵 医生") << Operation::Add
                                        << QStringLiteral("此名单于已存在于列表中，无需添加。");
        QTest::newRow("not listed") << QStringLiteral("孙医生") << Operation::Remove
                                    << QStringLiteral("此名单并不在列表中，无需删除。");
    }
    void examiningDoctorRefusals()
    {
        QFETCH(QString, typed);
        QFETCH(Operation, operation);
        QFETCH(QString, message);
        SettingsHome home;
        // One listed doctor is seeded so the "listed" and "not listed" rows have something to
        // match against.
        home.store.writeValue(QStringLiteral("jcys"), QStringLiteral("jcysxm"), QStringLiteral("赵医生§"));
        SettingsWindow w(home);
        SettingsWindow::typeInto(w.c().examiningDoctor, typed);
        confirm(w.c().examiningOperation, w.c().examiningConfirm, operation);
        QCOMPARE(told(home.prompts), QList<Told>{tip(message)});
        // A refused action leaves the stored value and the list exactly as seeded.
        QCOMPARE(w.stored(QStringLiteral("jcys"), QStringLiteral("jcysxm")), QStringLiteral("赵医生§"));
        QCOMPARE(test::items(w.c().examiningDoctor), QStringList({"赵医生"}));
    }

    // A new department has an empty entry in "sjks" and joins all four drop-downs (the export
    // strip's after "所有科"); deleting it drops its referring doctors too.
    void departmentsAreAddedAndDeleted_data() { layouts_data(); }
    void departmentsAreAddedAndDeleted()
    {
        QFETCH(int, layout);
        SettingsHome home;
        home.store.writeValue(kDepartments, QStringLiteral("内科"), QStringLiteral("张三§"));
        SettingsWindow w(home, LayoutKind(layout));
        const SettingsPage::Controls& c = w.c();
        // Taken before any change, to check that the same box is updated in place.
        QComboBox* exportList = exportStrip(w)->departmentBox();

        // Blanks are removed here too, so "心 内科" is stored as "心内科".
        SettingsWindow::typeInto(c.department, QStringLiteral("心 内科"));
        confirm(c.departmentOperation, c.departmentConfirm, Operation::Add);
        QCOMPARE(told(home.prompts), QList<Told>{done(QStringLiteral("此科室已加入送检科室列表中。"))});
        // The file uses "\r\n" line ends; a new department goes after the existing keys of the
        // section with an empty value.
        QVERIFY(home.fileText().contains(QStringLiteral("[sjks]\r\n内科=张三§\r\n心内科=\r\n")));
        const QStringList both{"内科", "心内科"};
        QCOMPARE(w.settings.departments, both);
        QCOMPARE(test::items(c.department), both);
        QCOMPARE(test::items(c.referringDepartment), both);
        QCOMPARE(test::items(headerDropDown(w, QStringLiteral("科室"))), both);
        // The export strip's list starts with allDepartmentsEntry(), then the departments in
        // stored order.
        QCOMPARE(test::items(exportList), QStringList({allDepartmentsEntry(), "内科", "心内科"}));

        // Its doctors go with it.
        SettingsWindow::pick(c.referringDepartment, QStringLiteral("心内科"));
        SettingsWindow::typeInto(c.referringDoctor, QStringLiteral("钱医生"));
        confirm(c.referringOperation, c.referringConfirm, Operation::Add);
        // Clearing prompts drops the doctor-added message, so only the deletion's message is
        // compared.
        home.prompts.clear();
        SettingsWindow::typeInto(c.department, QStringLiteral("心内科"));
        confirm(c.departmentOperation, c.departmentConfirm, Operation::Remove);
        QCOMPARE(told(home.prompts), QList<Told>{done(QStringLiteral("此科室已从送检科室列表中删除。"))});
        // stored() gives an empty string for an absent key as well as an empty value; the file
        // text check below tells the two apart.
        QCOMPARE(w.stored(kDepartments, QStringLiteral("心内科")), QString());
        QVERIFY(!home.fileText().contains(QStringLiteral("心内科")));
        const QStringList one{"内科"};
        QCOMPARE(test::items(c.department), one);
        QCOMPARE(test::items(c.referringDepartment), one);
        // Deleting the selected referring department leaves no selection and an empty doctor list.
        QCOMPARE(c.referringDepartment->currentIndex(), -1);
        QCOMPARE(test::items(c.referringDoctor), QStringList());
        QCOMPARE(test::items(headerDropDown(w, QStringLiteral("科室"))), one);
        QCOMPARE(test::items(exportList), QStringList({allDepartmentsEntry(), "内科"}));
        QCOMPARE(home.reloaded().departments, one);
    }

    void departmentRefusals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QList<Told>>("messages");
        // Unlike examining doctors, an empty department name adds nothing and shows no message at
        // all.
        QTest::newRow("empty adds nothing, silently")
            << QStringLiteral("  ") << Operation::Add << QList<Told>();
        // "内 科" becomes "内科" after blanks are removed and matches the seeded department.
        QTest::newRow("listed") << QStringLiteral("内 科") << Operation::Add
                                << QList<Told>{
                                       tip(QStringLiteral("此科室已存在于送检科室列表中，无需添加。"))};
        QTest::newRow("not listed") << QStringLiteral("外科") << Operation::Remove
                                    << QList<Told>{
                                           tip(QStringLiteral("此科室不在送检科室列表中，无需删除。"))};
    }
    void departmentRefusals()
    {
        QFETCH(QString, typed);
        QFETCH(Operation, operation);
        QFETCH(QList<Told>, messages);
        SettingsHome home;
        home.store.writeValue(kDepartments, QStringLiteral("内科"), QStringLiteral("张三§"));
        // Snapshot taken before the window exists, so the comparison also shows that building the
        // window wrote nothing.
        const QString before = home.fileText();
        SettingsWindow w(home);
        SettingsWindow::typeInto(w.c().department, typed);
        confirm(w.c().departmentOperation, w.c().departmentConfirm, operation);
        QCOMPARE(told(home.prompts), messages);
        QCOMPARE(home.fileText(), before);
        QCOMPARE(test::items(w.c().department), QStringList({"内科"}));
    }

    // Choosing a department lists its doctors; a doctor added to the department the report header
    // shows joins the header's list at once, another department's header list stays.
    void referringDoctorsOfADepartment()
    {
        SettingsHome home;
        home.store.writeValue(kDepartments, QStringLiteral("内科"), QStringLiteral("张三§李四§"));
        home.store.writeValue(kDepartments, QStringLiteral("外科"), QString());
        SettingsWindow w(home);
        const SettingsPage::Controls& c = w.c();
        QComboBox* headerDepartment = headerDropDown(w, QStringLiteral("科室"));
        QComboBox* headerDoctors = headerDropDown(w, QStringLiteral("送检医师"));
        // The report header is set to "内科" so changes to that department's doctors should reach
        // the header at once.
        SettingsWindow::pick(headerDepartment, QStringLiteral("内科"));

        // Leftover edit text shows that picking a department clears the doctor box.
        c.referringDoctor->setEditText(QStringLiteral("旧文字"));
        SettingsWindow::pick(c.referringDepartment, QStringLiteral("内科"));
        QCOMPARE(test::items(c.referringDoctor), QStringList({"张三", "李四"}));
        // The list is filled but nothing is selected and the edit text is empty.
        QCOMPARE(c.referringDoctor->currentIndex(), -1);
        QCOMPARE(c.referringDoctor->currentText(), QString());

        SettingsWindow::typeInto(c.referringDoctor, QStringLiteral("王 五"));
        confirm(c.referringOperation, c.referringConfirm, Operation::Add);
        QCOMPARE(told(home.prompts), QList<Told>{done(QStringLiteral("此名单已添加到当前科室中。"))});
        // The new doctor is appended after the existing ones, blanks removed.
        QCOMPARE(w.stored(kDepartments, QStringLiteral("内科")), QStringLiteral("张三§李四§王五§"));
        QCOMPARE(test::items(c.referringDoctor), QStringList({"张三", "李四", "王五"}));
        // The header shows "内科", so its doctor list gains "王五" too.
        QCOMPARE(test::items(headerDoctors), QStringList({"张三", "李四", "王五"}));

        home.prompts.clear();
        SettingsWindow::pick(c.referringDoctor, QStringLiteral("张三"));
        confirm(c.referringOperation, c.referringConfirm, Operation::Remove);
        QCOMPARE(told(home.prompts), QList<Told>{done(QStringLiteral("此名单已从当前科室中删除。"))});
        // Deleting the first doctor keeps the others in their order.
        QCOMPARE(w.stored(kDepartments, QStringLiteral("内科")), QStringLiteral("李四§王五§"));
        QCOMPARE(test::items(c.referringDoctor), QStringList({"李四", "王五"}));
        QCOMPARE(test::items(headerDoctors), QStringList({"李四", "王五"}));

        // The header shows another department: its list stays.
        SettingsWindow::pick(c.referringDepartment, QStringLiteral("外科"));
        QCOMPARE(test::items(c.referringDoctor), QStringList());
        SettingsWindow::typeInto(c.referringDoctor, QStringLiteral("赵六"));
        confirm(c.referringOperation, c.referringConfirm, Operation::Add);
        QCOMPARE(w.stored(kDepartments, QStringLiteral("外科")), QStringLiteral("赵六§"));
        // Adding to "外科" leaves the header's "内科" list as it was.
        QCOMPARE(test::items(headerDoctors), QStringList({"李四", "王五"}));
        // Read straight from the store, without a window, to confirm "内科" kept exactly its two
        // doctors.
        QCOMPARE(AppSettings::referringDoctorsOf(home.store, QStringLiteral("内科")),
                 QStringList({"李四", "王五"}));
    }

    void referringDoctorRefusals_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QList<Told>>("messages");
        // An empty department leaves the referring department unpicked, so the page refuses before
        // looking at the doctor.
        QTest::newRow("no department") << QString() << QStringLiteral("王五") << Operation::Add
                                       << QList<Told>{tip(QStringLiteral("请选择一个科室。"))};
        QTest::newRow("no doctor") << QStringLiteral("内科") << QStringLiteral(" ") << Operation::Add
                                   << QList<Told>{tip(QStringLiteral("请选择或填写医师姓名。"))};
        // Adding a listed doctor, here matched after blank removal, and deleting an unlisted one
        // both show nothing, unlike the other two groups.
        QTest::newRow("adding a listed one: silent")
            << QStringLiteral("内科") << QStringLiteral("张 三") << Operation::Add << QList<Told>();
        QTest::newRow("deleting an unlisted one: silent")
            << QStringLiteral("内科") << QStringLiteral("王五") << Operation::Remove << QList<Told>();
    }
    void referringDoctorRefusals()
    {
        QFETCH(QString, department);
        QFETCH(QString, typed);
        QFETCH(Operation, operation);
        QFETCH(QList<Told>, messages);
        SettingsHome home;
        home.store.writeValue(kDepartments, QStringLiteral("内科"), QStringLiteral("张三§"));
        const QString before = home.fileText();
        SettingsWindow w(home);
        // The "no department" row skips the pick, so the referring department box keeps no
        // selection.
        if (!department.isEmpty())
            SettingsWindow::pick(w.c().referringDepartment, department);
        SettingsWindow::typeInto(w.c().referringDoctor, typed);
        confirm(w.c().referringOperation, w.c().referringConfirm, operation);
        QCOMPARE(told(home.prompts), messages);
        // No row may change the file.
        QCOMPARE(home.fileText(), before);
    }

    // Without a password the old box must stay empty; a new password typed in full-width letters
    // is kept in its half-width form (as a verifier only), so login with half-width letters works,
    // after a restart too.
    void passwordIsSetWhereNoneWas()
    {
        SettingsHome home;
        SettingsWindow w(home);
        const SettingsPage::Controls& c = w.c();
        // With no password set, any text in the old box counts as wrong.
        SettingsWindow::typeInto(c.oldPassword, QStringLiteral("x"));
        SettingsWindow::typeInto(c.newPassword, QStringLiteral("Ａｂ １"));
        SettingsWindow::typeInto(c.confirmation, QStringLiteral("Ａｂ １"));
        SettingsWindow::click(c.passwordConfirm);
        QCOMPARE(told(home.prompts),
                 QList<Told>{tip(QStringLiteral("原密码不正确，请重新输入。"), PromptIcon::Information)});
        // A wrong old password clears only the old box and moves focus to it; the new password
        // stays typed.
        QCOMPARE(c.oldPassword->text(), QString());
        QCOMPARE(QApplication::focusWidget(), c.oldPassword);
        QCOMPARE(c.newPassword->text(), QStringLiteral("Ａｂ １"));
        QVERIFY(!w.settings.hasPassword());

        home.prompts.clear();
        // Changing only the confirmation makes the pair differ.
        SettingsWindow::typeInto(c.confirmation, QStringLiteral("Ａｂ 2"));
        SettingsWindow::click(c.passwordConfirm);
        QCOMPARE(told(home.prompts), QList<Told>{tip(QStringLiteral("新密码与确认码不一致，请重新填写。"),
                                                     PromptIcon::Information)});
        // A mismatch clears both new boxes and focuses the new password.
        QCOMPARE(c.newPassword->text(), QString());
        QCOMPARE(c.confirmation->text(), QString());
        QCOMPARE(QApplication::focusWidget(), c.newPassword);

        home.prompts.clear();
        SettingsWindow::typeInto(c.newPassword, QStringLiteral("Ａｂ １"));
        // "Ａｂ １" and "Ab1" agree: full-width letters become half-width and blanks are removed
        // before the two are compared. The old box is now empty, which the page accepts when no
        // password is set.
        SettingsWindow::typeInto(c.confirmation, QStringLiteral("Ab1"));
        SettingsWindow::click(c.passwordConfirm);
        QCOMPARE(told(home.prompts), QList<Told>{tip(QStringLiteral("修改密码成功"))});
        for (QLineEdit* box : {c.oldPassword, c.newPassword, c.confirmation})
            QCOMPARE(box->text(), QString());
        const QString stored = w.stored(QStringLiteral("jcys"), QStringLiteral("dlmm"));
        // Only a verifier is stored, marked by its "pbkdf2-sha256$" prefix.
        QVERIFY(stored.startsWith(QStringLiteral("pbkdf2-sha256$")));
        QVERIFY(!home.fileText().contains(QStringLiteral("Ab1")));
        // Login input goes through LoginSession::typedPassword, so the check uses that form of
        // "Ab1"; it must pass before and after reloading.
        QVERIFY(w.settings.checkPassword(LoginSession::typedPassword(QStringLiteral("Ab1"))));
        QVERIFY(home.reloaded().checkPassword(LoginSession::typedPassword(QStringLiteral("Ab1"))));
    }

    // With a password set, a wrong old one changes nothing; the right one may empty it, after
    // which login asks for none.
    void passwordChangeChecksTheOldOne()
    {
        SettingsHome home;
        AppSettings first = AppSettings::load(home.store);
        // The password is set through AppSettings before the window exists, and its verifier is
        // kept to show a refused change leaves it untouched.
        first.setPassword(home.store, QStringLiteral("abc"));
        const QString verifier = home.store.readValue(QStringLiteral("jcys"), QStringLiteral("dlmm"));
        SettingsWindow w(home, LayoutKind::Compact, QStringLiteral("abc"));
        const SettingsPage::Controls& c = w.c();
        SettingsWindow::typeInto(c.oldPassword, QStringLiteral("abd"));
        SettingsWindow::click(c.passwordConfirm);
        QCOMPARE(told(home.prompts),
                 QList<Told>{tip(QStringLiteral("原密码不正确，请重新输入。"), PromptIcon::Information)});
        // A wrong old password leaves the stored verifier byte for byte as it was.
        QCOMPARE(w.stored(QStringLiteral("jcys"), QStringLiteral("dlmm")), verifier);

        home.prompts.clear();
        // Full-width "ａ" and the blanks are folded, so " ａ b c" matches "abc"; with new and
        // confirmation left empty, the change removes the password.
        SettingsWindow::typeInto(c.oldPassword, QStringLiteral(" ａ b c"));
        SettingsWindow::click(c.passwordConfirm);
        QCOMPARE(told(home.prompts), QList<Told>{tip(QStringLiteral("修改密码成功"))});
        // An emptied password is stored as an empty value, and the reloaded settings report none.
        QCOMPARE(w.stored(QStringLiteral("jcys"), QStringLiteral("dlmm")), QString());
        QVERIFY(!home.reloaded().hasPassword());
    }

    // Title and mark: blanks removed, stored, printed; an empty title prints "超声影像报告单" for
    // the rest of the run and the default title after a restart.
    void reportTitleAndMark()
    {
        SettingsHome home;
        {
            SettingsWindow w(home);
            const SettingsPage::Controls& c = w.c();
            // Leading, inner and trailing blanks are all removed before storing.
            SettingsWindow::typeInto(c.title, QStringLiteral("某某 医院超声影像报告单 "));
            SettingsWindow::click(c.titleConfirm);
            SettingsWindow::typeInto(c.mark, QStringLiteral(" 互 认"));
            SettingsWindow::click(c.markConfirm);
            QCOMPARE(told(home.prompts), (QList<Told>{tip(QStringLiteral("报告单标题设置成功")),
                                                      tip(QStringLiteral("互认标识设置成功"))}));
            QCOMPARE(w.stored(kSet, QStringLiteral("bgdbt")), QStringLiteral("某某医院超声影像报告单"));
            QCOMPARE(w.stored(kSet, QStringLiteral("hrbs")), QStringLiteral("互认"));
            // diagnosisReportPage builds the page to be printed from the window's context and form
            // panel, so this checks what would be printed.
            ReportPage page = diagnosisReportPage(w.context, *w.formPanel());
            QCOMPARE(page.title, QStringLiteral("某某医院超声影像报告单"));
            QCOMPARE(page.mark, QStringLiteral("互认"));

            home.prompts.clear();
            // Confirming an empty title stores it empty; the message shows the fallback with a
            // trailing space.
            c.title->clear();
            SettingsWindow::click(c.titleConfirm);
            c.mark->clear();
            SettingsWindow::click(c.markConfirm);
            QCOMPARE(told(home.prompts), (QList<Told>{tip(QStringLiteral("报告单标题：超声影像报告单 ")),
                                                      tip(QStringLiteral("取消互认标识成功"))}));
            // Both keys stay in the file with empty values rather than being removed.
            QVERIFY(home.fileText().contains(QStringLiteral("bgdbt=\r\n")));
            QVERIFY(home.fileText().contains(QStringLiteral("hrbs=\r\n")));
            page = diagnosisReportPage(w.context, *w.formPanel());
            // Within this run an empty title prints "超声影像报告单".
            QCOMPARE(page.title, QStringLiteral("超声影像报告单"));
            QCOMPARE(page.mark, QString());
        }
        SettingsWindow restarted(home);
        // After a restart the empty stored title reads as the default, the same as an absent key.
        QCOMPARE(restarted.c().title->text(), QStringLiteral("XX医院超声影像报告单"));
        QCOMPARE(diagnosisReportPage(restarted.context, *restarted.formPanel()).title,
                 QStringLiteral("XX医院超声影像报告单"));
    }

    // The switches and lists that store one key each, and what they change at once.
    void optionsStoreTheirKeys()
    {
        SettingsHome home;
        {
            SettingsWindow w(home);
            const SettingsPage::Controls& c = w.c();
            SettingsWindow::pick(c.reportType, QStringLiteral("B超报告"));
            // "B超报告" stores "1" and switches off the colour report at once.
            QCOMPARE(w.stored(kSet, QStringLiteral("bgdlx")), QStringLiteral("1"));
            QVERIFY(!w.settings.reportTypeColour);
            QVERIFY(!diagnosisReportPage(w.context, *w.formPanel()).colourReport);
            SettingsWindow::click(c.audit);
            // Ticking the audit switch stores "真" and adds the audit line to the printed page.
            QCOMPARE(w.stored(kSet, QStringLiteral("qybgsh")), QStringLiteral("真"));
            QVERIFY(diagnosisReportPage(w.context, *w.formPanel()).auditLine);
            SettingsWindow::click(c.templateButton);
            // Ticking the template switch stores "显示" and shows the personal template button on
            // the form panel.
            QCOMPARE(w.stored(kSet, QStringLiteral("xsanniu")), QStringLiteral("显示"));
            QVERIFY(w.formPanel()->personalTemplateButton()->isVisibleTo(w.formPanel()));
        }
        {
            SettingsWindow w(home);
            const SettingsPage::Controls& c = w.c();
            QCOMPARE(c.reportType->currentText(), QStringLiteral("B超报告"));
            QVERIFY(c.audit->isChecked() && c.templateButton->isChecked());
            SettingsWindow::pick(c.reportType, QStringLiteral("彩超报告"));
            // "彩超报告" stores an empty value, not "0".
            QVERIFY(home.fileText().contains(QStringLiteral("bgdlx=\r\n")));
            QVERIFY(w.settings.reportTypeColour);
            QVERIFY(diagnosisReportPage(w.context, *w.formPanel()).colourReport);
            SettingsWindow::click(c.audit);
            // Unticking audit also stores an empty value.
            QVERIFY(home.fileText().contains(QStringLiteral("qybgsh=\r\n")));
            QVERIFY(!diagnosisReportPage(w.context, *w.formPanel()).auditLine);
            SettingsWindow::click(c.templateButton);
            // The template switch is the exception: unticking stores "默认" rather than an empty
            // value.
            QCOMPARE(w.stored(kSet, QStringLiteral("xsanniu")), QStringLiteral("默认"));
            QVERIFY(!w.formPanel()->personalTemplateButton()->isVisibleTo(w.formPanel()));
        }
        // None of these changes shows a message.
        QVERIFY(home.prompts.shown().isEmpty());
    }

    // The page's paper list and the print buttons' menus change one setting and follow each other.
    void paperFollowsThePrintMenus()
    {
        SettingsHome home;
        SettingsWindow w(home);
        const SettingsPage::Controls& c = w.c();
        SettingsWindow::pick(c.paper, QStringLiteral(" A4纸"));
        // " A4纸" stores "1"; "16开纸" stores an empty value, and each choice rewrites the hint line.
        QCOMPARE(w.stored(kSet, QStringLiteral("bgdzz")), QStringLiteral("1"));
        QVERIFY(w.settings.paperA4);
        QCOMPARE(
            w.window->hintLine()->text(),
            QStringLiteral("当前用A4纸打印报告，若需16开纸打印请右击<打印报告>按钮或到设置标签页进行设置。"));
        SettingsWindow::pick(c.paper, QStringLiteral("16开纸"));
        QVERIFY(home.fileText().contains(QStringLiteral("bgdzz=\r\n")));
        QCOMPARE(
            w.window->hintLine()->text(),
            QStringLiteral("当前用16开纸打印报告，若需A4纸打印请右击<打印报告>按钮或到设置标签页进行设置。"));

        // Each print button's menu moves the page's list.
        const QList<ReportPrintControl*> controls = w.window->findChildren<ReportPrintControl*>();
        // Two print controls exist; each one's menu and choosePaper must move the page's list.
        QCOMPARE(controls.size(), 2);
        for (ReportPrintControl* control : controls) {
            for (QAction* action : control->menu()->actions()) {
                // Only the action with this text is triggered; the list must show A4 afterwards.
                if (action->text() == QStringLiteral("用A4纸打印"))
                    action->trigger();
            }
            QCOMPARE(c.paper->currentText(), QStringLiteral(" A4纸"));
            // choosePaper(false) selects 16开 paper, and the page's list follows.
            control->choosePaper(false);
            QCOMPARE(c.paper->currentText(), QStringLiteral("16开纸"));
        }
        // Opening the tab sets the list from the setting again.
        w.window->selectPage(MainWindow::DiagnosisIndex);
        // The setting is changed directly, bypassing the page, while another tab is shown;
        // returning to the settings tab must read it back into the list.
        w.settings.paperA4 = true;
        w.window->selectPage(MainWindow::SettingsIndex);
        QCOMPARE(c.paper->currentText(), QStringLiteral(" A4纸"));
    }

    // "四号 14磅" stores 14 and sets the three report editors; the report's font menu moves the list.
    void fontSizeBothWays()
    {
        SettingsHome home;
        SettingsWindow w(home);
        const SettingsPage::Controls& c = w.c();
        SettingsWindow::pick(c.fontSize, QStringLiteral("四号 14磅"));
        // "四号 14磅" stores just the number 14.
        QCOMPARE(w.stored(kSet, QStringLiteral("ztdx")), QStringLiteral("14"));
        QCOMPARE(w.form()->textFontSize(), 14);
        const QList<QPlainTextEdit*> editors = w.formPanel()->findChildren<QPlainTextEdit*>();
        // The form panel has exactly three plain text editors, and each must take the new size.
        QCOMPARE(editors.size(), 3);
        for (QPlainTextEdit* editor : editors)
            QCOMPARE(editor->font().pointSize(), 14);
        QCOMPARE(home.reloaded().inputFontSize, 14);

        // A size set from the report side must move the page's list and rewrite the stored value.
        w.form()->setTextFontSize(9, true, true);
        QCOMPARE(c.fontSize->currentText(), QStringLiteral("小五 9磅"));
        QCOMPARE(w.stored(kSet, QStringLiteral("ztdx")), QStringLiteral("9"));
    }

    // The radio buttons, the capture mode menu and "cjfs" always agree.
    void captureModeAgreesWithTheMenu()
    {
        SettingsHome home;
        SettingsWindow w(home);
        const SettingsPage::Controls& c = w.c();
        QMenu* menu = w.window->diagnosisPage()->videoGroup()->captureModeMenu();
        // Returns the first menu action with the given text, or nullptr; the cast gives both
        // returns the same QAction* type.
        auto item = [menu](const QString& text) {
            for (QAction* action : menu->actions()) {
                if (action->text() == text)
                    return action;
            }
            return static_cast<QAction*>(nullptr);
        };
        SettingsWindow::click(c.boxMode);
        // The box mode stores "1", checks the matching menu item and switches the capture session
        // at once.
        QCOMPARE(w.stored(kSet, QStringLiteral("cjfs")), QStringLiteral("1"));
        QVERIFY(item(QStringLiteral("通过视频框取图"))->isChecked());
        QVERIFY(!item(QStringLiteral("通过采集卡取图"))->isChecked());
        QVERIFY(!w.settings.captureCardMode);
        QCOMPARE(w.window->diagnosisPage()->videoGroup()->session()->captureMode(), CaptureMode::VideoBox);

        // Triggering the card item must flip the radio buttons, store an empty value and set
        // captureCardMode.
        item(QStringLiteral("通过采集卡取图"))->trigger();
        QVERIFY(c.cardMode->isChecked() && !c.boxMode->isChecked());
        QVERIFY(home.fileText().contains(QStringLiteral("cjfs=\r\n")));
        QVERIFY(w.settings.captureCardMode);
    }

    // Unticking stores "不显"; ticking, or a right click in any state, opens the logo window.
    void logoCheckBox()
    {
        SettingsHome home;
        SettingsWindow w(home);
        QCheckBox* logo = w.c().logo;
        LogoWindow* logoWindow = w.page()->logoWindow();
        // The hint line is cleared so the text below can only come from hovering the check box.
        w.window->showHint(QString());
        test::hover(logo);
        QCOMPARE(w.window->hintLine()->text(),
                 QStringLiteral("勾选或右击<显示医疗标志>选择框均可弹出医疗标志设置窗口。"));

        // The box starts ticked, so this click unticks it.
        SettingsWindow::click(logo);
        QVERIFY(!logo->isChecked());
        QCOMPARE(w.stored(QStringLiteral("BZTP"), QStringLiteral("bztp")), QStringLiteral("不显"));
        QCOMPARE(w.settings.logoMode, QStringLiteral("不显"));
        QVERIFY(!logoWindow->isVisible());
        // While unticked, the printed page carries no logo.
        QCOMPARE(diagnosisReportPage(w.context, *w.formPanel()).logoMode, LogoMode::None);

        // A right click opens the logo window without ticking the box; the window is not modal.
        QTest::mouseClick(logo, Qt::RightButton);
        QVERIFY(logoWindow->isVisible());
        QVERIFY(!logo->isChecked());
        QVERIFY(!logoWindow->isModal());
        logoWindow->close();

        // Ticking again also opens the window.
        SettingsWindow::click(logo);
        QVERIFY(logo->isChecked());
        QVERIFY(logoWindow->isVisible());
        // Opening alone chooses nothing.
        QCOMPARE(w.settings.logoMode, QStringLiteral("不显"));
        // Only choosing the built-in logo in the window stores "默认" and sets LogoMode::BuiltIn.
        QTest::mouseClick(logoWindow->builtInButton(), Qt::LeftButton);
        QCOMPARE(w.stored(QStringLiteral("BZTP"), QStringLiteral("bztp")), QStringLiteral("默认"));
        QCOMPARE(diagnosisReportPage(w.context, *w.formPanel()).logoMode, LogoMode::BuiltIn);
        // Neither unticking nor choosing a logo shows a message.
        QVERIFY(home.prompts.shown().isEmpty());
    }

    // Names follow the settings file's rules: a department is a key name, so "=" or a leading
    // "[" or ";" is refused and a case variant is the known department; a doctor is a "§" list
    // entry; line breaks never reach the file. What is kept reads back the same after a restart.
    void namesTheFileMustHoldSafely_data()
    {
        QTest::addColumn<NameList>("list");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QList<Told>>("messages");
        QTest::addColumn<QStringList>("afterRestart");
        // The departments seeded in the slot; refused rows expect this list back unchanged after a
        // restart.
        const QStringList known{"内科", "ICU"};
        const QString added = QStringLiteral("此科室已加入送检科室列表中。");
        // Builds the expected refusal through departmentName with the same known list, so the page
        // and the test agree on the message.
        auto department = [&known](const char* typed) {
            return refusal(departmentName(QString::fromUtf8(typed), known));
        };
        QTest::newRow("department with =") << NameList::Departments << QStringLiteral("内=科")
                                           << Operation::Add << QList<Told>{department("内=科")} << known;
        QTest::newRow("department opening with [")
            << NameList::Departments << QStringLiteral("[外科]") << Operation::Add
            << QList<Told>{department("[外科]")} << known;
        QTest::newRow("department opening with ;")
            << NameList::Departments << QStringLiteral(";外科") << Operation::Add
            << QList<Told>{department(";外科")} << known;
        // Line breaks are removed and the name is kept, so "心\r\n内科" is added as "心内科".
        QTest::newRow("department with a line break")
            << NameList::Departments << QStringLiteral("心\r\n内科") << Operation::Add
            << QList<Told>{done(added)} << QStringList({"内科", "ICU", "心内科"});
        // Department names match regardless of letter case: "icu" is refused as the known "ICU",
        // and "Icu" deletes it.
        QTest::newRow("department in other letter case")
            << NameList::Departments << QStringLiteral("icu") << Operation::Add
            << QList<Told>{tip(QStringLiteral("此科室已存在于送检科室列表中，无需添加。"))} << known;
        QTest::newRow("deleting in other letter case")
            << NameList::Departments << QStringLiteral("Icu") << Operation::Remove
            << QList<Told>{done(QStringLiteral("此科室已从送检科室列表中删除。"))} << QStringList({"内科"});
        // Deleting a name that could never be a key is answered as an unlisted name, not with the
        // fault message.
        QTest::newRow("deleting a name no key can be")
            << NameList::Departments << QStringLiteral("内=科") << Operation::Remove
            << QList<Told>{tip(QStringLiteral("此科室不在送检科室列表中，无需删除。"))} << known;

        const QString doctorAdded = QStringLiteral("此名单已加入检查医师列表中。");
        // "§" separates entries in a doctor list, so a name containing it is refused and nothing
        // is stored.
        QTest::newRow("doctor with §")
            << NameList::ExaminingDoctors << QStringLiteral("甲§乙") << Operation::Add
            << QList<Told>{refusal(doctorName(QStringLiteral("甲§乙")))} << QStringList();
        // "=" and "[" are harmless inside a value, so this doctor is kept as typed.
        QTest::newRow("doctor with = and [ is a plain value")
            << NameList::ExaminingDoctors << QStringLiteral("[张=三") << Operation::Add
            << QList<Told>{done(doctorAdded)} << QStringList({"[张=三"});
        QTest::newRow("doctor with a line break")
            << NameList::ExaminingDoctors << QStringLiteral("李\n四") << Operation::Add
            << QList<Told>{done(doctorAdded)} << QStringList({"李四"});
        QTest::newRow("referring doctor with §")
            << NameList::ReferringDoctors << QStringLiteral("赵§六") << Operation::Add
            << QList<Told>{refusal(doctorName(QStringLiteral("赵§六")))} << QStringList({"张三"});
        // Line breaks are removed but "=" stays, giving "钱=七" after "张三".
        QTest::newRow("referring doctor with = and a line break")
            << NameList::ReferringDoctors << QStringLiteral("钱=\n七") << Operation::Add
            << QList<Told>{done(QStringLiteral("此名单已添加到当前科室中。"))}
            << QStringList({"张三", "钱=七"});
    }
    void namesTheFileMustHoldSafely()
    {
        QFETCH(NameList, list);
        QFETCH(QString, typed);
        QFETCH(Operation, operation);
        QFETCH(QList<Told>, messages);
        QFETCH(QStringList, afterRestart);
        SettingsHome home;
        home.store.writeValue(kDepartments, QStringLiteral("内科"), QStringLiteral("张三§"));
        // A second department with its own doctor shows whether changes to the first touch it.
        home.store.writeValue(kDepartments, QStringLiteral("ICU"), QStringLiteral("孙八§"));
        {
            SettingsWindow w(home);
            const SettingsPage::Controls& c = w.c();
            QComboBox* box = list == NameList::ExaminingDoctors ? c.examiningDoctor
                             : list == NameList::Departments    ? c.department
                                                                : c.referringDoctor;
            // Referring doctors belong to a department, so one must be picked first.
            if (list == NameList::ReferringDoctors)
                SettingsWindow::pick(c.referringDepartment, QStringLiteral("内科"));
            paste(box->lineEdit(), typed);
            // The box holds the pasted text unchanged, line breaks included; any cleaning happens
            // when the operation is confirmed.
            QCOMPARE(box->currentText(), typed);
            QComboBox* operationBox = list == NameList::ExaminingDoctors ? c.examiningOperation
                                      : list == NameList::Departments    ? c.departmentOperation
                                                                         : c.referringOperation;
            QPushButton* button = list == NameList::ExaminingDoctors ? c.examiningConfirm
                                  : list == NameList::Departments    ? c.departmentConfirm
                                                                     : c.referringConfirm;
            confirm(operationBox, button, operation);
            QCOMPARE(told(home.prompts), messages);
        }
        // Nothing typed added a section, and the other department kept its doctors.
        for (const QString& section : IniFile(home.files.settingsFile()).listSections())
            QVERIFY2(QStringList({"sjk", "sjks", "jcys"}).contains(section), qPrintable(section));
        const AppSettings restarted = home.reloaded();
        if (list == NameList::Departments) {
            QCOMPARE(restarted.departments, afterRestart);
            // Whenever "ICU" survives, its doctor must too.
            if (afterRestart.contains(QStringLiteral("ICU")))
                QCOMPARE(AppSettings::referringDoctorsOf(home.store, QStringLiteral("ICU")),
                         QStringList({"孙八"}));
        } else if (list == NameList::ExaminingDoctors) {
            QCOMPARE(restarted.examiningDoctors, afterRestart);
        } else {
            QCOMPARE(AppSettings::referringDoctorsOf(home.store, QStringLiteral("内科")), afterRestart);
        }
        SettingsWindow again(home);
        const SettingsPage::Controls& c = again.c();
        // Referring doctor rows compare the department box with the reloaded departments, which
        // they leave unchanged.
        QCOMPARE(test::items(list == NameList::ExaminingDoctors ? c.examiningDoctor : c.department),
                 list == NameList::ExaminingDoctors ? afterRestart : restarted.departments);
    }

    // A title or a mark pasted with a line break is kept as one line and reads back the same.
    void titleAndMarkStayOneLine()
    {
        SettingsHome home;
        {
            SettingsWindow w(home);
            // "\r\n" is removed from the title, which is stored as one line.
            paste(w.c().title, QStringLiteral("某医院\r\n超声报告单"));
            SettingsWindow::click(w.c().titleConfirm);
            paste(w.c().mark, QStringLiteral("[互认]\n=1"));
            SettingsWindow::click(w.c().markConfirm);
            QCOMPARE(w.settings.reportTitle, QStringLiteral("某医院超声报告单"));
        }
        const AppSettings restarted = home.reloaded();
        QCOMPARE(restarted.reportTitle, QStringLiteral("某医院超声报告单"));
        // The mark keeps "[" and "=" but loses the line break.
        QCOMPARE(restarted.mutualRecognitionMark, QStringLiteral("[互认]=1"));
        // No pasted text added a section; the file holds only these two.
        QCOMPARE(IniFile(home.files.settingsFile()).listSections(), QStringList({"sjk", "set"}));
    }

    // Names a saved record brought into the settings appear in the page's lists at once.
    void namesOfASavedRecordJoinTheLists()
    {
        SettingsHome home;
        home.store.writeValue(kDepartments, QStringLiteral("内科"), QStringLiteral("张三§"));
        SettingsWindow w(home);
        const SettingsPage::Controls& c = w.c();
        // Picking "内科" first makes its doctor list visible, so the new name can be seen joining
        // it.
        SettingsWindow::pick(c.referringDepartment, QStringLiteral("内科"));
        ReportForm* form = w.form();
        form->setText(ReportField::PatientName, QStringLiteral("病人甲"));
        form->setText(ReportField::Department, QStringLiteral("内科"));
        form->setText(ReportField::ReferringDoctor, QStringLiteral("新医生"));
        form->setText(ReportField::ExaminingDoctor, QStringLiteral("检查者"));
        // Saving the record carries its examining doctor and referring doctor into the settings
        // lists.
        QTest::mouseClick(w.formPanel()->recordButton(), Qt::LeftButton);
        QCOMPARE(test::items(c.examiningDoctor), QStringList({"检查者"}));
        // The new referring doctor is appended after the existing "张三".
        QCOMPARE(test::items(c.referringDoctor), QStringList({"张三", "新医生"}));

        form->setText(ReportField::PatientName, QStringLiteral("病人乙"));
        form->setText(ReportField::Department, QStringLiteral("外科"));
        // The second record brings in "外科" as a new department.
        QTest::mouseClick(w.formPanel()->recordButton(), Qt::LeftButton);
        const QStringList both{"内科", "外科"};
        QCOMPARE(test::items(c.department), both);
        QCOMPARE(test::items(c.referringDepartment), both);
        // The new department joins the lists without changing the current referring department.
        QCOMPARE(c.referringDepartment->currentText(), QStringLiteral("内科"));
        QCOMPARE(test::items(exportStrip(w)->departmentBox()),
                 QStringList({allDepartmentsEntry(), "内科", "外科"}));
    }
};

// Generates main, which creates the application object and runs every private slot; the class is
// declared in this .cpp, so the generated moc file is included at the end.
QTEST_MAIN(TestSettingsPage)
#include "TestSettingsPage.moc"
