/*
 * Finds gnumeric's ssconvert on the PATH, runs it to convert a workbook into CSV or uncompressed
 * Gnumeric XML inside a temporary folder, and hands back the converted bytes. readSheetCells
 * splits the CSV into rows with parseCsv. asRead puts expected rows into that same shape so the
 * two can be compared directly. readSheetFacts scans the XML for sheet names and for the font,
 * size and wrap setting of every style region that touches the used range. Tests should run
 * SKIP_WITHOUT_SHEET_READER first, because convertSheet starts whatever sheetReaderProgram
 * returns, even an empty program name.
 */
#pragma once
// The independent reader of the workbooks we write: gnumeric's ssconvert, converting a workbook
// to CSV (its cells) and to uncompressed Gnumeric XML (its sheets and cell formats).
#include "output/SheetData.h"

#include <QDebug>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <optional>

namespace tavrik::test {

// Returns an empty string when ssconvert is not on the PATH; the skip macro tests for exactly
// that.
inline QString sheetReaderProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("ssconvert"));
}

// The do/while(false) wrapper makes the macro a single statement that takes a semicolon and stays
// correct in an unbraced if; QSKIP returns from the calling test function, so the macro belongs
// inside a test slot.
#define SKIP_WITHOUT_SHEET_READER()                                                                          \
    do {                                                                                                     \
        if (::tavrik::test::sheetReaderProgram().isEmpty())                                                  \
            QSKIP("gnumeric's ssconvert is not installed (scripts/setup.sh installs it): workbooks unread"); \
    } while (false)

// Converts workbook into the exporter's format; the result's bytes, nullopt when it failed.
inline std::optional<QByteArray> convertSheet(const QString& workbook, const QString& exporter,
                                              const QString& suffix)
{
    // The folder and the converted file in it are deleted when dir goes out of scope, so the file
    // is read completely before the function returns.
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("converted") + suffix);
    QProcess process;
    // -T names the exporter explicitly, so the output format does not depend on the suffix of out.
    process.start(sheetReaderProgram(), {QStringLiteral("-T"), exporter, workbook, out});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        // The tool's stderr goes to the test log, so a failed conversion shows its reason there.
        qWarning() << "ssconvert" << process.readAllStandardError();
        return std::nullopt;
    }
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// RFC 4180 fields; trailing empty cells of a row are dropped so that a reader's notion of the
// used range does not matter.
inline SheetRows parseCsv(const QString& text)
{
    SheetRows rows;
    QStringList row;
    QString field;
    bool quoted = false;
    // endRow closes the last field and then drops trailing empty cells: "a,b,,\n" yields the
    // fields a, b, "" and "", and is kept as [a, b]. A row of only empty cells is still appended,
    // as an empty list.
    const auto endRow = [&] {
        row << field;
        field.clear();
        while (!row.isEmpty() && row.last().isEmpty())
            row.removeLast();
        rows << row;
        row.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes, a doubled quote stands for one literal quote; ++i skips the second
            // one so it does not close the field.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"')
                field += text.at(++i);
            else if (c == u'"')
                quoted = false;
            else
                field += c;
        } else if (c == u'"') {
            // A quote starts quoting wherever it appears in an unquoted field, not only at the
            // start of a field.
            quoted = true;
        } else if (c == u',') {
            row << field;
            field.clear();
        } else if (c == u'\n') {
            // This branch is reached only outside quotes, so a newline inside a quoted cell stays
            // in the cell.
            endRow();
        } else if (c != u'\r') {
            field += c;
        }
    }
    // A final row without a closing newline is still kept, and text ending in a newline gives no
    // extra empty row.
    if (!field.isEmpty() || !row.isEmpty())
        endRow();
    return rows;
}

inline std::optional<SheetRows> readSheetCells(const QString& workbook)
{
    const auto csv = convertSheet(workbook, QStringLiteral("Gnumeric_stf:stf_csv"), QStringLiteral(".csv"));
    if (!csv)
        return std::nullopt;
    return parseCsv(QString::fromUtf8(*csv));
}

// Expected rows in the form readSheetCells gives them.
inline SheetRows asRead(SheetRows rows)
{
    // Each cell goes through cellText, and trailing empty cells are trimmed the same way endRow
    // trims them, so a QCOMPARE with readSheetCells' result compares like with like.
    for (QStringList& row : rows) {
        for (QString& cell : row)
            cell = cellText(cell);
        while (!row.isEmpty() && row.last().isEmpty())
            row.removeLast();
    }
    return rows;
}

struct SheetFacts
{
    QStringList sheetNames;
    // "font size wrap" of every style region that covers a cell of the used range.
    QSet<QString> cellStyles;
};

inline std::optional<SheetFacts> readSheetFacts(const QString& workbook, int rows, int columns)
{
    const auto xml = convertSheet(workbook, QStringLiteral("Gnumeric_XmlIO:sax:0"), QStringLiteral(".xml"));
    if (!xml)
        return std::nullopt;
    SheetFacts facts;
    // The used range starts at the origin: QRect(0, 0, 3, 2) covers columns 0–2 and rows 0–1.
    const QRect used(0, 0, columns, rows);
    QXmlStreamReader reader(*xml);
    // inRegion and wrap carry state from a StyleRegion element to the Style and Font elements read
    // after it; each Font takes the wrap of the most recent Style.
    bool inRegion = false;
    QString wrap;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        if (reader.name() == u"SheetName") {
            facts.sheetNames << reader.readElementText();
        } else if (reader.name() == u"StyleRegion") {
            // A QRect built from two points includes both corners, so startCol 2 and endCol 5 give
            // a width of 4, and equal start and end values give one cell.
            const QRect region(
                QPoint(a.value(QStringLiteral("startCol")).toInt(),
                       a.value(QStringLiteral("startRow")).toInt()),
                QPoint(a.value(QStringLiteral("endCol")).toInt(), a.value(QStringLiteral("endRow")).toInt()));
            // This is reset at every StyleRegion, so the Style and Font elements of regions
            // outside the used range are skipped.
            inRegion = region.intersects(used);
        } else if (reader.name() == u"Style" && inRegion) {
            wrap = a.value(QStringLiteral("WrapText")) == u"1" ? QStringLiteral("wrap")
                                                               : QStringLiteral("nowrap");
        } else if (reader.name() == u"Font" && inRegion) {
            const QString size = a.value(QStringLiteral("Unit")).toString();
            // The entry is font name, Unit size and wrap; a set keeps one copy of each combination
            // however many regions share it.
            facts.cellStyles << reader.readElementText() + u' ' + size + u' ' + wrap;
        }
    }
    // Malformed XML gives nullopt, not partial facts.
    if (reader.hasError())
        return std::nullopt;
    return facts;
}

} // namespace tavrik::test
