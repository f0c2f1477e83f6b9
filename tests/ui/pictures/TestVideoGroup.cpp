/*
 * Drives the video group of the real main window from end to end. Each test builds a VideoWindow
 * over a temporary home folder, a fresh report library and a video source named in an environment
 * variable, logs in, and acts through mouse and key events on the window's widgets. Checks read
 * the group's titles, widget visibility, the session's running state and frame counters, the
 * messages kept by the scripted prompts, the hint line and the values written to the settings
 * store. Frames come from a live test source, so waits on video poll up to kTimeout instead of
 * sleeping. Since a test may change the variable before clicking start to switch sources, cleanup
 * unsets it after each test.
 */
#include "app/AppSettings.h"
#include "capture/CaptureArea.h"
#include "capture/CaptureSession.h"
#include "report/ReportForm.h"
#include "store/ReportLibrary.h"
#include "support/ManualClock.h"
#include "support/ScriptedPrompts.h"
#include "ui/pictures/CaptureBarWidget.h"
#include "ui/diagnosis/DiagnosisPage.h"
#include "ui/window/HintLine.h"
#include "ui/login/LoginPage.h"
#include "ui/window/MainWindow.h"
#include "ui/diagnosis/ReportFormPanel.h"
#include "ui/pictures/VideoArea.h"
#include "ui/pictures/VideoChoiceDialog.h"
#include "ui/pictures/VideoGroup.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tavrik;

namespace {

// Frames arrive on a loaded machine at their own pace: wait generously, never measure time.
constexpr int kTimeout = 20000;
// A GStreamer pipeline description whose caps fix the raw frame at 720×576, the size that the raw
// canvas and card grabs are compared against below.
const QByteArray kPalSource = "videotestsrc is-live=true pattern=smpte ! video/x-raw,width=720,height=576";
// The exact text the failure reasons label must carry, compared character for character, including
// the leading newline and the blank lines between items.
const QString kFailureReasons = QStringLiteral(
    "\n    1、您的视频设备没有安装驱动程序？\n\n    2、您的视频设备没有连接到电脑？或者接触不良？\n\n"
    "    3、其他软件正占用视频设备？请关闭其他工作站软件。\n\n    4、您还没有视频设备？");

// The whole window of one layout over a fresh run folder and report database; the video source is
// set before the window's first activation starts it.
struct VideoWindow
{
    // Members are built in declaration order, so home exists before files takes its path and
    // context is built only after everything it refers to.
    explicit VideoWindow(const QByteArray& source = kPalSource, LayoutKind layout = LayoutKind::Compact)
        : files(home.path()), store(files.settingsFile()),
          settings(AppSettings::load(store)), context{files, store, settings, prompts, clock, layout, home.filePath("桌面")}
    {
        // Set before make_unique below, because building and activating the window is what starts
        // the video.
        qputenv("TAVRIK_VIDEO_SOURCE", source);
        QDir().mkpath(files.accessoryFolder());
        const QString path = home.filePath(QStringLiteral("超声.edb"));
        // Each window gets its own new library file inside the temporary folder, so no test sees
        // another's reports.
        if (!ReportLibrary::createLibrary(path))
            qFatal("cannot create the test library");
        settings.setDatabasePath(store, path);
        // The window is declared last, so it is destroyed first, before the context, store and
        // temporary folder it depends on.
        window = std::make_unique<MainWindow>(context);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            qFatal("window not active");
        // The video starts once the window has been drawn, running or on its failure page.
        QTest::qWaitFor(
            [this] { return session()->videoRunning() || !video()->failureHeadline()->isHidden(); },
            kTimeout);
    }

    void login() const
    {
        // A click with no credentials typed is expected to log in; anything else aborts the whole
        // run, since every later step assumes the diagnosis page.
        QTest::mouseClick(window->loginPage()->loginButton(), Qt::LeftButton);
        if (!window->loginPage()->session().loggedIn())
            qFatal("not logged in");
    }

    VideoGroup* video() const { return window->diagnosisPage()->videoGroup(); }
    CaptureSession* session() const { return video()->session(); }
    QString hint() const { return window->hintLine()->text(); }
    // Reads a raw value from the "set" group of the settings store; an empty string shows that the
    // key was not written.
    QString key(const QString& name) const { return store.readValue(QStringLiteral("set"), name); }

