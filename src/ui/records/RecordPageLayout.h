#pragma once

#include "app/LayoutKind.h"
#include "ui/diagnosis/ReportFormGeometry.h"

#include <QPoint>
#include <QRect>

namespace tavrik {

// Placement of the record page ("记录"), page coordinates, for each layout: the record tree on the
// left with the search panel below it, and the read-only copy of the report form to the right.
// Inside that copy every control stands where the report form has it (reportFormGeometry), except
// the address field and the department, whose placements the record page sets on its own.
struct RecordPageLayout
{
    QRect tree;
    QRect searchPanel;              // the record search and its result list
    QRect display;                  // the read-only report group
    AddressPlacement narrowAddress; // "地址", "床号", "部位"
    AddressPlacement wideAddress;   // "住院号", "门诊号"
};

inline const RecordPageLayout& recordPageLayout(LayoutKind layout)
{
    static const RecordPageLayout compact{
        QRect(6, 4, 460, 330),
        QRect(6, 338, 460, 312),
        QRect(474, 0, 496, 606),
        {QRect(256, 15, 26, 22), QRect(282, 15, 90, 22), QRect(378, 15, 26, 22), QRect(404, 15, 82, 22)},
        {QRect(256, 15, 36, 22), QRect(292, 15, 90, 22), QRect(388, 15, 26, 22), QRect(414, 15, 72, 22)}};
    // The large copy keeps the department where the report form has it and gives the address
    // box the room up to it.
    static const RecordPageLayout large{
        QRect(8, 4, 540, 400),
        QRect(8, 408, 540, 380),
        QRect(556, 0, 700, 740),
        {QRect(325, 18, 26, 24), QRect(351, 18, 106, 24), QRect(460, 18, 26, 24), QRect(486, 18, 202, 24)},
        {QRect(325, 18, 36, 24), QRect(361, 18, 96, 24), QRect(460, 18, 26, 24), QRect(486, 18, 202, 24)}};
    return layout == LayoutKind::Compact ? compact : large;
}

// Where the record tree's context menu opens: at the mouse's x; vertically at the tree's top edge
// plus the mouse's distance from it rounded down to a multiple of 30, plus 22 (screen coordinates).
inline QPoint recordMenuPosition(QPoint mouse, int treeTop)
{
    const int distance = mouse.y() - treeTop;
    const int rows = distance >= 0 ? distance / 30 : (distance - 29) / 30;
    return {mouse.x(), treeTop + rows * 30 + 22};
}

} // namespace tavrik
