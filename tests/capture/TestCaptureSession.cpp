/*
 * Runs CaptureSession on a real GStreamer pipeline, where the TAVRIK_VIDEO_SOURCE environment
 * variable gives the pipeline description used in place of a capture device. The Session fixture
 * creates a temporary home with its WorkingFiles and SettingsStore, sets the source, and only then
 * builds the session. area() builds a CaptureArea over the same store, whose grabFrame pulls
 * pictures from the session. Tests start the session and wait through waitForFrames for previews,
 * a raw frame and the expected device frame size. They then check grabs, mode and format changes,
 * stops, failing sources, and what the store remembers.
 */
#include "app/AppSettings.h"
#include "app/SettingsStore.h"
#include "app/WorkingFiles.h"
#include "capture/CaptureArea.h"
#include "capture/CaptureSession.h"

#include <QDir>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tavrik;

namespace {

// Frames arrive on a loaded machine at their own pace: wait generously, never measure time.
constexpr int kFrameTimeout = 20000;

// is-live makes the test source produce frames at its own frame rate, as a device does; the width
// and height go into the caps that follow it.
QByteArray testSource(QSize size)
{
    // The full colour bars stand still, so two frames of the source show the same picture.
    return QByteArrayLiteral("videotestsrc is-live=true pattern=smpte100 ! video/x-raw,width=") +
           QByteArray::number(size.width()) + ",height=" + QByteArray::number(size.height());
}

// A session over a fresh accessory folder, with the source the test names.
struct Session
{
    // home, files and store are built in declaration order, each from the one before, so the
    // members must keep that order. The variable is set before the session is built, and
    // aStreamThatEndsStopsCleanly shows it is read again at each start.
    explicit Session(const QByteArray& source = testSource(QSize(720, 576)))
        : files(home.path()), store(files.settingsFile())
    {
        // mkpath creates the accessory folder and any missing parents inside the fresh home.
        QDir().mkpath(files.accessoryFolder());
        qputenv("TAVRIK_VIDEO_SOURCE", source);
        // Loads from a store no session has written to yet; area() later overwrites the four
        // capture fields.
        settings = AppSettings::load(store);
        session = std::make_unique<CaptureSession>(store, files);
    }

    CaptureArea& area(QRect rect)
    {
        settings.captureLeft = rect.x();
        settings.captureTop = rect.y();
        settings.captureWidth = rect.width();
        settings.captureHeight = rect.height();
        // Each call destroys the previous CaptureArea, so a reference returned earlier must not be
        // used after the next call. The report canvas is the compact 472 x 184.
        captureArea = std::make_unique<CaptureArea>(store, settings, QSize(472, 184));
        return *captureArea;
    }

    // Running, with a full-resolution frame of the expected size and a few previews delivered.
    bool waitForFrames(QSize frameSize)
    {
        // Counting from the previews already delivered means a restarted session has to deliver
        // three new ones. The three waits run in order, and && stops at the first that times out,
        // returning false.
        const quint64 before = session->previewFramesDelivered();
        return QTest::qWaitFor([&] { return session->previewFramesDelivered() >= before + 3; },
                               kFrameTimeout) &&
               QTest::qWaitFor([&] { return !session->takeRawFrame().isNull(); }, kFrameTimeout) &&
               QTest::qWaitFor([&] { return session->deviceFrameSize() == frameSize; }, kFrameTimeout);
    }

    QTemporaryDir home;
    WorkingFiles files;
    SettingsStore store;
    AppSettings settings;
    std::unique_ptr<CaptureSession> session;
    std::unique_ptr<CaptureArea> captureArea;
};

} // namespace

