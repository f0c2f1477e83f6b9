/*
 * Implements the record database over one SQLite connection to a file pair. open settles and
 * checks the pair, attaches the companion as "edt", sets locking and journaling, and loads the
 * field list that every other method consults. Record numbers become row keys through keyOfRecord
 * (position in _key order) and go back through recordOfKey (count of keys up to it), so queries
 * work on keys while callers see positions. Scalar fields live in the main table and memo and byte
 * fields in the companion table, joined on _key. Writes, appends and removals each run in one
 * transaction over both files.
 */
#include "store/RecordDatabase.h"

#include "store/FreePages.h"
#include "store/RecordFiles.h"
#include "store/RecordPair.h"

#include "app/TextCodec.h"

#include <QDateTime>
#include <QFileInfo>

namespace tavrik {

using namespace detail;

namespace {
// The text form toStorage writes for DateTime fields, with no zone or fraction; fromStorage parses
// it back with Qt::ISODate.
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
} // namespace

RecordDatabase::~RecordDatabase()
{
    // Closing releases the connection and with it any exclusive locks held since open.
    close();
}

bool RecordDatabase::open(const QString& path, const QString& table, Sharing sharing)
{
    // Any previous database is dropped first, so a failed open leaves this object closed.
    close();
    const QString target = absolutePath(path);
    const QString companion = companionPath(target);
    // The pair is settled before the existence checks, so files that a finished replacement
    // renamed into place are the ones tested.
    detail::settlePair(target);
    // Both files must be regular files and must be two distinct paths.
    if (!QFileInfo(target).isFile() || !QFileInfo(companion).isFile() || companion == target)
        return false;
    if (!m_connection.open(target, false))
        return false;
    m_path = target;
    m_table = table;
    registerFunctions(m_connection);
    bool ok = true;
    if (sharing == Sharing::Exclusive)
        ok = m_connection.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    // The "rw" mode asks for read-write access to an existing companion, not creation of a new
    // one.
    sql::Statement attach = m_connection.prepare(QStringLiteral("ATTACH ?1 AS edt"));
    attach.bind(1, fileUri(companion, "rw"));
    // From here every step is chained with ok, so after the first failure no further statement
    // runs.
    ok = ok && attach.run();
    // A rollback journal (not WAL) keeps a transaction over both files atomic.
    ok = ok && m_connection.exec(QStringLiteral("PRAGMA main.journal_mode=DELETE"));
    ok = ok && m_connection.exec(QStringLiteral("PRAGMA edt.journal_mode=DELETE"));
    ok = ok && m_connection.exec(QStringLiteral("PRAGMA synchronous=FULL"));
    // Makes SQLite check cell sizes on each page it reads, so damaged pages are reported as errors
    // sooner.
    ok = ok && m_connection.exec(QStringLiteral("PRAGMA cell_size_check=ON"));
    if (ok && sharing == Sharing::Exclusive) {
        // Takes the exclusive locks on both files now; the locking mode keeps them until close.
        // Rolling the empty transaction back writes nothing, where a commit over two files
        // would write and sync a super-journal.
        ok = m_connection.exec(QStringLiteral("BEGIN EXCLUSIVE")) &&
             m_connection.exec(QStringLiteral("ROLLBACK"));
    }
    // loadFields fails when either schema lacks the table, and sizesPlausible fails for a
    // truncated file; pairIsWhole runs only once both have passed.
    ok = ok && loadFields() && sizesPlausible() && detail::pairIsWhole(m_connection);
    if (!ok) {
        // Clears the path, table and fields set above as well as the connection.
        close();
        return false;
    }
    // A deletion that stopped before zeroing the pages it freed is finished here; failing
    // again leaves the mark for the next time and does not keep the records from opening.
    if (sharing == Sharing::Exclusive)
        freepages::overwriteMarked(m_connection);
    return true;
}

void RecordDatabase::close()
{
    m_connection.close();
    m_path.clear();
    m_table.clear();
    m_fields.clear();
}

bool RecordDatabase::loadFields()
{
    // A table missing from either schema makes readColumns give nothing, and the whole load fails.
    const auto mainColumns = readColumns(m_connection, kMainSchema, m_table, false);
    const auto companionColumns = readColumns(m_connection, kCompanionSchema, m_table, true);
    if (!mainColumns || !companionColumns)
        return false;
    // The list is cleared only after both reads succeeded, so a failed reload keeps the previous
    // fields. Main fields come first, then companion ones.
    m_fields.clear();
    for (const Column& column : *mainColumns)
        m_fields.append(column.field);
    for (const Column& column : *companionColumns)
        m_fields.append(column.field);
    return true;
}

// A truncated file announces more pages in its header than it holds.
bool RecordDatabase::sizesPlausible()
{
    for (const QString& schema : {kMainSchema, kCompanionSchema}) {
        // For example, a header of 100 pages of 4096 bytes needs at least 409600 bytes; a file of
        // 300000 bytes is refused.
        const auto pages = m_connection.scalar(QStringLiteral("PRAGMA %1.page_count").arg(schema));
        const auto pageSize = m_connection.scalar(QStringLiteral("PRAGMA %1.page_size").arg(schema));
        if (!pages || !pageSize)
            return false;
        // The companion path is derived again from the main path rather than stored.
        const QString file = schema == kMainSchema ? m_path : companionPath(m_path);
        if (pages->toLongLong() * pageSize->toLongLong() > QFileInfo(file).size())
            return false;
    }
    return true;
}

std::optional<FieldSpec> RecordDatabase::field(const QString& name) const
{
    // Names match case-insensitively and the first match wins.
    for (const FieldSpec& field : m_fields) {
        if (field.name.compare(name, Qt::CaseInsensitive) == 0)
            return field;
    }
    return std::nullopt;
}

QString RecordDatabase::fieldName(const QString& name) const
{
    const auto found = field(name);
    return found ? found->name : QString();
}

bool RecordDatabase::renameField(const QString& oldName, const QString& newName)
{
    const auto found = field(oldName);
    // Because field(newName) is case-insensitive, renaming "Name" to "NAME" is refused as a clash
    // with itself. The key column name is refused too.
    if (!found || newName.isEmpty() || field(newName) ||
        newName.compare(keyColumn(), Qt::CaseInsensitive) == 0)
        return false;
    // The column is renamed in whichever table holds fields of its type.
    const QString tableRef = storedInCompanion(found->type) ? companionTable() : mainTable();
    if (!m_connection.exec(
            QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3")
                .arg(tableRef, sql::quoteIdentifier(found->name), sql::quoteIdentifier(newName))))
        return false;
    // Reloading makes m_fields carry the new spelling.
    return loadFields();
}

QString RecordDatabase::mainTable() const
{
    return QStringLiteral("main.") + sql::quoteIdentifier(m_table);
}

QString RecordDatabase::companionTable() const
{
    return QStringLiteral("edt.") + sql::quoteIdentifier(m_table);
}

QString RecordDatabase::joinedFrom() const
{
    // A LEFT JOIN keeps main rows that have no companion row; their companion columns read as
    // NULL.
    return QStringLiteral("%1 AS m LEFT JOIN %2 AS c ON c._key = m._key").arg(mainTable(), companionTable());
}

QString RecordDatabase::columnRef(const FieldSpec& field) const
{
    // The "m." and "c." prefixes are the aliases of joinedFrom, so this reference works only in
    // queries built on it.
    return (storedInCompanion(field.type) ? QStringLiteral("c.") : QStringLiteral("m.")) +
           sql::quoteIdentifier(field.name);
}

QVariant RecordDatabase::toStorage(const FieldSpec& field, const QVariant& value)
{
    // Booleans become 0 or 1, texts with a positive maxLength are cut by gbkLeft to that many GBK
    // bytes (0 means no limit), memos are never cut, and an invalid date becomes NULL.
    switch (field.type) {
    case FieldType::Integer:
        return QVariant(value.toLongLong());
    case FieldType::Boolean:
        return QVariant(qint64(value.toBool() ? 1 : 0));
    case FieldType::Text:
        return QVariant(field.maxLength > 0 ? gbkLeft(value.toString(), field.maxLength) : value.toString());
    case FieldType::Memo:
        return QVariant(value.toString());
    case FieldType::DateTime: {
        const QDateTime time = value.toDateTime();
        return time.isValid() ? QVariant(time.toString(kDateTimeFormat)) : QVariant();
    }
    case FieldType::Bytes:
        return QVariant(value.toByteArray());
    }
    // Reached only for a type value outside the enumeration; the value passes unchanged.
    return value;
}

QVariant RecordDatabase::fromStorage(const FieldSpec& field, const QVariant& stored)
{
    // NULL integers read as 0 and NULL booleans as false, since toLongLong gives 0; NULL texts
    // become the empty text and NULL dates an invalid QDateTime.
    switch (field.type) {
    case FieldType::Integer:
        return QVariant(stored.toLongLong());
    case FieldType::Boolean:
        return QVariant(stored.toLongLong() != 0);
    case FieldType::Text:
    case FieldType::Memo:
        return QVariant(stored.isNull() ? QString() : stored.toString());
    case FieldType::DateTime:
        return QVariant(stored.isNull() ? QDateTime()
                                        : QDateTime::fromString(stored.toString(), Qt::ISODate));
    case FieldType::Bytes:
        return QVariant(stored.toByteArray());
    }
    return stored;
}

std::optional<QString> RecordDatabase::conditionSql(const Condition& condition, QVariantList& values) const
{
    using Op = Condition::Op;
    // Builds the WHERE text recursively, appending one value per "?" in the order the placeholders
    // appear; left operands come before right ones, so positional binding lines up.
    switch (condition.op()) {
    case Op::All:
        // "1" is true for every row.
        return QStringLiteral("1");
    case Op::And:
    case Op::Or: {
        const auto left = conditionSql(condition.operands().at(0), values);
        const auto right = conditionSql(condition.operands().at(1), values);
        if (!left || !right)
            return std::nullopt;
        return QStringLiteral("(%1 %2 %3)").arg(*left, condition.op() == Op::And ? u"AND" : u"OR", *right);
    }
    case Op::Not: {
        const auto inner = conditionSql(condition.operands().at(0), values);
        if (!inner)
            return std::nullopt;
        return QStringLiteral("(NOT %1)").arg(*inner);
    }
    default:
        break;
    }
    // A leaf test on an unknown field makes the whole condition fail, and callers then return 0 or
    // -1.
    const auto found = field(condition.field());
    if (!found)
        return std::nullopt;
    const QString column = columnRef(*found);
    switch (condition.op()) {
    case Op::StartsWith:
        values << condition.value().toString();
        // instr returning 1 means the value starts at the first character; instr treats the value
        // literally, with no wildcard characters as LIKE has.
        return QStringLiteral("(instr(%1, ?) = 1)").arg(column);
    case Op::Contains:
        values << condition.value().toString();
        return QStringLiteral("(instr(%1, ?) > 0)").arg(column);
    case Op::ContainsIgnoringCase:
        values << condition.value().toString();
        return QStringLiteral("(instr(lower(%1), lower(?)) > 0)").arg(column);
    default:
        break;
    }
    // Comparisons use the stored form, but a text is compared whole, never cut to the field length.
    FieldSpec comparable = *found;
    // For example, with maxLength 4 the value "abcdef" is compared as "abcdef", not as "abcd".
    comparable.maxLength = 0;
    values << toStorage(comparable, condition.value());
    // IS and IS NOT compare NULL with NULL as equal, so an invalid date, stored as NULL, matches
    // records with empty dates.
    static const QHash<int, QString> operators{
        {int(Op::Equal), QStringLiteral("IS")},  {int(Op::NotEqual), QStringLiteral("IS NOT")},
        {int(Op::Less), QStringLiteral("<")},    {int(Op::LessOrEqual), QStringLiteral("<=")},
        {int(Op::Greater), QStringLiteral(">")}, {int(Op::GreaterOrEqual), QStringLiteral(">=")},
    };
    return QStringLiteral("(%1 %2 ?)").arg(column, operators.value(int(condition.op())));
}

qint64 RecordDatabase::recordCount()
{
    // The main table holds one row per record, so its count is the record count.
    const auto count = m_connection.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(mainTable()));
    return count ? count->toLongLong() : 0;
}

