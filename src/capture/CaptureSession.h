#pragma once

#include "capture/VideoFormat.h"
#include "capture/VideoPipeline.h"

#include <QImage>
#include <QObject>
#include <QSize>

#include <functional>
#include <future>
#include <memory>
#include <optional>

namespace tavrik {

class SettingsStore;
class WorkingFiles;

// The video area's size in both layouts; the capture area and the video-box grabs are in its pixels.
inline constexpr QSize kVideoAreaSize(458, 343);

// How a raw frame is taken: the device's own full-resolution frame, or the picture the video
// area shows. Stored as "cjfs" in section "set": empty for the card, "1" for the video box.
enum class CaptureMode
{
    CaptureCard,
    VideoBox
};

// The live video of the workstation: connects the capture device (or the source that
// TAVRIK_VIDEO_SOURCE names), delivers scaled preview frames to the user-interface thread
// without blocking it, keeps the newest full-resolution frame for grabs, and remembers the
// chosen device, format and capture mode in the settings.
class CaptureSession : public QObject
{
    Q_OBJECT
public:
    CaptureSession(SettingsStore& store, const WorkingFiles& files, QObject* parent = nullptr);
    ~CaptureSession() override;

    // Connects the source (again, when it runs already); videoRunning tells whether it worked.
    // When the remembered format fails (at once or before the first frame), the source is tried
    // once more in its own format; the remembered choice is kept.
    bool start();
    // The user's stop; the last preview frame stays where it is shown.
    void stop();
    // Releases the device when the window closes.
    void disconnectDevice() { stop(); }
    bool videoRunning() const { return m_pipeline != nullptr; }

    CaptureMode captureMode() const { return m_mode; }
    // Writes "cjfs" at once; the device frame size follows the mode.
    void setCaptureMode(CaptureMode mode);

    // The size of the raw frames grabs are cut from: the device's frame size while the video runs in
    // capture-card mode (the last one seen until a frame arrives), otherwise the video area's.
    QSize deviceFrameSize() const;

    // The current raw frame, also written as a bitmap to the temporary bitmap file: the newest
    // full-resolution frame, or in video-box mode the video area's picture. Null when there is no
    // frame (the video does not run or has not delivered one yet). The file is written on a worker
    // thread, so a grab does not wait for the disk; rawFrameFileWritten() waits for it.
    QImage takeRawFrame();
    void rawFrameFileWritten();
    // Supplies the video area's own picture for video-box grabs (the window installs it).
    void setVideoBoxPicture(std::function<QImage()> picture) { m_videoBoxPicture = std::move(picture); }

    // The newest preview frame delivered to this thread.
    const QImage& latestPreview() const { return m_latestPreview; }
    quint64 previewFramesDelivered() const { return m_previewsDelivered; }
    quint64 previewFramesProduced() const { return m_pipeline ? m_pipeline->previewFramesProduced() : 0; }

    // Device and format choice, remembered across restarts. A new choice restarts running video.
    QString chosenDevice() const { return m_deviceId; }
    // With an input, the device is switched to it before every start.
    void chooseDevice(const QString& deviceId, std::optional<int> input = std::nullopt);
    std::optional<int> chosenInput() const { return m_input; }
    std::optional<VideoFormat> chosenFormat() const { return m_format; }
    void chooseFormat(const VideoFormat& format);
    // What the running source can deliver (empty while the video does not run).
    QList<VideoFormat> availableFormats() const;

Q_SIGNALS:
    void previewFrameArrived(const QImage& frame);
    void deviceFrameSizeChanged(QSize size);
    // The running video ended by itself (device unplugged, source error or end of stream).
    void streamFailed();
    void captureModeChanged(tavrik::CaptureMode mode);

private:
    bool startPipeline(const std::optional<VideoFormat>& format);
    void takePreview(quint64 generation);
    void onStreamFailed(quint64 generation);
    void noteFrameSize(quint64 generation);
    void restartIfRunning();

    SettingsStore& m_store;
    QString m_tempBitmapFile;
    CaptureMode m_mode = CaptureMode::CaptureCard;
    QString m_deviceId;
    std::optional<int> m_input;
    std::optional<VideoFormat> m_format;
    std::unique_ptr<VideoPipeline> m_pipeline;
    quint64 m_generation = 0;          // which pipeline queued notifications belong to
    bool m_retryWithoutFormat = false; // the stored format is on trial: no frame has arrived yet
    QSize m_deviceSize = kVideoAreaSize;
    QImage m_latestPreview;
    quint64 m_previewsDelivered = 0;
    std::function<QImage()> m_videoBoxPicture;
    std::future<void> m_rawFrameWrite;
};

} // namespace tavrik
