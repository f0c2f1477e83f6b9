/*
 * Drives the settings page's three name lists through a SettingsWindow built over a SettingsHome,
 * typing or pasting a name and pressing the confirm button with an Add or Remove operation. After
 * each step the tests check the prompts recorded in home.prompts, the raw text written to the
 * settings file, the page's own combo boxes and the other drop-downs in the window that show the
 * same names. All state lives in the SettingsHome, so a window built after an earlier one is
 * destroyed, or home.reloaded(), reads only what the store kept. Rows from the _data slots repeat
 * each test per layout or per input case.
 */
#include "tests/ui/settings/SettingsScreen.h"
#include "app/SettingsNames.h"
#include "output/RecordExportFilter.h"
#include "ui/records/RecordExportStrip.h"
#include "ui/records/RecordPage.h"

using namespace tavrik;
using test::confirm;
using test::done;
using test::headerDropDown;
using test::Operation;
using test::paste;
using test::SettingsHome;
using test::SettingsWindow;
using test::tip;
using test::told;
using test::Told;

namespace {

// Section in which each department is a key and its value is that department's referring doctors,
// each followed by "§", as in "张三§李四§" for two doctors.
const QString kDepartments = QStringLiteral("sjks");

// The three lists the page edits.
enum class NameList
{
    // In namesTheFileMustHoldSafely this value picks the examining-doctor box, its operation list
    // and its confirm button through the ternaries there.
    ExaminingDoctors,
    Departments,
    ReferringDoctors // of "内科"
};

// Builds the tip expected for a name the name rules refuse: the fault of the checked name goes
// through nameFaultMessage, so the expected text is produced by that function rather than written
// out here.
Told refusal(const SettingsName& checked)
{
    return tip(nameFaultMessage(checked));
}

// findChild returns the first RecordExportStrip under the record page, or null; callers use the
// result directly, so these tests rely on the record page holding one strip.
RecordExportStrip* exportStrip(const SettingsWindow& w)
{
    return w.window->recordPage()->findChild<RecordExportStrip*>();
}

} // namespace

// Registers NameList with the meta-type system so QTest::addColumn<NameList> and QFETCH can carry
// it as a data column.
Q_DECLARE_METATYPE(NameList)

