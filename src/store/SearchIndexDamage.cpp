#include "store/SearchIndex.h"

#include "store/RecordDatabase.h"

namespace tavrik {

namespace {

// The format a damaged index reads as: of no format, so it is stale whatever the rows' triggers
// store in its "stale" flag, and no writer touches it.
constexpr int kDamagedFormat = -1;

} // namespace

void SearchIndex::markDamaged()
{
    // A statement of its own: the write that found the damage may have been rolled back.
    m_database.connection().exec(
        QStringLiteral("UPDATE main.search_state SET version = %1, stale = 1").arg(kDamagedFormat));
}

bool SearchIndex::markedDamaged()
{
    if (!m_database.isOpen())
        return false;
    const auto version =
        m_database.connection().scalar(QStringLiteral("SELECT version FROM main.search_state WHERE id = 1"));
    return version && version->toInt() == kDamagedFormat;
}

bool SearchIndex::discardDamaged()
{
    sql::Connection& connection = m_database.connection();
    if (!connection.exec(QStringLiteral("PRAGMA writable_schema = ON")))
        return false;
    // The state row stays, and with it the mark, until the index is built again.
    const bool removed = connection.exec(QStringLiteral(
        "DELETE FROM main.sqlite_schema WHERE name GLOB 'search_*' AND name <> 'search_state'"));
    // RESET reads the schema again, without the index's tables.
    connection.exec(QStringLiteral("PRAGMA writable_schema = RESET"));
    // The pages the tables held belong to nothing now; the copy VACUUM makes leaves them behind.
    return removed && connection.exec(QStringLiteral("VACUUM main"));
}

} // namespace tavrik
