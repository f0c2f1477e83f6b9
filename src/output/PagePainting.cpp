/*
 * Paints one report page onto a QPainter surface, taking every position from a PageGeometry so
 * that printing and picture export share this code. paintPage finds the address columns once from
 * the caption's GBK width. It then writes the title, captions and values, and draws the rules and
 * pictures, in that order. TextWriter carries the current font and its metrics between calls, so
 * each write given no size uses the font the previous sized call chose.
 */
#include "output/PagePainting.h"

#include "app/TextCodec.h"
#include "output/ReportFont.h"
#include "output/WrapText.h"

#include <QPainter>
#include <cmath>

namespace tavrik {

namespace {

// One string with its top-left corner, in the surface's units.
struct Text
{
    QString text;
    int x;
    int y;
};

// Writes texts by their top-left corners in the font last chosen, as the page's elements go.
class TextWriter
{
public:
    // m_metrics holds nothing useful until setFont runs; the title write in paintPage sets a font
    // before any bare write.
    TextWriter(QPainter& painter, double unitsPerPoint) : m_painter(painter), m_unitsPerPoint(unitsPerPoint)
    {
    }

    void setFont(int points, bool bold)
    {
        const QFont font = reportFont(points, bold, m_unitsPerPoint);
        m_painter.setFont(font);
        // The metrics are kept with the font because drawText takes a baseline, and the ascent
        // turns a top edge into one.
        m_metrics = reportTextMetrics(font);
    }

    void write(const Text& item)
    {
        m_painter.drawText(QPointF(item.x, item.y + m_metrics.ascent), item.text);
    }

    void write(int points, bool bold, std::initializer_list<Text> items)
    {
        setFont(points, bold);
        for (const Text& item : items)
            write(item);
    }

    // A wrapped text, line by line from its place, one line height of the current font apart.
    void writeWrapped(const QString& text, const WrappedPlace& place)
    {
        // wrapText joins its lines with CR LF, and its width is counted in GBK bytes.
        const QStringList lines = wrapText(text, place.widthBytes).split(QStringLiteral("\r\n"));
        for (int i = 0; i < lines.size(); ++i) {
            // An empty line is skipped but still keeps its index, so it leaves a one-line gap.
            if (!lines[i].isEmpty())
                m_painter.drawText(
                    QPointF(place.at.x, place.at.y + i * m_metrics.lineHeight + m_metrics.ascent), lines[i]);
        }
    }

private:
    QPainter& m_painter;
    double m_unitsPerPoint;
    ReportTextMetrics m_metrics;
};

// Any other caption width shows neither the address nor the department.
const AddressColumns* addressColumnsFor(const QString& caption, const PageGeometry& g)
{
    // The first column set whose captionBytes equals the caption's GBK length wins; a
    // two-character Chinese caption measures 4 bytes.
    const int bytes = gbkLength(caption);
    for (const AddressColumns& columns : g.addressColumns) {
        if (columns.captionBytes == bytes)
            return &columns;
    }
    return nullptr;
}

void writeTitleAndMark(TextWriter& writer, const ReportPage& page, const PageGeometry& g)
{
    const int n = gbkLength(page.title);
    // A title of 26 bytes or fewer takes the large size. With centre 500 and perByte 10.5, 20
    // bytes give x = 290, and 21 bytes give ⌊279.5⌋ = 279.
    const TitleSize& size = n <= kLargeTitleBytes ? g.largeTitle : g.smallTitle;
    writer.write(size.points, true,
                 {{page.title, int(std::floor(size.centre - n * size.perByte)), g.titleY}});
    // The mark is right-aligned with an integer perByte: right 1800, perByte 12 and an 8-byte mark
    // give x = 1704.
    if (g.mark && !page.mark.isEmpty())
        writer.write(g.mark->points, true,
                     {{page.mark, g.mark->right - gbkLength(page.mark) * g.mark->perByte, g.titleY}});
}

void writeCaptions(TextWriter& writer, const ReportPage& page, const PageGeometry& g,
                   const AddressColumns* address)
{
    const int y = g.headerCaptionY;
    writer.write(g.captionPoints, true,
                 {{QStringLiteral("姓名"), g.headerCaptionX[0], y},
                  {QStringLiteral("性别"), g.headerCaptionX[1], y},
                  {QStringLiteral("年龄"), g.headerCaptionX[2], y},
                  {page.addressCaption, g.headerCaptionX[3], y}});
    // "科室" uses the bold caption font still current from the call above.
    if (address)
        writer.write({QStringLiteral("科室"), address->departmentCaptionX, y});
    writer.write(g.captionPoints, false,
                 {{QStringLiteral("超声所见："), g.findingsCaption.x, g.findingsCaption.y},
                  {QStringLiteral("超声提示："), g.impressionCaption.x, g.impressionCaption.y},
                  {QStringLiteral("备注："), g.remarksCaption.x, g.remarksCaption.y},
                  {QStringLiteral("检查日期"), g.footerCaptionX[0], g.footerCaptionY},
                  {QStringLiteral("送检医师"), g.footerCaptionX[1], g.footerCaptionY},
                  {QStringLiteral("检查医师"), g.footerCaptionX[2], g.footerCaptionY}});
}

void writeValues(TextWriter& writer, const ReportPage& page, const PageGeometry& g,
                 const AddressColumns* address)
{
    const int y = g.headerValueY;
    writer.write(g.valuePoints, false,
                 {{page.name, g.headerValueX[0], y},
                  {page.sex, g.headerValueX[1], y},
                  {page.age, g.headerValueX[2], y}});
    if (address) {
        // The department value sits a fixed offset right of the address value, whatever the
        // address's length.
        writer.write({page.address, address->addressX, y});
        writer.write({page.department, address->addressX + g.departmentOffset, y});
    }
    writer.writeWrapped(page.findings, g.findings);
    writer.writeWrapped(page.impression, g.impression);
    // The footer values, like the wrapped findings and impression, reuse the value font set for
    // the header.
    writer.write({page.date, g.footerValueX[0], g.footerValueY});
    writer.write({page.referringDoctor, g.footerValueX[1], g.footerValueY});
    writer.write({page.examiningDoctor, g.footerValueX[2], g.footerValueY});
    writer.write(g.notePoints, false,
                 {{QStringLiteral("(仅供疾病诊断参考，不作证明用）"), g.note.x, g.note.y}});
    // "审核：" uses the note font just chosen and appears only when both the geometry and the page
    // ask for it.
    if (g.auditX && page.auditLine)
        writer.write({QStringLiteral("审核："), *g.auditX, g.note.y});
    // Only setFont is called here, because the remarks are written solely through writeWrapped.
    writer.setFont(g.remarksPoints, false);
    writer.writeWrapped(page.remarks, g.remarks);
}

void drawLines(QPainter& painter, const PageGeometry& g, const AddressColumns* address)
{
    // FlatCap ends each rule exactly at its span's ends instead of extending it by half the pen
    // width.
    painter.setPen(QPen(Qt::black, g.linePen, Qt::SolidLine, Qt::FlatCap));
    const auto line = [&painter](const LineSpan& span, int y) {
        painter.drawLine(QPointF(span.from, y), QPointF(span.to, y));
    };
    for (const LineSpan& span : g.headerLines)
        line(span, g.headerLineY);
    if (address) {
        line(address->addressLine, g.headerLineY);
        line(address->departmentLine, g.headerLineY);
    }
    for (const LineSpan& span : g.footerLines)
        line(span, g.footerLineY);
}

void drawPictures(QPainter& painter, const ReportPage& page, const PageGeometry& g)
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A missing picture is skipped and its box left blank.
    if (!page.picture.isNull())
        painter.drawImage(g.pictureBox, page.picture);
    if (page.logo.isNull())
        return;
    // A logo shrunk to nothing (or below) is not drawn rather than drawn mirrored.
    const QRectF box = logoBox(page, g.logo);
    // A chosen logo with negative extras can shrink to zero or below; such a box is skipped.
    if (box.width() > 0 && box.height() > 0)
        painter.drawImage(box, page.logo);
}

} // namespace

