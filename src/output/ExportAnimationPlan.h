#pragma once

#include <optional>

namespace tavrik {

// The frames of the export animation: a thumbnail of the exported page rises out of the print
// button and fades. Step k (1, 2, ...) reaches s = k × step pixels: the thumbnail grows to s
// pixels high up to its full 100; from s > 90 each frame lowers the opacity by 15 of 255 (the
// front canvas loses its border from s > 94), and the frame that brings the counter to 0 is
// the last. With step 5 the thumbnail is whole after 20 frames and fades over 17; with step 1
// after 100, fading over 17 frames from s = 91. The sound starts at s = 5 × step.
class ExportAnimationPlan
{
public:
    static constexpr int kFullHeight = 100;
    static constexpr int kOpaque = 255;

    struct Frame
    {
        int height;  // of the window and the front canvas
        int opacity; // of 255
        bool border; // the front canvas still has its border
        bool startSound;
    };

    explicit ExportAnimationPlan(int step) : m_step(step > 0 ? step : 1) {}

    // The next frame; none once the animation has ended.
    std::optional<Frame> next();
    int step() const { return m_step; }

private:
    int m_step;
    int m_s = 0;
    int m_fade = kOpaque; // the counter that reaches 0
    int m_height = 0;
    int m_opacity = kOpaque;
    bool m_border = true;
};

} // namespace tavrik
