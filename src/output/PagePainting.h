#pragma once

#include "output/PageGeometry.h"
#include "output/ReportPage.h"

class QPainter;

namespace tavrik {

// Draws the elements of a report page in their order, where geometry puts them: title (and
// mark), captions, values, the note (and audit line), remarks, rules, picture and logo. The
// painter's coordinates are the geometry's units.
void paintPage(QPainter& painter, const ReportPage& page, const PageGeometry& geometry);

// Where the logo goes, by the page's logo mode and settings (empty: no logo is drawn).
QRectF logoBox(const ReportPage& page, const LogoPlace& place);

} // namespace tavrik
