#include "output/ReportPagePainter.h"

#include "app/TextCodec.h"
#include "output/WrapText.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QtEndian>
#include <cmath>

namespace tavrik {

namespace {

constexpr double kPointsPerInch = 72.0;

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
    int logoY;
};

struct PaperGeometry
{
    QSizeF pageMillimetres;
    int leftMargin; // page units
    int topMargin;
    PaperRows rows;
};

const PaperGeometry& geometryOf(PaperSize paper)
{
    static const PaperGeometry sheet16K{
        {197, 271}, 1700, 1000, {180, 16900, 20410, 22860, 23680, 17500, 21010, 23410, -200}};
    static const PaperGeometry a4{
        {210, 297}, 1800, 2100, {0, 17400, 20910, 23860, 24680, 18000, 21510, 24410, -300}};
    return paper == PaperSize::A4 ? a4 : sheet16K;
}

// The header columns that follow from the address caption's width in bytes.
struct AddressColumns
{
    int captionBytes;
    int departmentCaptionX;
    int addressX;
    int addressLine[2];
    int departmentLine[2];
};

constexpr AddressColumns kAddressColumns[] = {
    {4, 13000, 10250, {10100, 12900}, {14100, 16630}},
    {6, 13564, 10814, {10664, 13464}, {14664, 16630}},
};
constexpr int kDepartmentOffset = 4000; // department value right of the address value

// Any other caption width prints neither the address nor the department.
const AddressColumns* addressColumnsFor(const QString& caption)
{
    const int bytes = gbkLength(caption);
    for (const AddressColumns& columns : kAddressColumns) {
        if (columns.captionBytes == bytes)
            return &columns;
    }
    return nullptr;
}

constexpr int kHeaderY = 1880;
constexpr int kHeaderLineY = 2430;
constexpr int kFindingsCaptionY = 9150;
constexpr int kFindingsY = 9750;
constexpr int kLinePen = 20;
constexpr int kTextWidth = 74;    // bytes per line of findings and impression
constexpr int kRemarksWidth = 97; // bytes per line of remarks
const QRectF kPictureBox(30, 2590, 16614, 6476);
constexpr int kLogoSide = 1500;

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
    explicit TextWriter(QPainter& painter) : m_painter(painter) {}

    void setFont(int points, bool bold)
    {
        const QFont font = reportFont(points, bold);
        m_painter.setFont(font);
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

    // A wrapped text, line by line from (0, y), one line height of the current font apart.
    void writeWrapped(const QString& text, int width, int y)
    {
        const QStringList lines = wrapText(text, width).split(QStringLiteral("\r\n"));
        for (int i = 0; i < lines.size(); ++i) {
            if (!lines[i].isEmpty())
                m_painter.drawText(QPointF(0, y + i * m_metrics.lineHeight + m_metrics.ascent), lines[i]);
        }
    }

private:
    QPainter& m_painter;
    ReportTextMetrics m_metrics;
};

void writeTitleAndMark(TextWriter& writer, const ReportPage& page, const PaperRows& rows)
{
    const int n = gbkLength(page.title);
    if (n <= 26)
        writer.write(24, true, {{page.title, int(std::floor(8350 - n * 212.5)), rows.titleY}});
    else
        writer.write(19, true, {{page.title, 8350 - n * 165, rows.titleY}});
    if (!page.mark.isEmpty())
        writer.write(16, true, {{page.mark, 16630 - gbkLength(page.mark) * 270, rows.titleY}});
}

void writeCaptions(TextWriter& writer, const ReportPage& page, const PaperRows& rows,
                   const AddressColumns* address)
{
    writer.write(16, true,
                 {{QStringLiteral("姓名"), 0, kHeaderY},
                  {QStringLiteral("性别"), 4000, kHeaderY},
                  {QStringLiteral("年龄"), 6500, kHeaderY},
                  {page.addressCaption, 9000, kHeaderY}});
    if (address)
        writer.write({QStringLiteral("科室"), address->departmentCaptionX, kHeaderY});
    writer.write(16, false,
                 {{QStringLiteral("超声所见："), 0, kFindingsCaptionY},
                  {QStringLiteral("超声提示："), 0, rows.impressionCaptionY},
                  {QStringLiteral("备注："), 0, rows.remarksCaptionY},
                  {QStringLiteral("检查日期"), 0, rows.footerY},
                  {QStringLiteral("送检医师"), 5500, rows.footerY},
                  {QStringLiteral("检查医师"), 11000, rows.footerY}});
}

void writeValues(TextWriter& writer, const ReportPage& page, const PaperRows& rows,
                 const AddressColumns* address)
{
    writer.write(13, false,
                 {{page.name, 1250, kHeaderY}, {page.sex, 5250, kHeaderY}, {page.age, 7750, kHeaderY}});
    if (address) {
        writer.write({page.address, address->addressX, kHeaderY});
        writer.write({page.department, address->addressX + kDepartmentOffset, kHeaderY});
    }
    writer.writeWrapped(page.findings, kTextWidth, kFindingsY);
    writer.writeWrapped(page.impression, kTextWidth, rows.impressionY);
    writer.write({page.date, 2300, rows.footerY});
    writer.write({page.referringDoctor, 7800, rows.footerY});
    writer.write({page.examiningDoctor, 13300, rows.footerY});
    writer.write(12, false, {{QStringLiteral("(仅供疾病诊断参考，不作证明用）"), 1500, rows.noteY}});
    if (page.auditLine)
        writer.write({QStringLiteral("审核："), 12100, rows.noteY});
    writer.setFont(10, false);
    writer.writeWrapped(page.remarks, kRemarksWidth, rows.remarksY);
}

void drawLines(QPainter& painter, const PaperRows& rows, const AddressColumns* address)
{
    painter.setPen(QPen(Qt::black, kLinePen, Qt::SolidLine, Qt::FlatCap));
    const auto line = [&painter](int from, int to, int y) {
        painter.drawLine(QPointF(from, y), QPointF(to, y));
    };
    line(1050, 3900, kHeaderLineY);
    line(5050, 6400, kHeaderLineY);
    line(7550, 8900, kHeaderLineY);
    if (address) {
        line(address->addressLine[0], address->addressLine[1], kHeaderLineY);
        line(address->departmentLine[0], address->departmentLine[1], kHeaderLineY);
    }
    line(2100, 5400, rows.footerLineY);
    line(7600, 10900, rows.footerLineY);
    line(13100, 16600, rows.footerLineY);
}

// The built-in logo is 15 mm square; the user's logo moves and grows by its four settings.
QRectF logoBox(const ReportPage& page, const PaperRows& rows)
{
    if (page.logoMode == LogoMode::BuiltIn)
        return QRectF(0, rows.logoY, kLogoSide, kLogoSide);
    return QRectF(page.logoShiftX, page.logoShiftY + rows.logoY, kLogoSide + page.logoExtraWidth,
                  kLogoSide + page.logoExtraHeight);
}

void drawPictures(QPainter& painter, const ReportPage& page, const PaperRows& rows)
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!page.picture.isNull())
        painter.drawImage(kPictureBox, page.picture);
    if (page.logoMode == LogoMode::None || page.logo.isNull())
        return;
    // A logo shrunk to nothing (or below) is not drawn rather than drawn mirrored.
    const QRectF box = logoBox(page, rows);
    if (box.width() > 0 && box.height() > 0)
        painter.drawImage(box, page.logo);
}

} // namespace

