/*
 * Lays out the printed report for the two papers. Each Paper holds its size, its margins, and a
 * PageGeometry built from one shared template, in which only the rows listed in PaperRows differ.
 * reportPageLayout gives the device its page. renderReportPage sets that layout, scales page units
 * to device pixels, moves the origin to the margins, and then has paintPage draw. paintReportPage
 * draws on a painter already set up in that way.
 */
#include "output/ReportPagePainter.h"

#include "output/PagePainting.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace tavrik {

namespace {

// The rows that differ between the two papers (page units from the top margin).
struct PaperRows
{
    int titleY;
    int impressionCaptionY;
    int remarksCaptionY;
    int footerY;
    int noteY;
    int impressionY;
    int remarksY;
    int footerLineY;
    // A negative value puts the logo above the top margin: 2 mm for 16K and 3 mm for A4.
    int logoY;
};

struct Paper
{
    QSizeF pageMillimetres;
    // In hundredths of a millimetre, as reportPageLayout divides them: 1700 is 17 mm.
    int leftMargin; // page units
    int topMargin;
    PageGeometry geometry;
};

// Fonts, columns, header rows and the picture box are the same on both papers; only the rows
// passed in move.
PageGeometry printedGeometry(const PaperRows& rows)
{
    return PageGeometry{
        .unitsPerPoint = kPageUnitsPerPoint,
        .largeTitle = {24, 8350, 212.5},
        .smallTitle = {19, 8350, 165},
        .titleY = rows.titleY,
        .mark = MarkPlace{16, 16630, 270},
        .captionPoints = 16,
        .headerCaptionY = 1880,
        .headerCaptionX = {0, 4000, 6500, 9000},
        .findingsCaption = {0, 9150},
        .impressionCaption = {0, rows.impressionCaptionY},
        .remarksCaption = {0, rows.remarksCaptionY},
        .footerCaptionY = rows.footerY,
        .footerCaptionX = {0, 5500, 11000},
        .valuePoints = 13,
        .headerValueY = 1880,
        .headerValueX = {1250, 5250, 7750},
        .addressColumns = {{{4, 13000, 10250, {10100, 12900}, {14100, 16630}},
                            {6, 13564, 10814, {10664, 13464}, {14664, 16630}}}},
        .departmentOffset = 4000,
        .findings = {{0, 9750}, 74},
        .impression = {{0, rows.impressionY}, 74},
        .footerValueY = rows.footerY,
        .footerValueX = {2300, 7800, 13300},
        .notePoints = 12,
        .note = {1500, rows.noteY},
        .auditX = 12100,
        .remarksPoints = 10,
        .remarks = {{0, rows.remarksY}, 97},
        .linePen = 20, // 0.2 mm
        .headerLineY = 2430,
        .headerLines = {{{1050, 3900}, {5050, 6400}, {7550, 8900}}},
        .footerLineY = rows.footerLineY,
        .footerLines = {{{2100, 5400}, {7600, 10900}, {13100, 16600}}},
        .pictureBox = QRectF(30, 2590, 16614, 6476),
        .logo = {{0, rows.logoY}, kPrintedLogoSide},
    };
}

const Paper& paperOf(PaperSize paper)
{
    // Built once, on the first call, with thread-safe initialisation of static locals; print
    // threads reach this through renderReportPage. Returned by reference, so the geometry is never
    // copied.
    static const Paper sheet16K{
        {197, 271},
        1700,
        1000,
        printedGeometry({180, 16900, 20410, 22860, 23680, 17500, 21010, 23410, -200})};
    static const Paper a4{
        {210, 297}, 1800, 2100, printedGeometry({0, 17400, 20910, 23860, 24680, 18000, 21510, 24410, -300})};
    // Any value other than A4 selects 16K.
    return paper == PaperSize::A4 ? a4 : sheet16K;
}

} // namespace

QPageLayout reportPageLayout(PaperSize paper)
{
    const Paper& geometry = paperOf(paper);
    // A4 margins of 1800 and 2100 units become 18 mm and 21 mm; the right and bottom margins are
    // zero.
    const double unitsPerMillimetre = 100.0;
    QPageLayout layout(
        QPageSize(geometry.pageMillimetres, QPageSize::Millimeter), QPageLayout::Portrait,
        QMarginsF(geometry.leftMargin / unitsPerMillimetre, geometry.topMargin / unitsPerMillimetre, 0, 0),
        QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

void paintReportPage(QPainter& painter, const ReportPage& page, PaperSize paper)
{
    paintPage(painter, page, paperOf(paper).geometry);
}

bool renderReportPage(QPagedPaintDevice& device, const ReportPage& page, PaperSize paper)
{
    device.setPageLayout(reportPageLayout(paper));
    QPainter painter;
    // On failure the device keeps the layout already set, and nothing is drawn.
    if (!painter.begin(&device))
        return false;
    // Full-page mode puts the origin at the paper's corner; the layout is measured from the margins.
    const Paper& geometry = paperOf(paper);
    // Scaling by the device's logical DPI makes one page unit the same physical length on the
    // 1200-dpi PDF writer and on a printer of any resolution.
    painter.scale(device.logicalDpiX() / kPageUnitsPerInch, device.logicalDpiY() / kPageUnitsPerInch);
    // Done after the scale, so the offset is in page units: on A4 the origin moves 1800 units
    // right and 2100 down.
    painter.translate(geometry.leftMargin, geometry.topMargin);
    paintReportPage(painter, page, paper);
    // The result of end() is returned, so a device that fails while finishing the page is reported
    // as false.
    return painter.end();
}

} // namespace tavrik
