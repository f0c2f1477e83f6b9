/*
 * Holds the helpers that the record database's parts share: path normalising, SQLite file URIs,
 * the gbk_left SQL function, and the mapping between field types and declared column types in both
 * directions. The files also provides file removal, syncing and renaming, and the rules used when
 * importing: which types may be copied into which, and the SQL expression that converts a value on
 * the way.
 */
#include "store/RecordFiles.h"

#include "app/TextCodec.h"
#include "store/SearchGrams.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <filesystem>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace tavrik::detail {

const QString kMainSchema = QStringLiteral("main");
const QString kCompanionSchema = QStringLiteral("edt");

QString absolutePath(const QString& path)
{
    // cleanPath removes "." and ".." parts and doubled separators, so two spellings of one file
    // compare equal.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Database file names for ATTACH are URIs so that the open mode can be fixed ("rw" never
// creates a missing companion).
QString fileUri(const QString& path, const char* mode)
{
    QString native = absolutePath(path);
    // A Windows path such as "C:/x" gets a leading slash, giving "file:/C:/x".
    if (!native.startsWith(u'/'))
        native.prepend(u'/');
    // '/' and ':' stay literal, while other characters are percent-encoded: "/d/my db.edb" with
    // "ro" becomes "file:/d/my%20db.edb?mode=ro".
    return QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(native, "/:")) +
           QStringLiteral("?mode=") + QLatin1String(mode);
}

// gbk_left(text, bytes): the longest prefix of text within the GBK byte count.
namespace {

void gbkLeftFunction(sqlite3_context* context, int, sqlite3_value** args)
{
    // A NULL argument gives a NULL result instead of an empty string.
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
    // The byte count is passed on explicitly, so the text is not read up to a terminator.
    const int size = sqlite3_value_bytes(args[0]);
    const QString cut = gbkLeft(QString::fromUtf8(data, size), sqlite3_value_int(args[1]));
    const QByteArray utf8 = cut.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is destroyed when the function
    // returns.
    sqlite3_result_text64(context, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                          SQLITE_UTF8);
}

} // namespace

void registerFunctions(sql::Connection& connection)
{
    // SQLITE_DETERMINISTIC lets SQLite treat calls with equal arguments as equal, which permits
    // the function in indexes and expressions it may evaluate once.
    sqlite3_create_function_v2(connection.handle(), "gbk_left", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                               nullptr, gbkLeftFunction, nullptr, nullptr, nullptr);
    grams::registerTokenizer(connection.handle());
}

QString columnDefinition(const FieldSpec& field)
{
    const QString name = sql::quoteIdentifier(field.name);
    switch (field.type) {
    case FieldType::Integer:
        return name + QStringLiteral(" INTEGER DEFAULT 0");
    case FieldType::Boolean:
        return name + QStringLiteral(" BOOLEAN DEFAULT 0");
    case FieldType::Text:
        // A Text field becomes VARCHAR(n) with n taken from maxLength; fieldFromColumn reads n
        // back from this form.
        return name + QStringLiteral(" VARCHAR(%1) DEFAULT ''").arg(field.maxLength);
    case FieldType::DateTime:
        return name + QStringLiteral(" DATETIME");
    case FieldType::Memo:
        return name + QStringLiteral(" TEXT DEFAULT ''");
    case FieldType::Bytes:
        return name + QStringLiteral(" BLOB");
    }
    // Reached only for a type value outside the cases above, which gives a column with no declared
    // type.
    return name;
}