qint64 RecordDatabase::keyOfRecord(qint64 recordNumber)
{
    // Record numbers start at 1, and 0 stands for no record.
    if (recordNumber < 1)
        return 0;
    // Record n is the row with the n-th smallest key: with keys 2, 5, 9 and 10, record 3 uses
    // OFFSET 2 and gives key 9. A number past the end gives 0.
    sql::Statement statement = m_connection.prepare(
        QStringLiteral("SELECT _key FROM %1 ORDER BY _key LIMIT 1 OFFSET ?1").arg(mainTable()));
    statement.bind(1, recordNumber - 1);
    return statement.step() ? statement.integer(0) : 0;
}

qint64 RecordDatabase::recordOfKey(qint64 key)
{
    // The inverse for an existing key: with keys 2, 5, 9 and 10, key 9 counts three rows and is
    // record 3.
    sql::Statement statement =
        m_connection.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE _key <= ?1").arg(mainTable()));
    statement.bind(1, key);
    return statement.step() ? statement.integer(0) : 0;
}

std::optional<Record> RecordDatabase::read(qint64 recordNumber, const QStringList& fieldNames)
{
    QList<FieldSpec> wanted;
    // An empty list means every field; any unknown name fails the whole read.
    if (fieldNames.isEmpty()) {
        wanted = m_fields;
    } else {
        for (const QString& name : fieldNames) {
            const auto found = field(name);
            if (!found)
                return std::nullopt;
            wanted << *found;
        }
    }
    const qint64 key = keyOfRecord(recordNumber);
    // A bad record number, or a table with no fields, yields nothing.
    if (key == 0 || wanted.isEmpty())
        return std::nullopt;
    QStringList columns;
    for (const FieldSpec& spec : wanted)
        columns << columnRef(spec);
    sql::Statement statement = m_connection.prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE m._key = ?1").arg(columns.join(u','), joinedFrom()));
    statement.bind(1, key);
    if (!statement.step())
        return std::nullopt;
    Record record;
    for (int i = 0; i < wanted.size(); ++i)
        record.insert(wanted[i].name, fromStorage(wanted[i], statement.value(i)));
    return record;
}

