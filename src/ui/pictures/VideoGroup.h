#pragma once

#include "app/AppContext.h"
#include "capture/CaptureArea.h"

#include <QGroupBox>
#include <array>

class QActionGroup;
class QLabel;
class QMenu;
class QPushButton;

namespace tavrik {

class CaptureBarWidget;
class CaptureSession;
class HintLine;
class VideoArea;

// The video group of the diagnosis page: the live video, its five buttons, the failure page, the
// capture-area bars and the capture mode menu. It owns the capture session and the capture area
// of the window; grabbed pictures leave through CaptureArea::frameGrabbed.
class VideoGroup : public QGroupBox
{
    Q_OBJECT
public:
    // page is the diagnosis page: the group sits at geometry on it, the bars lie on it above the video.
    VideoGroup(AppContext& context, HintLine* hintLine, const QRect& geometry, QWidget* page);
    ~VideoGroup() override;

    CaptureSession* session() const { return m_session; }
    CaptureArea* area() const { return m_area; }
    VideoArea* videoArea() const { return m_videoArea; }
    QWidget* background() const { return m_background; }
    QPushButton* grabButton() const { return m_grabButton; }
    QPushButton* areaButton() const { return m_areaButton; }
    QPushButton* formatButton() const { return m_formatButton; }
    QPushButton* deviceButton() const { return m_deviceButton; }
    QPushButton* startStopButton() const { return m_startStopButton; }
    QLabel* failureHeadline() const { return m_failureHeadline; }
    QLabel* failureReasons() const { return m_failureReasons; }
    CaptureBarWidget* bar(CaptureBar bar) const { return m_bars[static_cast<int>(bar)]; }
    QMenu* captureModeMenu() const { return m_modeMenu; }

    // Connects the video (again, when it runs) and shows the video or the failure page.
    void startVideo();
    // The user's stop: only while the video runs.
    void stopVideo();
    // The window closes: the device is released.
    void disconnectDevice();
    // Grabs the capture area while the video runs (null otherwise).
    QImage grabFrame(GrabTarget target = GrabTarget::PictureList);
    bool editingArea() const;
    // "采集区域" / "确认设置".
    void toggleAreaEditing();

private:
    enum class VideoState
    {
        NotStarted,
        Running,
        Failed,
        Stopped
    };

    void createControls(const QRect& geometry, QWidget* page);
    void createModeMenu();
    void connectControls();
    void attachHints();
    void showState(VideoState state);
    void setCaption(const QString& caption);
    void recomputeCanvasSizes();
    void showCaptureMode();
    void chooseDevice();
    void chooseFormat();

    AppContext& m_context;
    HintLine* m_hintLine;
    CaptureSession* m_session;
    CaptureArea* m_area;
    VideoArea* m_videoArea = nullptr;
    QWidget* m_background = nullptr;
    QPushButton* m_grabButton = nullptr;
    QPushButton* m_areaButton = nullptr;
    QPushButton* m_formatButton = nullptr;
    QPushButton* m_deviceButton = nullptr;
    QPushButton* m_startStopButton = nullptr;
    QLabel* m_failureHeadline = nullptr;
    QLabel* m_failureReasons = nullptr;
    std::array<CaptureBarWidget*, 4> m_bars{};
    QMenu* m_modeMenu = nullptr;
    QActionGroup* m_modeActions = nullptr;
};

} // namespace tavrik
