#pragma once

#include <QFileDevice>
#include <QString>

namespace tavrik {

// Puts what was written to the open file on the disk (not only in the system's cache), so that a
// power cut after the call cannot lose it (Unix; elsewhere it is only flushed to the system).
bool syncFileData(QFileDevice& file);

// Puts the folder entries of the file's folder on the disk: a file created or renamed into it is
// only durable once its folder is synced. Does nothing where the system has no such step.
void syncFolderOf(const QString& file);

} // namespace tavrik
