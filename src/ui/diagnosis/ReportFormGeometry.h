#pragma once

#include "app/LayoutKind.h"

#include <QRect>

namespace tavrik {

// Where the address caption, its box and the department controls stand; the header has one
// placement for a two-character caption and one for every other caption.
struct AddressPlacement
{
    QRect caption;
    QRect box;
    QRect departmentCaption;
    QRect departmentBox;
};

// Placement of the controls inside the group "诊断" (group coordinates) for one layout.
struct ReportFormGeometry
{
    QRect nameCaption, nameBox;
    QRect sexCaption, sexBox;
    QRect ageCaption, ageBox, unitCaption;
    AddressPlacement narrowAddress; // "地址", "床号", "部位"
    AddressPlacement wideAddress;   // "住院号", "门诊号", and the empty caption
    QRect canvas;
    QRect findingsCaption, findingsBox;
    QRect impressionCaption, impressionBox;
    QRect remarksCaption, remarksBox;
    QRect dateCaption, dateBox;
    QRect referringCaption, referringBox;
    QRect examiningCaption, examiningBox;
    // The personal-template button at the right end of the findings caption, and the caption
    // x from which hovering reveals it while it is normally hidden.
    QRect templateButton;
    int templateButtonRevealX;
};

inline const ReportFormGeometry& reportFormGeometry(LayoutKind layout)
{
    static const ReportFormGeometry compact{
        QRect(11, 15, 26, 22),
        QRect(37, 15, 70, 22),
        QRect(114, 15, 26, 22),
        QRect(140, 15, 32, 22),
        QRect(179, 15, 26, 22),
        QRect(205, 15, 32, 22),
        QRect(236, 15, 16, 22),
        {QRect(256, 15, 26, 22), QRect(282, 15, 90, 22), QRect(378, 15, 26, 22), QRect(404, 15, 82, 22)},
        {QRect(256, 15, 36, 22), QRect(292, 15, 90, 22), QRect(388, 15, 26, 22), QRect(414, 15, 72, 22)},
        QRect(12, 43, 472, 184),
        QRect(12, 226, 471, 24),
        QRect(12, 246, 472, 154),
        QRect(12, 397, 470, 24),
        QRect(12, 417, 472, 80),
        QRect(12, 494, 470, 24),
        QRect(12, 514, 474, 56),
        QRect(12, 577, 50, 22),
        QRect(61, 577, 108, 22),
        QRect(197, 577, 50, 22),
        QRect(247, 577, 80, 20),
        QRect(355, 577, 50, 22),
        QRect(405, 577, 80, 20),
        QRect(453, 228, 30, 20),
        438};
    // The large group is 700 x 740: the same order and relations, wider texts and a larger canvas.
    static const ReportFormGeometry large{
        QRect(12, 18, 26, 24),
        QRect(38, 18, 96, 24),
        QRect(142, 18, 26, 24),
        QRect(168, 18, 40, 24),
        QRect(216, 18, 26, 24),
        QRect(242, 18, 40, 24),
        QRect(284, 18, 16, 24),
        {QRect(325, 18, 26, 24), QRect(351, 18, 100, 24), QRect(460, 18, 26, 24), QRect(486, 18, 202, 24)},
        {QRect(325, 18, 36, 24), QRect(361, 18, 90, 24), QRect(460, 18, 26, 24), QRect(486, 18, 202, 24)},
        QRect(54, 48, 592, 231),
        QRect(12, 282, 676, 24),
        QRect(12, 304, 676, 186),
        QRect(12, 492, 676, 24),
        QRect(12, 514, 676, 98),
        QRect(12, 614, 676, 24),
        QRect(12, 636, 676, 62),
        QRect(12, 706, 60, 24),
        QRect(72, 706, 130, 24),
        QRect(240, 706, 60, 24),
        QRect(300, 706, 130, 24),
        QRect(480, 706, 60, 24),
        QRect(540, 706, 148, 24),
        QRect(658, 284, 30, 20),
        643};
    return layout == LayoutKind::Compact ? compact : large;
}

} // namespace tavrik
