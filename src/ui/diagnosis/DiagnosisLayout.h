#pragma once

#include "app/LayoutKind.h"

#include <QRect>

namespace tavrik {

// Placement of the diagnosis page's groups, in page coordinates, for each layout.
struct DiagnosisLayout
{
    QRect videoGroup;     // "视频未启动"
    QRect quickGroup;     // compact: group "快捷"; large: the template tab control
    QRect reportGroup;    // "诊断"
    QRect recordButton;   // "记录备案"
    QRect printButton;    // "打印报告"
    QRect blankStrip;     // between print and new
    QRect newButton;      // "新建"
};

inline const DiagnosisLayout& diagnosisLayout(LayoutKind layout)
{
    static const DiagnosisLayout compact{
        QRect(6, 4, 460, 396),   QRect(6, 404, 460, 198),  QRect(474, 0, 496, 606), QRect(6, 608, 150, 50),
        QRect(160, 608, 150, 50), QRect(314, 606, 516, 55), QRect(834, 608, 136, 50)};
    static const DiagnosisLayout large{
        QRect(8, 4, 540, 430),    QRect(8, 440, 540, 300),  QRect(556, 0, 700, 740), QRect(8, 744, 170, 50),
        QRect(182, 744, 170, 50), QRect(356, 742, 720, 55), QRect(1080, 744, 170, 50)};
    return layout == LayoutKind::Compact ? compact : large;
}

} // namespace tavrik
