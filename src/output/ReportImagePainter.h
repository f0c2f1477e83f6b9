#pragma once

#include "output/ReportPage.h"

#include <QImage>
#include <QSize>

namespace tavrik {

// The exported report page: a picture of 570 x 770 pixels.
inline constexpr QSize kReportImageSize{570, 770};

// Draws the 29 elements of the exported page on a white canvas: the printed page's values and
// drawing at the picture's own positions and sizes. The mutual-recognition mark and the audit
// line of the printed page are not drawn; the layout is the same for both papers. The page's
// picture is the on-screen report canvas, scaled into 472 x 184.
QImage paintReportImage(const ReportPage& page);

} // namespace tavrik
