#pragma once

#include "output/ReportPage.h"

#include <QFont>
#include <QPageLayout>

class QPainter;
class QPagedPaintDevice;

namespace tavrik {

// Page units: hundredths of a millimetre.
inline constexpr double kPageUnitsPerInch = 2540.0;

// The page requested for a paper size: its size and the left and top margins the layout is
// measured from (millimetres). The margins are recorded in full-page mode, so a printer's own
// minimum margins never move what is drawn.
QPageLayout reportPageLayout(PaperSize paper);

// The first installed of "SimSun", "宋体", "Noto Serif CJK SC", "Noto Sans CJK SC"; the
// default family when none is.
QString reportFontFamily();

// A report font of the given size in points, sized in page units.
QFont reportFont(int points, bool bold);

// Where a text stands: from its top to its baseline, and from one wrapped line to the next.
// Taken from the font's typographic em box, so a Chinese face with tall ascenders sits on the
// page like the Song face the layout was made for (line height one em, text above the rules).
struct ReportTextMetrics
{
    double ascent = 0;
    double lineHeight = 0;
};
ReportTextMetrics reportTextMetrics(const QFont& font);

// Draws the 31 elements of the report page in their order. The painter's coordinates are page
// units measured from the left and top margins (x to the right, y downwards).
void paintReportPage(QPainter& painter, const ReportPage& page, PaperSize paper);

// Sets the device to the page of paper and draws the page on it: the one drawing shared by
// the printer and the PDF file. False when the device cannot be painted on.
bool renderReportPage(QPagedPaintDevice& device, const ReportPage& page, PaperSize paper);

} // namespace tavrik