    // Returns true once at least two frames beyond the count at call time have been previewed and
    // a raw frame can be taken. Counting from the current value makes it prove fresh video after a
    // restart, not frames left over from before a stop.
    bool waitForFrames() const
    {
        const quint64 before = session()->previewFramesDelivered();
        return QTest::qWaitFor([this, before] { return session()->previewFramesDelivered() >= before + 2; },
                               kTimeout) &&
               QTest::qWaitFor([this] { return !session()->takeRawFrame().isNull(); }, kTimeout);
    }

    // Lists the buttons that a running video shows and a stopped or failed one hides; the
    // start/stop button is left out because it stays visible in every state.
    QList<QPushButton*> fourButtons() const
    {
        return {video()->deviceButton(), video()->formatButton(), video()->grabButton(),
                video()->areaButton()};
    }

    QTemporaryDir home;
    WorkingFiles files;
    SettingsStore store;
    AppSettings settings;
    test::ScriptedPrompts prompts;
    test::ManualClock clock;
    AppContext context;
    std::unique_ptr<MainWindow> window;
};

// A press and release without QTest::mouseClick, so the right button's release handler runs the
// same way as a real click.
void rightClick(QWidget* widget)
{
    QTest::mousePress(widget, Qt::RightButton);
    QTest::mouseRelease(widget, Qt::RightButton);
}

// Shown within the group, whichever page is current.
bool shown(const QWidget* widget)
{
    // isVisibleTo looks only at the widget's own hidden state relative to its parent, so the
    // result does not depend on the window or tab being on screen.
    return widget->isVisibleTo(widget->parentWidget());
}

// Empty lists pass, as std::all_of does; with visible false it checks that each button is hidden.
bool allShown(const QList<QPushButton*>& buttons, bool visible)
{
    return std::all_of(buttons.begin(), buttons.end(), [visible](QWidget* w) { return shown(w) == visible; });
}

// Returns the first action whose text matches exactly, or nullptr, which the callers check before
// use.
QAction* menuItem(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Drags a bar by the given distance along its axis with the real mouse events, in three moves.
void dragBar(QWidget* bar, int distance, bool vertical, const std::function<void()>& beforeRelease = {})
{
    // Pressing at (2, 2) keeps the press inside a bar only a few pixels thick.
    const QPoint start(2, 2);
    const QPoint startOnScreen = bar->mapToGlobal(start);
    QTest::mousePress(bar, Qt::LeftButton, {}, start);
    // The bar moves under the mouse: each position is taken from the screen point of the press.
    const auto at = [&](int step) {
        // A vertical bar moves sideways, so its steps go along x; a horizontal bar's steps go
        // along y.
        const QPoint global = startOnScreen + (vertical ? QPoint(step, 0) : QPoint(0, step));
        return std::pair(bar->mapFromGlobal(global), global);
    };
    // The steps run to a third of the distance, overshoot to twice it, then come back. For 1000
    // that is 333, 2000 and 1000, so the final position must hold however far the mouse went.
    for (int step : {distance / 3, distance * 2, distance}) {
        const auto [local, global] = at(step);
        // The button argument is NoButton while the buttons held include LeftButton, which is what
        // a drag move looks like to the bar.
        QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
    }
    if (beforeRelease)
        beforeRelease();
    // The release is sent at the final step's position, mapped again since the bar has moved under
    // it.
    QTest::mouseRelease(bar, Qt::LeftButton, {}, at(distance).first);
}

} // namespace

// Lets LayoutKind be a column type for addColumn and QFETCH in data-driven tests.
Q_DECLARE_METATYPE(tavrik::LayoutKind)

// The video group through the real window: start, stop, failure, the capture area, grabbing,
// the capture mode menu, the video dialogs and F4.
class TestVideoGroup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this after every test function, so a source set by one test never leaks into
    // the next.
    void cleanup() { qunsetenv("TAVRIK_VIDEO_SOURCE"); }

