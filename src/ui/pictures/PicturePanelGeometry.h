#pragma once

#include "app/LayoutKind.h"

#include <QRect>
#include <array>

namespace tavrik {

// Placement of the picture list on the diagnosis page. The page has no free room below the video
// in either layout, so the list shares the quick-template area: the switch button at the right end
// of that area's top edge shows one or the other.
struct PicturePanelGeometry
{
    QRect panel;                  // page coordinates: the quick-template area
    QRect switchButton;           // page coordinates
    QRect list;                   // panel coordinates
    std::array<QRect, 3> buttons; // "清空不删除图片", "清空且删除图片", "移至患者文件夹"
};

inline const PicturePanelGeometry& picturePanelGeometry(LayoutKind layout)
{
    static const PicturePanelGeometry compact{
        QRect(6, 404, 460, 198),
        QRect(372, 401, 92, 18),
        QRect(6, 18, 342, 172),
        {QRect(354, 18, 100, 44), QRect(354, 70, 100, 44), QRect(354, 122, 100, 44)}};
    static const PicturePanelGeometry large{
        QRect(8, 440, 540, 300),
        QRect(446, 440, 100, 22),
        QRect(8, 22, 412, 268),
        {QRect(428, 22, 104, 48), QRect(428, 78, 104, 48), QRect(428, 134, 104, 48)}};
    return layout == LayoutKind::Compact ? compact : large;
}

} // namespace tavrik
