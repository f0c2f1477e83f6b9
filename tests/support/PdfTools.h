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

// Text compared the way a reader sees it: compatibility normalisation turns full-width
// punctuation into ASCII, as some readers do; both sides of a comparison go through here.
inline QString readerText(const QString& text)
{
    return text.normalized(QString::NormalizationForm_KC);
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
        const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                         QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        // A face made bold by the renderer is written one script run at a time, and the reader
        // parts the runs even where they touch; the plain text reads them as one word.
        if (!words.isEmpty() && qAbs(words.last().box.right() - box.left()) < 0.01 &&
            qAbs(words.last().box.top() - box.top()) < 0.01 &&
            qAbs(words.last().box.bottom() - box.bottom()) < 0.01) {
            words.last().text += readerText(text);
            words.last().box |= box;
            continue;
        }
        words.append({readerText(text), box});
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
