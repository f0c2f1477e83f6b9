/*
 * Helpers the workbook writers share: each format's row limit, the format and suffix taken from a
 * file name, and the text a cell holds.
 */
#include "output/SheetData.h"

namespace tavrik {

int rowLimit(SheetFormat format)
{
    return format == SheetFormat::Xlsx ? kXlsxRowLimit : kXlsRowLimit;
}

SheetFormat sheetFormatOf(const QString& path)
{
    // "a.XLSX" gives Xlsx; "a.csv" and "a.xls" both give Xls.
    return path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive) ? SheetFormat::Xlsx : SheetFormat::Xls;
}

QString withSheetSuffix(const QString& path)
{
    if (path.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive) ||
        path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        return path;
    // "list" becomes "list.xls"; "list.XLSX" is kept unchanged.
    return path + QStringLiteral(".xls");
}

QString cellText(const QString& text)
{
    QString cell = text;
    // CR LF is replaced before a lone CR, so "a\r\nb" gets one line feed rather than two.
    cell.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    cell.replace(u'\r', u'\n');
    if (cell.size() > kCellTextLimit) {
        qsizetype length = kCellTextLimit;
        // If the cut would end on a high surrogate, that unit goes too, and the cell keeps 32,766
        // units.
        if (cell.at(length - 1).isHighSurrogate())
            --length;
        cell.truncate(length);
    }
    return cell;
}

} // namespace tavrik
