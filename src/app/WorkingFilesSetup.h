#pragma once

#include "app/WorkingFiles.h"

namespace tavrik {

// The working files at start-up: the accessory folder, files that older versions kept beside the
// program moved into it, the default personal files, and stale temporary files removed (those of
// older versions beside the program, and the temporary copies of writes that a kill interrupted).
// Failures are silent: later steps meet the missing file and handle it.
void prepareWorkingFiles(const WorkingFiles& files);

// Copies source over target (atomically) and deletes source once the copy is in place; a failed
// copy keeps the source. Nothing happens when source does not exist. With ownerOnly the copy is
// readable and writable by its owner only.
bool moveFileOver(const QString& source, const QString& target, bool ownerOnly = false);

// At shutdown: the sort and scratch databases (both files of each) in the accessory folder.
void removeWorkDatabases(const WorkingFiles& files);

} // namespace tavrik
