/*
 * Drives the diagnosis page's worklist window end to end against one worklist provider, which is
 * started once for the whole test case and filled from scheduledPatients. Each test builds a Room,
 * which writes the provider into the DICOM settings of a fresh logged-in window and opens the
 * diagnosis page. The Room then reaches the worklist window, its controls and the report form
 * panel through accessors. Tests open the list by F6 or the name box's context menu, wait for a
 * day's rows with listed, read cells by row and column, and choose a patient by double click.
 * m_provider is never reset, so entries one test adds stay for the tests after it.
 */
#include "dicom/DicomSettings.h"
#include "report/ReportForm.h"
#include "tests/dicom/WorklistProvider.h"
#include "tests/ui/window/LoggedInWindow.h"
#include "ui/diagnosis/DiagnosisPage.h"
#include "ui/diagnosis/ReportFormPanel.h"
#include "ui/diagnosis/WorklistWindow.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// Ages in the expected rows are counted from this day: 19800301 gives 44 years, 20240110 gives 4
// months and 20240503 gives 12 days.
const QDate kToday(2024, 5, 15); // the test clock's day

// One scheduled patient: the accession number is the patient ID's number after "A", and the
// study UID ends in it.
WorklistEntry patient(const QString& dicomName, const QString& patientId, const QString& birthDate,
                      const QString& time)
{
    WorklistEntry entry;
    entry.patientName = dicomName;
    entry.patientId = patientId;
    entry.birthDate = birthDate;
    entry.time = time;
    // mid(2) drops the two-letter prefix, so "MZ1001" gives accession "A1001" and a study UID
    // ending in "1001".
    entry.accessionNumber = QStringLiteral("A") + patientId.mid(2);
    entry.studyInstanceUid = QStringLiteral("1.2.826.0.1.3680043.9.7433.2.") + patientId.mid(2);
    return entry;
}

// The day's worklist of the tests below: an adult outpatient with rare characters (GB18030),
// one with a UTF-8 name, an admitted infant, a newborn outpatient, and one patient the next day.
std::vector<WorklistEntry> scheduledPatients()
{
    const WorklistEntry rare =
        patient(QStringLiteral("王^𪚥䶮"), QStringLiteral("MZ1001"), "19800301", "080000");

    // Only this entry sets its own character set, sex, department and referring physician. For the
    // others, the expectations below assume 男, 李四 and 腹部超声.
    WorklistEntry utf8 =
        patient(QStringLiteral("欧阳^𬱖"), QStringLiteral("MZ1002"), "19800301", "081500");
    utf8.characterSet = QStringLiteral("ISO_IR 192");
    utf8.encoding = WorklistEncoding::Utf8;
    utf8.sex = QStringLiteral("F");
    utf8.department = QStringLiteral("妇科");
    utf8.referringPhysician = QStringLiteral("周^敏");

    // Only this entry has an admission ID, so choosing it puts the patient ID under 住院号.
    WorklistEntry infant = patient(QStringLiteral("张^小宝"), QStringLiteral("ZY2001"), "20240110", "093000");
    infant.admissionId = QStringLiteral("Z778");
    infant.department = QStringLiteral("儿科");

    // The ZY prefix alone does not admit a patient: with no admission ID, the newborn's ID lands
    // under 门诊号.
    WorklistEntry newborn =
        patient(QStringLiteral("李^新生"), QStringLiteral("ZY2002"), "20240503", "100000");
    newborn.department = QStringLiteral("儿科");

    WorklistEntry tomorrow =
        patient(QStringLiteral("赵^明天"), QStringLiteral("MZ3001"), "19800301", "080000");
    // The other entries are listed on kToday, so this one shows only after one nextDay click.
    tomorrow.date = kToday.addDays(1);
    return {rare, utf8, infant, newborn, tomorrow};
}

} // namespace

// "检查工作列表" in the whole window against a real worklist provider (wlmscpfs): opening it,
// the list, choosing a patient into the report header, the date switch and a provider that is
// not there.
class TestWorklistWindow : public QObject
{
    Q_OBJECT

