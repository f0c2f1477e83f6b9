/*
 * Drives the settings page's "医院网络" group in a full settings window. Each line edit stores its
 * value in section "dicom" when it loses focus, and the checkbox stores at once. Values that
 * cannot be used are either rejected with a tip or replaced by the default. The worklist and
 * archive "测试连接" buttons run a check against a local worklist provider and against a loopback port
 * with no listener. The button is disabled while the check runs and enabled again once a prompt
 * shows its outcome.
 */
#include "dicom/DicomSettings.h"
#include "tests/dicom/WorklistProvider.h"
#include "tests/ui/settings/SettingsScreen.h"
#include "ui/settings/HospitalNetworkGroup.h"

using namespace tavrik;
using namespace tavrik::test;

namespace {

// Section of the settings store for all keys checked here, among them "StationAE", "AutoSend" and
// "ArchivePort".
const QString kDicom = QStringLiteral("dicom");

} // namespace

// The settings page's group "医院网络": values stored in section "dicom" as each box is left and
// shown again after a restart, and "测试连接" against a real worklist provider (wlmscpfs).
class TestHospitalNetwork : public QObject
{
    Q_OBJECT

    static const HospitalNetworkGroup::Controls& group(const SettingsWindow& w)
    {
        return w.page()->network()->controls();
    }

