// Live video at 1920 x 1080 and 25 frames per second from the test source (YUY2, as capture
// devices deliver it). Figures printed:
//   grab      one grab of the whole capture area: the newest frame converted to RGB, handed to
//             the worker that writes the temporary bitmap, cut out at full resolution; the time
//             the user-interface thread waits (median and slowest of the runs) and the processor
//             time the process spent meanwhile (on a shared machine the two differ a lot)
//   preview   frames the source produced, frames that reached the window and were painted into the
//             458 x 343 video area, the painted frame rate, and the process's CPU share while the
//             video runs; "source alone" is the same source into a sink that drops every frame,
//             so the difference is what the preview costs
// Usage: bench_capture [seconds] [grabs]   (default 10 s, 20 grabs)

#include "app/AppSettings.h"
#include "app/SettingsStore.h"
#include "app/WorkingFiles.h"
#include "capture/CaptureArea.h"
#include "capture/CaptureSession.h"
#include "ui/pictures/VideoArea.h"

#include <gst/gst.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace tavrik;

namespace {

const char kSource[] =
    "videotestsrc is-live=true pattern=smpte ! video/x-raw,format=YUY2,width=1920,height=1080,framerate=25/1";

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// CPU share of the bare source for the given time: what any use of the device costs at least.
double sourceAloneShare(int seconds)
{
    gst_init(nullptr, nullptr);
    GstElement* pipeline =
        gst_parse_launch((QByteArray(kSource) + " ! fakesink sync=false").constData(), nullptr);
    if (!pipeline)
        return -1;
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    const double cpuStart = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QTest::qWait(seconds * 1000);
    const double share = (cpuSeconds() - cpuStart) / (wall.nsecsElapsed() / 1e9);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return share;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    qputenv("TAVRIK_VIDEO_SOURCE", kSource);
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(2, atoi(argv[1])) : 10;
    const int grabs = argc > 2 ? std::max(1, atoi(argv[2])) : 20;

    QTemporaryDir home;
    WorkingFiles files(home.path());
    QDir().mkpath(files.accessoryFolder());
    SettingsStore store(files.settingsFile());
    AppSettings settings = AppSettings::load(store);
    CaptureSession session(store, files);
    CaptureArea area(store, settings, QSize(472, 184));
    VideoArea videoArea;
    videoArea.resize(458, 343);
    videoArea.show();
    QObject::connect(&session, &CaptureSession::previewFrameArrived, &videoArea, &VideoArea::showFrame);

    if (!session.start()) {
        std::fprintf(stderr, "the test source does not start\n");
        return 1;
    }
    if (!QTest::qWaitFor([&] { return session.deviceFrameSize() == QSize(1920, 1080); }, 20000)) {
        std::fprintf(stderr, "no 1920 x 1080 frame arrived\n");
        return 1;
    }

    // Preview: the window only paints what the streaming thread scaled.
    const quint64 producedStart = session.previewFramesProduced();
    const quint64 paintedStart = videoArea.framesPainted();
    const quint64 deliveredStart = session.previewFramesDelivered();
    const double cpuStart = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QTest::qWait(seconds * 1000);
    const double elapsed = wall.nsecsElapsed() / 1e9;
    const double previewShare = (cpuSeconds() - cpuStart) / elapsed;
    const quint64 produced = session.previewFramesProduced() - producedStart;
    const quint64 painted = videoArea.framesPainted() - paintedStart;
    const quint64 delivered = session.previewFramesDelivered() - deliveredStart;

    // Grabs, with the video running as it does when the doctor grabs (a few a second at most).
    std::vector<double> waits;
    double cpuTotal = 0;
    QSize grabbed;
    for (int i = 0; i < grabs; ++i) {
        QTest::qWait(200);
        const double cpuBefore = cpuSeconds();
        QElapsedTimer timer;
        timer.start();
        grabbed = area.grabFrame(session).size();
        waits.push_back(timer.nsecsElapsed() / 1e6);
        session.rawFrameFileWritten();
        cpuTotal += (cpuSeconds() - cpuBefore) * 1000;
    }
    std::sort(waits.begin(), waits.end());
    session.stop();
    const double sourceShare = sourceAloneShare(seconds);

    std::printf("grab      %d x %d: median %.1f ms, slowest %.1f ms over %d grabs (target under 50 ms); "
                "processor time %.1f ms per grab with the bitmap file\n",
                grabbed.width(), grabbed.height(), waits[waits.size() / 2], waits.back(), grabs,
                cpuTotal / grabs);
    std::printf(
        "preview   1920 x 1080 at 25/s for %.1f s: %llu frames produced, %llu delivered to the window "
        "(%.1f%%), %llu paints, %.1f frames/s shown\n",
        elapsed, static_cast<unsigned long long>(produced), static_cast<unsigned long long>(delivered),
        produced ? 100.0 * delivered / produced : 0.0, static_cast<unsigned long long>(painted),
        delivered / elapsed);
    std::printf("cpu       whole process with preview %.1f%% of one core; source alone %.1f%%; "
                "preview's own share %.1f%% (target under 50%%)\n",
                100 * previewShare, 100 * sourceShare, 100 * (previewShare - sourceShare));
    return 0;
}