    struct Room
    {
        // The settings are written before the diagnosis page is selected. Prompts from setup are
        // then cleared, so shown() holds only what the test itself raises.
        explicit Room(const DicomPeer& provider, LayoutKind layout = LayoutKind::Compact) : w(layout)
        {
            DicomSettings settings;
            settings.worklist = provider;
            settings.write(w.store);
            w.window->selectPage(MainWindow::DiagnosisIndex);
            w.prompts.clear();
        }

        WorklistWindow* list() const { return w.window->diagnosisPage()->worklistWindow(); }
        const WorklistWindow::Controls& c() const { return list()->controls(); }
        ReportFormPanel* panel() const { return w.window->diagnosisPage()->reportForm(); }
        ReportForm* form() const { return panel()->form(); }
        // Returns the first child of type T in the report panel whose accessible name matches, or
        // nullptr when none does.
        template <typename T> T* control(const QString& name) const
        {
            for (T* found : panel()->findChildren<T*>()) {
                if (found->accessibleName() == name)
                    return found;
            }
            return nullptr;
        }
        QLineEdit* nameBox() const { return control<QLineEdit>(QStringLiteral("姓名")); }

        // F6 on the diagnosis page, as the user presses it in the name box.
        void pressF6() const
        {
            // Activating the window and waiting for it lets the key click reach a focused box. The
            // wait's result is ignored.
            w.window->activateWindow();
            (void)QTest::qWaitForWindowActive(w.window.get());
            nameBox()->setFocus();
            QTest::keyClick(nameBox(), Qt::Key_F6);
        }
        // Waits for the list of a day to arrive.
        bool listed(int rows) const
        {
            // Ends after up to 5 s, as soon as the status starts with the count line's 共 or any
            // prompt appears, so a failed query does not wait out the timeout. The row count then
            // decides.
            return QTest::qWaitFor(
                       [&] { return c().status->text().startsWith(u'共') || !w.prompts.shown().isEmpty(); },
                       5000) &&
                   c().table->rowCount() == rows;
        }
        // Collects every column's text for one row; each cell is expected to have an item.
        QStringList row(int row) const
        {
            QStringList cells;
            for (int column = 0; column < c().table->columnCount(); ++column)
                cells << c().table->item(row, column)->text();
            return cells;
        }
        // Column 4 holds the patient ID (captioned 患者ID). Returns -1 when the ID is not listed.
        int rowOf(const QString& patientId) const
        {
            for (int row = 0; row < c().table->rowCount(); ++row) {
                if (c().table->item(row, 4)->text() == patientId)
                    return row;
            }
            return -1;
        }
        // A double click on a row, as the user chooses.
        void doubleClickRow(int row) const
        {
            // Aims at the name column's centre. The single click selects the row before the double
            // click chooses it.
            QTableWidget* table = c().table;
            const QRect cell = table->visualRect(table->model()->index(row, 1));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        }

        // Owns the main window, its settings store and the scripted prompts that the Room reads.
        LoggedInWindow w;
    };

    // Shared by every test, so all tests query the same scheduled patients.
    std::unique_ptr<WorklistProvider> m_provider;

private Q_SLOTS:
    void initTestCase()
    {
        // add and start return an empty string on success. All entries are added before the
        // provider starts.
        m_provider = std::make_unique<WorklistProvider>();
        for (const WorklistEntry& entry : scheduledPatients())
            QCOMPARE(m_provider->add(entry), QString());
        QCOMPARE(m_provider->start(), QString());
    }

