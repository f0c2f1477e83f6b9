#pragma once

#include "store/Condition.h"
#include "store/Sqlite.h"

#include <QList>
#include <QString>
#include <QVariantHash>

#include <optional>

namespace tavrik {

enum class FieldType
{
    Integer,
    Boolean,
    Text,
    Memo,
    DateTime,
    Bytes
};

// One field of a record table. maxLength counts GBK bytes and applies to Text only; longer
// texts are cut to it (never splitting a character) when written.
struct FieldSpec
{
    QString name;
    FieldType type = FieldType::Integer;
    int maxLength = 0;

    friend bool operator==(const FieldSpec&, const FieldSpec&) = default;
};

// Memo and byte-set values live in the companion file, so it grows with texts and pictures.
inline bool storedInCompanion(FieldType type)
{
    return type == FieldType::Memo || type == FieldType::Bytes;
}

// Values of one record by field name: qint64 (Integer), bool (Boolean), QString (Text, Memo),
// QDateTime (DateTime, invalid when empty) and QByteArray (Bytes).
using Record = QVariantHash;

// A single-table record database stored as a pair of SQLite files: the ".edb" file holds the
// scalar fields, the companion ".edt" file (attached as "edt") the memo and byte-set fields of
// the same rows, linked by a hidden row key. One transaction spans both files (rollback journal
// with a super-journal, synchronous=FULL), so a crash never leaves the pair half-written.
// Exclusive sharing holds SQLite's exclusive lock on both files from open to close, so no other
// process can open them meanwhile.
//
// Record numbers are 1-based positions in table order; removing records renumbers the rest at
// once. Callers that have a key field (such as the report library's node index) should use
// keyed SQL through connection() instead of walking record numbers.
class RecordDatabase
{
public:
    enum class Sharing
    {
        Default,
        Exclusive
    };

    // Why create gave up.
    enum class CreateFailure
    {
        None,
        InUse,             // the pair at the path is held open by another connection
        FolderNotWritable, // the folder is missing or no file can be written into it
        DiskFull,
        WriteFailed,
    };

    // Companion of "x.edb" is "x.edt"; a path without the ".edb" ending gets ".edt" appended.
    static QString companionPath(const QString& path);
    // Creates an empty database pair with one table, replacing any pair at the path unless it is
    // in use. The replacement is whole: a crash at any moment leaves the old pair or the new one
    // (both files carry one pair identity, which open checks). failure receives the reason.
    static bool create(const QString& path, const QString& table, const QList<FieldSpec>& fields,
                       CreateFailure* failure = nullptr);
    // Whether new files can be written beside path (its journals need that, and so does create).
    static bool folderWritableFor(const QString& path);
    // Deletes both files of a database and any journals and staged files beside them; missing
    // files are ignored.
    static void removeFiles(const QString& path);

    RecordDatabase() = default;
    ~RecordDatabase();
    RecordDatabase(const RecordDatabase&) = delete;
    RecordDatabase& operator=(const RecordDatabase&) = delete;

    // Fails (false) for a missing file or companion, a file that is not a database of this kind
    // (no such table in both files, damaged or truncated), two files of different pairs, or one
    // held by another connection. A replacement that a crash interrupted is finished first, and
    // what crashes left beside the pair (staged files, stray super-journals) is removed.
    bool open(const QString& path, const QString& table, Sharing sharing);
    void close();
    bool isOpen() const { return m_connection.isOpen(); }
    const QString& path() const { return m_path; }
    const QString& table() const { return m_table; }

    // Fields in order: those of the ".edb" table first, then those of the companion.
    const QList<FieldSpec>& fields() const { return m_fields; }
    std::optional<FieldSpec> field(const QString& name) const;
    // The name when the table has such a field, else the empty text.
    QString fieldName(const QString& name) const;
    bool renameField(const QString& oldName, const QString& newName);

    qint64 recordCount();
    // Reads the named fields (all when empty) of a record; nullopt for a bad record number.
    std::optional<Record> read(qint64 recordNumber, const QStringList& fieldNames = {});
    QVariant read(qint64 recordNumber, const QString& fieldName);
    bool write(qint64 recordNumber, const Record& values);
    // Appends a record (fields not given are empty, zero or false); returns its record number or 0.
    qint64 addRecord(const Record& values = {});

    // First matching record at or after fromRecord; 0 when none.
    qint64 find(const Condition& condition, qint64 fromRecord = 1);
    qint64 count(const Condition& condition = {});
    struct Extreme
    {
        QVariant value;          // 0 when no record matches
        qint64 recordNumber = 0; // first record holding the value; 0 when none
    };
    Extreme maximum(const QString& fieldName, const Condition& condition = {});
    Extreme minimum(const QString& fieldName, const Condition& condition = {});
    // Deletes the matching records at once (delete and purge in one step, one transaction);
    // returns how many went, or -1 on failure.
    qint64 remove(const Condition& condition);

    // Appends every record of the database at sourcePath (closed, same table name), copying the
    // fields with the same name and a compatible type; the others stay empty. One transaction.
    bool importFrom(const QString& sourcePath);
    // Writes this database, structure and records, to a new file pair at path, replacing any
    // pair there (as whole as create does) unless it is in use. The target must not be this
    // database's own path.
    bool saveAs(const QString& path);

    // For keyed SQL by the report library: "main".<table> and "edt".<table> joined on "_key".
    sql::Connection& connection() { return m_connection; }
    QString mainTable() const;
    QString companionTable() const;
    static QString keyColumn() { return QStringLiteral("_key"); }

    // Converts between the field types above and what SQLite stores.
    static QVariant toStorage(const FieldSpec& field, const QVariant& value);
    static QVariant fromStorage(const FieldSpec& field, const QVariant& stored);

private:
    bool loadFields();
    bool sizesPlausible();
    qint64 keyOfRecord(qint64 recordNumber);
    qint64 recordOfKey(qint64 key);
    QString columnRef(const FieldSpec& field) const;
    std::optional<QString> conditionSql(const Condition& condition, QVariantList& values) const;
    QString joinedFrom() const;
    Extreme extreme(const QString& fieldName, const Condition& condition, bool largest);

    sql::Connection m_connection;
    QString m_path;
    QString m_table;
    QList<FieldSpec> m_fields;
};

} // namespace tavrik
