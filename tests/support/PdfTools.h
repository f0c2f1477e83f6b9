#pragma once
// Reading PDF files back with poppler's command-line tools (package poppler-utils): the words
// with their boxes, the plain text, the page count and size, and the page as a picture.
#include "output/ReportPagePainter.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRawFont>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

namespace tavrik::test {

// Page units (hundredths of a millimetre) in PDF points.
inline double pointsOf(double units)
{
    return units * 72.0 / 2540.0;
}

inline bool popplerInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

inline QByteArray runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QByteArray();
    return process.readAllStandardOutput();
}

// Text compared the way a reader sees it. The PDF writer names each glyph of an embedded CJK
// font by the first character that uses it, so a reader may give a radical ("⼤", "⻅") for the
// ideograph ("大", "见") that shares its glyph; compatibility normalisation turns full-width
// punctuation into ASCII. Both sides of a comparison go through here.
inline QString readerText(const QString& text)
{
    static const QHash<char32_t, char32_t> ideographOfRadical = [] {
        const QRawFont font = QRawFont::fromFont(QFont(tavrik::reportFontFamily()));
        const auto glyphOf = [&font](char32_t c) {
            const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&c, 1));
            return glyphs.isEmpty() ? 0u : glyphs.first();
        };
        QHash<quint32, char32_t> ideographOfGlyph;
        for (char32_t c = 0x4E00; c <= 0x9FFF; ++c) {
            const quint32 glyph = glyphOf(c);
            if (glyph && !ideographOfGlyph.contains(glyph))
                ideographOfGlyph.insert(glyph, c);
        }
        QHash<char32_t, char32_t> map;
        for (char32_t c = 0x2E80; c <= 0x2FDF; ++c) {
            const quint32 glyph = glyphOf(c);
            if (glyph && ideographOfGlyph.contains(glyph))
                map.insert(c, ideographOfGlyph.value(glyph));
        }
        return map;
    }();
    QList<uint> characters = text.toUcs4();
    for (uint& c : characters)
        c = ideographOfRadical.value(c, c);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), characters.size())
        .normalized(QString::NormalizationForm_KC);
}

struct PdfWord
{
    QString text;
    QRectF box; // points from the page's top-left corner
};

inline QList<PdfWord> pdfWords(const QString& pdf)
{
    const QString html = QString::fromUtf8(
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    for (const QRegularExpressionMatch& m : word.globalMatch(html)) {
        QString text = m.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const double x0 = m.captured(1).toDouble();
        const double y0 = m.captured(2).toDouble();
        words.append({readerText(text),
                      QRectF(QPointF(x0, y0), QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

inline QString pdfText(const QString& pdf)
{
    return readerText(QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})));
}

struct PdfInfo
{
    int pages = 0;
    QSizeF pageSize; // points
};

inline PdfInfo pdfInfo(const QString& pdf)
{
    const QString text = QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {pdf}));
    PdfInfo info;
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(text);
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")).match(text);
    if (pages.hasMatch())
        info.pages = pages.captured(1).toInt();
    if (size.hasMatch())
        info.pageSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    return info;
}

// The first page as a picture of dpi dots per inch.
inline QImage pdfRaster(const QString& pdf, int dpi)
{
    QTemporaryDir folder;
    const QString prefix = folder.filePath(QStringLiteral("page"));
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

} // namespace tavrik::test
