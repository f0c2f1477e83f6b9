#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace tavrik::sql {

// Double-quotes an identifier for SQL text. Only names of our own schema or names read back
// from a file's own schema pass through here; values always go through bound parameters.
QString quoteIdentifier(const QString& name);

class Statement;

// A result code that tells of damaged pages (SQLITE_CORRUPT and its kinds, SQLITE_NOTADB), as
// opposed to a full disk, an I/O error or a refused write.
bool isDamage(int resultCode);

// One SQLite connection. Every failure is reported by the result; nothing throws.
class Connection
{
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;

    // Opens an existing file for reading and writing (never creates it) or, with create, makes it.
    // The connection belongs to the thread that opened it, so SQLite's own mutex is left out.
    bool open(const QString& path, bool create);
    void close();
    bool isOpen() const { return m_db != nullptr; }

    // Runs SQL text without parameters (pragmas, fixed schema statements).
    bool exec(const QString& sqlText);
    Statement prepare(const QString& sqlText);
    // First column of the first row of a statement without parameters; nullopt on failure or no row.
    std::optional<QVariant> scalar(const QString& sqlText);

    // Inside a transaction. SQLite ends one on its own when a statement fails with a full disk or
    // an I/O error, and later statements would then each commit by themselves.
    bool inTransaction() const;

    qint64 lastInsertRowId() const;
    int changes() const;
    // Rows inserted, updated or deleted since the connection was opened, by any statement.
    qint64 totalChanges() const;
    int lastErrorCode() const;
    QString lastError() const;
    // The extended result code of the latest statement (or exec) that failed since
    // clearFailures(), SQLITE_OK when none did. Unlike lastErrorCode() it outlives the rollback
    // and the finalizing that follow a failure, so a caller can tell after a whole write why it
    // gave up.
    int lastFailure() const { return m_lastFailure ? *m_lastFailure : 0; }
    void clearFailures();

    sqlite3* handle() const { return m_db; }

private:
    bool failed(int resultCode);

    sqlite3* m_db = nullptr;
    // Shared with the statements prepared here, which may outlive the connection object's move.
    std::shared_ptr<int> m_lastFailure = std::make_shared<int>(0);
};

// A prepared statement; parameters are 1-based like SQLite's.
class Statement
{
public:
    Statement() = default;
    Statement(sqlite3* db, sqlite3_stmt* stmt, std::shared_ptr<int> lastFailure = {})
        : m_db(db), m_stmt(stmt), m_lastFailure(std::move(lastFailure))
    {
    }
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;

    bool isValid() const { return m_stmt != nullptr; }

    Statement& bind(int index, qint64 value);
    Statement& bind(int index, int value) { return bind(index, qint64(value)); }
    Statement& bind(int index, bool value) { return bind(index, qint64(value ? 1 : 0)); }
    Statement& bind(int index, const QString& value);
    // Text already in UTF-8.
    Statement& bindText(int index, QByteArrayView utf8);
    Statement& bindBlob(int index, const QByteArray& value);
    Statement& bindNull(int index);
    // Binds a QVariant by its type: null, integers and booleans, byte arrays, everything else as text.
    Statement& bindValue(int index, const QVariant& value);
    bool bindFailed() const { return m_bindFailed; }

    // Advances to the next row: true while a row is available. Check failed() after false.
    bool step();
    // Runs a statement that returns no rows; true on success.
    bool run();
    bool failed() const { return m_failed; }
    bool reset();

    int columnCount() const;
    bool isNull(int column) const;
    qint64 integer(int column) const;
    QString text(int column) const;
    // The column's text as UTF-8 without a copy; valid until the next step() or reset().
    QByteArrayView utf8(int column) const;
    QByteArray blob(int column) const;
    QVariant value(int column) const;

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    std::shared_ptr<int> m_lastFailure; // the connection's
    bool m_failed = false;
    bool m_bindFailed = false;
};

// BEGIN IMMEDIATE on construction; rolls back unless commit() succeeded. Nested use is not supported.
class Transaction
{
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Begun and not yet ended, by this object or by SQLite rolling it back after an error.
    bool isActive() const { return m_active && m_connection.inTransaction(); }
    bool commit();

private:
    Connection& m_connection;
    bool m_active = false;
};

} // namespace tavrik::sql
