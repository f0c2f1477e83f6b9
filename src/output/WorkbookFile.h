#pragma once

#include "output/SheetData.h"

namespace tavrik {

// Writes a workbook of one sheet to path in the format its ending names. The workbook goes to a
// new file beside path that replaces path only once it is complete, so a failed or cancelled
// write leaves no partial file (and an older file at path untouched).
SheetWriteResult writeWorkbook(const QString& path, const SheetStyle& style, const SheetRows& rows,
                               const SheetWriteHooks& hooks = {});

// The two writers, straight to path.
SheetWriteResult writeXlsFile(const QString& path, const SheetStyle& style, const SheetRows& rows,
                              const SheetWriteHooks& hooks);
SheetWriteResult writeXlsxFile(const QString& path, const SheetStyle& style, const SheetRows& rows,
                               const SheetWriteHooks& hooks);

} // namespace tavrik
