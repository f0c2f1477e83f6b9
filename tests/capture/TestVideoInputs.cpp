/*
 * Tests for listing and selecting the inputs of a video device, for building the device dialog's
 * entries, and for CaptureSession applying a chosen input when it starts. Paths that are no
 * capture device must yield no inputs and refuse selection without touching the file they name.
 * The cases needing a real card read its path from TAVRIK_VIVID_DEVICE and skip when it is empty.
 * The session case also checks that the chosen device and input are stored and read back by a new
 * session.
 */
#include "app/SettingsStore.h"
#include "app/WorkingFiles.h"
#include "capture/CaptureSession.h"
#include "capture/VideoInputs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tavrik;

namespace {

// Inside the test machine that has a virtual capture card (see run-in-vm.sh) this names it.
QString vividDevice()
{
    // An empty string when the variable is unset, which the card tests treat as no card present.
    return qEnvironmentVariable("TAVRIK_VIVID_DEVICE");
}

} // namespace

// The inputs of a capture card: listing, choosing, and the session switching the card before it
// starts. Real cards exist only in the test machine; elsewhere those cases skip.
class TestVideoInputs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pathsThatAreNoCaptureDevice_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("null device") << QStringLiteral("/dev/null");
        QTest::newRow("missing device") << QStringLiteral("/dev/video-missing");
        QTest::newRow("outside /dev") << QStringLiteral("/etc/hostname");
        QTest::newRow("out of /dev by ..") << QStringLiteral("/dev/../etc/hostname");
        QTest::newRow("empty") << QString();
    }
    void pathsThatAreNoCaptureDevice()
    {
        QFETCH(QString, path);
        // The contents are read before the calls so any write through a path resolving to
        // /etc/hostname would be detected afterwards.
        const QByteArray before = [&] {
            QFile file(QStringLiteral("/etc/hostname"));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        QVERIFY(listVideoInputs(path).isEmpty());
        QVERIFY(!currentVideoInput(path));
        QVERIFY(!selectVideoInput(path, 0));
        QFile file(QStringLiteral("/etc/hostname"));
        // If the file cannot be read the check passes; otherwise its contents must be unchanged.
        QVERIFY(!file.open(QIODevice::ReadOnly) || file.readAll() == before);
    }

    void deviceDialogEntries()
    {
        const QList<VideoDevice> devices{{QStringLiteral("/dev/video0"), QStringLiteral("采集卡"), {}},
                                         {QStringLiteral("/dev/video1"), QStringLiteral("摄像头"), {}},
                                         {QStringLiteral("网络源"), QStringLiteral("网络源"), {}}};
        // Stands in for listVideoInputs so the entries can be checked without devices.
        const auto inputsOf = [](const QString& id) {
            if (id == QStringLiteral("/dev/video0"))
                return QList<VideoInput>{{0, QStringLiteral("Composite")}, {2, QStringLiteral("S-Video")}};
            if (id == QStringLiteral("/dev/video1"))
                return QList<VideoInput>{{0, QStringLiteral("Camera")}};
            return QList<VideoInput>{};
        };
        const QList<DeviceChoice> choices = deviceChoices(devices, inputsOf);
        QCOMPARE(choices.size(), 4);
        QCOMPARE(choices[0].label, QStringLiteral("采集卡（/dev/video0）：Composite"));
        QCOMPARE(choices[1].label, QStringLiteral("采集卡（/dev/video0）：S-Video"));
        QCOMPARE(choices[1].input, std::optional<int>(2));
        // A device with a single input gets one entry without the input's name and with no input
        // set.
        QCOMPARE(choices[2].label, QStringLiteral("摄像头（/dev/video1）"));
        QVERIFY(!choices[2].input);
        // A source with no inputs is listed under its name alone, keeping its id as the device id.
        QCOMPARE(choices[3].label, QStringLiteral("网络源"));
        QCOMPARE(choices[3].deviceId, QStringLiteral("网络源"));
    }

    void cardInputsAreListedAndChosen()
    {
        const QString device = vividDevice();
        if (device.isEmpty())
            QSKIP("no capture card here (runs in the test machine)");
        const QList<VideoInput> inputs = listVideoInputs(device);
        QVERIFY2(inputs.size() >= 2, qPrintable(QString::number(inputs.size())));
        for (const VideoInput& input : inputs) {
            QVERIFY(!input.name.isEmpty());
            QVERIFY(selectVideoInput(device, input.index));
            QCOMPARE(currentVideoInput(device), std::optional<int>(input.index));
        }
        // Index 63 is refused and the card stays on the input selected last in the loop.
        QVERIFY(!selectVideoInput(device, 63));
        QCOMPARE(currentVideoInput(device), std::optional<int>(inputs.last().index));
        // The dialog lists the card once per input.
        const QList<DeviceChoice> choices =
            deviceChoices({{device, QStringLiteral("vivid"), {}}}, listVideoInputs);
        // One entry per input, each carrying that input's index, since the card has at least two.
        QCOMPARE(choices.size(), inputs.size());
        QCOMPARE(choices[1].input, std::optional<int>(inputs[1].index));
    }

    void sessionSwitchesTheCardBeforeStarting()
    {
        const QString device = vividDevice();
        if (device.isEmpty())
            QSKIP("no capture card here (runs in the test machine)");
        // Clears the variable so the session run does not depend on it being set in the
        // environment.
        qunsetenv("TAVRIK_VIDEO_SOURCE");
        QTemporaryDir home;
        WorkingFiles files(home.path());
        // The accessory folder is created before the session is built over these files.
        QDir().mkpath(files.accessoryFolder());
        SettingsStore store(files.settingsFile());
        {
            CaptureSession session(store, files);
            session.chooseDevice(device, 1);
            // The card is moved to input 0 by hand so that only start() can bring it back to 1.
            QVERIFY(selectVideoInput(device, 0));
            session.start();
            session.stop();
            // The inner scope ends this session so the next one reads the choice only from the
            // store.
            QCOMPARE(currentVideoInput(device), std::optional<int>(1));
        }
        // Remembered across restarts, and told to the card again at the next start.
        QVERIFY(selectVideoInput(device, 0));
        // The card is set to 0 again first, so the check after start() shows the stored input was
        // applied.
        CaptureSession session(store, files);
        QCOMPARE(session.chosenDevice(), device);
        QCOMPARE(session.chosenInput(), std::optional<int>(1));
        session.start();
        session.stop();
        QCOMPARE(currentVideoInput(device), std::optional<int>(1));
        // A device chosen without an input leaves the card as it is.
        session.chooseDevice(device);
        // Choosing a device without an input clears the remembered input.
        QVERIFY(!session.chosenInput());
        QVERIFY(selectVideoInput(device, 0));
        session.start();
        session.stop();
        QCOMPARE(currentVideoInput(device), std::optional<int>(0));
        // The store must give back an empty string for key spsr in group set after these runs.
        QCOMPARE(store.readValue(QStringLiteral("set"), QStringLiteral("spsr")), QString());
    }
};

QTEST_GUILESS_MAIN(TestVideoInputs)
#include "TestVideoInputs.moc"