    void f6AndTheNameMenuOpenTodaysList_data()
    {
        // false opens the list with F6; true opens it through the name box's context menu.
        QTest::addColumn<bool>("menu");
        QTest::newRow("F6") << false;
        QTest::newRow("从工作列表选择…") << true;
    }
    void f6AndTheNameMenuOpenTodaysList()
    {
        QFETCH(bool, menu);
        Room room(m_provider->peer());
        if (menu) {
            QLineEdit* box = room.nameBox();
            // The event goes straight to the box at its centre. The menu it opens is then found by
            // its object name.
            QContextMenuEvent event(QContextMenuEvent::Mouse, box->rect().center(),
                                    box->mapToGlobal(box->rect().center()));
            QApplication::sendEvent(box, &event);
            auto* opened = box->findChild<QMenu*>(QStringLiteral("姓名右键"));
            QVERIFY(opened && opened->isVisible());
            QCOMPARE(opened->actions().first()->text(), QStringLiteral("从工作列表选择…"));
            // The box's own editing commands stay.
            QVERIFY(opened->actions().size() > 3);
            // The menu is closed after its action runs so it does not stay open over the list.
            opened->actions().first()->trigger();
            opened->close();
        } else {
            room.pressF6();
        }
        QVERIFY(room.list()->isVisible());
        QCOMPARE(room.list()->windowTitle(), QStringLiteral("检查工作列表"));
        QCOMPARE(room.c().date->date(), kToday);
        // Four rows, because tomorrow's patient is not on today's list. On failure, the message
        // shows every prompt raised.
        QVERIFY2(room.listed(4), qPrintable(room.w.prompts.messages().join(u'\n')));
        QCOMPARE(room.c().status->text(), QStringLiteral("共4项预约检查"));
        QStringList captions;
        for (int column = 0; column < room.c().table->columnCount(); ++column)
            captions << room.c().table->horizontalHeaderItem(column)->text();
        QCOMPARE(captions,
                 QStringList({"时间", "姓名", "性别", "年龄", "患者ID", "检查号", "检查项目", "送检医师"}));
        // The DICOM name separator is dropped in the list: "王^𪚥䶮" is shown as "王𪚥䶮".
        QCOMPARE(room.row(0),
                 QStringList({"08:00", "王𪚥䶮", "男", "44岁", "MZ1001", "A1001", "腹部超声", "李四"}));
        QCOMPARE(room.row(1),
                 QStringList({"08:15", "欧阳𬱖", "女", "44岁", "MZ1002", "A1002", "腹部超声", "周敏"}));
        // mid(1, 4) takes name, sex, age and patient ID, skipping the time column.
        QCOMPARE(room.row(2).mid(1, 4), QStringList({"张小宝", "男", "4月", "ZY2001"}));
        QCOMPARE(room.row(3).mid(1, 4), QStringList({"李新生", "男", "12天", "ZY2002"}));
        QVERIFY(room.w.prompts.shown().isEmpty());
    }

