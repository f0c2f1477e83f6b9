#include "output/ExportAnimationPlan.h"

namespace tavrik {

std::optional<ExportAnimationPlan::Frame> ExportAnimationPlan::next()
{
    constexpr int kFadeFrom = 90;
    constexpr int kBorderUntil = 94;
    constexpr int kFadeStep = 15;
    if (m_fade <= 0)
        return std::nullopt;
    m_s += m_step;
    bool startSound = false;
    if (m_s <= kFullHeight) {
        m_height = m_s;
        startSound = m_s == 5 * m_step;
    }
    if (m_s > kFadeFrom) {
        if (m_s > kBorderUntil)
            m_border = false;
        // The last frame keeps the opacity it had; the window disappears after it.
        if (m_fade >= kFadeStep + 1)
            m_opacity = m_fade - kFadeStep;
        m_fade -= kFadeStep;
    }
    return Frame{m_height, m_opacity, m_border, startSound};
}

} // namespace tavrik
