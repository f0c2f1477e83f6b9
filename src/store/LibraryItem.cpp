/*
 * Converts a LibraryItem to and from the generic Record keyed by the stored field names, and
 * builds the bare year and month nodes of the record tree. toRecord writes all 25 schema fields.
 * fromRecord reads back every field except the cut, temporary and copy fields, which toRecord
 * always writes cleared.
 */
#include "store/LibraryItem.h"

namespace tavrik {

LibraryItem LibraryItem::yearNode(int year)
{
    // A year node keeps the defaults: parentIndex -1, so isYear() holds; index -1; and the closed
    // folder icons, so isExamination() is false.
    LibraryItem item;
    item.caption = QString::number(year) + u'年';
    return item;
}

LibraryItem LibraryItem::monthNode(int month, int yearIndex)
{
    LibraryItem item;
    // The parent is the year's node index: monthNode(5, 0) gives the caption "5月" under the year
    // at node 0.
    item.parentIndex = yearIndex;
    item.caption = QString::number(month) + u'月';
    return item;
}

Record LibraryItem::toRecord() const
{
    namespace f = library::field;
    // The cut, temporary and copy fields are not members of LibraryItem and are always written as
    // false or a null string.
    return Record{
        {f::itemNumber, itemNumber},
        {f::index, index},
        {f::parentIndex, parentIndex},
        {f::icon, icon},
        {f::selectedIcon, selectedIcon},
        {f::expanded, expanded},
        {f::cut, false},
        {f::temporary, false},
        {f::copyIndex, QString()},
        {f::copyParent, QString()},
        {f::caption, caption},
        {f::name, name},
        {f::sex, sex},
        {f::ageUnit, ageUnit},
        {f::age, age},
        {f::addressKind, addressKind},
        {f::address, address},
        {f::department, department},
        {f::findings, findings},
        {f::impression, impression},
        {f::remarks, remarks},
        {f::referringDoctor, referringDoctor},
        {f::examiningDoctor, examiningDoctor},
        {f::time, time},
        {f::picture, picture},
    };
}

LibraryItem LibraryItem::fromRecord(const Record& record)
{
    namespace f = library::field;
    LibraryItem item;
    // Numeric fields are read through toLongLong and cut to int; itemNumber alone keeps the 64-bit
    // value.
    auto integer = [&](const QString& name) { return int(record.value(name).toLongLong()); };
    auto text = [&](const QString& name) { return record.value(name).toString(); };
    item.itemNumber = record.value(f::itemNumber).toLongLong();
    item.index = integer(f::index);
    item.parentIndex = integer(f::parentIndex);
    item.icon = integer(f::icon);
    item.selectedIcon = integer(f::selectedIcon);
    // The expanded flag and the time and picture fields are converted directly, not through the
    // two helpers.
    item.expanded = record.value(f::expanded).toBool();
    item.caption = text(f::caption);
    item.name = text(f::name);
    item.sex = integer(f::sex);
    item.ageUnit = integer(f::ageUnit);
    item.age = text(f::age);
    item.addressKind = integer(f::addressKind);
    item.address = text(f::address);
    item.department = text(f::department);
    item.findings = text(f::findings);
    item.impression = text(f::impression);
    item.remarks = text(f::remarks);
    item.referringDoctor = text(f::referringDoctor);
    item.examiningDoctor = text(f::examiningDoctor);
    item.time = record.value(f::time).toDateTime();
    item.picture = record.value(f::picture).toByteArray();
    return item;
}

} // namespace tavrik
