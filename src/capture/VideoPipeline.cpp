/*
 * Runs one GStreamer capture pipeline and hands its frames to the rest of the program. start()
 * builds a source (a parsed description or a monitored device), a caps filter for the chosen or
 * guessed format, an optional JPEG decoder and the two-branch tail, then sets it playing. Appsink
 * and bus callbacks arrive on GStreamer threads through VideoPipelineCallbacks. They store the
 * newest full sample, the newest preview image and the frame size under m_mutex, and use atomics
 * for the pending-preview and failure flags. The interface thread then takes previews, converts
 * the newest full frame on demand and reads frameSize() and sourceFormats().
 */
#include "capture/VideoPipeline.h"

#include "capture/DeviceMonitor.h"
#include "capture/GstreamerSupport.h"

#include <gst/app/gstappsink.h>
#include <gst/video/video.h>

#include <QMutexLocker>
#include <QThread>

#include <algorithm>

namespace tavrik {

namespace {

// Raw formats capture devices deliver; narrowing to these keeps a test source from choosing a
// 64-bit format that would cost far more per frame than any real device.
const char kRawCaps[] = "video/x-raw,format=(string){YUY2,UYVY,YVYU,NV12,NV21,I420,YV12,BGRx,BGRA,RGBx,RGBA,"
                        "xRGB,ARGB,xBGR,ABGR,RGB,BGR,GRAY8}";

// The full-resolution branch keeps frames as the device sends them (converted only when grabbed);
// the preview branch scales on its own streaming thread, so the window only paints.
QByteArray tailDescription(QSize preview)
{
    // Every stage keeps at most one buffer and drops older ones, so a slow consumer sees the
    // newest frame and never a growing backlog. For a 640x480 preview the caps become
    // video/x-raw,format=BGRx,width=640,height=480, so each preview image comes out at exactly
    // that size.
    return QByteArrayLiteral(
               "tee name=split"
               " ! queue leaky=downstream max-size-buffers=1"
               " ! appsink name=full sync=false max-buffers=1 drop=true enable-last-sample=false"
               " split. ! queue leaky=downstream max-size-buffers=1"
               " ! videoscale method=4-tap add-borders=false ! videoconvert"
               " ! video/x-raw,format=BGRx,width=") +
           QByteArray::number(preview.width()) + ",height=" + QByteArray::number(preview.height()) +
           " ! appsink name=preview sync=false max-buffers=1 drop=true enable-last-sample=false";
}

// True only when the caps list no raw structure and at least one JPEG one: {image/jpeg,
// video/x-h264} gives true, and {video/x-raw, image/jpeg} gives false. Null, ANY and empty caps
// give false, so a source whose caps are unknown is treated as raw.
bool offersOnlyJpeg(const GstCaps* caps)
{
    if (!caps || gst_caps_is_any(caps) || gst_caps_is_empty(caps))
        return false;
    bool jpeg = false;
    for (guint i = 0; i < gst_caps_get_size(caps); ++i) {
        const GstStructure* structure = gst_caps_get_structure(caps, i);
        if (gst_structure_has_name(structure, "video/x-raw"))
            return false;
        jpeg = jpeg || gst_structure_has_name(structure, "image/jpeg");
    }
    return jpeg;
}

// Gives an empty QSize when the sample's caps do not describe video, and onFullSample then records
// that as the frame size.
QSize sizeOf(GstSample* sample)
{
    GstVideoInfo info;
    if (!gst_video_info_from_caps(&info, gst_sample_get_caps(sample)))
        return {};
    return QSize(GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info));
}

// Keeps a mapped preview frame together with the sample reference that owns its buffer, for as
// long as a QImage points into it.
struct MappedFrame
{
    GstVideoFrame frame;
    GstSample* sample;
};

// QImage cleanup function. It runs once the last QImage sharing the wrapped data goes, and unmaps
// the frame before dropping the sample reference that keeps the buffer alive.
void releaseMappedFrame(void* data)
{
    auto* mapped = static_cast<MappedFrame*>(data);
    gst_video_frame_unmap(&mapped->frame);
    gst_sample_unref(mapped->sample);
    delete mapped;
}

// Wraps a BGRx preview sample without copying; the image keeps the buffer mapped.
QImage wrapPreview(GstSample* sample)
{
    GstVideoInfo info;
    if (!gst_video_info_from_caps(&info, gst_sample_get_caps(sample)))
        return {};
    // Allocated on the heap because the mapping must outlive this call. On a failed map no
    // reference has been taken yet, so deleting is all the cleanup needed.
    auto* mapped = new MappedFrame{};
    if (!gst_video_frame_map(&mapped->frame, &info, gst_sample_get_buffer(sample), GST_MAP_READ)) {
        delete mapped;
        return {};
    }
    mapped->sample = gst_sample_ref(sample);
    // Format_RGB32 stores each pixel as the bytes B, G, R, x on a little-endian machine, which
    // matches the BGRx caps the preview branch forces. The plane stride is passed because
    // GStreamer lines may be padded.
    return QImage(static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(&mapped->frame, 0)),
                  GST_VIDEO_FRAME_WIDTH(&mapped->frame), GST_VIDEO_FRAME_HEIGHT(&mapped->frame),
                  GST_VIDEO_FRAME_PLANE_STRIDE(&mapped->frame, 0), QImage::Format_RGB32, releaseMappedFrame,
                  mapped);
}

