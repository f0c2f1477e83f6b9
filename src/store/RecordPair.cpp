#include "store/RecordPair.h"

#include "app/FileSync.h"
#include "store/RecordDatabase.h"
#include "store/RecordFiles.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QUuid>

namespace tavrik::detail {

namespace {

const QString kPairTable = QStringLiteral("\"_pair\"");

ReplacementObserver g_observer = nullptr;

int renameError(const QString& from, const QString& to)
{
    return replaceFile(from, to) ? 0 : -1;
}

bool isBusy(int code)
{
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

// SQLite names a super-journal after the main file: "<file>-mj" and nine more characters.
QStringList superJournals(const QString& mainPath)
{
    static const QRegularExpression suffix(QStringLiteral("^-mj[0-9A-F]{6}9[0-9A-F]{2}$"));
    const QFileInfo main(mainPath);
    QStringList found;
    const QDir folder = main.absoluteDir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.startsWith(main.fileName()) && suffix.match(name.mid(main.fileName().size())).hasMatch())
            found << folder.filePath(name);
    }
    return found;
}

bool writeIdentity(sql::Connection& connection, const QString& schema, const QString& identity)
{
    const QString table = schema + u'.' + kPairTable;
    if (!connection.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (id TEXT NOT NULL)").arg(table)) ||
        !connection.exec(QStringLiteral("DELETE FROM %1").arg(table)))
        return false;
    sql::Statement insert = connection.prepare(QStringLiteral("INSERT INTO %1 (id) VALUES (?1)").arg(table));
    insert.bind(1, identity);
    return insert.run();
}

std::optional<QString> identityOfFile(const QString& path)
{
    sql::Connection connection;
    if (!connection.open(fileUri(path, "ro"), false))
        return std::nullopt;
    return pairIdentity(connection, kMainSchema);
}

} // namespace

QString newPairIdentity()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

std::optional<QString> pairIdentity(sql::Connection& connection, const QString& schema)
{
    sql::Statement statement =
        connection.prepare(QStringLiteral("SELECT id FROM %1.%2 LIMIT 1").arg(schema, kPairTable));
    if (!statement.isValid() || !statement.step())
        return std::nullopt;
    return statement.text(0);
}

bool pairIsWhole(sql::Connection& connection)
{
    const auto main = pairIdentity(connection, kMainSchema);
    return !main || pairIdentity(connection, kCompanionSchema) == main;
}

QString stagedPath(const QString& file)
{
    return file + QStringLiteral(".new");
}

PairLock::State PairLock::lock(const QString& mainPath)
{
    release();
    if (!QFileInfo(mainPath).isFile())
        return State::Missing;
    if (!m_connection.open(mainPath, false))
        return State::NotADatabase;
    const QString companion = RecordDatabase::companionPath(mainPath);
    if (QFileInfo(companion).isFile()) {
        sql::Statement attach = m_connection.prepare(QStringLiteral("ATTACH ?1 AS edt"));
        attach.bind(1, fileUri(companion, "rw"));
        m_hasCompanion = attach.run();
    }
    // The transaction stays open: its exclusive locks are the lock.
    if (m_connection.exec(QStringLiteral("BEGIN EXCLUSIVE")))
        return State::Locked;
    const int code = m_connection.lastErrorCode();
    release();
    return isBusy(code) ? State::InUse : State::NotADatabase;
}

void PairLock::release()
{
    if (m_connection.isOpen())
        m_connection.exec(QStringLiteral("ROLLBACK"));
    m_connection.close();
    m_hasCompanion = false;
}

void removeStagedPair(const QString& target)
{
    for (const QString& staged : {stagedPath(target), stagedPath(RecordDatabase::companionPath(target))}) {
        removeIfExists(staged);
        removeJournals(staged);
        for (const QString& journal : superJournals(staged))
            removeIfExists(journal);
    }
}

int installPair(const QString& target, PairLock& old)
{
    const QString companion = RecordDatabase::companionPath(target);
    const QString stagedMain = stagedPath(target);
    const QString stagedCompanion = stagedPath(companion);
    const QString identity = newPairIdentity();

    // The staged pair is held (shared locks of an open read) until both files are in place, so no
    // one settles the pair halfway.
    sql::Connection hold;
    if (!hold.open(stagedMain, false))
        return SQLITE_CANTOPEN;
    sql::Statement attach = hold.prepare(QStringLiteral("ATTACH ?1 AS edt"));
    attach.bind(1, fileUri(stagedCompanion, "rw"));
    bool ok = attach.run() && hold.exec(QStringLiteral("PRAGMA synchronous=FULL")) &&
              hold.exec(QStringLiteral("BEGIN IMMEDIATE")) && writeIdentity(hold, kMainSchema, identity) &&
              writeIdentity(hold, kCompanionSchema, identity) && hold.exec(QStringLiteral("COMMIT"));
    ok = ok && hold.exec(QStringLiteral("BEGIN")) && pairIsWhole(hold);
    if (!ok)
        return hold.lastErrorCode() ? hold.lastErrorCode() : SQLITE_ERROR;
    replacementStep("new pair built");
#ifdef Q_OS_WIN
    // Windows renames no file that is open: the locks end just before the moves.
    hold.close();
    old.release();
#else
    Q_UNUSED(old);
#endif

    // Stale journals beside the old files would otherwise be played back into the new ones; the
    // caller's lock has already rolled back any that mattered.
    removeJournals(target);
    if (const int error = renameError(stagedMain, target))
        return error;
    replacementStep("main file replaced");
    removeJournals(companion);
    if (replaceFile(stagedCompanion, companion) || identityOfFile(companion) == identity)
        replacementStep("companion replaced");
    else
        return -1;
    syncFolderOf(target);
    hold.exec(QStringLiteral("ROLLBACK"));
    return 0;
}

void settlePair(const QString& target)
{
    const QString companion = RecordDatabase::companionPath(target);
    const QString stagedCompanion = stagedPath(companion);
    const QStringList strays = superJournals(target);
    if (!QFileInfo(target).isFile() ||
        (strays.isEmpty() && !QFileInfo::exists(stagedCompanion) && !QFileInfo::exists(stagedPath(target))))
        return;
    PairLock lock;
    if (lock.lock(target) != PairLock::State::Locked)
        return;
    // Interrupted between its two moves: the new main file is in place, its companion staged.
    const auto mainIdentity = pairIdentity(lock.connection(), kMainSchema);
    const auto companionIdentity =
        lock.hasCompanion() ? pairIdentity(lock.connection(), kCompanionSchema) : std::nullopt;
    if (mainIdentity && companionIdentity != mainIdentity && QFileInfo::exists(stagedCompanion) &&
        identityOfFile(stagedCompanion) == mainIdentity) {
#ifdef Q_OS_WIN
        lock.release(); // Windows renames no file that is open
#endif
        removeJournals(companion);
        if (replaceFile(stagedCompanion, companion))
            syncFolderOf(target);
    }
    removeStagedPair(target);
    // With both files locked no transaction is under way, and any that a kill cut short has been
    // played back: no super-journal is needed any more.
    if (lock.hasCompanion()) {
        for (const QString& journal : strays)
            removeIfExists(journal);
    }
}

bool folderWritable(const QString& folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("probe-XXXXXX")));
    return probe.open();
}

void setReplacementObserver(ReplacementObserver observer)
{
    g_observer = observer;
}

void replacementStep(const char* step)
{
    if (g_observer)
        g_observer(step);
}

} // namespace tavrik::detail
