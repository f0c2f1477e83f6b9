#pragma once

#include "app/LayoutKind.h"

#include <QSize>

namespace tavrik {

// Screens lower than this get the compact window.
inline constexpr int kLargeLayoutMinScreenHeight = 900;

// The picture list's thumbnails go with the layout: 64 x 64 compact, 75 x 75 large.
inline QSize thumbnailSize(LayoutKind layout)
{
    return layout == LayoutKind::Compact ? QSize(64, 64) : QSize(75, 75);
}

struct LayoutChoice
{
    LayoutKind layout;
    QSize thumbnail;
};

// The compact window when "zxsxjm" asks for it or the primary screen is under 900 pixels high.
inline LayoutChoice chooseLayout(int screenHeight, bool compactOnly)
{
    const LayoutKind layout =
        compactOnly || screenHeight < kLargeLayoutMinScreenHeight ? LayoutKind::Compact : LayoutKind::Large;
    return {layout, thumbnailSize(layout)};
}

} // namespace tavrik