QVariant RecordDatabase::read(qint64 recordNumber, const QString& fieldName)
{
    const auto record = read(recordNumber, QStringList{fieldName});
    // The one-field read asks for a single name, so the hash holds exactly that value.
    return record ? record->constBegin().value() : QVariant();
}

bool RecordDatabase::write(qint64 recordNumber, const Record& values)
{
    const qint64 key = keyOfRecord(recordNumber);
    if (key == 0)
        return false;
    QStringList mainSets;
    QStringList companionColumns;
    QVariantList mainValues;
    QVariantList companionValues;
    // Every name is checked and converted before the transaction begins, so an unknown field
    // changes nothing.
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const auto found = field(it.key());
        if (!found)
            return false;
        if (storedInCompanion(found->type)) {
            companionColumns << sql::quoteIdentifier(found->name);
            companionValues << toStorage(*found, it.value());
        } else {
            mainSets << sql::quoteIdentifier(found->name) + QStringLiteral(" = ?");
            mainValues << toStorage(*found, it.value());
        }
    }
    sql::Transaction transaction(m_connection);
    if (!transaction.isActive())
        return false;
    if (!mainSets.isEmpty()) {
        sql::Statement update = m_connection.prepare(
            QStringLiteral("UPDATE %1 SET %2 WHERE _key = ?").arg(mainTable(), mainSets.join(u',')));
        // Field values take placeholders 1 to n and the key takes n + 1, matching the order of the
        // "?" in the statement.
        int index = 1;
        for (const QVariant& value : mainValues)
            update.bindValue(index++, value);
        update.bind(index, key);
        if (!update.run())
            return false;
    }
    // An upsert, because a record may have no companion row yet; excluded.column stands for the
    // value the INSERT proposed.
    if (!companionColumns.isEmpty()) {
        QStringList updates;
        for (const QString& column : companionColumns)
            updates << column + QStringLiteral(" = excluded.") + column;
        sql::Statement upsert = m_connection.prepare(
            QStringLiteral("INSERT INTO %1 (_key, %2) VALUES (?%3) ON CONFLICT(_key) DO UPDATE SET %4")
                .arg(companionTable(), companionColumns.join(u','),
                     QStringLiteral(", ?").repeated(companionColumns.size()), updates.join(u',')));
        upsert.bind(1, key);
        int index = 2;
        for (const QVariant& value : companionValues)
            upsert.bindValue(index++, value);
        if (!upsert.run())
            return false;
    }
    // With no values given, no statement runs and the empty transaction is committed.
    return transaction.commit();
}

