#pragma once

#include "app/WorkingFiles.h"
#include "store/RecordDatabase.h"

namespace tavrik {

// The two work databases in the accessory folder: the scratch database "临时库", created with
// the report schema at start-up and held open for the whole run, and the sort database that
// only an upgrade creates. Both are removed at shutdown.
class WorkDatabases
{
public:
    WorkDatabases() = default;
    ~WorkDatabases() { close(); }
    WorkDatabases(const WorkDatabases&) = delete;
    WorkDatabases& operator=(const WorkDatabases&) = delete;

    // Start-up: creates and opens the scratch database; false when that failed (not fatal).
    bool prepare(const WorkingFiles& files);
    bool scratchOpen() const { return m_scratch.isOpen(); }
    // Shutdown: closes the scratch database and deletes both work databases (each file pair).
    void close();

private:
    RecordDatabase m_scratch;
    QString m_scratchPath;
    QString m_sortPath;
};

} // namespace tavrik
