/*
 * Creates, deletes, imports into and saves copies of record databases, each stored as a main file
 * plus a companion file whose name companionPath derives. create and saveAs share one sequence:
 * lock any existing pair at the target, clear leftover staged files, write the new pair under
 * staged names, then let replaceWithStaged sync both files and move them into place. A failure at
 * any step releases the lock, removes the staged files and is turned into a CreateFailure by
 * failureOf. importFrom instead attaches another pair read-only to the open connection and copies
 * matching columns inside one transaction.
 */
#include "store/RecordDatabase.h"

#include "store/RecordFiles.h"
#include "store/RecordPair.h"

#include <sqlite3.h>

#include <QFileInfo>

#include <cerrno>

// Creating, removing, importing and saving whole databases.
namespace tavrik {

using namespace detail;

// Swaps the extension only when it is ".edb" in any letter case, keeping everything up to the dot:
// "a.EDB" becomes "a.edt". Any other name gets ".edt" appended, so "a.db" becomes "a.db.edt".
QString RecordDatabase::companionPath(const QString& path)
{
    if (path.endsWith(QLatin1String(".edb"), Qt::CaseInsensitive))
        return path.left(path.size() - 3) + QStringLiteral("edt");
    return path + QStringLiteral(".edt");
}

bool RecordDatabase::folderWritableFor(const QString& path)
{
    // Tests the folder that will hold the file, not the file itself, because the file may not
    // exist yet.
    return folderWritable(QFileInfo(absolutePath(path)).absolutePath());
}

void RecordDatabase::removeFiles(const QString& path)
{
    const QString companion = companionPath(path);
    // The journals of both files are removed as well, so that SQLite cannot play a stale
    // transaction back into a new file that is later created under the same name.
    removeIfExists(path);
    removeIfExists(companion);
    removeJournals(path);
    removeJournals(companion);
    removeStagedPair(path);
}

namespace {

using CreateFailure = RecordDatabase::CreateFailure;

// What an error code of a failed step means to the user: SQLite codes are positive, -errno values
// of file operations negative.
CreateFailure failureOf(int code, const QString& target)
{
    // The folder is checked first, so an unwritable folder is reported even when the code looks
    // like a full disk.
    if (!RecordDatabase::folderWritableFor(target))
        return CreateFailure::FolderNotWritable;
    // Masking with 0xff reduces an extended SQLite result code to its primary code, so every
    // extended variant of SQLITE_FULL counts as a full disk.
    if ((code > 0 && (code & 0xff) == SQLITE_FULL) || code == -ENOSPC)
        return CreateFailure::DiskFull;
    return CreateFailure::WriteFailed;
}

int syncError(const QString& path)
{
    // errno is cleared first so that a failure which sets no errno yields -1 rather than a value
    // left over from an earlier call.
    errno = 0;
    return syncFile(path) ? 0 : (errno ? -errno : -1);
}

// Syncs the pair staged beside target and moves it over target's pair, whose lock old holds.
CreateFailure replaceWithStaged(PairLock& old, const QString& target)
{
    const QString stagedMain = stagedPath(target);
    const QString stagedCompanion = stagedPath(RecordDatabase::companionPath(target));
    // Each step runs only while error is still 0, so the first failing step's code is the one
    // reported.
    int error = syncError(stagedMain);
    error = error ? error : syncError(stagedCompanion);
    error = error ? error : installPair(target, old);
    // The lock is dropped whether the install succeeded or not; installPair has already finished
    // its moves by this point.
    old.release();
    if (error) {
        removeStagedPair(target);
        return failureOf(error, target);
    }
    return CreateFailure::None;
}

bool report(CreateFailure result, CreateFailure* failure)
{
    // failure is optional; callers that pass null get only the boolean.
    if (failure)
        *failure = result;
    return result == CreateFailure::None;
}

} // namespace

bool RecordDatabase::create(const QString& path, const QString& table, const QList<FieldSpec>& fields,
                            CreateFailure* failure)
{
    // Field names are compared without case, and none may equal the key column, because every
    // table already gets that column below.
    if (fields.isEmpty() || table.isEmpty())
        return report(CreateFailure::WriteFailed, failure);
    QStringList seen;
    for (const FieldSpec& field : fields) {
        if (field.name.isEmpty() || field.name.compare(keyColumn(), Qt::CaseInsensitive) == 0 ||
            seen.contains(field.name, Qt::CaseInsensitive))
            return report(CreateFailure::WriteFailed, failure);
        seen << field.name;
    }
    const QString target = absolutePath(path);
    const QString companion = companionPath(target);
    if (companion == target)
        return report(CreateFailure::WriteFailed, failure);
    // A pair that another connection holds is never replaced: its next writes would go to files
    // that no longer have a name.
    PairLock old;
    // Missing and NotADatabase both go ahead: there is then nothing to protect, and old holds no
    // lock.
    if (old.lock(target) == PairLock::State::InUse)
        return report(CreateFailure::InUse, failure);
    replacementStep("old pair locked");
    // Built under staged names and moved into place, so a failure leaves no half pair.
    removeStagedPair(target);
    const QString newMain = stagedPath(target);
    const QString newCompanion = stagedPath(companion);

    // Both tables start with the same integer primary key, so a record's main row and companion
    // row share one key.
    QStringList mainColumns{sql::quoteIdentifier(keyColumn()) + QStringLiteral(" INTEGER PRIMARY KEY")};
    QStringList companionColumns = mainColumns;
    // storedInCompanion decides per field type which of the two tables receives the column.
    for (const FieldSpec& field : fields)
        (storedInCompanion(field.type) ? companionColumns : mainColumns) << columnDefinition(field);

    // Starting at SQLITE_CANTOPEN means a connection that fails to open reports that code without
    // an extra branch.
    int error = SQLITE_CANTOPEN;
    {
        // The connection lives in its own block so it is closed before the staged files are synced
        // and moved.
        sql::Connection connection;
        if (connection.open(newMain, true)) {
            sql::Statement attach = connection.prepare(QStringLiteral("ATTACH ?1 AS edt"));
            // Mode "rwc" lets ATTACH create the missing staged companion file.
            attach.bind(1, fileUri(newCompanion, "rwc"));
            // Both CREATE TABLE statements run in one transaction, so the two staged files gain
            // their tables together or not at all.
            const bool ok =
                attach.run() && connection.exec(QStringLiteral("BEGIN IMMEDIATE")) &&
                connection.exec(QStringLiteral("CREATE TABLE main.%1 (%2)")
                                    .arg(sql::quoteIdentifier(table), mainColumns.join(u','))) &&
                connection.exec(QStringLiteral("CREATE TABLE edt.%1 (%2)")
                                    .arg(sql::quoteIdentifier(table), companionColumns.join(u','))) &&
                connection.exec(QStringLiteral("COMMIT"));
            error = ok ? 0 : connection.lastErrorCode();
        }
    }
    // On failure the half-built staged pair is removed and the old pair at target stays untouched.
    if (error) {
        old.release();
        removeStagedPair(target);
        return report(failureOf(error, target), failure);
    }
    return report(replaceWithStaged(old, target), failure);
}

bool RecordDatabase::importFrom(const QString& sourcePath)
{
    const QString source = absolutePath(sourcePath);
    const QString sourceCompanion = companionPath(source);
    // The source must be a different file from this database, and both of its files must exist.
    if (!isOpen() || source == m_path || !QFileInfo(source).isFile() || !QFileInfo(sourceCompanion).isFile())
        return false;
    sql::Statement attach = m_connection.prepare(QStringLiteral("ATTACH ?1 AS src"));
    attach.bind(1, fileUri(source, "ro"));
    if (!attach.run())
        return false;
    // A companion that fails to attach is not an error at this point; it leaves sourceExtra empty,
    // so nothing is copied and false is returned after detaching.
    sql::Statement attachCompanion = m_connection.prepare(QStringLiteral("ATTACH ?1 AS srcc"));
    attachCompanion.bind(1, fileUri(sourceCompanion, "ro"));
    const bool companionAttached = attachCompanion.run();

    bool ok = false;
    const auto sourceMain = readColumns(m_connection, QStringLiteral("src"), m_table, false);
    const auto sourceExtra =
        companionAttached ? readColumns(m_connection, QStringLiteral("srcc"), m_table, true) : std::nullopt;
    // readColumns yields nullopt when a schema lacks the table or the key column, which also stops
    // the import.
    if (sourceMain && sourceExtra) {
        QHash<QString, QString> sourceRefs;
        QHash<QString, FieldType> sourceTypes;
        for (const Column& column : *sourceMain) {
            sourceRefs.insert(column.field.name.toLower(),
                              QStringLiteral("s.") + sql::quoteIdentifier(column.field.name));
            sourceTypes.insert(column.field.name.toLower(), column.field.type);
        }
        // Names are keyed in lower case, so matching with the target fields ignores case; a
        // companion column replaces a main column of the same name.
        for (const Column& column : *sourceExtra) {
            sourceRefs.insert(column.field.name.toLower(),
                              QStringLiteral("sc.") + sql::quoteIdentifier(column.field.name));
            sourceTypes.insert(column.field.name.toLower(), column.field.type);
        }
        // Every copied key is shifted by ?1, which is bound below to this database's highest key.
        QStringList mainTargets{QStringLiteral("_key")}, mainSources{QStringLiteral("s._key + ?1")};
        QStringList extraTargets{QStringLiteral("_key")}, extraSources{QStringLiteral("s._key + ?1")};
        for (const FieldSpec& target : m_fields) {
            const QString key = target.name.toLower();
            // Fields that the source lacks or whose types fall into another compatibility group
            // are left out, so they take their column defaults.
            if (!sourceRefs.contains(key) || !compatibleTypes(target.type, sourceTypes.value(key)))
                continue;
            const bool extra = storedInCompanion(target.type);
            (extra ? extraTargets : mainTargets) << sql::quoteIdentifier(target.name);
            (extra ? extraSources : mainSources) << convertedColumn(target, sourceRefs.value(key));
        }
        // The LEFT JOIN keeps main rows that have no companion row; their companion columns then
        // read as NULL.
        const QString from =
            QStringLiteral("src.%1 AS s LEFT JOIN srcc.%1 AS sc ON sc._key = s._key ORDER BY s._key")
                .arg(sql::quoteIdentifier(m_table));
        sql::Transaction transaction(m_connection);
        // Offset example: with keys up to 40 here, source keys 1, 2 and 3 become 41, 42 and 43; an
        // empty table gives 0 through COALESCE, so the keys stay as they are.
        const auto offset =
            m_connection.scalar(QStringLiteral("SELECT COALESCE(MAX(_key), 0) FROM %1").arg(mainTable()));
        if (transaction.isActive() && offset) {
            sql::Statement copyMain = m_connection.prepare(
                QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                    .arg(mainTable(), mainTargets.join(u','), mainSources.join(u','), from));
            copyMain.bind(1, offset->toLongLong());
            sql::Statement copyExtra = m_connection.prepare(
                QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                    .arg(companionTable(), extraTargets.join(u','), extraSources.join(u','), from));
            copyExtra.bind(1, offset->toLongLong());
            // Both inserts use the same FROM clause and the same offset, so main and companion
            // rows keep matching keys; commit runs only after both inserts succeed.
            ok = copyMain.run() && copyExtra.run() && transaction.commit();
        }
    }
    // Both schemas are detached on every path that gets past the first ATTACH, whether or not the
    // copy succeeded.
    m_connection.exec(QStringLiteral("DETACH srcc"));
    m_connection.exec(QStringLiteral("DETACH src"));
    return ok;
}

bool RecordDatabase::saveAs(const QString& path)
{
    const QString target = absolutePath(path);
    const QString companion = companionPath(target);
    // Saving over this database's own main or companion file is refused.
    if (!isOpen() || target == m_path || companion == target || target == companionPath(m_path))
        return false;
    PairLock old;
    if (old.lock(target) == PairLock::State::InUse)
        return false;
    removeStagedPair(target);
    // VACUUM INTO writes a compacted copy of each schema straight to the staged names, leaving the
    // open database untouched.
    sql::Statement vacuumMain = m_connection.prepare(QStringLiteral("VACUUM main INTO ?1"));
    vacuumMain.bind(1, stagedPath(target));
    sql::Statement vacuumCompanion = m_connection.prepare(QStringLiteral("VACUUM edt INTO ?1"));
    vacuumCompanion.bind(1, stagedPath(companion));
    if (!vacuumMain.run() || !vacuumCompanion.run()) {
        old.release();
        removeStagedPair(target);
        return false;
    }
    // Only success or failure is returned; the kind of failure is not passed on.
    return replaceWithStaged(old, target) == CreateFailure::None;
}

} // namespace tavrik
