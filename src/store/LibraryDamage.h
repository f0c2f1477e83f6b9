#pragma once

#include "store/IndexedWrites.h"

#include <QString>

namespace tavrik {

class Prompts;

// What the doctor is told when pages of the library's files are damaged: the library needs a
// check. Every message about damage ends with it.
QString libraryDamagedText();

// "记录失败！", and why when the library is damaged.
QString saveFailedText(WriteFault fault);

// A save or a deletion went through without the search index, whose pages are damaged; it is
// rebuilt at the next opening (title "提示").
void tellIndexDamaged(Prompts& prompts);

// Examinations a search could not read: they are not among the hits.
QString unreadableRowsText(int count);

} // namespace tavrik