QRectF logoBox(const ReportPage& page, const LogoPlace& place)
{
    const QPointF origin(place.origin.x, place.origin.y);
    switch (page.logoMode) {
    case LogoMode::BuiltIn:
        return QRectF(origin, QSizeF(place.side, place.side));
    case LogoMode::Chosen: {
        // The settings are hundredths of a millimetre of the printed page, scaled to the surface's
        // logo side and rounded to whole units.
        const auto scaled = [&place](int value) {
            // With a surface side of 300 units, a setting of 250 scales to 250 × 300 / 1500 = 50.
            // lround rounds halves away from zero.
            return double(std::lround(value * double(place.side) / kPrintedLogoSide));
        };
        // The shifts move the origin, and the extras add to the built-in side on each axis.
        return QRectF(
            origin + QPointF(scaled(page.logoShiftX), scaled(page.logoShiftY)),
            QSizeF(place.side + scaled(page.logoExtraWidth), place.side + scaled(page.logoExtraHeight)));
    }
    case LogoMode::None:
        break;
    }
    // The empty rectangle for None has zero width, so drawPictures draws nothing even when a logo
    // image is set.
    return QRectF();
}

void paintPage(QPainter& painter, const ReportPage& page, const PageGeometry& geometry)
{
    // The lookup is done once and shared by captions, values and rules, so all three agree on
    // whether the address appears.
    const AddressColumns* address = addressColumnsFor(page.addressCaption, geometry);
    // This pen serves the text only; drawLines sets its own pen afterwards.
    painter.setPen(Qt::black);
    TextWriter writer(painter, geometry.unitsPerPoint);
    writeTitleAndMark(writer, page, geometry);
    writeCaptions(writer, page, geometry, address);
    writeValues(writer, page, geometry, address);
    drawLines(painter, geometry, address);
    // Pictures come last, so they cover any text or rule they overlap.
    drawPictures(painter, page, geometry);
}

} // namespace tavrik
