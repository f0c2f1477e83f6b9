#pragma once

#include <QImage>
#include <QObject>
#include <QRect>
#include <QSize>

namespace tavrik {

class CaptureSession;
class SettingsStore;
struct AppSettings;

// Sizes of the off-screen canvases grabs and report pictures are composed on.
struct CanvasSizes
{
    QSize raw;       // the device frame size
    QSize grab;      // the capture area at the device's resolution
    QSize slot;      // one report picture, half the report canvas's proportions
    QSize composite; // the whole report picture area at full resolution

    friend bool operator==(const CanvasSizes&, const CanvasSizes&) = default;
};

// gw = rawW x width / 458 and gh = rawH x height / 343; a slot of half the report canvas's
// proportions just large enough for the grab, and the composite of the canvas's proportions and
// the slot's height. Every quotient is taken in floating point and truncated toward zero.
CanvasSizes computeCanvasSizes(QSize rawFrame, const QRect& area, QSize reportCanvas);

// What a grabbed picture is for: the picture list only, or also as the report's only picture
// (the right press on "新建").
enum class GrabTarget
{
    PictureList,
    ReportPicture
};

// The four bars around the capture area.
enum class CaptureBar
{
    Left,
    Right,
    Top,
    Bottom
};

// The rectangle of the video that becomes a picture, in pixels of the 458 x 343 video area,
// stored as "jtqzb", "jtqkd", "jtqdb", "jtqgd" in section "set". It is moved by dragging its bars
// (the keys are written when the button is released), derives the canvas sizes, and cuts grabs
// out of the raw frame at the device's resolution.
class CaptureArea : public QObject
{
    Q_OBJECT
public:
    // The area starts from the loaded (already corrected) settings; reportCanvas is the on-screen
    // report picture canvas of the layout.
    CaptureArea(SettingsStore& store, AppSettings& settings, QSize reportCanvas, QObject* parent = nullptr);

    // x = left, y = top in video-area pixels.
    QRect rect() const { return m_rect; }

    // Where a bar stands, relative to the video area's top-left corner: its left edge for the
    // vertical bars, its top edge for the horizontal ones. The left and top bars lie just outside
    // the area, the right and bottom bars just after its last column and row.
    int barPosition(CaptureBar bar) const;
    // A drag: the press remembers the bar and the pointer's screen coordinate along the bar's axis;
    // each move returns the bar's new clamped position and updates the area in memory; the release
    // writes the keys the bar changes and recomputes the canvas sizes.
    void pressBar(CaptureBar bar, int pointer);
    int moveBar(int pointer);
    void releaseBar();
    bool dragging() const { return m_drag.active; }

    void recomputeCanvasSizes(QSize rawFrame);
    const CanvasSizes& canvasSizes() const { return m_sizes; }
    // The rectangle of the raw frame a grab copies.
    QRect grabRegion() const;

    // Grabs one picture while the video runs: the raw frame, the capture area cut out of it at the
    // device's resolution. Null (and nothing announced) when the video does not run.
    QImage grabFrame(CaptureSession& session, GrabTarget target = GrabTarget::PictureList);

Q_SIGNALS:
    // The one hand-off of grabbed pictures to the picture list and report pictures.
    void frameGrabbed(const QImage& picture, tavrik::GrabTarget target);
    void rectChanged(const QRect& rect);
    void canvasSizesChanged(const tavrik::CanvasSizes& sizes);

private:
    struct Drag
    {
        bool active = false;
        CaptureBar bar = CaptureBar::Left;
        int position = 0; // the bar's position at the press
        int pointer = 0;  // the pointer's coordinate at the press
        int extent = 0;   // the area's width (vertical bars) or height (horizontal bars) at the press
    };

    void writeKeys(CaptureBar bar);

    SettingsStore& m_store;
    AppSettings& m_settings;
    QSize m_reportCanvas;
    QRect m_rect;
    Drag m_drag;
    CanvasSizes m_sizes;
};

} // namespace tavrik
