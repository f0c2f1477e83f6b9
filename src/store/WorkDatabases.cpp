/*
 * Creates the scratch database with the report schema and opens it; closing shuts it, removes the
 * files of both remembered paths, and then forgets the paths.
 */
#include "store/WorkDatabases.h"

#include "store/ReportLibrary.h"

namespace tavrik {

bool WorkDatabases::prepare(const WorkingFiles& files)
{
    // Clears whatever an earlier prepare left behind.
    close();
    m_scratchPath = files.scratchDatabaseFile();
    m_sortPath = files.sortDatabaseFile();
    return ReportLibrary::createLibrary(m_scratchPath) &&
           m_scratch.open(m_scratchPath, library::kTable, RecordDatabase::Sharing::Default);
}

void WorkDatabases::close()
{
    m_scratch.close();
    for (const QString& path : {m_scratchPath, m_sortPath}) {
        if (!path.isEmpty())
            RecordDatabase::removeFiles(path);
    }
    m_scratchPath.clear();
    m_sortPath.clear();
}

} // namespace tavrik
