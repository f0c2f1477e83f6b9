#include "store/FreePages.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>

namespace tavrik::freepages {

namespace {

// The mark is an empty table of this name in each file.
const QString kMark = QStringLiteral("_wipe");
const std::array<const char*, 2> kSchemas = {"main", "edt"};
// Zeroes written per row; well below the engine's largest value (a billion bytes).
constexpr qint64 kBytesPerRow = qint64(256) << 20;
// Free pages a deferred overwrite may zero again: 4 MB of 4 KB pages, about ten milliseconds.
constexpr qint64 kFewFreePages = 1024;

QString schemaName(const char* schema)
{
    return QLatin1String(schema);
}

bool markedFile(sql::Connection& connection, const char* schema)
{
    sql::Statement find =
        connection.prepare(QStringLiteral("SELECT 1 FROM %1.sqlite_schema WHERE type = 'table' AND name = ?1")
                               .arg(schemaName(schema)));
    find.bind(1, kMark);
    return find.step();
}

std::optional<qint64> pragmaNumber(sql::Connection& connection, const char* schema, const char* pragma)
{
    const auto value = connection.scalar(QStringLiteral("PRAGMA %1.%2").arg(schemaName(schema), pragma));
    if (!value)
        return std::nullopt;
    return value->toLongLong();
}

// Bytes at the end of each page that the engine keeps for itself; nullopt when it cannot tell.
std::optional<qint64> reservedBytes(sql::Connection& connection, const char* schema)
{
    int reserved = -1;
    if (sqlite3_file_control(connection.handle(), schema, SQLITE_FCNTL_RESERVE_BYTES, &reserved) !=
            SQLITE_OK ||
        reserved < 0)
        return std::nullopt;
    return reserved;
}

// Takes every free page of the file into rows of zeros in the mark's table: pages taken from
// the free list are neither read nor journaled, only written. Only the part of a page a row
// fills is written, so each row fills its pages to the last byte: the part kept in the row's
// cell is the smallest the file format allows, the rest fills whole overflow pages.
bool fillWithZeros(sql::Connection& connection, const char* schema)
{
    const auto pageSize = pragmaNumber(connection, schema, "page_size");
    const auto reserved = reservedBytes(connection, schema);
    if (!pageSize || !reserved || *pageSize - *reserved < 512)
        return false;
    const qint64 usable = *pageSize - *reserved;
    // An overflow page carries a four-byte link; a table cell keeps at least this much.
    const qint64 perPage = usable - 4;
    const qint64 inCell = (usable - 12) * 32 / 255 - 23;
    const qint64 pagesPerRow = std::max<qint64>(1, kBytesPerRow / perPage);
    sql::Statement fill = connection.prepare(
        QStringLiteral("INSERT INTO %1.%2 VALUES (zeroblob(?1))").arg(schemaName(schema), kMark));
    std::optional<qint64> free = pragmaNumber(connection, schema, "freelist_count");
    while (free && *free > 0) {
        fill.reset();
        fill.bind(1, inCell + std::min(*free, pagesPerRow) * perPage);
        if (!fill.run())
            return false;
        const auto left = pragmaNumber(connection, schema, "freelist_count");
        if (!left || *left >= *free)
            return false;
        free = left;
    }
    return free.has_value();
}

bool setOverwrite(sql::Connection& connection, const std::vector<const char*>& schemas, const char* mode)
{
    bool ok = true;
    for (const char* schema : schemas)
        ok = connection.exec(QStringLiteral("PRAGMA %1.secure_delete = %2").arg(schemaName(schema), mode)) &&
             ok;
    return ok;
}

} // namespace

DeferredOverwrite::DeferredOverwrite(sql::Connection& connection) : m_connection(connection)
{
    for (const char* schema : kSchemas) {
        // Without knowing the page layout the free pages could not be zeroed afterwards.
        const auto free = pragmaNumber(m_connection, schema, "freelist_count");
        if (free && *free <= kFewFreePages && reservedBytes(m_connection, schema) &&
            m_connection.exec(QStringLiteral("PRAGMA %1.secure_delete = FAST").arg(schemaName(schema))))
            m_deferring.push_back(schema);
    }
}

DeferredOverwrite::~DeferredOverwrite()
{
    for (const char* schema : m_deferring)
        m_connection.exec(QStringLiteral("PRAGMA %1.secure_delete = ON").arg(schemaName(schema)));
}

bool DeferredOverwrite::mark()
{
    for (const char* schema : m_deferring) {
        if (!m_connection.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1.%2 (zeros BLOB)")
                                   .arg(schemaName(schema), kMark)))
            return false;
    }
    return true;
}

bool marked(sql::Connection& connection)
{
    return std::any_of(kSchemas.begin(), kSchemas.end(),
                       [&](const char* schema) { return markedFile(connection, schema); });
}

bool overwriteMarked(sql::Connection& connection)
{
    std::vector<const char*> schemas;
    std::copy_if(kSchemas.begin(), kSchemas.end(), std::back_inserter(schemas),
                 [&](const char* schema) { return markedFile(connection, schema); });
    if (schemas.empty())
        return true;
    {
        sql::Transaction zeros(connection);
        if (!zeros.isActive() ||
            !std::all_of(schemas.begin(), schemas.end(),
                         [&](const char* schema) { return fillWithZeros(connection, schema); }) ||
            !zeros.commit())
            return false;
    }
    // Every page of the marks' tables is now zeros in the file: they go back to the free list
    // as they are, without being written again.
    setOverwrite(connection, schemas, "OFF");
    bool dropped = false;
    {
        sql::Transaction drop(connection);
        dropped = drop.isActive() &&
                  std::all_of(schemas.begin(), schemas.end(),
                              [&](const char* schema) {
                                  return connection.exec(
                                      QStringLiteral("DROP TABLE %1.%2").arg(schemaName(schema), kMark));
                              }) &&
                  drop.commit();
    }
    setOverwrite(connection, schemas, "ON");
    return dropped;
}

} // namespace tavrik::freepages