// One frame of any raw format converted to 32-bit RGB.
QImage convertToImage(GstSample* sample)
{
    GstVideoInfo in;
    if (!gst_video_info_from_caps(&in, gst_sample_get_caps(sample)))
        return {};
    // The QImage is allocated first and the converter writes straight into its bits, so no copy
    // follows the conversion. A null image, such as one too large to allocate, ends the attempt.
    QImage image(GST_VIDEO_INFO_WIDTH(&in), GST_VIDEO_INFO_HEIGHT(&in), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    GstVideoInfo out;
    gst_video_info_set_format(&out, GST_VIDEO_FORMAT_BGRx, image.width(), image.height());
    // The converter only changes format and stride: rate and interlacing stay the source's.
    out.fps_n = GST_VIDEO_INFO_FPS_N(&in);
    out.fps_d = GST_VIDEO_INFO_FPS_D(&in);
    out.interlace_mode = GST_VIDEO_INFO_INTERLACE_MODE(&in);
    // Stride and size are taken from the QImage so the wrapped buffer matches its line padding
    // exactly.
    out.stride[0] = int(image.bytesPerLine());
    out.size = gsize(image.sizeInBytes());
    // The buffer only borrows the image's memory: no free function is given, and the buffer is
    // unreferenced before the image is returned.
    GstBuffer* target =
        gst_buffer_new_wrapped_full(GstMemoryFlags(0), image.bits(), out.size, 0, out.size, nullptr, nullptr);
    GstVideoFrame inFrame;
    GstVideoFrame outFrame;
    bool converted = false;
    if (gst_video_frame_map(&inFrame, &in, gst_sample_get_buffer(sample), GST_MAP_READ)) {
        if (gst_video_frame_map(&outFrame, &out, target, GST_MAP_WRITE)) {
            // Uses between one and four converter threads: an ideal count of 8 gives 4, and a
            // count of 1 or less gives 1.
            const guint threads = guint(std::clamp(QThread::idealThreadCount(), 1, 4));
            GstVideoConverter* converter = gst_video_converter_new(
                &in, &out,
                gst_structure_new("options", GST_VIDEO_CONVERTER_OPT_THREADS, G_TYPE_UINT, threads, nullptr));
            if (converter) {
                gst_video_converter_frame(converter, &inFrame, &outFrame);
                gst_video_converter_free(converter);
                converted = true;
            }
            gst_video_frame_unmap(&outFrame);
        }
        gst_video_frame_unmap(&inFrame);
    }
    gst_buffer_unref(target);
    // When no converter could be made, the image holds pixels that were never written, so only a
    // completed conversion returns it.
    return converted ? image : QImage();
}

GstElement* sinkNamed(GstElement* bin, const char* name)
{
    GstElement* sink = gst_bin_get_by_name(GST_BIN(bin), name);
    if (sink)
        gst_object_unref(sink); // the pipeline keeps it alive
    return sink;
}

} // namespace

// Entry points GStreamer calls on its own threads.
struct VideoPipelineCallbacks
{
    static GstFlowReturn fullSample(GstAppSink* sink, gpointer data)
    {
        // Pulling hands over a sample reference, which onFullSample takes over. GST_FLOW_OK is
        // returned in every case, so a missed pull never stops the stream.
        if (GstSample* sample = gst_app_sink_pull_sample(sink))
            static_cast<VideoPipeline*>(data)->onFullSample(sample);
        return GST_FLOW_OK;
    }
    static GstFlowReturn previewSample(GstAppSink* sink, gpointer data)
    {
        if (GstSample* sample = gst_app_sink_pull_sample(sink))
            static_cast<VideoPipeline*>(data)->onPreviewSample(sample);
        return GST_FLOW_OK;
    }
    // Installed as a sync handler, so it runs on whichever thread posts the message. Errors and
    // end-of-stream both reach onBusFailure, which notifies at most once.
    static GstBusSyncReply busMessage(GstBus*, GstMessage* message, gpointer data)
    {
        if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
            GError* error = nullptr;
            gst_message_parse_error(message, &error, nullptr);
            qWarning("video capture: %s", error ? error->message : "error");
            g_clear_error(&error);
            static_cast<VideoPipeline*>(data)->onBusFailure();
        } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
            static_cast<VideoPipeline*>(data)->onBusFailure();
        }
        // Nobody reads the bus: every message is handled here and dropped.
        return GST_BUS_DROP;
    }
};

