/*
 * Exercises ReportForm without a GUI, checking its getters, save state, stored settings and
 * signals after each setter or action. Every test builds its own Fixture: it writes a settings
 * file in a temporary folder, loads AppSettings from it the way start-up does, and opens a form at
 * a fixed examination time. Signals are counted with QSignalSpy, so a test can require an action
 * to emit exactly once or never. Data-driven tests pair a _data slot that lists rows with a slot
 * that fetches one row and runs it against a fresh Fixture, so rows cannot affect each other.
 * Edits to report content turn a saved form unsaved, while view choices such as age unit, address
 * kind and font size do not.
 */
#include "app/AppSettings.h"
#include "app/SettingsStore.h"
#include "report/ReportForm.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace tavrik;

namespace {

// Section in which each department is a key and its referring doctors are the value, every name
// ended by §; the two entries below give the department and doctor lists the choice tests expect,
// in stored order.
const QString kDepartments = QStringLiteral("sjks");

// A settings file with two departments, loaded the way start-up does, and a form over it.
struct Fixture
{
    // withDepartments false leaves the department section unwritten, so a test can check a form
    // whose settings list no departments; the examining doctors are written either way.
    explicit Fixture(bool withDepartments = true)
    {
        if (withDepartments) {
            store.writeValue(kDepartments, QStringLiteral("内科"), QStringLiteral("张三§李四§"));
            store.writeValue(kDepartments, QStringLiteral("外科"), QStringLiteral("王五§"));
        }
        // Examining doctors use the same §-ended list format and come back as two choices in
        // listsComeFromSettings.
        store.writeValue(QStringLiteral("jcys"), QStringLiteral("jcysxm"), QStringLiteral("赵医生§钱医生§"));
        // Loaded only after all writes so the form sees them; a test that writes more later must
        // load again and build a new form, as addressKindFromSetting does.
        settings = AppSettings::load(store);
        // A fixed time lets valuesAreACopy compare the exam date exactly instead of against the
        // clock.
        form = std::make_unique<ReportForm>(store, settings, QDateTime(QDate(2024, 5, 15), QTime(10, 30)));
    }

    // home must stay declared before store: members are built in declaration order and the store's
    // path is taken from this folder.
    QTemporaryDir home;
    SettingsStore store{home.filePath(QStringLiteral("set.dll"))};
    AppSettings settings;
    // Created in the constructor body, after store and settings already hold the written values.
    std::unique_ptr<ReportForm> form;
};

// Puts a value in every field, findings on two lines and the age unit set to days, so tests can
// tell which parts newReport and the clearing actions keep and which they empty.
void fillEverything(ReportForm& form)
{
    form.setText(ReportField::PatientName, QStringLiteral("张 三"));
    form.setText(ReportField::Sex, QStringLiteral("男"));
    form.setText(ReportField::Age, QStringLiteral("45"));
    form.setText(ReportField::Address, QStringLiteral("12床"));
    form.setText(ReportField::Department, QStringLiteral("内科"));
    form.setText(ReportField::ReferringDoctor, QStringLiteral("李四"));
    form.setText(ReportField::ExaminingDoctor, QStringLiteral("赵医生"));
    form.setFindings(QStringLiteral("肝脏大小正常。\r\n胆囊壁光滑。"));
    form.setImpression(QStringLiteral("肝胆未见明显异常声像"));
    form.setRemarks(QStringLiteral("空腹检查"));
    form.setAgeUnit(AgeUnit::Days);
}

using Operation = std::function<void(ReportForm&)>;

} // namespace

// Registers the std::function type so a QTest column can carry one operation per row in
// edits_data.
Q_DECLARE_METATYPE(Operation)

class TestReportForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Rows give the sex text before an action and the text expected after. Press swaps the two
    // values and turns any other text, even the male value with a trailing blank, into the male
    // value; double click gives female in every case; focus fills only empty or blank text,
    // full-width blank included, and leaves other text as it is.
    void sexBox_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("after");
        QTest::newRow("press empty") << ""
                                     << "press"
                                     << "男";
        QTest::newRow("press male") << "男"
                                    << "press"
                                    << "女";
        QTest::newRow("press female") << "女"
                                      << "press"
                                      << "男";
        QTest::newRow("press other text") << "未知"
                                          << "press"
                                          << "男";
        QTest::newRow("press male with blank") << "男 "
                                               << "press"
                                               << "男";
        QTest::newRow("double click male") << "男"
                                           << "double"
                                           << "女";
        QTest::newRow("double click female") << "女"
                                             << "double"
                                             << "女";
        QTest::newRow("focus empty") << ""
                                     << "focus"
                                     << "男";
        QTest::newRow("focus blanks only") << QStringLiteral(" \u3000") << "focus"
                                           << "男";
        QTest::newRow("focus female") << "女"
                                      << "focus"
                                      << "女";
    }

    // Any action string other than press or double falls to the focus branch.
    void sexBox()
    {
        QFETCH(QString, before);
        QFETCH(QString, action);
        QFETCH(QString, after);
        Fixture f;
        f.form->setText(ReportField::Sex, before);
        if (action == u"press")
            f.form->toggleSex();
        else if (action == u"double")
            f.form->setSexFemale();
        else
            f.form->fillBlankSexOnFocus();
        QCOMPARE(f.form->sex(), after);
    }

    // Department and examining doctor choices come straight from settings in stored order;
    // referring doctors stay empty until a department is chosen, and asking for the doctors of no
    // department or of an unlisted one gives an empty list.
    void listsComeFromSettings()
    {
        Fixture f;
        QCOMPARE(f.form->departmentChoices(), QStringList({QStringLiteral("内科"), QStringLiteral("外科")}));
        QCOMPARE(f.form->examiningDoctorChoices(),
                 QStringList({QStringLiteral("赵医生"), QStringLiteral("钱医生")}));
        QVERIFY(f.form->referringDoctorChoices().isEmpty());
        QCOMPARE(f.form->referringDoctorsOf(QString()), QStringList());
        QCOMPARE(f.form->referringDoctorsOf(QStringLiteral("眼科")), QStringList());
    }

    // Choosing index 0 sets that department, lists its doctors in the order the settings value
    // holds them, clears the referring doctor already entered, emits one hint and marks the form
    // unsaved. The hint is paperHint with settings.paperA4, which the fixture leaves false.
    void selectingDepartmentListsItsDoctorsInStoredOrder()
    {
        Fixture f;
        f.form->setText(ReportField::ReferringDoctor, QStringLiteral("旧名字"));
        // Marked saved first, so only the selection itself can turn the form unsaved.
        f.form->markSaved();
        QSignalSpy hints(f.form.get(), &ReportForm::hintRequested);

        f.form->selectDepartment(0);
        QCOMPARE(f.form->department(), QStringLiteral("内科"));
        QCOMPARE(f.form->referringDoctorChoices(),
                 QStringList({QStringLiteral("张三"), QStringLiteral("李四")}));
        QCOMPARE(f.form->referringDoctor(), QString());
        QCOMPARE(hints.size(), 1);
        QCOMPARE(hints.at(0).at(0).toString(), ReportForm::paperHint(false));
        QCOMPARE(f.form->saveState(), SaveState::Unsaved);

        // No entry chosen: nothing happens.
        f.form->markSaved();
        // The state is reset to saved just before, so any change here would come from this call
        // alone.
        f.form->selectDepartment(-1);
        QCOMPARE(f.form->saveState(), SaveState::Saved);
        QCOMPARE(hints.size(), 1);
    }

    // Typed text is matched against stored departments with blanks removed, the full-width blank
    // included; only a whole match lists doctors, so a prefix, an unknown name or empty text gives
    // no choices.
    void typingDepartment_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("doctors");
        QTest::newRow("exact") << "外科" << QStringList{"王五"};
        QTest::newRow("blank inside") << "内 科" << QStringList{"张三", "李四"};
        QTest::newRow("full-width blank") << QStringLiteral("内\u3000科") << QStringList{"张三", "李四"};
        QTest::newRow("prefix only") << "内" << QStringList();
        QTest::newRow("unknown") << "眼科" << QStringList();
        QTest::newRow("empty") << "" << QStringList();
    }

    // Starts from department index 1 with its doctor entered. The department must keep the text
    // exactly as typed, blanks included, the referring doctor is cleared even on a match, and
    // every typing emits one hint and marks the form unsaved.
    void typingDepartment()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, doctors);
        Fixture f;
        f.form->selectDepartment(1);
        f.form->setText(ReportField::ReferringDoctor, QStringLiteral("王五"));
        f.form->markSaved();
        QSignalSpy hints(f.form.get(), &ReportForm::hintRequested);

        f.form->typeDepartment(typed);
        QCOMPARE(f.form->department(), typed);
        QCOMPARE(f.form->referringDoctor(), QString());
        QCOMPARE(f.form->referringDoctorChoices(), doctors);
        QCOMPARE(hints.size(), 1);
        QCOMPARE(f.form->saveState(), SaveState::Unsaved);
    }

    // With no departments in settings, typing must leave both a referring doctor list set by hand
    // through setChoices and the doctor entered.
    void typingWithoutDepartmentsLeavesReferringDoctorAlone()
    {
        Fixture f(false);
        f.form->setChoices(ReportForm::ChoiceList::ReferringDoctors, {QStringLiteral("孙医生")});
        f.form->setText(ReportField::ReferringDoctor, QStringLiteral("孙医生"));
        // Changed on the fixture's settings after the form was built; the expected paperHint(true)
        // below requires the form to read this value when typing, not when constructed.
        f.settings.paperA4 = true;
        f.form->markSaved();
        QSignalSpy hints(f.form.get(), &ReportForm::hintRequested);

        f.form->typeDepartment(QStringLiteral("眼科"));
        QCOMPARE(f.form->referringDoctor(), QStringLiteral("孙医生"));
        QCOMPARE(f.form->referringDoctorChoices(), QStringList{QStringLiteral("孙医生")});
        // The paper hint and the edit mark still follow the typing.
        QCOMPARE(hints.size(), 1);
        QCOMPARE(hints.at(0).at(0).toString(), ReportForm::paperHint(true));
        QCOMPARE(f.form->saveState(), SaveState::Unsaved);
    }

    // Rows pair an operation with whether it counts as an edit: every text field, appending text,
    // a new date and the new-report and clearing actions count; setting a field to the text it
    // holds, appending an empty string, age unit, address kind and font size do not.
    void edits_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<bool>("counts");
        // Casts every index below kReportFieldCount to ReportField, so each field is covered
        // without a row of its own; x differs from what the fixture holds in each field.
        for (int field = 0; field < kReportFieldCount; ++field) {
            QTest::addRow("set field %d", field) << Operation([field](ReportForm& form) {
                form.setText(ReportField(field), QStringLiteral("x"));
            }) << true;
        }
        QTest::newRow("append findings")
            << Operation([](ReportForm& f) { f.appendFindings(QStringLiteral("。")); }) << true;
        QTest::newRow("append nothing")
            << Operation([](ReportForm& f) { f.appendImpression(QString()); }) << false;
        QTest::newRow("same text") << Operation([](ReportForm& f) {
            f.setText(ReportField::Age, QStringLiteral("45"));
        }) << false;
        QTest::newRow("date") << Operation([](ReportForm& f) { f.setExamDate(f.examDate().addDays(1)); })
                              << true;
        QTest::newRow("age unit") << Operation([](ReportForm& f) { f.setAgeUnit(AgeUnit::Months); }) << false;
        QTest::newRow("address kind")
            << Operation([](ReportForm& f) { f.setAddressKind(AddressKind::BedNo); }) << false;
        QTest::newRow("font size") << Operation([](ReportForm& f) { f.setTextFontSize(12, true, true); })
                                   << false;
        QTest::newRow("new report") << Operation([](ReportForm& f) { f.newReport(); }) << true;
        QTest::newRow("new report with grab")
            << Operation([](ReportForm& f) { f.newReportWithGrab(); }) << true;
        QTest::newRow("blank strip") << Operation([](ReportForm& f) { f.clearReportContent(); }) << true;
        QTest::newRow("blank strip right")
            << Operation([](ReportForm& f) { f.clearReportContentKeepRemarks(); }) << true;
    }

    // Age is set to 45 before markSaved so the same-text row has a value to match. A counting
    // operation must emit saveStateChanged exactly once, a non-counting one not at all.
    void edits()
    {
        QFETCH(Operation, operation);
        QFETCH(bool, counts);
        Fixture f;
        f.form->setText(ReportField::Age, QStringLiteral("45"));
        f.form->markSaved();
        QSignalSpy states(f.form.get(), &ReportForm::saveStateChanged);
        operation(*f.form);
        QCOMPARE(f.form->saveState(), counts ? SaveState::Unsaved : SaveState::Saved);
        QCOMPARE(states.size(), counts ? 1 : 0);
    }

    // newReport empties patient and report text but keeps department, both doctors, exam date and
    // age unit; it asks once to clear the selection and the pictures, starts a report once, and
    // never asks to forget the older picture.
    void newReportKeepsDepartmentDoctorsDateAndAgeUnit()
    {
        Fixture f;
        fillEverything(*f.form);
        // Read before newReport, since the date must survive it unchanged.
        const QDateTime date = f.form->examDate();
        QSignalSpy selection(f.form.get(), &ReportForm::selectionClearRequested);
        QSignalSpy pictures(f.form.get(), &ReportForm::picturesClearRequested);
        QSignalSpy older(f.form.get(), &ReportForm::olderPictureForgetRequested);
        QSignalSpy started(f.form.get(), &ReportForm::reportStarted);

        f.form->newReport();
        for (ReportField field :
             {ReportField::PatientName, ReportField::Sex, ReportField::Age, ReportField::Address,
              ReportField::Findings, ReportField::Impression, ReportField::Remarks})
            QVERIFY2(f.form->text(field).isEmpty(), qPrintable(f.form->text(field)));
        QCOMPARE(f.form->department(), QStringLiteral("内科"));
        QCOMPARE(f.form->referringDoctor(), QStringLiteral("李四"));
        QCOMPARE(f.form->examiningDoctor(), QStringLiteral("赵医生"));
        QCOMPARE(f.form->examDate(), date);
        QCOMPARE(f.form->ageUnit(), AgeUnit::Days);
        QCOMPARE(selection.size(), 1);
        QCOMPARE(pictures.size(), 1);
        QCOMPARE(older.size(), 0);
        QCOMPARE(started.size(), 1);
    }

    void newReportWithGrab_data()
    {
        QTest::addColumn<int>("grabber"); // 0 none, 1 video stopped, 2 video running
        // Only a grabber that reports running video leads to a hint.
        QTest::addColumn<bool>("hinted");
        QTest::newRow("no capture") << 0 << false;
        QTest::newRow("video stopped") << 1 << false;
        QTest::newRow("video running") << 2 << true;
    }

    // Like newReport, the form is emptied with department kept. The grabber, when set, is called
    // exactly once; the older picture is forgotten in every row, and a successful grab replaces
    // the pictures clear request with a grab-position hint.
    void newReportWithGrab()
    {
        QFETCH(int, grabber);
        QFETCH(bool, hinted);
        Fixture f;
        fillEverything(*f.form);
        int grabs = 0;
        if (grabber > 0)
            f.form->setFrameGrabber([&grabs, grabber] {
                ++grabs;
                // True only for row 2, standing for a frame taken from running video.
                return grabber == 2;
            });
        QSignalSpy pictures(f.form.get(), &ReportForm::picturesClearRequested);
        QSignalSpy older(f.form.get(), &ReportForm::olderPictureForgetRequested);
        QSignalSpy selection(f.form.get(), &ReportForm::selectionClearRequested);
        QSignalSpy hints(f.form.get(), &ReportForm::hintRequested);

        f.form->newReportWithGrab();
        QVERIFY(f.form->findings().isEmpty());
        QVERIFY(f.form->patientName().isEmpty());
        QCOMPARE(f.form->department(), QStringLiteral("内科"));
        // With no grabber set there must be no call at all.
        QCOMPARE(grabs, grabber > 0 ? 1 : 0);
        // The older picture is forgotten; without a grab the pictures of the previous patient go
        // too, so the next record cannot store them.
        QCOMPARE(pictures.size(), hinted ? 0 : 1);
        QCOMPARE(older.size(), 1);
        QCOMPARE(selection.size(), 1);
        QCOMPARE(hints.size(), hinted ? 1 : 0);
        if (hinted)
            QCOMPARE(hints.at(0).at(0).toString(), ReportForm::grabPositionHint());
    }

    // The double-click row clears remarks along with findings and impression; the right-press row
    // keeps them.
    void blankStrip_data()
    {
        QTest::addColumn<bool>("keepRemarks");
        QTest::newRow("double click") << false;
        QTest::newRow("right press") << true;
    }

    // Both clearing actions keep patient details and department, ask once to clear pictures and
    // never ask to clear the selection, unlike newReport.
    void blankStrip()
    {
        QFETCH(bool, keepRemarks);
        Fixture f;
        fillEverything(*f.form);
        // Taken before clearing and compared after, which holds only because values() returns a
        // copy, as valuesAreACopy checks.
        const ReportValues before = f.form->values();
        QSignalSpy pictures(f.form.get(), &ReportForm::picturesClearRequested);
        QSignalSpy selection(f.form.get(), &ReportForm::selectionClearRequested);

        keepRemarks ? f.form->clearReportContentKeepRemarks() : f.form->clearReportContent();
        QVERIFY(f.form->findings().isEmpty());
        QVERIFY(f.form->impression().isEmpty());
        QCOMPARE(f.form->remarks(), keepRemarks ? before.remarks : QString());
        QCOMPARE(f.form->patientName(), before.patientName);
        QCOMPARE(f.form->sex(), before.sex);
        QCOMPARE(f.form->age(), before.age);
        QCOMPARE(f.form->address(), before.address);
        QCOMPARE(f.form->department(), before.department);
        QCOMPARE(pictures.size(), 1);
        QCOMPARE(selection.size(), 0);
    }

    // Only the exact strings 0 to 4 map to a kind and its caption; a number out of range, a
    // leading zero or letters give no kind and an empty caption.
    void addressKindFromSetting_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("caption");
        QTest::newRow("0") << "0"
                           << "地址";
        QTest::newRow("1") << "1"
                           << "住院号";
        QTest::newRow("2") << "2"
                           << "门诊号";
        QTest::newRow("3") << "3"
                           << "床号";
        QTest::newRow("4") << "4"
                           << "部位";
        QTest::newRow("5") << "5"
                           << "";
        QTest::newRow("-1") << "-1"
                            << "";
        QTest::newRow("01") << "01"
                            << "";
        QTest::newRow("letters") << "abc"
                                 << "";
    }

    // The kind is written after the fixture's load, so settings are loaded again and a second form
    // built over them; the caption must agree between the form and the values it exports.
    void addressKindFromSetting()
    {
        QFETCH(QString, stored);
        QFETCH(QString, caption);
        Fixture f;
        f.store.writeValue(QStringLiteral("dz"), QStringLiteral("dzh"), stored);
        f.settings = AppSettings::load(f.store);
        ReportForm form(f.store, f.settings, QDateTime::currentDateTime());
        QCOMPARE(form.addressCaption(), caption);
        QCOMPARE(form.addressKind().has_value(), !caption.isEmpty());
        QCOMPARE(form.values().addressCaption(), caption);
    }

    // Choosing a kind writes its number to the store at once, with no separate save, emits
    // addressKindChanged once and leaves the address text alone. InpatientNo is stored as 1, the
    // same string that row 1 of addressKindFromSetting reads back.
    void choosingAddressKindIsStoredAtOnce()
    {
        Fixture f;
        f.form->setText(ReportField::Address, QStringLiteral("A12"));
        QSignalSpy changed(f.form.get(), &ReportForm::addressKindChanged);
        f.form->setAddressKind(AddressKind::InpatientNo);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(f.store.readValue(QStringLiteral("dz"), QStringLiteral("dzh")), QStringLiteral("1"));
        QCOMPARE(f.form->addressCaption(), QStringLiteral("住院号"));
        QCOMPARE(f.form->address(), QStringLiteral("A12"));
        QCOMPARE(f.form->values().addressKind, std::optional<AddressKind>(AddressKind::InpatientNo));
    }

    // Sizes 9, 10, 11, 12 and 14 map to entries 0 to 4 of the settings font size list and 13 to
    // -1, having no entry; persist decides whether the size reaches the store and settings.
    void textFontSize_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("persist");
        QTest::addColumn<int>("entry");
        QTest::newRow("9 stored") << 9 << true << 0;
        QTest::newRow("10") << 10 << true << 1;
        QTest::newRow("11") << 11 << true << 2;
        QTest::newRow("12") << 12 << true << 3;
        QTest::newRow("14") << 14 << true << 4;
        QTest::newRow("13 not stored") << 13 << false << -1;
    }

    // Whatever persist is, the form takes the size and emits both signals once. When not persisted
    // the store value stays empty and settings keep 10, the size loaded from a store without a
    // font size.
    void textFontSize()
    {
        QFETCH(int, points);
        QFETCH(bool, persist);
        QFETCH(int, entry);
        Fixture f;
        QSignalSpy sizes(f.form.get(), &ReportForm::textFontSizeChanged);
        QSignalSpy entries(f.form.get(), &ReportForm::settingsFontSizeEntryRequested);
        f.form->setTextFontSize(points, persist, true);
        QCOMPARE(f.form->textFontSize(), points);
        QCOMPARE(sizes.size(), 1);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.at(0).at(0).toInt(), entry);
        QCOMPARE(f.store.readValue(QStringLiteral("set"), QStringLiteral("ztdx")),
                 persist ? QString::number(points) : QString());
        QCOMPARE(f.settings.inputFontSize, persist ? points : 10);
    }

    // A stored size with no list entry, 13 here, is still the starting size, and textFontSizeEntry
    // reports -1 for it.
    void storedFontSizeIsTheStartingSize()
    {
        Fixture f;
        f.store.writeValue(QStringLiteral("set"), QStringLiteral("ztdx"), QStringLiteral("13"));
        f.settings = AppSettings::load(f.store);
        ReportForm form(f.store, f.settings, QDateTime::currentDateTime());
        QCOMPARE(form.textFontSize(), 13);
        QCOMPARE(textFontSizeEntry(form.textFontSize()), -1);
    }

    // Values taken before newReport must stay filled after it; the address caption is that of kind
    // 0, which the form gives when no kind is stored, as in the fixture.
    void valuesAreACopy()
    {
        Fixture f;
        fillEverything(*f.form);
        const ReportValues values = f.form->values();
        f.form->newReport();
        QCOMPARE(values.patientName, QStringLiteral("张 三"));
        QCOMPARE(values.findings, QStringLiteral("肝脏大小正常。\r\n胆囊壁光滑。"));
        QCOMPARE(values.ageUnitCaption(), QStringLiteral("天"));
        QCOMPARE(values.addressCaption(), QStringLiteral("地址"));
        QCOMPARE(values.examDate, QDateTime(QDate(2024, 5, 15), QTime(10, 30)));
        QCOMPARE(values.examiningDoctor, QStringLiteral("赵医生"));
    }

    // The two captions are fixed; a new form starts unsaved and only markSaved turns it saved.
    void savedCaption()
    {
        QCOMPARE(saveStateCaption(SaveState::Unsaved), QStringLiteral("记录备案"));
        QCOMPARE(saveStateCaption(SaveState::Saved), QStringLiteral("记录成功！"));
        Fixture f;
        QCOMPARE(f.form->saveState(), SaveState::Unsaved);
        f.form->markSaved();
        QCOMPARE(f.form->saveState(), SaveState::Saved);
    }
};

// Runs the slots without creating a GUI application; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestReportForm)
#include "TestReportForm.moc"