// The name lists of the settings page: examining doctors, departments and referring doctors,
// the drop-downs elsewhere in the window that show them, the file's name rules and restarts.
class TestSettingsLists : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Two doctors added in one run are stored in order and survive a restart; deleting the first
    // keeps the second. Both drop-downs showing the list follow before the message.
    void examiningDoctorsAreAddedAndDeleted_data() { test::layoutRows(); }
    // The inner block destroys the first window before the restart, so the second window sees only
    // what the first one wrote to the store.
    void examiningDoctorsAreAddedAndDeleted()
    {
        QFETCH(int, layout);
        SettingsHome home;
        {
            SettingsWindow w(home, LayoutKind(layout));
            const SettingsPage::Controls& c = w.c();
            // Return in the box adds nothing; only "确定" does.
            SettingsWindow::typeInto(c.examiningDoctor, QStringLiteral("甲医生"));
            // An editable QComboBox inserts typed text on Return by default; a count of 0 shows
            // the page keeps it from doing so.
            QTest::keyClick(c.examiningDoctor->lineEdit(), Qt::Key_Return);
            QCOMPARE(c.examiningDoctor->count(), 0);
            // " 乙 医生 " is stored as "乙医生": blanks inside a name are dropped as well as those at
            // its ends.
            for (const QString& name : {QStringLiteral("甲医生"), QStringLiteral(" 乙 医生 ")}) {
                SettingsWindow::typeInto(c.examiningDoctor, name);
                confirm(c.examiningOperation, c.examiningConfirm, Operation::Add);
            }
            // Each name is followed by "§", so two names give "甲医生§乙医生§" and, after the delete
            // below, one name gives "乙医生§".
            QCOMPARE(w.stored(QStringLiteral("jcys"), QStringLiteral("jcysxm")),
                     QStringLiteral("甲医生§乙医生§"));
            QCOMPARE(test::items(c.examiningDoctor), QStringList({"甲医生", "乙医生"}));
            // The report header's examining-doctor box must show the new names in the same run,
            // without a restart.
            QCOMPARE(test::items(headerDropDown(w, QStringLiteral("检查医师"))),
                     QStringList({"甲医生", "乙医生"}));
            // Exactly one done prompt per added name; the Return key press above added none.
            QCOMPARE(told(home.prompts),
                     QList<Told>(2, done(QStringLiteral("此名单已加入检查医师列表中。"))));
        }
        // The prompt list lives in home and outlives the first window, so it is cleared to count
        // only the restarted window's messages.
        home.prompts.clear();
        SettingsWindow restarted(home, LayoutKind(layout));
        const SettingsPage::Controls& c = restarted.c();
        QCOMPARE(test::items(c.examiningDoctor), QStringList({"甲医生", "乙医生"}));
        SettingsWindow::pick(c.examiningDoctor, QStringLiteral("甲医生"));
        confirm(c.examiningOperation, c.examiningConfirm, Operation::Remove);
        QCOMPARE(restarted.stored(QStringLiteral("jcys"), QStringLiteral("jcysxm")),
                 QStringLiteral("乙医生§"));
        QCOMPARE(restarted.settings.examiningDoctors, QStringList({"乙医生"}));
        QCOMPARE(test::items(c.examiningDoctor), QStringList({"乙医生"}));
        QCOMPARE(test::items(headerDropDown(restarted, QStringLiteral("检查医师"))), QStringList({"乙医生"}));
        QCOMPARE(told(home.prompts), QList<Told>{done(QStringLiteral("此名单已从列表中删除。"))});
        QCOMPARE(home.reloaded().examiningDoctors, QStringList({"乙医生"}));
    }

    void examiningDoctorRefusals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("message");
        // Empty text and blank-only text give the same tip whatever the operation.
        QTest::newRow("empty") << QString() << Operation::Add << QStringLiteral("请指定具体名单再操作。");
        // The text includes a full-width ideographic space, so full-width blanks count as blank
        // too.
        QTest::newRow("only blanks") << QStringLiteral(" 　 ") << Operation::Remove
                                     << QStringLiteral("请指定具体名单再操作。");
        // "赵 医生" equals the seeded "赵医生" once blanks are removed, so Add is refused as a
        // duplicate.
        QTest::newRow("listed, spaced") << QStringLiteral("赵 医生") << Operation::Add
                                        << QStringLiteral("此名单于已存在于列表中，无需添加。");
        QTest::newRow("not listed") << QStringLiteral("孙医生") << Operation::Remove
                                    << QStringLiteral("此名单并不在列表中，无需删除。");
    }
    // Each row expects exactly one tip, with the stored value and the page's list left as seeded.
    void examiningDoctorRefusals()
    {
        QFETCH(QString, typed);
        QFETCH(Operation, operation);
        QFETCH(QString, message);
        SettingsHome home;
        // Seeded before the window is built, so the window loads the name when it is created.
        home.store.writeValue(QStringLiteral("jcys"), QStringLiteral("jcysxm"), QStringLiteral("赵医生§"));
        SettingsWindow w(home);
        SettingsWindow::typeInto(w.c().examiningDoctor, typed);
        confirm(w.c().examiningOperation, w.c().examiningConfirm, operation);
        QCOMPARE(told(home.prompts), QList<Told>{tip(message)});
        QCOMPARE(w.stored(QStringLiteral("jcys"), QStringLiteral("jcysxm")), QStringLiteral("赵医生§"));
        QCOMPARE(test::items(w.c().examiningDoctor), QStringList({"赵医生"}));
    }

    // A new department has an empty entry in "sjks" and joins all four drop-downs (the export
    // strip's after "所有科"); deleting it drops its referring doctors too.
    void departmentsAreAddedAndDeleted_data() { test::layoutRows(); }
    void departmentsAreAddedAndDeleted()
    {
        QFETCH(int, layout);
        SettingsHome home;
        // A department with one doctor is seeded so the checks below show that adding keeps the
        // existing key, its value and its place.
        home.store.writeValue(kDepartments, QStringLiteral("内科"), QStringLiteral("张三§"));
        SettingsWindow w(home, LayoutKind(layout));
        const SettingsPage::Controls& c = w.c();
        QComboBox* exportList = exportStrip(w)->departmentBox();

        SettingsWindow::typeInto(c.department, QStringLiteral("心 内科"));
        confirm(c.departmentOperation, c.departmentConfirm, Operation::Add);
        QCOMPARE(told(home.prompts), QList<Told>{done(QStringLiteral("此科室已加入送检科室列表中。"))});
        // The raw file text is checked, with CRLF line ends: the new key follows the existing one
        // in the section and has an empty value because it has no doctors yet.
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
        // A referring doctor is added under the new department so the delete below has doctors to
        // drop with it.
        SettingsWindow::typeInto(c.referringDoctor, QStringLiteral("钱医生"));
        confirm(c.referringOperation, c.referringConfirm, Operation::Add);
        // The prompt of the doctor add is cleared so only the delete's message is compared.
        home.prompts.clear();
        SettingsWindow::typeInto(c.department, QStringLiteral("心内科"));
        confirm(c.departmentOperation, c.departmentConfirm, Operation::Remove);
        QCOMPARE(told(home.prompts), QList<Told>{done(QStringLiteral("此科室已从送检科室列表中删除。"))});
        // stored() returns an empty string for a missing key as well as an empty value; the file
        // text check on the next line shows the key itself is gone.
        QCOMPARE(w.stored(kDepartments, QStringLiteral("心内科")), QString());
        QVERIFY(!home.fileText().contains(QStringLiteral("心内科")));
        const QStringList one{"内科"};
        QCOMPARE(test::items(c.department), one);
        QCOMPARE(test::items(c.referringDepartment), one);
        // The selected department was deleted, so the referring-department box is left with no
        // selection and the doctor box empties.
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
        // Unlike examining doctors, a blank department on Add shows no prompt at all.
        QTest::newRow("empty adds nothing, silently")
            << QStringLiteral("  ") << Operation::Add << QList<Told>();
        // "内 科" matches the seeded "内科" once blanks are removed.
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
        // A department with an empty value, i.e. no doctors, used later to show the header list
        // stays on its own department.
        home.store.writeValue(kDepartments, QStringLiteral("外科"), QString());
        SettingsWindow w(home);
        const SettingsPage::Controls& c = w.c();
        QComboBox* headerDepartment = headerDropDown(w, QStringLiteral("科室"));
        QComboBox* headerDoctors = headerDropDown(w, QStringLiteral("送检医师"));
        // The header's department is set first, so the header's doctor box is the one that must
        // follow edits to that department.
        SettingsWindow::pick(headerDepartment, QStringLiteral("内科"));

        // Stale text is put in the doctor box before picking a department; the pick must clear it
        // and leave no doctor selected.
        c.referringDoctor->setEditText(QStringLiteral("旧文字"));
        SettingsWindow::pick(c.referringDepartment, QStringLiteral("内科"));
        QCOMPARE(test::items(c.referringDoctor), QStringList({"张三", "李四"}));
        QCOMPARE(c.referringDoctor->currentIndex(), -1);
        QCOMPARE(c.referringDoctor->currentText(), QString());

        SettingsWindow::typeInto(c.referringDoctor, QStringLiteral("王 五"));
        confirm(c.referringOperation, c.referringConfirm, Operation::Add);
        QCOMPARE(told(home.prompts), QList<Told>{done(QStringLiteral("此名单已添加到当前科室中。"))});
        // A new doctor is appended to the end of the department's existing value.
        QCOMPARE(w.stored(kDepartments, QStringLiteral("内科")), QStringLiteral("张三§李四§王五§"));
        QCOMPARE(test::items(c.referringDoctor), QStringList({"张三", "李四", "王五"}));
        QCOMPARE(test::items(headerDoctors), QStringList({"张三", "李四", "王五"}));

        home.prompts.clear();
        SettingsWindow::pick(c.referringDoctor, QStringLiteral("张三"));
        confirm(c.referringOperation, c.referringConfirm, Operation::Remove);
        QCOMPARE(told(home.prompts), QList<Told>{done(QStringLiteral("此名单已从当前科室中删除。"))});
        QCOMPARE(w.stored(kDepartments, QStringLiteral("内科")), QStringLiteral("李四§王五§"));
        QCOMPARE(test::items(c.referringDoctor), QStringList({"李四", "王五"}));
        QCOMPARE(test::items(headerDoctors), QStringList({"李四", "王五"}));

        // The header shows another department: its list stays.
        SettingsWindow::pick(c.referringDepartment, QStringLiteral("外科"));
        QCOMPARE(test::items(c.referringDoctor), QStringList());
        SettingsWindow::typeInto(c.referringDoctor, QStringLiteral("赵六"));
        confirm(c.referringOperation, c.referringConfirm, Operation::Add);
        QCOMPARE(w.stored(kDepartments, QStringLiteral("外科")), QStringLiteral("赵六§"));
        // The header still shows the first department, so the doctor added elsewhere does not join
        // its list.
        QCOMPARE(test::items(headerDoctors), QStringList({"李四", "王五"}));
        // referringDoctorsOf reads the store directly, confirming the first department's value was
        // not touched by the add to the other one.
        QCOMPARE(AppSettings::referringDoctorsOf(home.store, QStringLiteral("内科")),
                 QStringList({"李四", "王五"}));
    }

    void referringDoctorRefusals_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QList<Told>>("messages");
        // An empty department column means no pick is made, so the department box stays
        // unselected.
        QTest::newRow("no department") << QString() << QStringLiteral("王五") << Operation::Add
                                       << QList<Told>{tip(QStringLiteral("请选择一个科室。"))};
        QTest::newRow("no doctor") << QStringLiteral("内科") << QStringLiteral(" ") << Operation::Add
                                   << QList<Told>{tip(QStringLiteral("请选择或填写医师姓名。"))};
        // Adding a listed referring doctor, or deleting an unlisted one, shows no prompt, unlike
        // the examining-doctor and department lists.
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
        // Taken before the window is built, so any write during the row fails the file comparison.
        const QString before = home.fileText();
        SettingsWindow w(home);
        if (!department.isEmpty())
            SettingsWindow::pick(w.c().referringDepartment, department);
        SettingsWindow::typeInto(w.c().referringDoctor, typed);
        confirm(w.c().referringOperation, w.c().referringConfirm, operation);
        QCOMPARE(told(home.prompts), messages);
        QCOMPARE(home.fileText(), before);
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
        // The seeded departments in file order; it is the expected list after a restart when
        // nothing changed, and the list departmentName checks letter case against.
        const QStringList known{"内科", "ICU"};
        const QString added = QStringLiteral("此科室已加入送检科室列表中。");
        // Builds the expected refusal by running the same typed text through departmentName with
        // the known departments.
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
        // The CR and LF are dropped, the name becomes "心内科" and is added after the seeded
        // departments.
        QTest::newRow("department with a line break")
            << NameList::Departments << QStringLiteral("心\r\n内科") << Operation::Add
            << QList<Told>{done(added)} << QStringList({"内科", "ICU", "心内科"});
        // "icu" matches "ICU" regardless of letter case, so it is refused as already present.
        QTest::newRow("department in other letter case")
            << NameList::Departments << QStringLiteral("icu") << Operation::Add
            << QList<Told>{tip(QStringLiteral("此科室已存在于送检科室列表中，无需添加。"))} << known;
        // "Icu" removes "ICU" regardless of letter case, leaving only the first department after a
        // restart.
        QTest::newRow("deleting in other letter case")
            << NameList::Departments << QStringLiteral("Icu") << Operation::Remove
            << QList<Told>{done(QStringLiteral("此科室已从送检科室列表中删除。"))} << QStringList({"内科"});
        // A name no key can be is reported as not listed, not with the name-rule refusal used on
        // Add.
        QTest::newRow("deleting a name no key can be")
            << NameList::Departments << QStringLiteral("内=科") << Operation::Remove
            << QList<Told>{tip(QStringLiteral("此科室不在送检科室列表中，无需删除。"))} << known;

        const QString doctorAdded = QStringLiteral("此名单已加入检查医师列表中。");
        // Nothing is seeded for examining doctors, so a refused add leaves an empty list after a
        // restart.
        QTest::newRow("doctor with §")
            << NameList::ExaminingDoctors << QStringLiteral("甲§乙") << Operation::Add
            << QList<Told>{refusal(doctorName(QStringLiteral("甲§乙")))} << QStringList();
        // "=" and "[" are allowed inside a "§" list value, so this name is added unchanged.
        QTest::newRow("doctor with = and [ is a plain value")
            << NameList::ExaminingDoctors << QStringLiteral("[张=三") << Operation::Add
            << QList<Told>{done(doctorAdded)} << QStringList({"[张=三"});
        QTest::newRow("doctor with a line break")
            << NameList::ExaminingDoctors << QStringLiteral("李\n四") << Operation::Add
            << QList<Told>{done(doctorAdded)} << QStringList({"李四"});
        QTest::newRow("referring doctor with §")
            << NameList::ReferringDoctors << QStringLiteral("赵§六") << Operation::Add
            << QList<Told>{refusal(doctorName(QStringLiteral("赵§六")))} << QStringList({"张三"});
        // The "=" is kept and the line break dropped, giving "钱=七" after the seeded doctor.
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
        home.store.writeValue(kDepartments, QStringLiteral("ICU"), QStringLiteral("孙八§"));
        {
            SettingsWindow w(home);
            const SettingsPage::Controls& c = w.c();
            // The same row shape serves all three lists; these ternaries choose the box, operation
            // list and button for the row's list.
            QComboBox* box = list == NameList::ExaminingDoctors ? c.examiningDoctor
                             : list == NameList::Departments    ? c.department
                                                                : c.referringDoctor;
            // Referring doctors can only be edited once a department is chosen, so one with a
            // seeded doctor is picked first.
            if (list == NameList::ReferringDoctors)
                SettingsWindow::pick(c.referringDepartment, QStringLiteral("内科"));
            // Pasted rather than typed so line breaks reach the line edit; the next line confirms
            // the edit holds the raw text, so any change to it happens on confirm.
            paste(box->lineEdit(), typed);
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
            // The other department's doctors are checked only in rows where it is still listed.
            if (afterRestart.contains(QStringLiteral("ICU")))
                QCOMPARE(AppSettings::referringDoctorsOf(home.store, QStringLiteral("ICU")),
                         QStringList({"孙八"}));
        } else if (list == NameList::ExaminingDoctors) {
            QCOMPARE(restarted.examiningDoctors, afterRestart);
        } else {
            QCOMPARE(AppSettings::referringDoctorsOf(home.store, QStringLiteral("内科")), afterRestart);
        }
        // A third window: for examining doctors its box must show the expected list; for the other
        // lists the department box must match what the reload read.
        SettingsWindow again(home);
        const SettingsPage::Controls& c = again.c();
        QCOMPARE(test::items(list == NameList::ExaminingDoctors ? c.examiningDoctor : c.department),
                 list == NameList::ExaminingDoctors ? afterRestart : restarted.departments);
    }

    // Names a saved record brought into the settings appear in the page's lists at once.
    void namesOfASavedRecordJoinTheLists()
    {
        SettingsHome home;
        home.store.writeValue(kDepartments, QStringLiteral("内科"), QStringLiteral("张三§"));
        SettingsWindow w(home);
        const SettingsPage::Controls& c = w.c();
        // The referring-department box shows the seeded department, whose doctor list is where a
        // record's new doctor must appear.
        SettingsWindow::pick(c.referringDepartment, QStringLiteral("内科"));
        ReportForm* form = w.form();
        form->setText(ReportField::PatientName, QStringLiteral("病人甲"));
        form->setText(ReportField::Department, QStringLiteral("内科"));
        form->setText(ReportField::ReferringDoctor, QStringLiteral("新医生"));
        form->setText(ReportField::ExaminingDoctor, QStringLiteral("检查者"));
        // Saving the record adds its new names to the settings, and the page's lists show them
        // without another step.
        QTest::mouseClick(w.formPanel()->recordButton(), Qt::LeftButton);
        QCOMPARE(test::items(c.examiningDoctor), QStringList({"检查者"}));
        // The record's doctor is appended after the department's seeded doctor.
        QCOMPARE(test::items(c.referringDoctor), QStringList({"张三", "新医生"}));

        form->setText(ReportField::PatientName, QStringLiteral("病人乙"));
        // The second record brings a department the settings do not hold yet.
        form->setText(ReportField::Department, QStringLiteral("外科"));
        QTest::mouseClick(w.formPanel()->recordButton(), Qt::LeftButton);
        const QStringList both{"内科", "外科"};
        QCOMPARE(test::items(c.department), both);
        QCOMPARE(test::items(c.referringDepartment), both);
        // The page keeps its selected department while the department lists grow.
        QCOMPARE(c.referringDepartment->currentText(), QStringLiteral("内科"));
        QCOMPARE(test::items(exportStrip(w)->departmentBox()),
                 QStringList({allDepartmentsEntry(), "内科", "外科"}));
    }
};

// QTEST_MAIN creates the application object and runs every private slot; the moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestSettingsLists)
#include "TestSettingsLists.moc"