    // The header takes the patient: name, sex, age and unit at the examination date, the
    // patient ID under the caption that fits, department and referring doctor; the form keeps
    // the study identity for the archive.
    void choosingFillsTheHeader_data()
    {
        QTest::addColumn<QString>("patientId");
        QTest::addColumn<QStringList>("header"); // name, sex, age, unit, address caption, department, doctor
        QTest::addColumn<QString>("accession");
        QTest::newRow("GB18030 rare characters, outpatient")
            << "MZ1001" << QStringList({"王𪚥䶮", "男", "44", "岁", "门诊号", "消化内科", "李四"}) << "A1001";
        QTest::newRow("UTF-8 name") << "MZ1002"
                                    << QStringList({"欧阳𬱖", "女", "44", "岁", "门诊号", "妇科", "周敏"})
                                    << "A1002";
        QTest::newRow("admitted infant in months")
            << "ZY2001" << QStringList({"张小宝", "男", "4", "月", "住院号", "儿科", "李四"}) << "A2001";
        QTest::newRow("newborn outpatient in days")
            << "ZY2002" << QStringList({"李新生", "男", "12", "天", "门诊号", "儿科", "李四"}) << "A2002";
    }
    void choosingFillsTheHeader()
    {
        QFETCH(QString, patientId);
        QFETCH(QStringList, header);
        QFETCH(QString, accession);
        Room room(m_provider->peer());
        room.pressF6();
        QVERIFY(room.listed(4));
        // Rows are found by patient ID, so the test does not depend on the list's order.
        room.doubleClickRow(room.rowOf(patientId));

        // Choosing a patient closes the worklist window.
        QVERIFY(!room.list()->isVisible());
        QCOMPARE(room.nameBox()->text(), header[0]);
        QCOMPARE(room.control<QLineEdit>(QStringLiteral("性别"))->text(), header[1]);
        QCOMPARE(room.control<QLineEdit>(QStringLiteral("年龄"))->text(), header[2]);
        QCOMPARE(ageUnitCaption(room.form()->ageUnit()), header[3]);
        QLineEdit* address = room.control<QLineEdit>(header[4]);
        QVERIFY2(address, qPrintable(header[4]));
        QCOMPARE(address->text(), patientId);
        // The store records which ID caption is in use: "1" after 住院号, "2" after 门诊号.
        QCOMPARE(room.w.store.readValue(QStringLiteral("dz"), QStringLiteral("dzh")),
                 header[4] == u"住院号" ? QStringLiteral("1") : QStringLiteral("2"));
        QCOMPARE(room.control<QComboBox>(QStringLiteral("科室"))->currentText(), header[5]);
        QCOMPARE(room.control<QComboBox>(QStringLiteral("送检医师"))->currentText(), header[6]);

        const StudyIdentity study = room.form()->values().study;
        QCOMPARE(study.accessionNumber, accession);
        QCOMPARE(study.patientId, patientId);
        // "A1001".mid(1) gives "1001", the same suffix that patient() appended to the study UID.
        QCOMPARE(study.studyInstanceUid, QStringLiteral("1.2.826.0.1.3680043.9.7433.2.") + accession.mid(1));
        QVERIFY(study.birthDate.isValid());
        QCOMPARE(study.requestedProcedureDescription, QStringLiteral("腹部超声"));
    }

    // The identity goes with the patient it names: typing another name or ID, or "新建", drops it,
    // so a report is never archived under someone else's study.
    void identityStaysOnlyWithItsPatient()
    {
        Room room(m_provider->peer());
        // Each call reopens the list and chooses the adult outpatient again, so each step below
        // starts from a filled identity.
        auto choose = [&] {
            room.pressF6();
            QVERIFY(room.listed(4));
            room.doubleClickRow(room.rowOf(QStringLiteral("MZ1001")));
            QCOMPARE(room.form()->studyIdentity().accessionNumber, QStringLiteral("A1001"));
        };
        choose();
        // Blanks do not change the patient; a changed character does.
        room.nameBox()->setText(QStringLiteral("王 𪚥䶮"));
        QVERIFY(!room.form()->studyIdentity().isEmpty());
        QTest::keyClick(room.nameBox(), Qt::Key_Backspace);
        QVERIFY(room.form()->studyIdentity().isEmpty());

        choose();
        // Changing the outpatient number drops the identity too.
        room.control<QLineEdit>(QStringLiteral("门诊号"))->setText(QStringLiteral("MZ1009"));
        QVERIFY(room.form()->values().study.isEmpty());

        choose();
        // The new-report button clears the identity as well.
        QTest::mouseClick(room.panel()->newButton(), Qt::LeftButton);
        QVERIFY(room.form()->values().study.isEmpty());
    }

