/*
 * Opens a library's two files read only on one connection and asks it what a snapshot is checked
 * against: row counts, the highest key and SQLite's own integrity check.
 */
#include "backup/ReadOnlyPair.h"

#include "store/LibrarySchema.h"
#include "store/RecordFiles.h"

namespace tavrik {

std::optional<SnapshotFacts> libraryFacts(sql::Connection& connection)
{
    using namespace library;
    const QString table = QStringLiteral("main.") + sql::quoteIdentifier(kTable);
    const auto rows = connection.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table));
    // Year and month rows are few and have a small index of their own.
    const auto folders = connection.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 >= %3")
                                               .arg(table, sql::quoteIdentifier(field::icon))
                                               .arg(int(ClosedFolderIcon)));
    const auto lastKey =
        connection.scalar(QStringLiteral("SELECT coalesce(max(_key), 0) FROM %1").arg(table));
    // Any failed query gives no facts; an empty table gives 0, 0, 0, since count is 0 and coalesce
    // turns the missing max into 0.
    if (!rows || !folders || !lastKey)
        return std::nullopt;
    // Examinations are the rows counted minus those whose icon is at or above ClosedFolderIcon.
    return SnapshotFacts{rows->toLongLong(), rows->toLongLong() - folders->toLongLong(),
                         lastKey->toLongLong()};
}

bool openReadOnlyPair(sql::Connection& connection, const QString& mainPath, const QString& companionPath)
{
    if (!connection.open(detail::fileUri(mainPath, "ro"), false))
        return false;
    sql::Statement attach = connection.prepare(QStringLiteral("ATTACH ?1 AS edt"));
    attach.bind(1, detail::fileUri(companionPath, "ro"));
    return attach.run();
}

bool schemaIntact(sql::Connection& connection, const QString& schema, bool quick)
{
    const auto result = connection.scalar(
        QStringLiteral("PRAGMA %1.%2(1)")
            .arg(schema, quick ? QStringLiteral("quick_check") : QStringLiteral("integrity_check")));
    // With (1) at most one problem is reported; only the exact result ok counts as intact, and a
    // failed query counts as not intact.
    return result && result->toString() == QLatin1String("ok");
}

} // namespace tavrik
