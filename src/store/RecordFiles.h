#pragma once

#include "store/RecordDatabase.h"

#include <QList>
#include <QString>

#include <optional>

// File and schema helpers shared by the record database's parts; not for other callers.
namespace tavrik::detail {

extern const QString kMainSchema;
extern const QString kCompanionSchema;

QString absolutePath(const QString& path);
// Database file names for ATTACH are URIs so that the open mode can be fixed ("rw" never
// creates a missing companion).
QString fileUri(const QString& path, const char* mode);
// Registers gbk_left(text, bytes), the longest prefix of text within the GBK byte count, and the
// tokenizer of the search index.
void registerFunctions(sql::Connection& connection);

QString columnDefinition(const FieldSpec& field);
// Reads a field type back from its declared column type (see columnDefinition).
FieldSpec fieldFromColumn(const QString& name, const QString& declared, bool inCompanion);

struct Column
{
    FieldSpec field;
    bool inCompanion = false;
};

// Columns of a table in one attached schema, without the hidden key; nullopt when the table is
// missing or the schema cannot be read (not a database, damaged).
std::optional<QList<Column>> readColumns(sql::Connection& connection, const QString& schema,
                                         const QString& table, bool inCompanion);

void removeIfExists(const QString& path);
void removeJournals(const QString& path);
bool syncFile(const QString& path);
// Moves from over to, replacing it.
bool replaceFile(const QString& from, const QString& to);

// Whether a value of the source type can be copied into a field of the target type.
bool compatibleTypes(FieldType target, FieldType source);
// The SQL expression that converts a source column into the target field's storage.
QString convertedColumn(const FieldSpec& target, const QString& source);

} // namespace tavrik::detail
