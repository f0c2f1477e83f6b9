#pragma once

#include "output/ReportFont.h"
#include "output/ReportPage.h"

#include <QPageLayout>

class QPainter;
class QPagedPaintDevice;

namespace tavrik {

// The page requested for a paper size: its size and the left and top margins the layout is
// measured from (millimetres). The margins are recorded in full-page mode, so a printer's own
// minimum margins never move what is drawn.
QPageLayout reportPageLayout(PaperSize paper);

// Draws the 31 elements of the report page in their order. The painter's coordinates are page
// units measured from the left and top margins (x to the right, y downwards).
void paintReportPage(QPainter& painter, const ReportPage& page, PaperSize paper);

// Sets the device to the page of paper and draws the page on it: the one drawing shared by
// the printer and the PDF file. False when the device cannot be painted on.
bool renderReportPage(QPagedPaintDevice& device, const ReportPage& page, PaperSize paper);

} // namespace tavrik
