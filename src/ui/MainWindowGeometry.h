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

} // namespace tavrik
