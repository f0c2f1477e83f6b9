/*
 * Draws the report page as a picture for export. The fixed pixel geometry here is handed to
 * paintPage, the shared page painter, which does all the drawing, so these positions and sizes are
 * all that set the picture apart from the printed page. Its mark place and audit column are left
 * unset. paintReportImage makes a white RGB canvas of kReportImageSize, paints the page on it with
 * this geometry, and returns the finished picture.
 */
#include "output/ReportImagePainter.h"

#include "output/PagePainting.h"
#include "output/ReportFont.h"

#include <QPainter>

namespace tavrik {

namespace {

// Pixels from the picture's top-left corner; type in points of a 96-pixel-per-inch canvas.
const PageGeometry kExportedPage{
    .unitsPerPoint = kPixelsPerPoint,
    .largeTitle = {19, 285, 6},
    .smallTitle = {16, 285, 4.75},
    .titleY = 40,
    .mark = std::nullopt,
    .captionPoints = 11,
    .headerCaptionY = 88,
    .headerCaptionX = {48, 162, 233, 304},
    .findingsCaption = {48, 295},
    .impressionCaption = {48, 515},
    .remarksCaption = {48, 615},
    .footerCaptionY = 695,
    .footerCaptionX = {48, 204, 361},
    .valuePoints = 10,
    .headerValueY = 89,
    .headerValueX = {83, 198, 269},
    .addressColumns = {{{4, 417, 340, {335, 414}, {449, 520}}, {6, 431, 356, {351, 431}, {465, 520}}}},
    .departmentOffset = 114,
    .findings = {{48, 313}, 72},
    .impression = {{48, 533}, 72},
    .footerValueY = 696,
    .footerValueX = {114, 271, 427},
    .notePoints = 9,
    .note = {91, 718},
    .auditX = std::nullopt,
    .remarksPoints = 8,
    .remarks = {{48, 633}, 86},
    .linePen = 1,
    .headerLineY = 104,
    .headerLines = {{{78, 159}, {191, 230}, {262, 301}}},
    .footerLineY = 711,
    .footerLines = {{{108, 201}, {264, 358}, {420, 520}}},
    .pictureBox = QRectF(48, 109, 472, 184),
    .logo = {{48, 29}, 43}, // 43 pixels for the printed 15 mm
};

} // namespace

QImage paintReportImage(const ReportPage& page)
{
    // A newly constructed QImage holds uninitialised pixels, so the white fill must come before
    // any drawing; otherwise areas the page leaves blank would show leftover memory.
    QImage image(kReportImageSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page, kExportedPage);
    // Ending the painter here makes sure all drawing is finished on the image before it is
    // returned.
    painter.end();
    return image;
}

} // namespace tavrik