qint64 RecordDatabase::addRecord(const Record& values)
{
    QStringList mainColumns;
    QStringList companionColumns;
    QVariantList mainValues;
    QVariantList companionValues;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const auto found = field(it.key());
        if (!found)
            return 0;
        const bool extra = storedInCompanion(found->type);
        (extra ? companionColumns : mainColumns) << sql::quoteIdentifier(found->name);
        (extra ? companionValues : mainValues) << toStorage(*found, it.value());
    }
    sql::Transaction transaction(m_connection);
    if (!transaction.isActive())
        return 0;
    // With no main fields given, the row is inserted with its defaults.
    sql::Statement insertMain = m_connection.prepare(
        mainColumns.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(mainTable())
                              : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(mainTable(), mainColumns.join(u','),
                                         QStringList(mainColumns.size(), QStringLiteral("?")).join(u',')));
    int index = 1;
    for (const QVariant& value : mainValues)
        insertMain.bindValue(index++, value);
    if (!insertMain.run())
        return 0;
    // The companion row uses the key SQLite just assigned to the main row.
    const qint64 key = m_connection.lastInsertRowId();
    // A companion row is written even with no companion values, so every added record has one; OR
    // REPLACE overwrites any row already holding that key.
    sql::Statement insertCompanion = m_connection.prepare(
        QStringLiteral("INSERT OR REPLACE INTO %1 (_key%2) VALUES (?%3)")
            .arg(companionTable(),
                 companionColumns.isEmpty() ? QString() : u',' + companionColumns.join(u','),
                 QStringLiteral(", ?").repeated(companionColumns.size())));
    insertCompanion.bind(1, key);
    index = 2;
    for (const QVariant& value : companionValues)
        insertCompanion.bindValue(index++, value);
    if (!insertCompanion.run() || !transaction.commit())
        return 0;
    // SQLite normally gives a new row the largest key, so the new record is the last one and its
    // number is the count.
    return recordCount();
}

