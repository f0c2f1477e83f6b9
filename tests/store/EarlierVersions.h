#pragma once
// Report databases as earlier versions of the program wrote them.
#include "store/ReportLibrary.h"

namespace tavrik::test {

// The schema of an older version: "科别" and "住址" under their old names, optionally without
// "地址标识".
inline QList<FieldSpec> olderSchema(bool withAddressKind)
{
    namespace f = library::field;
    QList<FieldSpec> fields;
    for (FieldSpec spec : library::schema()) {
        if (spec.name == f::addressKind && !withAddressKind)
            continue;
        if (spec.name == f::department)
            spec.name = f::oldDepartment;
        if (spec.name == f::address)
            spec.name = f::oldAddress;
        fields << spec;
    }
    return fields;
}

// A row of the sample as an older version stored it.
inline Record olderRecord(const LibraryItem& item, int index)
{
    namespace f = library::field;
    Record record = LibraryItem(item).toRecord();
    record.insert(f::index, index);
    record.insert(f::itemNumber, index + 1);
    record.insert(f::oldDepartment, record.take(f::department));
    record.insert(f::oldAddress, record.take(f::address));
    record.remove(f::addressKind);
    return record;
}

// The items (parent indices as in a fresh library) as the version before the search index wrote
// them: the same schema, no index tables, and its indexes over node and parent indices.
inline bool writeLibraryWithoutSearchIndex(const QString& path, const QList<LibraryItem>& items)
{
    namespace f = library::field;
    if (!RecordDatabase::create(path, library::kTable, library::schema()))
        return false;
    RecordDatabase db;
    if (!db.open(path, library::kTable, RecordDatabase::Sharing::Exclusive))
        return false;
    for (int i = 0; i < int(items.size()); ++i) {
        Record record = LibraryItem(items[i]).toRecord();
        record.insert(f::index, i);
        record.insert(f::itemNumber, i + 1);
        if (db.addRecord(record) == 0)
            return false;
    }
    return db.connection().exec(
               QStringLiteral("CREATE INDEX main.\"超声库_项目索引\" ON \"超声库\"(\"项目索引\")")) &&
           db.connection().exec(QStringLiteral(
               "CREATE INDEX main.\"超声库_父项索引\" ON \"超声库\"(\"父项索引\", \"项目索引\")")) &&
           db.connection().exec(
               QStringLiteral("CREATE INDEX main.\"超声库_项目编号\" ON \"超声库\"(\"项目编号\")"));
}

} // namespace tavrik::test