    void startShowsTheVideoAndStopKeepsThePicture_data()
    {
        // Each row runs the test below once, so both layouts are checked with the same steps.
        QTest::addColumn<LayoutKind>("layout");
        QTest::newRow("compact") << LayoutKind::Compact;
        QTest::newRow("large") << LayoutKind::Large;
    }
    void startShowsTheVideoAndStopKeepsThePicture()
    {
        QFETCH(LayoutKind, layout);
        VideoWindow w(kPalSource, layout);
        w.login();
        // The first activation started the video.
        QVERIFY(w.session()->videoRunning());
        VideoGroup* video = w.video();
        QCOMPARE(video->title(), QStringLiteral("视频"));
        QCOMPARE(video->accessibleName(), QStringLiteral("视频"));
        QVERIFY(w.waitForFrames());
        // 458×343 is the view size in both layouts; the frame kept after stopping is compared
        // against the same size.
        QCOMPARE(video->videoArea()->size(), QSize(458, 343));
        QVERIFY(shown(video->videoArea()));
        QVERIFY(allShown(w.fourButtons(), true));
        QVERIFY(!shown(video->failureHeadline()) && !shown(video->failureReasons()));
        // Only the large layout has a background widget, so its presence must equal layout ==
        // Large.
        QCOMPARE(video->background() != nullptr, layout == LayoutKind::Large);
        if (video->background())
            QVERIFY(shown(video->background()));
        // The raw canvas follows the 720×576 caps of kPalSource, not the 458×343 view.
        QCOMPARE(video->area()->canvasSizes().raw, QSize(720, 576));

        rightClick(video->startStopButton());
        QVERIFY(!w.session()->videoRunning());
        QCOMPARE(video->title(), QStringLiteral("视频已停止"));
        QVERIFY(allShown(w.fourButtons(), false));
        QVERIFY(shown(video->videoArea()));
        // Stopping keeps the last picture in the view instead of clearing it.
        QCOMPARE(video->videoArea()->frame().size(), QSize(458, 343));
        QVERIFY(!shown(video->failureHeadline()));
        QVERIFY(shown(video->startStopButton()));
        // A right click without running video changes nothing.
        rightClick(video->startStopButton());
        QCOMPARE(video->title(), QStringLiteral("视频已停止"));

        QTest::mouseClick(video->startStopButton(), Qt::LeftButton);
        QVERIFY(w.session()->videoRunning());
        QCOMPARE(video->title(), QStringLiteral("视频"));
        QVERIFY(allShown(w.fourButtons(), true));
        QVERIFY(w.waitForFrames());

        // Closing the window releases the device.
        w.window->close();
        // Closing must stop the session, which stays alive because the window object still exists
        // here.
        QVERIFY(!w.session()->videoRunning());
    }

    void aSourceThatCannotStartShowsTheFailurePage()
    {
        // Not a valid pipeline description, so the start made at the first activation fails.
        VideoWindow w("tavriknosuchsource");
        w.login();
        VideoGroup* video = w.video();
        QVERIFY(!w.session()->videoRunning());
        QCOMPARE(video->title(), QStringLiteral("视频未启动"));
        QVERIFY(shown(video->failureHeadline()));
        QCOMPARE(video->failureHeadline()->text(), QStringLiteral("      无法连接视频设备哦"));
        QVERIFY(shown(video->failureReasons()));
        QCOMPARE(video->failureReasons()->text(), kFailureReasons);
        QVERIFY(!shown(video->videoArea()));
        QVERIFY(allShown(w.fourButtons(), false));
        QVERIFY(shown(video->startStopButton()));
        // No prompt was recorded: the failure is reported only on the group's own page.
        QVERIFY(w.prompts.shown().isEmpty());
        rightClick(video->startStopButton());
        QCOMPARE(video->title(), QStringLiteral("视频未启动"));

        // The device is plugged in: "启动/停止" brings the video.
        qputenv("TAVRIK_VIDEO_SOURCE", kPalSource);
        QTest::mouseClick(video->startStopButton(), Qt::LeftButton);
        QCOMPARE(video->title(), QStringLiteral("视频"));
        QVERIFY(!shown(video->failureHeadline()));
        QVERIFY(w.waitForFrames());
    }

    void aDeviceLostWhileRunningShowsTheFailurePage()
    {
        // The identity element's error-after property raises a pipeline error after 15 buffers, so
        // the video starts and is then lost while running.
        VideoWindow w("videotestsrc is-live=true ! identity error-after=15");
        w.login();
        VideoGroup* video = w.video();
        QCOMPARE(video->title(), QStringLiteral("视频"));
        QTRY_COMPARE_WITH_TIMEOUT(video->title(), QStringLiteral("视频未启动"), kTimeout);
        QVERIFY(!w.session()->videoRunning());
        QVERIFY(shown(video->failureReasons()));
        QVERIFY(allShown(w.fourButtons(), false));
        // A stopped session hands out a null image instead of the last frame.
        QVERIFY(video->grabFrame().isNull());
        // The right press on "新建" without video grabs nothing.
        QSignalSpy grabbed(video->area(), &CaptureArea::frameGrabbed);
        QTest::mousePress(w.window->diagnosisPage()->reportForm()->newButton(), Qt::RightButton);
        QCOMPARE(grabbed.count(), 0);

        qputenv("TAVRIK_VIDEO_SOURCE", kPalSource);
        QTest::mouseClick(video->startStopButton(), Qt::LeftButton);
        QVERIFY(w.waitForFrames());
        // After a restart in the default card mode a grab returns the full raw frame size.
        QCOMPARE(video->grabFrame().size(), QSize(720, 576));
    }

