#include "capture/CaptureSession.h"

#include "app/SettingsStore.h"
#include "app/WorkingFiles.h"
#include "capture/VideoInputs.h"

#include <QMetaObject>

namespace tavrik {

namespace {

const QString kSet = QStringLiteral("set");
const QString kModeKey = QStringLiteral("cjfs");
const QString kDeviceKey = QStringLiteral("spsb");
const QString kFormatKey = QStringLiteral("spgs");
const QString kInputKey = QStringLiteral("spsr");

} // namespace

CaptureSession::CaptureSession(SettingsStore& store, const WorkingFiles& files, QObject* parent)
    : QObject(parent), m_store(store), m_tempBitmapFile(files.tempBitmapFile())
{
    m_mode = store.readValue(kSet, kModeKey).isEmpty() ? CaptureMode::CaptureCard : CaptureMode::VideoBox;
    m_deviceId = store.readValue(kSet, kDeviceKey);
    m_format = formatFromCapsText(store.readValue(kSet, kFormatKey));
    bool isNumber = false;
    const int input = store.readValue(kSet, kInputKey).toInt(&isNumber);
    if (isNumber && input >= 0)
        m_input = input;
}

CaptureSession::~CaptureSession()
{
    rawFrameFileWritten();
}

bool CaptureSession::start()
{
    // A remembered format the device no longer offers would make every start fail, with the format
    // button hidden on the failure page: the source then starts once more with its own format. The
    // stored choice stays until the user picks another one.
    if (startPipeline(m_format) || !m_format)
        return videoRunning();
    return startPipeline(std::nullopt);
}

bool CaptureSession::startPipeline(const std::optional<VideoFormat>& format)
{
    m_pipeline.reset();
    const quint64 generation = ++m_generation;
    // Notifications come from streaming threads; each only queues work for this thread, where a
    // stale one (from a pipeline stopped since) is ignored. The pipeline is gone before this object.
    auto post = [this, generation](void (CaptureSession::*handler)(quint64)) {
        return [this, generation, handler] {
            QMetaObject::invokeMethod(
                this, [this, generation, handler] { (this->*handler)(generation); }, Qt::QueuedConnection);
        };
    };
    VideoSourceSpec spec{qEnvironmentVariable("TAVRIK_VIDEO_SOURCE"), m_deviceId, format};
    // The device keeps the input it was told last; it is told again before each start, as
    // another program may have switched it. A refusal (another card at the path) is not fatal.
    if (spec.description.isEmpty() && !m_deviceId.isEmpty() && m_input)
        selectVideoInput(m_deviceId, *m_input);
    m_pipeline =
        VideoPipeline::start(spec, kVideoAreaSize,
                             {post(&CaptureSession::takePreview), post(&CaptureSession::noteFrameSize),
                              post(&CaptureSession::onStreamFailed)});
    // A format refused only while the stream negotiates fails later, before any frame arrives.
    m_retryWithoutFormat = videoRunning() && format.has_value();
    return videoRunning();
}

void CaptureSession::stop()
{
    ++m_generation;
    const QSize before = deviceFrameSize();
    m_pipeline.reset();
    if (deviceFrameSize() != before)
        Q_EMIT deviceFrameSizeChanged(deviceFrameSize());
}

void CaptureSession::setCaptureMode(CaptureMode mode)
{
    const QSize before = deviceFrameSize();
    m_mode = mode;
    m_store.writeValue(kSet, kModeKey, mode == CaptureMode::VideoBox ? QStringLiteral("1") : QString());
    Q_EMIT captureModeChanged(mode);
    if (deviceFrameSize() != before)
        Q_EMIT deviceFrameSizeChanged(deviceFrameSize());
}

QSize CaptureSession::deviceFrameSize() const
{
    if (m_mode == CaptureMode::CaptureCard && videoRunning())
        return m_deviceSize;
    return kVideoAreaSize;
}

QImage CaptureSession::takeRawFrame()
{
    if (!videoRunning())
        return {};
    QImage frame;
    if (m_mode == CaptureMode::VideoBox)
        frame = m_videoBoxPicture ? m_videoBoxPicture() : m_latestPreview;
    else
        frame = m_pipeline->newestFrame();
    if (frame.isNull())
        return {};
    // The temporary bitmap is a by-product other parts may read; a failed write changes nothing here.
    // One write at a time: the next waits for the previous, so the file always holds a whole frame.
    rawFrameFileWritten();
    m_rawFrameWrite =
        std::async(std::launch::async, [frame, path = m_tempBitmapFile] { frame.save(path, "BMP"); });
    if (m_mode == CaptureMode::CaptureCard && frame.size() != m_deviceSize) {
        m_deviceSize = frame.size();
        Q_EMIT deviceFrameSizeChanged(m_deviceSize);
    }
    return frame;
}

void CaptureSession::rawFrameFileWritten()
{
    if (m_rawFrameWrite.valid())
        m_rawFrameWrite.get();
}

void CaptureSession::chooseDevice(const QString& deviceId, std::optional<int> input)
{
    m_deviceId = deviceId;
    m_input = input;
    m_store.writeValue(kSet, kDeviceKey, deviceId);
    m_store.writeValue(kSet, kInputKey, input ? QString::number(*input) : QString());
    restartIfRunning();
}

void CaptureSession::chooseFormat(const VideoFormat& format)
{
    m_format = format;
    m_store.writeValue(kSet, kFormatKey, format.caps());
    restartIfRunning();
}

QList<VideoFormat> CaptureSession::availableFormats() const
{
    return m_pipeline ? m_pipeline->sourceFormats() : QList<VideoFormat>();
}

void CaptureSession::restartIfRunning()
{
    if (!videoRunning())
        return;
    if (!start())
        Q_EMIT streamFailed();
}

void CaptureSession::takePreview(quint64 generation)
{
    if (generation != m_generation || !m_pipeline)
        return;
    QImage frame = m_pipeline->takePreview();
    if (frame.isNull())
        return;
    m_latestPreview = std::move(frame);
    ++m_previewsDelivered;
    Q_EMIT previewFrameArrived(m_latestPreview);
}

void CaptureSession::noteFrameSize(quint64 generation)
{
    if (generation != m_generation || !m_pipeline)
        return;
    m_retryWithoutFormat = false;
    const QSize size = m_pipeline->frameSize();
    if (size.isEmpty() || size == m_deviceSize)
        return;
    m_deviceSize = size;
    if (m_mode == CaptureMode::CaptureCard)
        Q_EMIT deviceFrameSizeChanged(size);
}

void CaptureSession::onStreamFailed(quint64 generation)
{
    if (generation != m_generation)
        return;
    if (m_retryWithoutFormat && startPipeline(std::nullopt))
        return;
    ++m_generation;
    m_pipeline.reset();
    Q_EMIT streamFailed();
}

} // namespace tavrik
