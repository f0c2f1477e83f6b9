/*
 * Keeps the capture rectangle in video-area pixels, lets the user resize it by dragging one bar at
 * a time, and cuts grabs out of the raw frame by scaling that rectangle to the device's frame
 * size. A drag runs pressBar, any number of moveBar calls, then releaseBar; only the release
 * writes the settings. Each move is measured from the press, not from the previous move. grabFrame
 * brings the canvas sizes up to the device's frame size before it cuts.
 */
#include "capture/CaptureArea.h"

#include "app/AppSettings.h"
#include "app/SettingsStore.h"
#include "capture/CaptureSession.h"

#include <QPainter>

#include <algorithm>

namespace tavrik {

namespace {

constexpr int kBarThickness = 5;
constexpr int kMinimumExtent = 15;
// The left and top bars stop this far before the opposite bar: the area keeps kMinimumExtent.
constexpr int kNearBarGap = kMinimumExtent + kBarThickness;

const QString kSet = QStringLiteral("set");

int truncated(double value)
{
    return static_cast<int>(value);
}

bool isVertical(CaptureBar bar)
{
    return bar == CaptureBar::Left || bar == CaptureBar::Right;
}

} // namespace

// Example: raw 916 x 686 with the whole 458 x 343 area gives grab 916 x 686; a report canvas of
// 402 x 200 gives half = 200, and as 686 x 200 is less than 916 x 200 the first branch gives c =
// 916 and slot 916 x 916; the composite is trunc(402 / 200 x 916) = 1841 by 916.
CanvasSizes computeCanvasSizes(QSize raw, const QRect& area, QSize report)
{
    CanvasSizes sizes;
    sizes.raw = raw;
    const int gw = truncated(double(raw.width()) * area.width() / kVideoAreaSize.width());
    const int gh = truncated(double(raw.height()) * area.height() / kVideoAreaSize.height());
    sizes.grab = QSize(gw, gh);
    const int W = report.width();
    const int H = report.height();
    const int half = truncated((W - 2) / 2.0);
    // A canvas too small for a slot leaves slot and composite empty, with raw and grab still set.
    if (half <= 0 || H <= 0)
        return sizes;
    int c = gh;
    int sw = 0;
    if (qint64(gh) * half < qint64(gw) * H) {
        // The grab is wider than a slot's proportions: the slot takes the grab's width.
        c = truncated(gw * (double(H) / half));
        sw = truncated(c * (double(half) / H));
    } else {
        sw = truncated(gh * (double(half) / H));
    }
    sizes.slot = QSize(sw, c);
    sizes.composite = QSize(truncated((double(W) / H) * c), c);
    return sizes;
}

CaptureArea::CaptureArea(SettingsStore& store, AppSettings& settings, QSize reportCanvas, QObject* parent)
    : QObject(parent), m_store(store), m_settings(settings), m_reportCanvas(reportCanvas),
      m_rect(settings.captureLeft, settings.captureTop, settings.captureWidth, settings.captureHeight)
{
    // Until a device frame size is known, the raw frame is taken to be the video area's size.
    recomputeCanvasSizes(kVideoAreaSize);
}

int CaptureArea::barPosition(CaptureBar bar) const
{
    switch (bar) {
    case CaptureBar::Left:
        return m_rect.x() - kBarThickness;
    case CaptureBar::Right:
        return m_rect.x() + m_rect.width();
    case CaptureBar::Top:
        return m_rect.y() - kBarThickness;
    case CaptureBar::Bottom:
        return m_rect.y() + m_rect.height();
    }
    return 0;
}

void CaptureArea::pressBar(CaptureBar bar, int pointer)
{
    m_drag = {true, bar, barPosition(bar), pointer, isVertical(bar) ? m_rect.width() : m_rect.height()};
}

int CaptureArea::moveBar(int pointer)
{
    if (!m_drag.active)
        return 0;
    const Drag& d = m_drag;
    // Example: x = 100, width 200, Left pressed at position 95 with pointer 500; the pointer at
    // 700 gives 295, clamped to 300 - 20 = 280, so delta is 185 and the area becomes x 285, width
    // 15.
    int position = d.position + (pointer - d.pointer);
    const int delta = [&] {
        switch (d.bar) {
        case CaptureBar::Left:
            // The left bar stops at -kBarThickness, where the area starts at 0.
            position =
                std::max(std::min(position, m_rect.x() + m_rect.width() - kNearBarGap), -kBarThickness);
            break;
        case CaptureBar::Top:
            position =
                std::max(std::min(position, m_rect.y() + m_rect.height() - kNearBarGap), -kBarThickness);
            break;
        case CaptureBar::Right:
            position = std::max(std::min(position, kVideoAreaSize.width()), m_rect.x() + kMinimumExtent);
            break;
        case CaptureBar::Bottom:
            position = std::max(std::min(position, kVideoAreaSize.height()), m_rect.y() + kMinimumExtent);
            break;
        }
        return position - d.position;
    }();
    // The opposite edge never moves.
    switch (d.bar) {
    case CaptureBar::Left:
        m_rect = QRect(position + kBarThickness, m_rect.y(), d.extent - delta, m_rect.height());
        break;
    case CaptureBar::Top:
        m_rect = QRect(m_rect.x(), position + kBarThickness, m_rect.width(), d.extent - delta);
        break;
    case CaptureBar::Right:
        m_rect.setWidth(d.extent + delta);
        break;
    case CaptureBar::Bottom:
        m_rect.setHeight(d.extent + delta);
        break;
    }
    Q_EMIT rectChanged(m_rect);
    return position;
}

void CaptureArea::releaseBar()
{
    if (!m_drag.active)
        return;
    m_drag.active = false;
    writeKeys(m_drag.bar);
    // The area changed, so the grab and report sizes are derived again for the current raw frame
    // size.
    recomputeCanvasSizes(m_sizes.raw);
}

void CaptureArea::writeKeys(CaptureBar bar)
{
    m_settings.captureLeft = m_rect.x();
    m_settings.captureTop = m_rect.y();
    m_settings.captureWidth = m_rect.width();
    m_settings.captureHeight = m_rect.height();
    // Every field is updated in memory, but only the keys the bar can change are stored: the left
    // bar writes x and width, the right bar width, the top bar y and height, the bottom bar
    // height.
    if (bar == CaptureBar::Left)
        m_store.writeValue(kSet, QStringLiteral("jtqzb"), QString::number(m_rect.x()));
    if (bar == CaptureBar::Top)
        m_store.writeValue(kSet, QStringLiteral("jtqdb"), QString::number(m_rect.y()));
    if (isVertical(bar))
        m_store.writeValue(kSet, QStringLiteral("jtqkd"), QString::number(m_rect.width()));
    else
        m_store.writeValue(kSet, QStringLiteral("jtqgd"), QString::number(m_rect.height()));
}

void CaptureArea::recomputeCanvasSizes(QSize rawFrame)
{
    const CanvasSizes sizes = computeCanvasSizes(rawFrame, m_rect, m_reportCanvas);
    if (sizes == m_sizes)
        return;
    m_sizes = sizes;
    Q_EMIT canvasSizesChanged(m_sizes);
}

QRect CaptureArea::grabRegion() const
{
    const QSize raw = m_sizes.raw;
    // The offset is scaled like the grab size: with a raw width of 916, x = 100 starts at column
    // 200.
    return QRect(truncated(double(raw.width()) * m_rect.x() / kVideoAreaSize.width()),
                 truncated(double(raw.height()) * m_rect.y() / kVideoAreaSize.height()), m_sizes.grab.width(),
                 m_sizes.grab.height());
}

QImage CaptureArea::grabFrame(CaptureSession& session, GrabTarget target)
{
    if (!session.videoRunning())
        return {};
    QImage raw = session.takeRawFrame();
    if (raw.isNull())
        return {};
    // Recomputing first makes m_sizes.raw the device size that the frame is compared with below.
    if (m_sizes.raw != session.deviceFrameSize())
        recomputeCanvasSizes(session.deviceFrameSize());
    // The raw frame canvas has the device frame size; a frame of another size is stretched onto it.
    if (raw.size() != m_sizes.raw || raw.devicePixelRatio() != 1.0) {
        QImage canvas(m_sizes.raw, QImage::Format_RGB32);
        canvas.fill(Qt::black);
        QPainter painter(&canvas);
        painter.drawImage(QRect(QPoint(0, 0), m_sizes.raw), raw);
        painter.end();
        raw = canvas;
    }
    // Parts of the region beyond the frame (a stored area reaching past the video) come out black.
    // The whole frame needs no copy.
    raw = raw.convertToFormat(QImage::Format_RGB32);
    QImage picture = grabRegion() == raw.rect() ? raw : raw.copy(grabRegion());
    if (picture.isNull())
        return {};
    Q_EMIT frameGrabbed(picture, target);
    return picture;
}

} // namespace tavrik