qint64 RecordDatabase::find(const Condition& condition, qint64 fromRecord)
{
    // A starting number below 1 counts as 1; one past the end finds nothing.
    const qint64 startKey = keyOfRecord(std::max<qint64>(fromRecord, 1));
    if (startKey == 0)
        return 0;
    QVariantList values;
    const auto where = conditionSql(condition, values);
    if (!where)
        return 0;
    sql::Statement statement = m_connection.prepare(
        QStringLiteral("SELECT m._key FROM %1 WHERE m._key >= ? AND %2 ORDER BY m._key LIMIT 1")
            .arg(joinedFrom(), *where));
    statement.bind(1, startKey);
    int index = 2;
    for (const QVariant& value : values)
        statement.bindValue(index++, value);
    // The first matching key is turned back into a record number.
    return statement.step() ? recordOfKey(statement.integer(0)) : 0;
}

qint64 RecordDatabase::count(const Condition& condition)
{
    QVariantList values;
    const auto where = conditionSql(condition, values);
    if (!where)
        return 0;
    sql::Statement statement =
        m_connection.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(joinedFrom(), *where));
    int index = 1;
    for (const QVariant& value : values)
        statement.bindValue(index++, value);
    return statement.step() ? statement.integer(0) : 0;
}

RecordDatabase::Extreme RecordDatabase::extreme(const QString& fieldName, const Condition& condition,
                                                bool largest)
{
    // The "none" result holds the integer 0 whatever the field's type.
    Extreme none{QVariant(qint64(0)), 0};
    const auto found = field(fieldName);
    QVariantList values;
    const auto where = conditionSql(condition, values);
    if (!found || !where)
        return none;
    const QString column = columnRef(*found);
    // NULL values are skipped, and ties go to the smallest key, that is, the first record holding
    // the value.
    sql::Statement statement = m_connection.prepare(
        QStringLiteral("SELECT %1, m._key FROM %2 WHERE %1 IS NOT NULL AND %3 ORDER BY %1 %4, m._key LIMIT 1")
            .arg(column, joinedFrom(), *where, largest ? u"DESC" : u"ASC"));
    int index = 1;
    for (const QVariant& value : values)
        statement.bindValue(index++, value);
    if (!statement.step())
        return none;
    return {fromStorage(*found, statement.value(0)), recordOfKey(statement.integer(1))};
}

