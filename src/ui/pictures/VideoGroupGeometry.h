#pragma once

#include "app/LayoutKind.h"

#include <QRect>

namespace tavrik {

// Placement of the video group's controls, relative to the group, for each layout.
struct VideoGroupGeometry
{
    QRect videoArea;       // 458 x 343 in both layouts
    QRect background;      // the frame behind the video area (large layout only; empty otherwise)
    QRect grabButton;      // "采集图像"
    QRect areaButton;      // "采集区域"
    QRect formatButton;    // "视频格式"
    QRect deviceButton;    // "视频设备"
    QRect startStopButton; // "启动/停止"
    QRect failureHeadline;
    QRect failureReasons;
};

inline const VideoGroupGeometry& videoGroupGeometry(LayoutKind layout)
{
    static const VideoGroupGeometry compact{QRect(1, 14, 458, 343),  QRect(),
                                            QRect(76, 363, 68, 26),  QRect(152, 363, 68, 26),
                                            QRect(228, 363, 68, 26), QRect(304, 363, 68, 26),
                                            QRect(380, 363, 68, 26), QRect(1, 16, 458, 40),
                                            QRect(1, 48, 458, 310)};
    static const VideoGroupGeometry large{
        QRect(38, 14, 458, 343), QRect(33, 9, 468, 353),  QRect(38, 376, 80, 30),
        QRect(132, 376, 80, 30), QRect(226, 376, 80, 30), QRect(320, 376, 80, 30),
        QRect(414, 376, 80, 30), QRect(38, 16, 458, 40),  QRect(38, 48, 458, 310)};
    return layout == LayoutKind::Compact ? compact : large;
}

// The capture-area bars: 5 pixels thick, the vertical ones 382 long from 20 pixels above the
// video area, the horizontal ones 482 long from 12 pixels left of it.
inline constexpr int kCaptureBarThickness = 5;
inline constexpr int kVerticalBarLength = 382;
inline constexpr int kHorizontalBarLength = 482;
inline constexpr int kVerticalBarOverhang = 20;
inline constexpr int kHorizontalBarOverhang = 12;

} // namespace tavrik
