#pragma once

#include "output/SheetData.h"

#include <QByteArray>

#include <optional>

namespace tavrik {

// The "Workbook" stream of an Excel 97-2003 file (BIFF8) holding one worksheet of text cells,
// all in one cell format. At most kXlsRowLimit rows and 256 columns; nullopt when the rows do not
// fit or the hooks cancel.
std::optional<QByteArray> biff8Workbook(const SheetStyle& style, const SheetRows& rows,
                                        const SheetWriteHooks& hooks = {});

} // namespace tavrik
