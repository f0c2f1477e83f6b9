/*
 * Makes written data durable: syncFileData pushes Qt's buffer and then the descriptor to disk, and
 * syncFolderOf does the same for the file's folder entries.
 */
#include "app/FileSync.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tavrik {

bool syncFileData(QFileDevice& file)
{
    // Qt's own buffer has to reach the descriptor first, or fsync would miss the last writes.
    if (!file.flush())
        return false;
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    return true; // elsewhere handed to the system only
#endif
}

void syncFolderOf(const QString& file)
{
#ifdef Q_OS_UNIX
    const int folder = ::open(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), O_RDONLY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
#else
    Q_UNUSED(file);
#endif
}

} // namespace tavrik