    void theCaptureAreaIsSetByDraggingTheBars()
    {
        VideoWindow w;
        w.login();
        VideoGroup* video = w.video();
        // Stops the video first, so the area button is tried in the state it must refuse.
        rightClick(video->startStopButton());
        // Without video the area cannot be edited.
        QTest::mouseClick(video->areaButton(), Qt::LeftButton);
        QCOMPARE(w.prompts.messages(), QStringList{QStringLiteral("显示视频后才能设置采集区域")});
        QCOMPARE(w.prompts.last()->title, QStringLiteral("提示："));
        QCOMPARE(w.prompts.last()->icon, PromptIcon::Information);
        // The refused click leaves editing mode off, besides showing the message.
        QVERIFY(!video->editingArea());

        QTest::mouseClick(video->startStopButton(), Qt::LeftButton);
        QVERIFY(w.waitForFrames());
        QTest::mouseClick(video->areaButton(), Qt::LeftButton);
        QCOMPARE(video->areaButton()->text(), QStringLiteral("确认设置"));
        QCOMPARE(w.hint(), QStringLiteral("拖动蓝条可设置采集区域（即4根蓝条包围的区域），"
                                          "设置完毕点击<确认设置>按钮将蓝条隐藏。"));
        CaptureBarWidget* left = video->bar(CaptureBar::Left);
        CaptureBarWidget* bottom = video->bar(CaptureBar::Bottom);
        QVERIFY(shown(left) && shown(bottom));
        QCOMPARE(left->accessibleName(), QStringLiteral("小左标签"));
        // The bars stand around the video area: the left one just outside it.
        const QPoint videoOrigin = video->videoArea()->mapTo(w.window->diagnosisPage(), QPoint(0, 0));
        // The left bar stands 5 pixels left of the view's origin, and the bottom bar starts just
        // below the view's 343-pixel height.
        QCOMPARE(left->x(), videoOrigin.x() - 5);
        QCOMPARE(bottom->y(), videoOrigin.y() + 343);

        // The left bar dragged into the right one stops 20 pixels before it; keys only at the release.
        dragBar(left, 1000, true, [&] {
            // During the drag the left edge is clamped at 443, leaving 458 − 443 = 15 pixels of
            // width, while the settings are still untouched.
            QCOMPARE(video->area()->rect(), QRect(443, 0, 15, 343));
            QVERIFY(w.key(QStringLiteral("jtqzb")).isEmpty());
        });
        QCOMPARE(left->x(), videoOrigin.x() + 443 - 5);
        // At the release the left edge and width are stored as 443 and 15; the height key stays
        // unwritten because only the left bar moved.
        QCOMPARE(w.key(QStringLiteral("jtqzb")), QStringLiteral("443"));
        QCOMPARE(w.key(QStringLiteral("jtqkd")), QStringLiteral("15"));
        QVERIFY(w.key(QStringLiteral("jtqgd")).isEmpty());
        dragBar(bottom, -200, false);
        // The bottom bar dragged up by 200 leaves a height of 343 − 200 = 143.
        QCOMPARE(video->area()->rect(), QRect(443, 0, 15, 143));
        QCOMPARE(w.key(QStringLiteral("jtqgd")), QStringLiteral("143"));
        // Matches scaling the 15×143 area from the 458×343 view to the 720×576 frame: 15·720/458 ≈
        // 23.6 and 143·576/343 ≈ 240.1, cut to 23 and 240.
        QCOMPARE(video->area()->canvasSizes().grab, QSize(23, 240));

        // Stopping hides the button but keeps the editing; the next start shows it as it was.
        rightClick(video->startStopButton());
        QVERIFY(!shown(video->areaButton()) && shown(left));
        QTest::mouseClick(video->startStopButton(), Qt::LeftButton);
        QCOMPARE(video->areaButton()->text(), QStringLiteral("确认设置"));

        QTest::mouseClick(video->areaButton(), Qt::LeftButton);
        QCOMPARE(video->areaButton()->text(), QStringLiteral("采集区域"));
        QVERIFY(!shown(left));
        QVERIFY(w.hint().isEmpty());
        QVERIFY(w.waitForFrames());
        // Once editing ends, grabs are cut to the area set above.
        QCOMPARE(video->grabFrame().size(), QSize(23, 240));
    }