// The live video on the real GStreamer pipeline, with the test source standing in for a device.
class TestCaptureSession : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls cleanup after every test function, so a source set with qputenv in one test is
    // not seen by the next.
    void cleanup() { qunsetenv("TAVRIK_VIDEO_SOURCE"); }

    void frameSizes_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::newRow("720x576") << QSize(720, 576);
        QTest::newRow("640x480") << QSize(640, 480);
    }

    // Reuses the frame size column and its rows.
    void previewAndGrabsAtTheDeviceResolution_data() { frameSizes_data(); }
    void previewAndGrabsAtTheDeviceResolution()
    {
        QFETCH(QSize, frame);
        Session s(testSource(frame));
        QSignalSpy sizes(s.session.get(), &CaptureSession::deviceFrameSizeChanged);
        QVERIFY(s.session->start());
        QVERIFY(s.session->videoRunning());
        QVERIFY(s.waitForFrames(frame));
        // The preview is scaled to the 458 x 343 video box, whatever the device frame size.
        QCOMPARE(s.session->latestPreview().size(), QSize(458, 343));
        QVERIFY(!sizes.isEmpty());
        // The last deviceFrameSizeChanged carries the device frame size as its first argument.
        QCOMPARE(sizes.last().first().toSize(), frame);

        // The whole area is the whole frame, also as the temporary bitmap.
        CaptureArea& whole = s.area(QRect(0, 0, 458, 343));
        QSignalSpy grabbed(&whole, &CaptureArea::frameGrabbed);
        // Without a target argument the grab goes to the picture list, as the second argument of
        // frameGrabbed shows; the picture keeps the full device resolution.
        const QImage full = whole.grabFrame(*s.session);
        QCOMPARE(full.size(), frame);
        // The temporary bitmap is checked only after rawFrameFileWritten returns;
        // QImageReader::size reads the size without decoding the picture.
        s.session->rawFrameFileWritten();
        QCOMPARE(QImageReader(s.files.tempBitmapFile()).size(), frame);
        QCOMPARE(grabbed.count(), 1);
        QCOMPARE(grabbed.first().at(1).value<GrabTarget>(), GrabTarget::PictureList);

        // The right half of the video is the right half of the frame, cut at full resolution.
        CaptureArea& rightHalf = s.area(QRect(229, 0, 229, 343));
        const QImage half = rightHalf.grabFrame(*s.session, GrabTarget::ReportPicture);
        // 229 of 458 box pixels is half the width, so the cut starts at frame.width() / 2 (360 for
        // 720, 320 for 640) and has that width.
        QCOMPARE(half.size(), QSize(frame.width() / 2, frame.height()));
        const QImage expected = full.copy(QRect(QPoint(frame.width() / 2, 0), half.size()));
        // Comparing with a copy of the whole grab checks that both came from the same picture,
        // which the still colour bars allow.
        QCOMPARE(half, expected);
    }

    void aStoredAreaBeyondTheVideoGrabsBlackBeyondTheFrame()
    {
        Session s;
        QVERIFY(s.session->start());
        QVERIFY(s.waitForFrames(QSize(720, 576)));
        // The stored left of 300 maps to 300 * 720 / 458 = 471 in the frame, and the region is 720
        // wide. Picture column 719 is frame column 1190, beyond the frame and black, while column
        // 10 is frame column 481 and still shows video.
        const QImage picture = s.area(QRect(300, 0, 458, 343)).grabFrame(*s.session);
        QCOMPARE(picture.size(), QSize(720, 576));
        QCOMPARE(QColor(picture.pixel(719, 300)), QColor(Qt::black));
        QVERIFY(QColor(picture.pixel(10, 10)) != QColor(Qt::black));
    }

    void videoBoxModeGrabsWhatTheVideoAreaShows()
    {
        Session s;
        QVERIFY(s.session->start());
        QVERIFY(s.waitForFrames(QSize(720, 576)));
        // The spies start after the first size was reported, so they count only what the mode
        // switches cause.
        QSignalSpy modes(s.session.get(), &CaptureSession::captureModeChanged);
        QSignalSpy sizes(s.session.get(), &CaptureSession::deviceFrameSizeChanged);

        // VideoBox mode is stored as "1" under cjfs in the set group. The device frame size
        // becomes the box size with a single signal.
        s.session->setCaptureMode(CaptureMode::VideoBox);
        QCOMPARE(s.store.readValue(QStringLiteral("set"), QStringLiteral("cjfs")), QStringLiteral("1"));
        QCOMPARE(s.session->deviceFrameSize(), QSize(458, 343));
        QCOMPARE(sizes.count(), 1);
        // Before any picture provider is set, grabs in this mode still have the selected size: the
        // whole box gives 458 x 343, and half of it gives 229 x 343.
        QCOMPARE(s.area(QRect(0, 0, 458, 343)).grabFrame(*s.session).size(), QSize(458, 343));
        QCOMPARE(s.area(QRect(0, 0, 229, 343)).grabFrame(*s.session).size(), QSize(229, 343));
        // The window supplies the video area's own picture.
        QImage shown(458, 343, QImage::Format_RGB32);
        shown.fill(Qt::red);
        // setVideoBoxPicture takes a callable; in VideoBox mode a grab of the whole box returns
        // exactly the picture it yields.
        s.session->setVideoBoxPicture([shown] { return shown; });
        QCOMPARE(s.area(QRect(0, 0, 458, 343)).grabFrame(*s.session), shown);

        s.session->setCaptureMode(CaptureMode::CaptureCard);
        // Switching back to CaptureCard leaves cjfs empty, and the size returns to the device
        // frame's 720 x 576.
        QVERIFY(s.store.readValue(QStringLiteral("set"), QStringLiteral("cjfs")).isEmpty());
        QCOMPARE(s.session->deviceFrameSize(), QSize(720, 576));
        // One captureModeChanged for each of the two switches so far.
        QCOMPARE(modes.count(), 2);
        // A new session reads the mode back.
        s.session->setCaptureMode(CaptureMode::VideoBox);
        // A temporary second session over the same store reports the stored mode as soon as it is
        // built.
        QCOMPARE(CaptureSession(s.store, s.files).captureMode(), CaptureMode::VideoBox);
    }

    void stopKeepsThePictureAndRestartResumes()
    {
        Session s;
        QVERIFY(s.session->start());
        QVERIFY(s.waitForFrames(QSize(720, 576)));
        // stop keeps the last preview but no raw frame, so a grab gives a null image. The device
        // frame size falls back to the box size, the same value a session that failed to start
        // reports.
        s.session->stop();
        QVERIFY(!s.session->videoRunning());
        QCOMPARE(s.session->latestPreview().size(), QSize(458, 343));
        QVERIFY(s.session->takeRawFrame().isNull());
        QVERIFY(s.area(QRect(0, 0, 458, 343)).grabFrame(*s.session).isNull());
        QCOMPARE(s.session->deviceFrameSize(), QSize(458, 343));

        QVERIFY(s.session->start());
        QVERIFY(s.waitForFrames(QSize(720, 576)));
        // Starting while running connects again.
        QVERIFY(s.session->start());
        // waitForFrames counts from the previews delivered before this second start, so three new
        // ones must arrive after it.
        QVERIFY(s.waitForFrames(QSize(720, 576)));
    }

    void sourcesThatCannotStart_data()
    {
        QTest::addColumn<QByteArray>("source");
        // Each source fails at start: an element that does not exist, a device path that does not
        // exist, a source without video, and video caps the session refuses.
        QTest::newRow("unknown element") << QByteArrayLiteral("tavriknosuchsource");
        QTest::newRow("missing device") << QByteArrayLiteral("v4l2src device=/dev/tavrik-no-such-device");
        QTest::newRow("not video") << QByteArrayLiteral("audiotestsrc");
        QTest::newRow("format refused") << QByteArrayLiteral("videotestsrc is-live=true ! video/x-bayer");
    }
    void sourcesThatCannotStart()
    {
        QFETCH(QByteArray, source);
        Session s(source);
        // start returns false and leaves the session as if it had never started: not running, no
        // raw frame, and the box-sized device frame.
        QVERIFY(!s.session->start());
        QVERIFY(!s.session->videoRunning());
        QVERIFY(s.session->takeRawFrame().isNull());
        QCOMPARE(s.session->deviceFrameSize(), QSize(458, 343));
    }

    void aStreamThatEndsStopsCleanly_data()
    {
        QTest::addColumn<QByteArray>("source");
        // identity posts an error after 10 buffers, and num-buffers=10 ends the stream after 10
        // frames; both happen only after start has succeeded.
        QTest::newRow("error mid-stream")
            << QByteArrayLiteral("videotestsrc is-live=true ! identity error-after=10");
        QTest::newRow("end of stream") << QByteArrayLiteral("videotestsrc is-live=true num-buffers=10");
    }
    void aStreamThatEndsStopsCleanly()
    {
        QFETCH(QByteArray, source);
        Session s(source);
        QSignalSpy failed(s.session.get(), &CaptureSession::streamFailed);
        QVERIFY(s.session->start());
        // QSignalSpy::wait returns true once streamFailed is emitted within the timeout, here for
        // an error and for a plain end of stream alike.
        QVERIFY(failed.wait(kFrameTimeout));
        QVERIFY(!s.session->videoRunning());
        QVERIFY(s.session->takeRawFrame().isNull());
        // The next start works again once the source behaves.
        qputenv("TAVRIK_VIDEO_SOURCE", testSource(QSize(640, 480)));
        QVERIFY(s.session->start());
        QVERIFY(s.waitForFrames(QSize(640, 480)));
        // The count stays 1, so the second, working start emits no further failure.
        QCOMPARE(failed.count(), 1);
    }

    void aStoredFormatTheSourceNoLongerOffersFallsBackToItsOwn_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("stored");
        const QByteArray vga = testSource(QSize(640, 480));
        QTest::newRow("compressed frames from a raw source") << vga << "image/jpeg,width=640,height=480";
        QTest::newRow("a size the source does not offer")
            << vga << "video/x-raw,width=720,height=576,framerate=25/1";
        // Refused only while the stream negotiates, after the start itself succeeded.
        QTest::newRow("refused during negotiation") << vga + " ! jpegenc ! jpegdec"
                                                    << "video/x-raw,width=720,height=576,framerate=25/1";
    }
    void aStoredFormatTheSourceNoLongerOffersFallsBackToItsOwn()
    {
        QFETCH(QByteArray, source);
        QFETCH(QString, stored);
        Session s(source);
        // The format is written under spgs and then a new session is built, and that new session's
        // chosenFormat already holds it.
        s.store.writeValue(QStringLiteral("set"), QStringLiteral("spgs"), stored);
        s.session = std::make_unique<CaptureSession>(s.store, s.files);
        QVERIFY(s.session->chosenFormat().has_value());
        QSignalSpy failed(s.session.get(), &CaptureSession::streamFailed);

        QVERIFY(s.session->start());
        // In all three rows, frames arrive at the source's own 640 x 480 and no streamFailed is
        // emitted, including the row where the format is refused only during negotiation.
        QVERIFY(s.waitForFrames(QSize(640, 480)));
        QCOMPARE(failed.count(), 0);
        // The remembered choice stays until the user picks another format.
        QCOMPARE(s.store.readValue(QStringLiteral("set"), QStringLiteral("spgs")), stored);
        // chosenFormat still equals the VideoFormat parsed from the stored caps text.
        QCOMPARE(s.session->chosenFormat(), formatFromCapsText(stored));

        // A source that cannot start at all still fails, with or without the format.
        qputenv("TAVRIK_VIDEO_SOURCE", "tavriknosuchsource");
        QVERIFY(!s.session->start());
        QVERIFY(!s.session->videoRunning());
    }

    void aChosenFormatRestartsTheVideoAndIsRemembered()
    {
        // Without width and height caps the test source can offer many sizes, and availableFormats
        // must include a 720 x 576 entry.
        Session s("videotestsrc is-live=true pattern=smpte");
        QVERIFY(s.session->start());
        QVERIFY(QTest::qWaitFor([&] { return !s.session->takeRawFrame().isNull(); }, kFrameTimeout));
        const QList<VideoFormat> formats = s.session->availableFormats();
        const auto pal = std::find_if(formats.begin(), formats.end(),
                                      [](const VideoFormat& f) { return f.size == QSize(720, 576); });
        QVERIFY(pal != formats.end());

        // Choosing a format while running restarts the video with it and stores it, so a fresh
        // session over the store returns the same format.
        s.session->chooseFormat(*pal);
        QVERIFY(s.session->videoRunning());
        QVERIFY(s.waitForFrames(QSize(720, 576)));
        QCOMPARE(CaptureSession(s.store, s.files).chosenFormat(), std::optional<VideoFormat>(*pal));

        // chooseDevice stores the device name. With TAVRIK_VIDEO_SOURCE set, the pipeline still
        // uses the named source, so the video keeps running.
        s.session->chooseDevice(QStringLiteral("/dev/video7"));
        QVERIFY(s.session->videoRunning()); // the named source still stands in for any device
        QCOMPARE(CaptureSession(s.store, s.files).chosenDevice(), QStringLiteral("/dev/video7"));
    }

    void formatsFromDeviceCaps_data()
    {
        QTest::addColumn<QString>("caps");
        QTest::addColumn<QStringList>("expected");
        // The format field is dropped, and each framerate of a list becomes its own entry. NV12
        // 640 x 480 at 30/1 repeats the YUY2 one and is listed once. The expected order puts 640 x
        // 480 before 1920 x 1080 and, at one size, 30/1 before 5/1.
        QTest::newRow("lists and jpeg")
            << QStringLiteral("video/x-raw,format=YUY2,width=640,height=480,framerate={30/1,15/1};"
                              "video/x-raw,format=YUY2,width=1920,height=1080,framerate=5/1;"
                              "image/jpeg,width=1920,height=1080,framerate=30/1;"
                              "video/x-raw,format=NV12,width=640,height=480,framerate=30/1")
            << QStringList{QStringLiteral("video/x-raw,width=640,height=480,framerate=30/1"),
                           QStringLiteral("video/x-raw,width=640,height=480,framerate=15/1"),
                           QStringLiteral("image/jpeg,width=1920,height=1080,framerate=30/1"),
                           QStringLiteral("video/x-raw,width=1920,height=1080,framerate=5/1")};
        // From ranges, only 720 x 576 and 768 x 576 at 25/1 are listed, not every size within
        // them.
        QTest::newRow("ranges")
            << QStringLiteral(
                   "video/x-raw,format=YUY2,width=[700,800],height=[500,580],framerate=[20/1,26/1]")
            << QStringList{QStringLiteral("video/x-raw,width=720,height=576,framerate=25/1"),
                           QStringLiteral("video/x-raw,width=768,height=576,framerate=25/1")};
        // Caps without a framerate give a format whose caps text has none either.
        QTest::newRow("no rate") << QStringLiteral("video/x-raw,width=720,height=576")
                                 << QStringList{QStringLiteral("video/x-raw,width=720,height=576")};
        // Non-video caps and text that does not parse both give an empty list.
        QTest::newRow("other media") << QStringLiteral("audio/x-raw,rate=44100") << QStringList();
        QTest::newRow("unreadable") << QStringLiteral("not caps at all ,,") << QStringList();
    }
    void formatsFromDeviceCaps()
    {
        QFETCH(QString, caps);
        QStringList listed;
        // caps() rebuilds the caps text that the expected column spells out.
        for (const VideoFormat& format : formatsFromCapsText(caps))
            listed.append(format.caps());
        QTEST(listed, "expected");
    }
};

QTEST_MAIN(TestCaptureSession)
#include "TestCaptureSession.moc"
