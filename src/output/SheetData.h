#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace tavrik {

// The cells of one worksheet, row by row from row 0, every cell a text.
using SheetRows = QList<QStringList>;

enum class SheetFormat
{
    Xls,  // Excel 97-2003 workbook (BIFF8)
    Xlsx, // Office Open XML workbook
};

// The one worksheet of a workbook and the one format every cell has: a font of a size, text
// wrapping on.
struct SheetStyle
{
    QString sheetName;
    QString fontName;
    int fontPoints = 10;
};

// Rows a format holds at most, row 0 included.
inline constexpr int kXlsRowLimit = 65536;
inline constexpr int kXlsxRowLimit = 1048576;
int rowLimit(SheetFormat format);

// The format a file name asks for by its ending (any letter case); nothing else is .xls.
SheetFormat sheetFormatOf(const QString& path);
// A chosen file name without the ending of either format gets ".xls".
QString withSheetSuffix(const QString& path);

// A text as a cell holds it: line breaks become the single line feed spreadsheets break lines
// at, and a text longer than a cell may hold (32,767 characters) is cut without splitting a
// character.
QString cellText(const QString& text);
inline constexpr int kCellTextLimit = 32767;

// What a writer asks between rows: whether to give up, and how far it has come.
struct SheetWriteHooks
{
    std::function<bool()> cancelled;
    std::function<void(int rowsDone)> progress;

    bool isCancelled() const { return cancelled && cancelled(); }
    void report(int rowsDone) const
    {
        if (progress)
            progress(rowsDone);
    }
};

enum class SheetWriteResult
{
    Written,
    Cancelled,
    Failed,
};

} // namespace tavrik
