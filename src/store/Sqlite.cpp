/*
 * Wraps the SQLite C interface in move-only owners. Connection holds the database handle and an
 * int cell of the latest failure, which it shares with every Statement it prepares, so a step that
 * fails deep inside a write still leaves its code behind after the statement is finalized and the
 * transaction rolled back. A Statement latches bind failures and then refuses to step. Transaction
 * brackets a write with BEGIN IMMEDIATE and rolls it back unless commit() gets through.
 */
#include "store/Sqlite.h"

#include <sqlite3.h>

#include <QFile>

namespace tavrik::sql {

// Embedded quotes are doubled, e.g. a"b becomes "a""b".
QString quoteIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

bool isDamage(int resultCode)
{
    // An extended code keeps its primary code in the low byte, e.g. SQLITE_CORRUPT_INDEX (779) &
    // 0xff gives SQLITE_CORRUPT (11).
    const int primary = resultCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

Connection::~Connection()
{
    close();
}

// The moved-from connection keeps neither the handle nor the failure cell, so its destructor
// closes nothing and its failed() records nothing until clearFailures() gives it a new cell.
Connection::Connection(Connection&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_lastFailure(std::exchange(other.m_lastFailure, nullptr))
{
}

Connection& Connection::operator=(Connection&& other) noexcept
{
    if (this != &other) {
        // The current handle is closed before it is overwritten, so it does not leak.
        close();
        m_db = std::exchange(other.m_db, nullptr);
        m_lastFailure = std::exchange(other.m_lastFailure, nullptr);
    }
    return *this;
}

bool Connection::open(const QString& path, bool create)
{
    // Reopening drops the current handle first, so after a failure the object is closed rather
    // than left on the old file.
    close();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOMUTEX;
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    const QByteArray name = QFile::encodeName(path);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(name.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even when it fails, and that handle still has to
        // be closed.
        sqlite3_close_v2(db);
        return false;
    }
    m_db = db;
    // Extended codes let isDamage() and lastFailure() see the kinds of corruption, not just the
    // primary code.
    sqlite3_extended_result_codes(m_db, 1);
    // Deleted records are patient data: freed pages are zeroed, whatever the engine's build
    // default (files attached later take this setting from the main one).
    if (!exec(QStringLiteral("PRAGMA secure_delete = ON"))) {
        close();
        return false;
    }
    return true;
}

void Connection::close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

bool Connection::failed(int resultCode)
{
    if (resultCode == SQLITE_OK)
        return false;
    // After a move the cell is null; the failure is then only reported by the result.
    if (m_lastFailure)
        *m_lastFailure = resultCode;
    return true;
}

void Connection::clearFailures()
{
    // Statements prepared earlier keep whatever cell they were given; only a missing one is
    // replaced.
    if (!m_lastFailure)
        m_lastFailure = std::make_shared<int>(0);
    *m_lastFailure = SQLITE_OK;
}

bool Connection::exec(const QString& sqlText)
{
    if (!m_db)
        return false;
    // Without a callback, any rows the text produces are thrown away.
    const int rc = sqlite3_exec(m_db, sqlText.toUtf8().constData(), nullptr, nullptr, nullptr);
    // sqlite3_exec returns the primary code only.
    return !failed(rc == SQLITE_OK ? rc : sqlite3_extended_errcode(m_db));
}

Statement Connection::prepare(const QString& sqlText)
{
    if (!m_db)
        return {};
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sqlText.toUtf8();
    if (failed(sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr))) {
        // Text that prepares to no statement at all (empty, or only a comment) succeeds with a
        // null stmt, and the returned Statement is then invalid.
        sqlite3_finalize(stmt);
        return {};
    }
    return Statement(m_db, stmt, m_lastFailure);
}

std::optional<QVariant> Connection::scalar(const QString& sqlText)
{
    Statement statement = prepare(sqlText);
    // A NULL first value gives an invalid QVariant inside the optional, not nullopt; callers must
    // check both.
    if (!statement.isValid() || !statement.step())
        return std::nullopt;
    return statement.value(0);
}

bool Connection::inTransaction() const
{
    // SQLite returns to autocommit when it rolls back on its own, so this turns false after such
    // an error.
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

qint64 Connection::lastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

int Connection::changes() const
{
    return m_db ? sqlite3_changes(m_db) : 0;
}

qint64 Connection::totalChanges() const
{
    return m_db ? sqlite3_total_changes64(m_db) : 0;
}

int Connection::lastErrorCode() const
{
    return m_db ? sqlite3_extended_errcode(m_db) : SQLITE_MISUSE;
}

QString Connection::lastError() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("not open");
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

Statement::Statement(Statement&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_stmt(std::exchange(other.m_stmt, nullptr)),
      m_lastFailure(std::move(other.m_lastFailure)), m_failed(other.m_failed),
      m_bindFailed(other.m_bindFailed)
{
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_lastFailure = std::move(other.m_lastFailure);
        m_failed = other.m_failed;
        m_bindFailed = other.m_bindFailed;
    }
    return *this;
}

Statement& Statement::bind(int index, qint64 value)
{
    // A failed bind is latched, so step() refuses to run the statement with a parameter left
    // unbound.
    if (!m_stmt || sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK)
        m_bindFailed = true;
    return *this;
}

Statement& Statement::bind(int index, const QString& value)
{
    const QByteArray text = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because text is destroyed when the function
    // returns.
    if (!m_stmt || sqlite3_bind_text64(m_stmt, index, text.constData(), sqlite3_uint64(text.size()),
                                       SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
        m_bindFailed = true;
    return *this;
}

Statement& Statement::bindText(int index, QByteArrayView utf8)
{
    // An empty view still binds an empty text, never null.
    if (!m_stmt ||
        sqlite3_bind_text64(m_stmt, index, utf8.data() ? utf8.data() : "", sqlite3_uint64(utf8.size()),
                            SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
        m_bindFailed = true;
    return *this;
}

Statement& Statement::bindBlob(int index, const QByteArray& value)
{
    // Starting from MISUSE makes a missing statement count as a failed bind.
    int rc = SQLITE_MISUSE;
    if (m_stmt) {
        // An empty byte set is stored as an empty blob, not as null.
        rc = value.isEmpty() ? sqlite3_bind_zeroblob(m_stmt, index, 0)
                             : sqlite3_bind_blob64(m_stmt, index, value.constData(),
                                                   sqlite3_uint64(value.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK)
        m_bindFailed = true;
    return *this;
}

Statement& Statement::bindNull(int index)
{
    if (!m_stmt || sqlite3_bind_null(m_stmt, index) != SQLITE_OK)
        m_bindFailed = true;
    return *this;
}

Statement& Statement::bindValue(int index, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return bindNull(index);
    switch (value.typeId()) {
    case QMetaType::Bool:
        // Booleans are stored as 1 or 0 through the bool overload.
        return bind(index, value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return bind(index, value.toLongLong());
    case QMetaType::QByteArray:
        return bindBlob(index, value.toByteArray());
    default:
        // Every other type, floating point included, is bound as its toString() text.
        return bind(index, value.toString());
    }
}

bool Statement::step()
{
    // This refusal sets failed() but leaves the connection's failure cell untouched.
    if (!m_stmt || m_bindFailed) {
        m_failed = true;
        return false;
    }
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    // SQLITE_DONE is the normal end; any other code is a failure and is recorded for the
    // connection.
    m_failed = rc != SQLITE_DONE;
    if (m_failed && m_lastFailure)
        *m_lastFailure = rc;
    return false;
}

bool Statement::run()
{
    // Only the first step is taken: a statement that yields a row counts as success.
    step();
    return !m_failed;
}

bool Statement::reset()
{
    // The latched flags are cleared even when sqlite3_reset returns false, which it does when the
    // last step failed.
    m_failed = false;
    m_bindFailed = false;
    return m_stmt && sqlite3_reset(m_stmt) == SQLITE_OK && sqlite3_clear_bindings(m_stmt) == SQLITE_OK;
}

int Statement::columnCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

bool Statement::isNull(int column) const
{
    return !m_stmt || sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 Statement::integer(int column) const
{
    return m_stmt ? sqlite3_column_int64(m_stmt, column) : 0;
}

QByteArrayView Statement::utf8(int column) const
{
    if (!m_stmt)
        return {};
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    // A NULL column gives a view without data; an empty text gives a non-null, zero-length view.
    return data ? QByteArrayView(data, sqlite3_column_bytes(m_stmt, column)) : QByteArrayView();
}

QString Statement::text(int column) const
{
    if (!m_stmt)
        return {};
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    const int size = sqlite3_column_bytes(m_stmt, column);
    return data ? QString::fromUtf8(data, size) : QString();
}

QByteArray Statement::blob(int column) const
{
    if (!m_stmt)
        return {};
    const void* data = sqlite3_column_blob(m_stmt, column);
    const int size = sqlite3_column_bytes(m_stmt, column);
    return data ? QByteArray(static_cast<const char*>(data), size) : QByteArray();
}

QVariant Statement::value(int column) const
{
    if (!m_stmt)
        return {};
    // NULL and unknown column types give an invalid QVariant.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(integer(column));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_TEXT:
        return QVariant(text(column));
    case SQLITE_BLOB:
        return QVariant(blob(column));
    default:
        return {};
    }
}

Transaction::Transaction(Connection& connection) : m_connection(connection)
{
    // IMMEDIATE takes the write lock at once, so a busy file fails here rather than at the first
    // write.
    m_active = m_connection.exec(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction()
{
    // If SQLite has already rolled back, isActive() is false and no ROLLBACK is sent.
    if (isActive())
        m_connection.exec(QStringLiteral("ROLLBACK"));
}

bool Transaction::commit()
{
    // Calling commit() after SQLite's own rollback, or a second time, reports failure.
    if (!isActive()) {
        m_active = false;
        return false;
    }
    if (!m_connection.exec(QStringLiteral("COMMIT"))) {
        // SQLite may have rolled back already; a ROLLBACK then fails and would hide why.
        if (m_connection.inTransaction())
            m_connection.exec(QStringLiteral("ROLLBACK"));
        m_active = false;
        return false;
    }
    m_active = false;
    return true;
}

} // namespace tavrik::sql
