#pragma once

#include "app/LayoutKind.h"

#include <QRect>

namespace tavrik {

// Placement of the export strip: the frame on the record page below the report copy, left of the
// record page's print button, and its controls inside the frame, left to right. While an export
// runs, the progress bar and the cancel button take the place of the department and the dates.
struct RecordExportStripGeometry
{
    QRect frame; // record page coordinates
    QRect exportButton;
    QRect toggleLabel;
    QRect department;
    QRect firstDate;
    QRect toCaption;
    QRect secondDate;
    QRect progress;
    QRect cancelButton;
};

inline const RecordExportStripGeometry& recordExportStripGeometry(LayoutKind layout)
{
    static const RecordExportStripGeometry compact{
        QRect(474, 610, 410, 28), QRect(2, 2, 68, 24),    QRect(70, 2, 28, 24),
        QRect(100, 2, 92, 24),    QRect(194, 2, 100, 24), QRect(296, 2, 12, 24),
        QRect(310, 2, 98, 24),    QRect(100, 2, 236, 24), QRect(338, 2, 70, 24)};
    static const RecordExportStripGeometry large{
        QRect(556, 746, 526, 32), QRect(2, 3, 86, 26),    QRect(88, 3, 32, 26),
        QRect(124, 3, 120, 26),   QRect(248, 3, 130, 26), QRect(380, 3, 20, 26),
        QRect(402, 3, 122, 26),   QRect(124, 3, 316, 26), QRect(444, 3, 80, 26)};
    return layout == LayoutKind::Compact ? compact : large;
}

} // namespace tavrik
