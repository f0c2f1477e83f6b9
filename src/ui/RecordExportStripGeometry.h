#pragma once

#include "app/LayoutKind.h"

#include <QRect>

namespace tavrik {

// Placement of the export strip: the frame on the record page below the report copy, and its
// controls inside the frame, left to right. While an export runs, the progress bar and the cancel
// button take the place of the department and the dates.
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
        QRect(474, 610, 496, 28), QRect(2, 2, 68, 24),    QRect(70, 2, 28, 24),
        QRect(102, 2, 106, 24),   QRect(212, 2, 118, 24), QRect(332, 2, 16, 24),
        QRect(350, 2, 118, 24),   QRect(102, 2, 296, 24), QRect(402, 2, 66, 24)};
    static const RecordExportStripGeometry large{
        QRect(556, 746, 700, 32), QRect(2, 3, 86, 26),    QRect(88, 3, 32, 26),
        QRect(126, 3, 150, 26),   QRect(282, 3, 150, 26), QRect(436, 3, 20, 26),
        QRect(458, 3, 150, 26),   QRect(126, 3, 396, 26), QRect(528, 3, 80, 26)};
    return layout == LayoutKind::Compact ? compact : large;
}

} // namespace tavrik