    void dateSwitchAndRefreshAskAgain()
    {
        // One window steps through three days and back, checking that each date change and refresh
        // queries again.
        Room room(m_provider->peer());
        room.pressF6();
        QVERIFY(room.listed(4));
        QTest::mouseClick(room.c().nextDay, Qt::LeftButton);
        QCOMPARE(room.c().date->date(), kToday.addDays(1));
        QVERIFY(room.listed(1));
        QCOMPARE(room.row(0)[1], QStringLiteral("赵明天"));

        // Two days ahead nothing is scheduled yet: the status explains it, the table is empty and
        // choosing is disabled.
        QTest::mouseClick(room.c().nextDay, Qt::LeftButton);
        QVERIFY(
            QTest::qWaitFor([&] { return room.c().status->text() == u"这一天没有本机的预约检查。"; }, 5000));
        QCOMPARE(room.c().table->rowCount(), 0);
        QVERIFY(!room.c().choose->isEnabled());

        // A copy of the first patient under a new ID, booked for the day now shown, so only a
        // fresh query can find it.
        WorklistEntry late = scheduledPatients().front();
        late.patientId = QStringLiteral("MZ4001");
        late.date = kToday.addDays(2);
        QCOMPARE(m_provider->add(late), QString());
        // Refresh re-queries the same day and now finds the one added entry.
        QTest::mouseClick(room.c().refresh, Qt::LeftButton);
        QVERIFY(room.listed(1));

        // Two steps back return to today, where the four original rows come back.
        QTest::mouseClick(room.c().previousDay, Qt::LeftButton);
        QTest::mouseClick(room.c().previousDay, Qt::LeftButton);
        QCOMPARE(room.c().date->date(), kToday);
        QVERIFY(room.listed(4));
        QVERIFY(room.w.prompts.shown().isEmpty());
    }

    // A provider that is not there is told in a message within five seconds, and the window
    // goes on answering the user meanwhile.
    void missingProviderIsToldWithoutFreezing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        // "silent" uses a listener that never answers, "closed" a free port nobody listens on, and
        // "unset" an empty peer. %1 stands for the port.
        QTest::newRow("never answers") << "silent"
                                       << "工作列表服务器“WLAE”（127.0.0.1:%1）在4秒内没有应答";
        QTest::newRow("nobody listens") << "closed"
                                        << "无法连接工作列表服务器“WLAE”（127.0.0.1:%1）";
        QTest::newRow("not set")
            << "unset"
            << "尚未设置工作列表服务器：请在“设置”页的“医院网络”中填写它的AE名称、主机和端口。";
    }
    void missingProviderIsToldWithoutFreezing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        // Created for every row but only used as the provider for "silent".
        SilentListener silent;
        DicomPeer provider{QStringLiteral("WLAE"), QStringLiteral("127.0.0.1"),
                           kind == u"silent" ? silent.port() : freeLoopbackPort()};
        // An empty peer stands for a provider that has not been configured.
        if (kind == u"unset")
            provider = {};
        Room room(provider);

        int ticks = 0;
        // A 20 ms timer counts beats while the query fails, to show the event loop kept running.
        QTimer heartbeat;
        connect(&heartbeat, &QTimer::timeout, [&] { ++ticks; });
        heartbeat.start(20);
        QElapsedTimer clock;
        clock.start();
        room.pressF6();
        // Waits up to 6 s, so a slow message fails on the 5 s check with its elapsed time in the
        // output rather than as a plain timeout.
        QVERIFY(QTest::qWaitFor([&] { return !room.w.prompts.shown().isEmpty(); }, 6000));
        const qint64 elapsed = clock.elapsed();
        QVERIFY2(elapsed < 5000, qPrintable(QString::number(elapsed)));
        // The UI thread kept turning: at least a third of the 20 ms beats came through.
        QVERIFY2(ticks >= elapsed / 60,
                 qPrintable(QStringLiteral("%1 beats in %2 ms").arg(ticks).arg(elapsed)));

        const ScriptedPrompts::Shown& shown = room.w.prompts.shown().first();
        QCOMPARE(shown.title, QStringLiteral("错误"));
        QCOMPARE(shown.icon, PromptIcon::Warning);
        // The port is put into the expected text; the "unset" message has no %1 and stays as it
        // is.
        QVERIFY2(shown.text.contains(
                     QString(message).replace(QStringLiteral("%1"), QString::number(provider.port))),
                 qPrintable(shown.text));
        // After a failure the window stays open, shows the failure status and lists no rows.
        QCOMPARE(room.c().status->text(), QStringLiteral("查询失败"));
        QVERIFY(room.list()->isVisible());
        QCOMPARE(room.c().table->rowCount(), 0);
    }
};

QTEST_MAIN(TestWorklistWindow)
#include "TestWorklistWindow.moc"