// Reads a field type back from its declared column type (see columnDefinition).
FieldSpec fieldFromColumn(const QString& name, const QString& declared, bool inCompanion)
{
    const QString type = declared.trimmed().toUpper();
    // Integer with length 0 is the fallback for declared types that match none of the patterns
    // below.
    FieldSpec field{name, FieldType::Integer, 0};
    if (type.startsWith(QLatin1String("VARCHAR"))) {
        field.type = inCompanion ? FieldType::Memo : FieldType::Text;
        const qsizetype open = type.indexOf(u'(');
        const qsizetype close = type.indexOf(u')');
        // "varchar(40)" becomes "VARCHAR(40)", so open is 7, close is 10, and mid(8, 2) gives a
        // maxLength of 40.
        if (open > 0 && close > open)
            field.maxLength = type.mid(open + 1, close - open - 1).toInt();
    } else if (type == QLatin1String("BOOLEAN")) {
        field.type = FieldType::Boolean;
    } else if (type == QLatin1String("DATETIME")) {
        field.type = FieldType::DateTime;
    } else if (type.contains(QLatin1String("INT"))) {
        field.type = FieldType::Integer;
    } else if (type.contains(QLatin1String("TEXT")) || type.contains(QLatin1String("CHAR")) ||
               type.contains(QLatin1String("CLOB"))) {
        // Memo fields are written as TEXT, and in the companion such a column reads back as Memo.
        field.type = inCompanion ? FieldType::Memo : FieldType::Text;
    } else if (type.isEmpty() || type.contains(QLatin1String("BLOB"))) {
        // An empty declared type, as well as BLOB, maps to Bytes.
        field.type = FieldType::Bytes;
    }
    return field;
}

// Columns of a table in one attached schema, without the hidden key; nullopt when the table is
// missing or the schema cannot be read (not a database, damaged).
std::optional<QList<Column>> readColumns(sql::Connection& connection, const QString& schema,
                                         const QString& table, bool inCompanion)
{
    sql::Statement statement =
        connection.prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?1, ?2) ORDER BY cid"));
    statement.bind(1, table).bind(2, schema);
    QList<Column> columns;
    bool hasKey = false;
    while (statement.step()) {
        const QString name = statement.text(0);
        // The key column is matched with exact case and left out of the result, but it must be
        // present.
        if (name == RecordDatabase::keyColumn()) {
            hasKey = true;
            continue;
        }
        columns.append({fieldFromColumn(name, statement.text(1), inCompanion), inCompanion});
    }
    // A missing table yields no rows, so hasKey stays false and the result is nullopt.
    if (statement.failed() || !hasKey)
        return std::nullopt;
    return columns;
}

void removeIfExists(const QString& path)
{
    if (QFileInfo::exists(path))
        QFile::remove(path);
}

void removeJournals(const QString& path)
{
    removeIfExists(path + QStringLiteral("-journal"));
    removeIfExists(path + QStringLiteral("-wal"));
    // These are the names of SQLite's rollback journal, write-ahead log and shared-memory file
    // beside a database.
    removeIfExists(path + QStringLiteral("-shm"));
}

bool syncFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
#ifdef Q_OS_UNIX
    // On Unix the data reaches the disk through fsync; elsewhere flush only empties Qt's own
    // buffer.
    return ::fsync(file.handle()) == 0;
#else
    return file.flush();
#endif
}

bool replaceFile(const QString& from, const QString& to)
{
    std::error_code error;
    // std::filesystem::rename replaces an existing target, and the error_code overload reports
    // failure instead of throwing.
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), error);
    return !error;
}

bool compatibleTypes(FieldType target, FieldType source)
{
    auto group = [](FieldType type) {
        switch (type) {
        case FieldType::Integer:
        case FieldType::Boolean:
            return 0;
        case FieldType::Text:
        case FieldType::Memo:
            return 1;
        case FieldType::DateTime:
            return 2;
        case FieldType::Bytes:
            return 3;
        }
        return -1;
    };
    // For example Integer and Boolean are compatible, while Text and DateTime are not.
    return group(target) == group(source);
}

// The SQL expression that converts a source column into the target field's storage.
QString convertedColumn(const FieldSpec& target, const QString& source)
{
    switch (target.type) {
    case FieldType::Integer:
        return QStringLiteral("CAST(%1 AS INTEGER)").arg(source);
    case FieldType::Boolean:
        // Any nonzero value becomes 1 and zero becomes 0.
        return QStringLiteral("(CAST(%1 AS INTEGER) <> 0)").arg(source);
    case FieldType::Text:
        // A field of length 20 gives "gbk_left(s.\"Name\", 20)"; a length of 0 copies the text
        // without cutting it.
        return target.maxLength > 0 ? QStringLiteral("gbk_left(%1, %2)").arg(source).arg(target.maxLength)
                                    : source;
    default:
        return source;
    }
}

} // namespace tavrik::detail