// Built with new because the constructor is private. On any failure the returned null destroys the
// half-built object, and its destructor stops and releases whatever build() has already put into
// m_pipeline.
std::unique_ptr<VideoPipeline> VideoPipeline::start(const VideoSourceSpec& spec, QSize previewSize,
                                                    Notifications notifications)
{
    std::unique_ptr<VideoPipeline> pipeline(new VideoPipeline);
    pipeline->m_notify = std::move(notifications);
    if (!pipeline->build(spec, previewSize))
        return nullptr;
    if (gst_element_set_state(pipeline->m_pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        return nullptr;
    return pipeline;
}

bool VideoPipeline::build(const VideoSourceSpec& spec, QSize previewSize)
{
    ensureGstreamer();
    GError* error = nullptr;
    GstElement* source = nullptr;
    GstRef<GstCaps> deviceCaps;
    if (!spec.description.isEmpty()) {
        // A description may end in caps ("videotestsrc ! video/x-raw,width=720"), which a bin
        // description cannot end with: a pass-through element closes it.
        const QByteArray description = spec.description.toUtf8() + " ! identity";
        // TRUE ghosts the bin's unlinked pads, which gives it the src pad that linking and
        // sourceFormats() use.
        source = gst_parse_bin_from_description(description.constData(), TRUE, &error);
    } else {
        const DeviceMonitor monitor;
        if (GstDevice* device = monitor.find(spec.deviceId)) {
            source = gst_device_create_element(device, "source");
            // The device's caps are kept only to guess JPEG when no format was chosen.
            deviceCaps = GstRef<GstCaps>(gst_device_get_caps(device));
        }
    }
    // The tail gets the error slot only while that slot is still empty, so a message from parsing
    // the source is not overwritten.
    GstElement* tail = source ? gst_parse_bin_from_description(tailDescription(previewSize).constData(), TRUE,
                                                               error ? nullptr : &error)
                              : nullptr;
    if (error) {
        qWarning("video capture: %s", error->message);
        g_clear_error(&error);
    }
    if (!source || !tail) {
        // Parsed or created elements start with a floating reference; sinking it and then
        // unreferencing frees an element that never joined a pipeline.
        if (source)
            gst_object_unref(gst_object_ref_sink(source));
        if (tail)
            gst_object_unref(gst_object_ref_sink(tail));
        return false;
    }

    // A stored format decides JPEG by itself. Without one, only a device offering JPEG and no raw
    // format takes the jpegdec path, and a description source, having no device caps, always gets
    // the raw caps list.
    const bool jpeg = spec.format ? spec.format->jpeg : offersOnlyJpeg(deviceCaps.get());
    GstElement* filter = gst_element_factory_make("capsfilter", "format");
    const QByteArray capsText =
        spec.format ? spec.format->caps().toUtf8() : QByteArray(jpeg ? "image/jpeg" : kRawCaps);
    GstRef<GstCaps> caps(gst_caps_from_string(capsText.constData()));
    g_object_set(filter, "caps", caps.get(), nullptr);
    // Creating jpegdec yields null when the element is unavailable; the check after linking turns
    // that into a failed build.
    GstElement* decoder = jpeg ? gst_element_factory_make("jpegdec", "decoder") : nullptr;

    // From here the pipeline owns the added elements, so any later failure is released by the
    // destructor through m_pipeline.
    m_pipeline = gst_pipeline_new("capture");
    m_source = source;
    gst_bin_add_many(GST_BIN(m_pipeline), source, filter, tail, nullptr);
    if (decoder)
        gst_bin_add(GST_BIN(m_pipeline), decoder);
    const bool linked = decoder ? gst_element_link_many(source, filter, decoder, tail, nullptr)
                                : gst_element_link_many(source, filter, tail, nullptr);
    // With jpeg set but no decoder, the link above went straight from filter to tail, so the build
    // is reported as failed.
    if (!linked || (jpeg && !decoder))
        return false;

    GstAppSinkCallbacks full{};
    full.new_sample = &VideoPipelineCallbacks::fullSample;
    // Both appsinks call back with this object as their data, so it must stay alive until the
    // destructor has stopped the streaming threads.
    gst_app_sink_set_callbacks(GST_APP_SINK(sinkNamed(tail, "full")), &full, this, nullptr);
    GstAppSinkCallbacks preview{};
    preview.new_sample = &VideoPipelineCallbacks::previewSample;
    gst_app_sink_set_callbacks(GST_APP_SINK(sinkNamed(tail, "preview")), &preview, this, nullptr);

    GstRef<GstBus> bus(gst_element_get_bus(m_pipeline));
    // A sync handler is used in place of a bus watch, so failures are seen without any main loop
    // reading the bus.
    gst_bus_set_sync_handler(bus.get(), &VideoPipelineCallbacks::busMessage, this, nullptr);
    return true;
}

VideoPipeline::~VideoPipeline()
{
    if (m_pipeline) {
        // Joins the streaming threads: no callback runs after this.
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        GstRef<GstBus> bus(gst_element_get_bus(m_pipeline));
        // The handler is cleared before the last reference is dropped, so no later message can
        // reach this object through its data pointer.
        gst_bus_set_sync_handler(bus.get(), nullptr, nullptr, nullptr);
        gst_object_unref(m_pipeline);
    }
    if (m_newest)
        gst_sample_unref(m_newest);
}

void VideoPipeline::onFullSample(GstSample* sample)
{
    const QSize size = sizeOf(sample);
    bool sizeChanged = false;
    {
        QMutexLocker lock(&m_mutex);
        // The swap stores the new sample and leaves the previous newest one in sample, which is
        // then unreferenced outside the lock.
        std::swap(m_newest, sample);
        // The first frame always counts as a change because m_frameSize starts invalid. The
        // notification is sent only after the lock is released.
        sizeChanged = size != m_frameSize;
        m_frameSize = size;
    }
    if (sample)
        gst_sample_unref(sample);
    if (sizeChanged && m_notify.frameSizeSeen)
        m_notify.frameSizeSeen();
}

void VideoPipeline::onPreviewSample(GstSample* sample)
{
    // wrapPreview takes its own sample reference, so the one pulled from the sink is dropped here.
    QImage image = wrapPreview(sample);
    gst_sample_unref(sample);
    if (image.isNull())
        return;
    {
        QMutexLocker lock(&m_mutex);
        m_preview = std::move(image);
    }
    // Counts every stored preview, including ones replaced before they were taken.
    ++m_previewFrames;
    // One notification at a time: a busy window takes the newest frame when it gets to it.
    if (!m_previewPending.exchange(true) && m_notify.previewReady)
        m_notify.previewReady();
}

void VideoPipeline::onBusFailure()
{
    // exchange makes the failed notification fire once, even when several errors, or an error and
    // an end-of-stream, arrive from different threads.
    if (!m_failed.exchange(true) && m_notify.failed)
        m_notify.failed();
}

QImage VideoPipeline::takePreview()
{
    // The pending flag is cleared before the image is taken, so a frame stored after this point
    // raises a new notification and no frame waits unannounced.
    m_previewPending = false;
    QMutexLocker lock(&m_mutex);
    return std::exchange(m_preview, QImage());
}

QImage VideoPipeline::newestFrame() const
{
    // A reference is taken under the lock and the conversion runs outside it, so a slow conversion
    // never blocks the streaming thread that stores the next sample.
    GstSample* sample = nullptr;
    {
        QMutexLocker lock(&m_mutex);
        if (m_newest)
            sample = gst_sample_ref(m_newest);
    }
    if (!sample)
        return {};
    QImage image = convertToImage(sample);
    gst_sample_unref(sample);
    return image;
}

QSize VideoPipeline::frameSize() const
{
    QMutexLocker lock(&m_mutex);
    return m_frameSize;
}

QList<VideoFormat> VideoPipeline::sourceFormats() const
{
    // For a parsed source this is the bin's ghost pad. The caps query reports what the source can
    // produce now, and the result is handed to formatsFromCaps.
    GstRef<GstPad> pad(gst_element_get_static_pad(m_source, "src"));
    if (!pad)
        return {};
    const GstRef<GstCaps> caps(gst_pad_query_caps(pad.get(), nullptr));
    return formatsFromCaps(caps.get());
}

} // namespace tavrik