    void grabbingAndTheCaptureModeMenu()
    {
        VideoWindow w;
        w.login();
        VideoGroup* video = w.video();
        QVERIFY(w.waitForFrames());
        QSignalSpy grabbed(video->area(), &CaptureArea::frameGrabbed);
        QTest::mouseClick(video->grabButton(), Qt::LeftButton);
        // The spy shows the grab is emitted at once, inside the click.
        QCOMPARE(grabbed.count(), 1);
        QCOMPARE(grabbed.last().at(0).value<QImage>().size(), QSize(720, 576));
        QCOMPARE(grabbed.last().at(1).value<GrabTarget>(), GrabTarget::PictureList);
        QCOMPARE(w.hint(), ReportForm::grabPositionHint());

        // The right release opens the mode menu, its checks agreeing with "cjfs".
        QTest::mousePress(video->grabButton(), Qt::RightButton);
        QTest::mouseRelease(video->grabButton(), Qt::RightButton);
        QMenu* menu = video->captureModeMenu();
        QCOMPARE(menu->objectName(), QStringLiteral("采集方式右键"));
        // QTRY_VERIFY lets the popup appear after the release returns to the event loop.
        QTRY_VERIFY(menu->isVisible());
        QAction* card = menuItem(menu, QStringLiteral("通过采集卡取图"));
        QAction* box = menuItem(menu, QStringLiteral("通过视频框取图"));
        QVERIFY(card && box && card->isChecked() && !box->isChecked());
        // Triggering the box action stores "1" under cjfs and switches the raw canvas to the
        // 458×343 view.
        box->trigger();
        menu->hide();
        QCOMPARE(w.key(QStringLiteral("cjfs")), QStringLiteral("1"));
        QVERIFY(box->isChecked() && !card->isChecked());
        QCOMPARE(video->area()->canvasSizes().raw, QSize(458, 343));
        QTest::mouseClick(video->grabButton(), Qt::LeftButton);
        QCOMPARE(grabbed.last().at(0).value<QImage>().size(), QSize(458, 343));

        // Another part may set the mode; the menu follows.
        w.session()->setCaptureMode(CaptureMode::CaptureCard);
        QVERIFY(card->isChecked() && !box->isChecked());
        QVERIFY(w.key(QStringLiteral("cjfs")).isEmpty());
        QCOMPARE(video->area()->canvasSizes().raw, QSize(720, 576));

        // The right press on "新建" grabs one picture for the report.
        w.window->showHint(QString());
        QTest::mousePress(w.window->diagnosisPage()->reportForm()->newButton(), Qt::RightButton);
        // Three grabs in all: the two button clicks above and this press.
        QCOMPARE(grabbed.count(), 3);
        QCOMPARE(grabbed.last().at(1).value<GrabTarget>(), GrabTarget::ReportPicture);
        QCOMPARE(w.hint(), ReportForm::grabPositionHint());
    }

