#pragma once

#include "app/LayoutKind.h"

#include <QRect>
#include <QSize>

namespace tavrik {

// Where the window-level controls sit in each layout (client coordinates).
struct MainWindowGeometry
{
    QSize client;
    QRect pages;
    QRect hintLine;
};

inline MainWindowGeometry mainWindowGeometry(LayoutKind layout)
{
    static const MainWindowGeometry compact{QSize(994, 687), QRect(0, 0, 994, 687), QRect(368, 4, 620, 20)};
    static const MainWindowGeometry large{QSize(1270, 822), QRect(0, 0, 1270, 822), QRect(560, 4, 700, 20)};
    return layout == LayoutKind::Compact ? compact : large;
}

// The compact window was designed 1002 x 719 outside for a 994 x 687 client area; this frame
// height stands in until the window system reports the real one.
inline constexpr int kDesignedFrameHeight = 719 - 687;

// Top edge that centres a window vertically on the work area: half the work area's bottom edge
// (exclusive), rounded down, minus half the window's outer height, rounded to the nearest.
inline int centredTop(const QRect& workArea, int windowHeight)
{
    const int bottom = workArea.y() + workArea.height();
    return bottom / 2 - (windowHeight + 1) / 2;
}

} // namespace tavrik
