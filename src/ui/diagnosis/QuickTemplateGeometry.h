#pragma once

#include "app/LayoutKind.h"
#include "templates/OrganCatalogue.h"

#include <QPoint>
#include <QRect>
#include <array>

namespace tavrik {

// Placement of the quick-template controls for one layout. Rectangles are in the coordinates of
// their parent: the tab control in the panel (compact: inside the group "快捷"), boxes, page
// and quick buttons on their tab page, the chooser's children inside the chooser.
struct QuickTemplateGeometry
{
    QRect tabControl;
    QSize box;
    std::array<int, 6> columnX; // columns 1 to 6
    std::array<int, 6> rowY;    // rows 1 to 4 (compact) or 1 to 6 (large)
    QRect pageButton;           // compact only: the 18 x 18 picture button on each page
    std::array<QRect, 4> quickButtons; // 快速描述, 快速结论, 快速备注, 清空选择 (compact: on the group)
    QSize chooser;
    QRect chooserList;
    QRect clearButton;    // "清空所有项"
    QRect confirmButton;  // "确认并退出"
    int chooserLeftShift; // added to the box's left when placing the chooser
    int chooserOverlap;   // how far the chooser's bottom reaches below the box's top
};

inline const QuickTemplateGeometry& quickTemplateGeometry(LayoutKind layout)
{
    static const QuickTemplateGeometry compact{
        QRect(6, 16, 388, 136),
        QSize(48, 24),
        {24, 87, 150, 213, 276, 339},
        {12, 46, 79, 112, 0, 0},
        QRect(362, 118, 18, 18),
        {QRect(398, 18, 56, 32), QRect(398, 58, 56, 32), QRect(398, 98, 56, 32), QRect(398, 138, 56, 32)},
        QSize(216, 240),
        QRect(1, 1, 214, 206),
        QRect(4, 211, 80, 24),
        QRect(132, 211, 80, 24),
        -10,
        5};
    static const QuickTemplateGeometry large{QRect(0, 0, 540, 300),
                                             QSize(80, 24),
                                             {12, 98, 184, 270, 356, 442},
                                             {8, 40, 72, 104, 136, 168},
                                             QRect(),
                                             {QRect(12, 210, 116, 34), QRect(142, 210, 116, 34),
                                              QRect(272, 210, 116, 34), QRect(402, 210, 116, 34)},
                                             QSize(240, 270),
                                             QRect(1, 1, 238, 232),
                                             QRect(4, 238, 90, 28),
                                             QRect(146, 238, 90, 28),
                                             0,
                                             4};
    return layout == LayoutKind::Compact ? compact : large;
}

// The compact layout's second page sets its first row's last two boxes one pixel further right.
inline int compactColumnX(const GridPlace& place)
{
    static constexpr std::array<int, 2> kPage2Row1Columns56{277, 340};
    const auto& geometry = quickTemplateGeometry(LayoutKind::Compact);
    if (place.page == 2 && place.row == 1 && place.column >= 5)
        return kPage2Row1Columns56[place.column - 5];
    return geometry.columnX[place.column - 1];
}

// A box's rectangle on its page.
inline QRect boxRect(LayoutKind layout, const OrganEntry& entry)
{
    const auto& geometry = quickTemplateGeometry(layout);
    const GridPlace& place = layout == LayoutKind::Compact ? entry.compact : entry.large;
    const int x = layout == LayoutKind::Compact ? compactColumnX(place) : geometry.columnX[place.column - 1];
    return QRect(QPoint(x, geometry.rowY[place.row - 1]), geometry.box);
}

// Where the chooser goes (in the coordinates of the diagnosis page) so that its bottom edge lies
// just above the box. Compact: panel = the group "快捷", and the tab control's own top offset is
// deliberately not added. Large: panel = the template tab control itself.
inline QPoint chooserPosition(LayoutKind layout, const QRect& panel, const QRect& box)
{
    const auto& geometry = quickTemplateGeometry(layout);
    const int left = panel.left() + geometry.tabControl.left() + box.left() + geometry.chooserLeftShift;
    const int top = panel.top() + box.top() - geometry.chooser.height() + geometry.chooserOverlap;
    return QPoint(left, top);
}

} // namespace tavrik
