/*
 * Writes sheet rows into an xlsx workbook with libxlsxwriter, at the path that file.copyPath()
 * gives. Every cell is written as a string in one shared format that sets the font name, size and
 * text wrap. Before each row it checks for cancellation, and after each row it reports progress.
 * Too many rows, a failed allocation, any failed cell or a failed close ends in Failed.
 */
#include "app/WholeFileWriter.h"
#include "output/WorkbookFile.h"

#include <QFile>

#include <xlsxwriter.h>

namespace tavrik {

SheetWriteResult writeXlsxFile(WholeFileWriter& file, const SheetStyle& style, const SheetRows& rows,
                               const SheetWriteHooks& hooks)
{
    // Too many rows are refused before a workbook exists, so nothing has to be freed.
    if (rows.size() > kXlsxRowLimit)
        return SheetWriteResult::Failed;
    // libxlsxwriter opens the copy by a path of its own (its scratch files are nameless).
    lxw_workbook* workbook = workbook_new(QFile::encodeName(file.copyPath()).constData());
    if (!workbook)
        return SheetWriteResult::Failed;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, style.sheetName.toUtf8().constData());
    lxw_format* format = workbook_add_format(workbook);
    // A null sheet or format leaves written false, so the row loop never runs and the workbook is
    // freed below as Failed.
    bool written = sheet && format;
    if (written) {
        format_set_font_name(format, style.fontName.toUtf8().constData());
        format_set_font_size(format, style.fontPoints);
        format_set_text_wrap(format);
    }
    for (qsizetype row = 0; written && row < rows.size(); ++row) {
        // Cancellation is seen only between rows, so a started row is finished first.
        if (hooks.isCancelled()) {
            // Nothing has reached the file yet: the workbook is dropped unwritten.
            lxw_workbook_free(workbook);
            return SheetWriteResult::Cancelled;
        }
        for (qsizetype column = 0; written && column < rows[row].size(); ++column)
            written = worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column),
                                             cellText(rows[row][column]).toUtf8().constData(),
                                             format) == LXW_NO_ERROR;
        // The count is of finished rows, so it is 1 after row 0 and rows.size() after the last
        // row.
        hooks.report(int(row + 1));
    }
    if (!written) {
        // The workbook is freed without workbook_close, so no partial file is written.
        lxw_workbook_free(workbook);
        return SheetWriteResult::Failed;
    }
    // Only workbook_close builds and writes the file, so a close error still ends in Failed.
    return workbook_close(workbook) == LXW_NO_ERROR ? SheetWriteResult::Written : SheetWriteResult::Failed;
}

} // namespace tavrik
