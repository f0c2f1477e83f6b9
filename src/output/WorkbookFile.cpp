/*
 * Writes a workbook through a WholeFileWriter. The format's writer fills the open copy, and only
 * commit puts it at path. Cancel checks before and after writing decide whether the copy is
 * dropped.
 */
#include "output/WorkbookFile.h"

#include "app/WholeFileWriter.h"

#include <QFileInfo>

namespace tavrik {

SheetWriteResult writeWorkbook(const QString& path, const SheetStyle& style, const SheetRows& rows,
                               const SheetWriteHooks& hooks)
{
    if (hooks.isCancelled())
        return SheetWriteResult::Cancelled;
    // A path that names a folder fails before any leftover copy is removed or a file is opened.
    if (QFileInfo(path).isDir())
        return SheetWriteResult::Failed;
    removeInterruptedWrites(QFileInfo(path).absolutePath());
    WholeFileWriter file(path);
    if (!file.open())
        return SheetWriteResult::Failed;
    const SheetWriteResult result = sheetFormatOf(path) == SheetFormat::Xlsx
                                        ? writeXlsxFile(file, style, rows, hooks)
                                        : writeXlsFile(file, style, rows, hooks);
    // A cancel that came while the file was being finished still leaves nothing behind.
    if (result != SheetWriteResult::Written || hooks.isCancelled()) {
        file.cancel();
        // A write that finished but was cancelled during it reports Cancelled; Cancelled and
        // Failed results pass through unchanged.
        return result == SheetWriteResult::Written ? SheetWriteResult::Cancelled : result;
    }
    // If the finished copy cannot replace path, the write is reported as Failed.
    return file.commit() ? result : SheetWriteResult::Failed;
}

} // namespace tavrik
