#pragma once

#include "output/SheetData.h"

namespace tavrik {

class WholeFileWriter;

// Writes a workbook of one sheet to path in the format its ending names. The workbook goes to a
// copy under the workstation's own temporary name (WholeFileWriter) that replaces path only once
// it is complete, so a failed or cancelled write leaves no partial file (and an older file at
// path untouched). Copies that earlier exports killed in that folder left are removed first.
SheetWriteResult writeWorkbook(const QString& path, const SheetStyle& style, const SheetRows& rows,
                               const SheetWriteHooks& hooks = {});

// The two writers, into the open copy of a write.
SheetWriteResult writeXlsFile(WholeFileWriter& file, const SheetStyle& style, const SheetRows& rows,
                              const SheetWriteHooks& hooks);
SheetWriteResult writeXlsxFile(WholeFileWriter& file, const SheetStyle& style, const SheetRows& rows,
                               const SheetWriteHooks& hooks);

} // namespace tavrik