QPageLayout reportPageLayout(PaperSize paper)
{
    const PaperGeometry& geometry = geometryOf(paper);
    const double unitsPerMillimetre = 100.0;
    QPageLayout layout(
        QPageSize(geometry.pageMillimetres, QPageSize::Millimeter), QPageLayout::Portrait,
        QMarginsF(geometry.leftMargin / unitsPerMillimetre, geometry.topMargin / unitsPerMillimetre, 0, 0),
        QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

QFont reportFont(int points, bool bold)
{
    QFont font(reportFontFamily());
    font.setPixelSize(int(std::lround(points * kPageUnitsPerInch / kPointsPerInch)));
    font.setBold(bold);
    return font;
}

ReportTextMetrics reportTextMetrics(const QFont& font)
{
    // OS/2 table: sTypoAscender at byte 68, sTypoDescender at 70, sTypoLineGap at 72.
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray os2 = raw.fontTable("OS/2");
    const double size = font.pixelSize() > 0 ? font.pixelSize() : QFontMetricsF(font).height();
    if (os2.size() >= 74 && raw.unitsPerEm() > 0) {
        const auto* table = reinterpret_cast<const uchar*>(os2.constData());
        const double ascender = qFromBigEndian<qint16>(table + 68);
        const double descender = qFromBigEndian<qint16>(table + 70);
        const double gap = qFromBigEndian<qint16>(table + 72);
        if (ascender > 0 && ascender - descender > 0)
            return {ascender / raw.unitsPerEm() * size,
                    (ascender - descender + gap) / raw.unitsPerEm() * size};
    }
    const QFontMetricsF metrics(font);
    return {metrics.ascent(), metrics.lineSpacing()};
}

QString reportFontFamily()
{
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const QString& candidate :
             {QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("Noto Serif CJK SC"),
              QStringLiteral("Noto Sans CJK SC")}) {
            if (installed.contains(candidate, Qt::CaseInsensitive))
                return candidate;
        }
        return QFont().family();
    }();
    return family;
}

void paintReportPage(QPainter& painter, const ReportPage& page, PaperSize paper)
{
    const PaperRows& rows = geometryOf(paper).rows;
    const AddressColumns* address = addressColumnsFor(page.addressCaption);
    painter.setPen(Qt::black);
    TextWriter writer(painter);
    writeTitleAndMark(writer, page, rows);
    writeCaptions(writer, page, rows, address);
    writeValues(writer, page, rows, address);
    drawLines(painter, rows, address);
    drawPictures(painter, page, rows);
}

bool renderReportPage(QPagedPaintDevice& device, const ReportPage& page, PaperSize paper)
{
    device.setPageLayout(reportPageLayout(paper));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Full-page mode puts the origin at the paper's corner; the layout is measured from the margins.
    const PaperGeometry& geometry = geometryOf(paper);
    painter.scale(device.logicalDpiX() / kPageUnitsPerInch, device.logicalDpiY() / kPageUnitsPerInch);
    painter.translate(geometry.leftMargin, geometry.topMargin);
    paintReportPage(painter, page, paper);
    return painter.end();
}

} // namespace tavrik