RecordDatabase::Extreme RecordDatabase::maximum(const QString& fieldName, const Condition& condition)
{
    return extreme(fieldName, condition, true);
}

RecordDatabase::Extreme RecordDatabase::minimum(const QString& fieldName, const Condition& condition)
{
    return extreme(fieldName, condition, false);
}

qint64 RecordDatabase::remove(const Condition& condition)
{
    QVariantList values;
    const auto where = conditionSql(condition, values);
    // -1 marks failure, so a condition matching nothing still returns 0.
    if (!where || !isOpen())
        return -1;
    sql::Transaction transaction(m_connection);
    if (!transaction.isActive())
        return -1;
    // The keys are collected first, since the condition may test companion fields.
    if (!m_connection.exec(
            QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS doomed (k INTEGER PRIMARY KEY)")) ||
        !m_connection.exec(QStringLiteral("DELETE FROM temp.doomed")))
        return -1;
    sql::Statement collect = m_connection.prepare(
        QStringLiteral("INSERT INTO temp.doomed SELECT m._key FROM %1 WHERE %2").arg(joinedFrom(), *where));
    int index = 1;
    for (const QVariant& value : values)
        collect.bindValue(index++, value);
    if (!collect.run())
        return -1;
    // The rows just inserted into doomed are the records about to be deleted, so this count is the
    // result.
    const qint64 removed = m_connection.changes();
    // Companion rows go first, then main rows, both inside the same transaction.
    if (!m_connection.exec(QStringLiteral("DELETE FROM %1 WHERE _key IN (SELECT k FROM temp.doomed)")
                               .arg(companionTable())) ||
        !m_connection.exec(
            QStringLiteral("DELETE FROM %1 WHERE _key IN (SELECT k FROM temp.doomed)").arg(mainTable())) ||
        !m_connection.exec(QStringLiteral("DELETE FROM temp.doomed")))
        return -1;
    return transaction.commit() ? removed : -1;
}

} // namespace tavrik