    void theFormatDialogChangesTheFrameSize()
    {
        // No caps in this source, so the format dialog has sizes to offer, including 720×576.
        VideoWindow w("videotestsrc is-live=true pattern=smpte");
        w.login();
        VideoGroup* video = w.video();
        QVERIFY(w.waitForFrames());
        QTest::mouseClick(video->formatButton(), Qt::LeftButton);
        auto* dialog = video->findChild<VideoChoiceDialog*>(QStringLiteral("视频格式"));
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        const QList<QListWidgetItem*> pal =
            dialog->list()->findItems(QStringLiteral("720 × 576，25 帧/秒"), Qt::MatchExactly);
        QCOMPARE(pal.size(), 1);
        dialog->list()->setCurrentItem(pal.first());
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        QVERIFY(w.session()->videoRunning());
        // The new format reaches frames only after a restart, so the size is polled.
        QTRY_COMPARE_WITH_TIMEOUT(video->area()->canvasSizes().raw, QSize(720, 576), kTimeout);
        // The chosen format is stored as a caps string under spgs.
        QCOMPARE(w.key(QStringLiteral("spgs")),
                 QStringLiteral("video/x-raw,width=720,height=576,framerate=25/1"));
        QCOMPARE(video->grabFrame().size(), QSize(720, 576));

        // The device dialog lists what the system has (nothing but the test source here).
        QTest::mouseClick(video->deviceButton(), Qt::LeftButton);
        auto* devices = video->findChild<VideoChoiceDialog*>(QStringLiteral("视频设备"));
        QVERIFY(devices);
        // OK is enabled exactly when the list has at least one device, whatever the system
        // reports.
        QCOMPARE(devices->okButton()->isEnabled(), devices->list()->count() > 0);
        devices->reject();
        // Rejecting the device dialog leaves the running video alone.
        QVERIFY(w.session()->videoRunning());
    }

    void buttonHints_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("hint");
        QTest::newRow("启动/停止") << QStringLiteral("启动/停止")
                                   << QStringLiteral("鼠标左键单击<启动/停止>按钮可启动视频采集卡，"
                                                     "鼠标右键单击<启动/停止>按钮可关闭视频采集卡。");
        QTest::newRow("视频设备") << QStringLiteral("视频设备")
                                  << QStringLiteral(
                                         "单击<视频设备>按钮可选择视频设备、视频采集端口及视频效果等。");
        QTest::newRow("视频格式") << QStringLiteral("视频格式")
                                  << QStringLiteral("单击<视频格式>按钮可设置视频图象分辨率、色彩、压缩等。");
        QTest::newRow("采集图像") << QStringLiteral("采集图像")
                                  << QStringLiteral(
                                         "单击<采集图像>按钮将当前图象保存到桌面<超声检查图片>文件夹，"
                                         "显示在图片列表框中。右击可选择采集方式。");
        QTest::newRow("采集区域") << QStringLiteral("采集区域")
                                  << QStringLiteral("单击<采集区域>按钮可设置视频中的截图区域。");
    }
    void buttonHints()
    {
        QFETCH(QString, button);
        QFETCH(QString, hint);
        VideoWindow w;
        w.login();
        QPushButton* control = nullptr;
        // Buttons are matched by accessible name; if several share it, the last one found is used.
        for (QPushButton* candidate : w.video()->findChildren<QPushButton*>())
            if (candidate->accessibleName() == button)
                control = candidate;
        QVERIFY(control);
        QTest::mouseMove(control, control->rect().center());
        // The hint changes on the hover event, so it is polled, not read at once.
        QTRY_COMPARE(w.hint(), hint);
    }

    void f4GrabsOnlyAfterLogin()
    {
        VideoWindow w;
        QVERIFY(w.waitForFrames());
        QSignalSpy grabbed(w.video()->area(), &CaptureArea::frameGrabbed);
        // F4 before login neither grabs nor leaves the login page.
        QTest::keyClick(w.window.get(), Qt::Key_F4);
        QCOMPARE(grabbed.count(), 0);
        QCOMPARE(w.window->pages()->currentIndex(), int(MainWindow::LoginIndex));

        w.login();
        // Starting from the record page shows that F4 first switches to the diagnosis page and
        // only then grabs.
        w.window->selectPage(MainWindow::RecordIndex);
        QTest::keyClick(w.window.get(), Qt::Key_F4);
        QCOMPARE(w.window->pages()->currentIndex(), int(MainWindow::DiagnosisIndex));
        // Coming from another page the grab arrives later, so the count is polled.
        QTRY_COMPARE_WITH_TIMEOUT(grabbed.count(), 1, kTimeout);
        QCOMPARE(grabbed.first().at(0).value<QImage>().size(), QSize(720, 576));
        // On the diagnosis page the grab is immediate; without video F4 does nothing.
        QTest::keyClick(w.window.get(), Qt::Key_F4);
        QCOMPARE(grabbed.count(), 2);
        rightClick(w.video()->startStopButton());
        QTest::keyClick(w.window.get(), Qt::Key_F4);
        QCOMPARE(grabbed.count(), 2);
    }
};

// QTEST_MAIN creates the application and runs each private slot; the moc include is needed because
// the Q_OBJECT class lives in this source file.
QTEST_MAIN(TestVideoGroup)
#include "TestVideoGroup.moc"