    // Types into a box and leaves it with Tab, as a user does.
    static void enter(QLineEdit* box, const QString& text)
    {
        // Focus must be on the box first, so that the Tab below really moves focus away and fires
        // the store on leave.
        box->setFocus();
        SettingsWindow::typeInto(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }

private Q_SLOTS:
    // layoutRows supplies the "layout" column, so the test runs once for each layout kind.
    void valuesAreStoredAsEachBoxIsLeft_data() { test::layoutRows(); }
    void valuesAreStoredAsEachBoxIsLeft()
    {
        QFETCH(int, layout);
        SettingsHome home;
        {
            // The inner scope destroys this window before the second one is built on the same
            // home, which acts as a restart.
            SettingsWindow w(home, LayoutKind(layout));
            const HospitalNetworkGroup::Controls& c = group(w);
            QCOMPARE(c.stationAeTitle->text(), QStringLiteral("TAVRIK"));
            QCOMPARE(c.stationAeTitle->accessibleName(), QStringLiteral("本机AE名称"));
            // The two rows are told apart by the accessible names of the widgets that contain
            // them.
            QCOMPARE(c.worklist.test->parentWidget()->accessibleName(), QStringLiteral("工作列表服务器"));
            QCOMPARE(c.archive.host->parentWidget()->accessibleName(), QStringLiteral("档案库"));
            QVERIFY(!c.sendAfterFiling->isChecked());

            enter(c.stationAeTitle, QStringLiteral("US_ROOM2"));
            QCOMPARE(w.stored(kDicom, QStringLiteral("StationAE")), QStringLiteral("US_ROOM2"));
            // A backslash has no place in an AE title and a title has at most 16 characters.
            enter(c.worklist.aeTitle, QStringLiteral("RIS\\WL_PROVIDER_12345"));
            // Dropping the backslash gives "RISWL_PROVIDER_12345" (20 characters), which is then
            // cut to its first 16: "RISWL_PROVIDER_1".
            QCOMPARE(c.worklist.aeTitle->text(), QStringLiteral("RISWL_PROVIDER_1"));
            enter(c.worklist.host, QStringLiteral("ris.hospital.local"));
            enter(c.worklist.port, QStringLiteral("11112"));
            enter(c.archive.aeTitle, QStringLiteral("PACS"));
            enter(c.archive.host, QStringLiteral("10.0.0.9"));
            enter(c.archive.port, QStringLiteral("104"));
            // The checkbox stores on the click itself, with no focus change needed.
            SettingsWindow::click(c.sendAfterFiling);
            QCOMPARE(w.stored(kDicom, QStringLiteral("AutoSend")), QStringLiteral("1"));
            // Valid values give no tip or message box.
            QVERIFY(home.prompts.shown().isEmpty());
        }
        // A restart reads back what was stored.
        SettingsWindow w(home, LayoutKind(layout));
        // Reading the store directly checks what was written, apart from what the rebuilt widgets
        // show; ports come back as integers.
        const DicomSettings stored = DicomSettings::read(home.store);
        QCOMPARE(stored.stationAeTitle, QStringLiteral("US_ROOM2"));
        QCOMPARE(stored.worklist.aeTitle, QStringLiteral("RISWL_PROVIDER_1"));
        QCOMPARE(stored.worklist.host, QStringLiteral("ris.hospital.local"));
        QCOMPARE(stored.worklist.port, 11112);
        QCOMPARE(stored.archive.aeTitle, QStringLiteral("PACS"));
        QCOMPARE(stored.archive.host, QStringLiteral("10.0.0.9"));
        QCOMPARE(stored.archive.port, 104);
        QVERIFY(stored.sendAfterFiling);
        const HospitalNetworkGroup::Controls& c = group(w);
        QCOMPARE(c.stationAeTitle->text(), QStringLiteral("US_ROOM2"));
        QCOMPARE(c.worklist.host->text(), QStringLiteral("ris.hospital.local"));
        QCOMPARE(c.archive.port->text(), QStringLiteral("104"));
        QVERIFY(c.sendAfterFiling->isChecked());
    }

    // What cannot be stored is not: an emptied station title goes back to the default, a port
    // out of range is said and left empty.
    void valuesThatCannotBeAreNotStored()
    {
        SettingsHome home;
        SettingsWindow w(home);
        const HospitalNetworkGroup::Controls& c = group(w);
        // Leaving the station title empty puts the default "TAVRIK" back instead of storing an
        // empty title.
        enter(c.stationAeTitle, QString());
        QCOMPARE(c.stationAeTitle->text(), QStringLiteral("TAVRIK"));
        // 70000 is above 65535, so a single tip is shown, the box is cleared and the stored key is
        // empty.
        enter(c.archive.port, QStringLiteral("70000"));
        QCOMPARE(told(home.prompts), QList<Told>{tip(QStringLiteral("端口须在1到65535之间。"))});
        QCOMPARE(c.archive.port->text(), QString());
        QCOMPARE(w.stored(kDicom, QStringLiteral("ArchivePort")), QString());
    }

    void testConnectionTellsTheAnswer()
    {
        WorklistProvider provider;
        // start() returns an empty string when the provider is listening; any other text is its
        // error.
        QCOMPARE(provider.start(), QString());
        SettingsHome home;
        SettingsWindow w(home);
        const HospitalNetworkGroup::Controls& c = group(w);
        // The check runs without blocking, so the button is already disabled right after the
        // click. It is enabled again after a prompt appears, which must happen within 6 seconds.
        auto test = [&](QPushButton* button) {
            home.prompts.clear();
            SettingsWindow::click(button);
            QVERIFY(!button->isEnabled());
            QVERIFY(QTest::qWaitFor([&] { return !home.prompts.shown().isEmpty(); }, 6000));
            QVERIFY(button->isEnabled());
        };

        // No worklist fields are filled in yet, so the check ends with a warning that the server
        // is not set.
        test(c.worklist.test);
        const Told notSet{
            QStringLiteral("错误"),
            QStringLiteral("尚未设置工作列表服务器：请在“设置”页的“医院网络”中填写它的AE名称、主机和端口。"),
            PromptIcon::Warning};
        QCOMPARE(told(home.prompts), QList<Told>{notSet});

        enter(c.worklist.aeTitle, provider.peer().aeTitle);
        enter(c.worklist.host, QStringLiteral("127.0.0.1"));
        enter(c.worklist.port, QString::number(provider.port()));
        test(c.worklist.test);
        // The AE title "WLAE" in the message is the one that was typed in from provider.peer().
        QCOMPARE(told(home.prompts),
                 QList<Told>{done(QStringLiteral("连接成功：工作列表服务器“WLAE”（127.0.0.1:%1）已应答。")
                                      .arg(provider.port()))});

        // The archive's own row: nobody listens on its port.
        const int closed = freeLoopbackPort();
        enter(c.archive.aeTitle, QStringLiteral("PACS"));
        enter(c.archive.host, QStringLiteral("127.0.0.1"));
        enter(c.archive.port, QString::number(closed));
        test(c.archive.test);
        QCOMPARE(home.prompts.last()->title, QStringLiteral("错误"));
        // Only the start of the text is fixed, because the rest depends on the network error; on
        // failure the full text is printed.
        QVERIFY2(home.prompts.last()->text.startsWith(
                     QStringLiteral("无法连接档案库“PACS”（127.0.0.1:%1）").arg(closed)),
                 qPrintable(home.prompts.last()->text));
    }
};

QTEST_MAIN(TestHospitalNetwork)
#include "TestHospitalNetwork.moc"
