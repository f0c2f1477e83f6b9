#pragma once

#include "backup/ReadOnlyPair.h"

#include <QString>

struct sqlite3_backup;

namespace tavrik {

// A copy of both files of an open library as of one moment, taken through the library's own
// connection (its exclusive lock admits no other) with SQLite's online backup, in slices: each
// slice holds the connection only briefly, so saves go on meanwhile. Pages that a save changes
// after they were copied are copied again by SQLite as the save writes them. The last pages of
// both files are copied and both copies closed together, while no transaction is open and the
// connection's mutex is held, so the two files show the same moment.
class PairSnapshot
{
public:
    enum class Step
    {
        More,   // call step() again
        Done,   // both copies complete and closed
        Failed, // see errorCode() / systemError()
    };

    explicit PairSnapshot(sql::Connection& source) : m_source(source) {}
    ~PairSnapshot();
    PairSnapshot(const PairSnapshot&) = delete;
    PairSnapshot& operator=(const PairSnapshot&) = delete;

    // Creates the two copy files (which must not exist) and starts both copies.
    bool begin(const QString& mainCopy, const QString& companionCopy);
    // Copies up to pages pages of each file; when little is left, tries to end both at once.
    Step step(int pages);
    // Copied share of both files, 0 to 1.
    double progress() const;
    const SnapshotFacts& facts() const { return m_facts; }

    // The SQLite result and the system's errno of the failure (ENOSPC, EFBIG, EROFS, ...).
    int errorCode() const { return m_error; }
    int systemError() const { return m_systemError; }

private:
    bool fail(sql::Connection& connection, int code);
    Step tryToEnd();
    void startWriteback();
    void close();

    sql::Connection& m_source;
    sql::Connection m_mainCopy;
    sql::Connection m_companionCopy;
    QString m_mainPath;
    QString m_companionPath;
    sqlite3_backup* m_main = nullptr;
    sqlite3_backup* m_companion = nullptr;
    SnapshotFacts m_facts;
    int m_pagesSinceWriteback = 0;
    int m_error = 0;
    int m_systemError = 0;
};

} // namespace tavrik
