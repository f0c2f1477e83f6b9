/*
 * Connects the diagnosis page's live video to the main window. Closing the window disconnects the
 * video device first. A window-owned GrabHotkey calls grabFromHotkey on each press. That function
 * grabs at once when the diagnosis page is current; otherwise it selects the page and grabs after
 * a short delay.
 */
#include "ui/window/WindowVideo.h"

#include "ui/diagnosis/DiagnosisPage.h"
#include "ui/pictures/GrabHotkey.h"
#include "ui/window/MainWindow.h"
#include "ui/pictures/VideoGroup.h"

#include "capture/CaptureSession.h"

#include <QTabWidget>
#include <QTimer>

namespace tavrik {

namespace {

// The page is shown before the grab, as the window had time to paint it.
constexpr int kPageShowDelayMs = 50;

} // namespace

void attachWindowVideo(MainWindow& window)
{
    VideoGroup* video = window.diagnosisPage()->videoGroup();
    QObject::connect(&window, &MainWindow::aboutToClose, video, &VideoGroup::disconnectDevice);
    auto* hotkey = new GrabHotkey(&window);
    hotkey->setObjectName(QStringLiteral("grabHotkey"));
    QObject::connect(hotkey, &GrabHotkey::pressed, &window, [&window] { grabFromHotkey(window); });
}

void grabFromHotkey(MainWindow& window)
{
    VideoGroup* video = window.diagnosisPage()->videoGroup();
    if (!video->session()->videoRunning() || !window.pages()->isTabEnabled(MainWindow::DiagnosisIndex))
        return;
    if (window.pages()->currentIndex() == MainWindow::DiagnosisIndex) {
        video->grabFrame();
        return;
    }
    window.selectPage(MainWindow::DiagnosisIndex);
    // The timer's context is video, so Qt drops the grab if the video group is destroyed before
    // the delay ends.
    QTimer::singleShot(kPageShowDelayMs, video, [video] { video->grabFrame(); });
}

} // namespace tavrik
