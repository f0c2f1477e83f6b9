/*
 * Holds the report table's fixed list of 25 field specs and the six tree fields. Each list is
 * built once as a function-local static and returned by reference, so callers may keep the
 * reference.
 */
#include "store/LibrarySchema.h"

namespace tavrik::library {

const QList<FieldSpec>& schema()
{
    // The order matches LibraryItem::toRecord. The third value is nonzero only for Text fields (20
    // to 40); every integer, boolean, memo, date-time and byte field has 0.
    static const QList<FieldSpec> fields{
        {field::itemNumber, FieldType::Integer, 0},
        {field::index, FieldType::Integer, 0},
        {field::parentIndex, FieldType::Integer, 0},
        {field::icon, FieldType::Integer, 0},
        {field::selectedIcon, FieldType::Integer, 0},
        {field::expanded, FieldType::Boolean, 0},
        {field::cut, FieldType::Boolean, 0},
        {field::temporary, FieldType::Boolean, 0},
        {field::copyIndex, FieldType::Text, 20},
        {field::copyParent, FieldType::Text, 20},
        {field::caption, FieldType::Text, 30},
        {field::name, FieldType::Text, 30},
        {field::sex, FieldType::Integer, 0},
        {field::ageUnit, FieldType::Integer, 0},
        {field::age, FieldType::Text, 20},
        {field::addressKind, FieldType::Integer, 0},
        {field::address, FieldType::Text, 40},
        {field::department, FieldType::Text, 30},
        {field::findings, FieldType::Memo, 0},
        {field::impression, FieldType::Memo, 0},
        {field::remarks, FieldType::Memo, 0},
        {field::referringDoctor, FieldType::Text, 30},
        {field::examiningDoctor, FieldType::Text, 30},
        {field::time, FieldType::DateTime, 0},
        {field::picture, FieldType::Bytes, 0},
    };
    return fields;
}

const QStringList& treeFields()
{
    // These are the six fields that place a row in the tree: item number, position, parent, both
    // icons and caption. No patient field is among them.
    static const QStringList names{field::itemNumber, field::index,        field::parentIndex,
                                   field::icon,       field::selectedIcon, field::caption};
    return names;
}

} // namespace tavrik::library
