#pragma once

#include "store/Sqlite.h"

#include <QString>

#include <optional>

namespace tavrik {

// What a library holds, as a snapshot and its verification compare it.
struct SnapshotFacts
{
    qint64 rows = 0;
    qint64 examinations = 0;
    qint64 lastKey = 0;
};

// The rows, examinations and highest row key of "超声库" on a connection with the pair attached.
std::optional<SnapshotFacts> libraryFacts(sql::Connection& connection);

// Opens a pair read only: the main file as "main", the companion attached as "edt".
bool openReadOnlyPair(sql::Connection& connection, const QString& mainPath, const QString& companionPath);

// SQLite finds nothing wrong in the attached file (quick: without comparing indexes to tables).
bool schemaIntact(sql::Connection& connection, const QString& schema, bool quick = false);

} // namespace tavrik
