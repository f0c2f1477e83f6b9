// From grab to thumbnail at 1920 x 1080: the diagnosis page with live video from the test source
// (YUY2 at 25 frames per second, as capture devices deliver it) and a desktop folder in a
// temporary directory. Figures printed:
//   grab to thumbnail   the click on "采集图像" until the new thumbnail has been painted in the picture
//                       list: frame conversion, cut-out, the bitmap file written to the desktop
//                       folder and synced to the disk (a grab is listed only then), the thumbnail
//                       and the list's repaint (median and slowest)
//   filing alone        PictureList::addGrabbedPicture of one 1920 x 1080 grab: the thumbnail on the
//                       user-interface thread, and the time until the 6 MB bitmap file written by
//                       the worker is complete, synced and the grab listed
//   report picture      the right press on "新建": grab, filing and the picture on the report canvas
// Usage: bench_pictures [grabs]   (default 20)

#include "app/AppSettings.h"
#include "capture/CaptureArea.h"
#include "capture/CaptureSession.h"
#include "capture/PictureList.h"
#include "capture/ReportPictures.h"
#include "support/ManualClock.h"
#include "support/ScriptedPrompts.h"
#include "ui/diagnosis/DiagnosisPage.h"
#include "ui/diagnosis/ReportFormPanel.h"
#include "ui/pictures/DiagnosisPictures.h"
#include "ui/pictures/PictureListView.h"
#include "ui/pictures/PicturePanel.h"
#include "ui/pictures/VideoGroup.h"
#include "ui/window/HintLine.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tavrik;

namespace {

const char kSource[] =
    "videotestsrc is-live=true pattern=smpte ! video/x-raw,format=YUY2,width=1920,height=1080,framerate=25/1";

// Counts the paints of a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

struct Figures
{
    double median;
    double slowest;
};

Figures figures(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    qputenv("TAVRIK_VIDEO_SOURCE", kSource);
    QApplication app(argc, argv);
    const int grabs = argc > 1 ? std::max(1, atoi(argv[1])) : 20;

    QTemporaryDir home;
    WorkingFiles files(home.path());
    QDir().mkpath(files.accessoryFolder());
    SettingsStore store(files.settingsFile());
    AppSettings settings = AppSettings::load(store);
    test::ScriptedPrompts prompts;
    test::ManualClock clock;
    AppContext context{files, store, settings, prompts, clock, LayoutKind::Compact, home.filePath("desktop")};
    QWidget window;
    window.resize(994, 687);
    auto* hintLine = new HintLine(&window);
    auto* page = new DiagnosisPage(context, hintLine, &window);
    page->resize(window.size());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    VideoGroup* video = page->videoGroup();
    video->startVideo();
    if (!QTest::qWaitFor([&] { return video->session()->deviceFrameSize() == QSize(1920, 1080); }, 20000) ||
        !QTest::qWaitFor([&] { return !video->session()->takeRawFrame().isNull(); }, 20000)) {
        std::fprintf(stderr, "no 1920 x 1080 frame arrived\n");
        return 1;
    }
    page->pictures()->showPictures(true);
    PictureListView* view = page->pictures()->panel()->view();
    PaintCounter painted(view->viewport());
    QTest::qWait(200);

    std::vector<double> shown;
    for (int i = 0; i < grabs; ++i) {
        QTest::qWait(200);
        clock.advanceSecs(1);
        const int paintsBefore = painted.paints;
        const int countBefore = view->count();
        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(video->grabButton(), Qt::LeftButton);
        while (view->count() == countBefore || painted.paints == paintsBefore)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        shown.push_back(timer.nsecsElapsed() / 1e6);
        video->session()->rawFrameFileWritten();
    }

    const QImage frame = video->area()->grabFrame(*video->session());
    video->session()->rawFrameFileWritten();
    std::vector<double> filing;
    PictureList& list = *page->pictures()->pictureList();
    std::vector<double> writing;
    for (int i = 0; i < grabs; ++i) {
        clock.advanceSecs(1);
        list.filesWritten();
        QElapsedTimer timer;
        timer.start();
        list.addGrabbedPicture(frame);
        filing.push_back(timer.nsecsElapsed() / 1e6);
        list.filesWritten();
        writing.push_back(timer.nsecsElapsed() / 1e6);
    }

    std::vector<double> report;
    ReportForm* form = page->reportForm()->form();
    for (int i = 0; i < grabs; ++i) {
        QTest::qWait(200);
        clock.advanceSecs(1);
        QElapsedTimer timer;
        timer.start();
        form->newReportWithGrab();
        report.push_back(timer.nsecsElapsed() / 1e6);
        video->session()->rawFrameFileWritten();
    }
    const QSize composite = page->reportPictures()->composedPicture().size();
    video->stopVideo();

    const Figures s = figures(shown);
    const Figures f = figures(filing);
    const Figures wr = figures(writing);
    const Figures r = figures(report);
    std::printf("grab to thumbnail   1920 x 1080: median %.1f ms, slowest %.1f ms over %d grabs "
                "(target under 100 ms)\n",
                s.median, s.slowest, grabs);
    std::printf(
        "filing alone        thumbnail and the file handed to the writer: median %.1f ms, slowest %.1f ms; "
        "until the 6 MB bitmap is synced and listed: median %.1f ms, slowest %.1f ms\n",
        f.median, f.slowest, wr.median, wr.slowest);
    std::printf(
        "report picture      right press on \"新建\", composite %d x %d: median %.1f ms, slowest %.1f ms\n",
        composite.width(), composite.height(), r.median, r.slowest);
    return 0;
}
