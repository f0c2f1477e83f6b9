#pragma once

#include "capture/VideoFormat.h"

#include <QImage>
#include <QMutex>
#include <QSize>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

typedef struct _GstElement GstElement;
typedef struct _GstSample GstSample;

namespace tavrik {

// Where the frames come from: a source description (TAVRIK_VIDEO_SOURCE) or a capture device
// found by the device monitor, optionally held to one format.
struct VideoSourceSpec
{
    QString description; // a GStreamer source description; empty: use a device
    QString deviceId;    // the device to use (empty or unknown: the first)
    std::optional<VideoFormat> format;
};

// One running GStreamer pipeline: the source, the chosen format, then a tee into a sink that
// keeps the newest full-resolution frame for grabs and a branch that scales the picture to the
// preview size on the streaming thread. Nothing here touches the user-interface thread: the
// notifications run on streaming threads and must only post work elsewhere.
class VideoPipeline
{
public:
    struct Notifications
    {
        std::function<void()> previewReady;  // a new preview frame waits in takePreview()
        std::function<void()> frameSizeSeen; // the full-resolution frame size changed
        std::function<void()> failed;        // an error or the end of the stream
    };

    // Builds the pipeline and sets it playing; null when it cannot be built or cannot start.
    static std::unique_ptr<VideoPipeline> start(const VideoSourceSpec& spec, QSize previewSize,
                                                Notifications notifications);
    ~VideoPipeline();
    VideoPipeline(const VideoPipeline&) = delete;
    VideoPipeline& operator=(const VideoPipeline&) = delete;

    // The newest preview frame not taken yet (null when there is none).
    QImage takePreview();
    // The newest full-resolution frame converted to 32-bit RGB (null before the first frame).
    QImage newestFrame() const;
    QSize frameSize() const;
    quint64 previewFramesProduced() const { return m_previewFrames.load(); }
    // What the source can deliver, from its caps.
    QList<VideoFormat> sourceFormats() const;

private:
    VideoPipeline() = default;
    bool build(const VideoSourceSpec& spec, QSize previewSize);
    void onFullSample(GstSample* sample);
    void onPreviewSample(GstSample* sample);
    void onBusFailure();
    friend struct VideoPipelineCallbacks;

    Notifications m_notify;
    GstElement* m_pipeline = nullptr;
    GstElement* m_source = nullptr;
    mutable QMutex m_mutex;
    GstSample* m_newest = nullptr; // guarded by m_mutex
    QImage m_preview;              // guarded by m_mutex
    QSize m_frameSize;             // guarded by m_mutex
    std::atomic<bool> m_previewPending{false};
    std::atomic<bool> m_failed{false};
    std::atomic<quint64> m_previewFrames{0};
};

} // namespace tavrik
