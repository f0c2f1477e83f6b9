/*
 * Maps the export button's captions to export kinds and builds the filter that picks the library
 * items an export takes. Dates become integers of the form year * 10000 + month * 100 + day, so
 * the day range is checked by plain integer comparison.
 */
#include "output/RecordExportFilter.h"

#include "app/TextCodec.h"
#include "store/LibraryItem.h"

#include <algorithm>

namespace tavrik {

namespace {

const QString kEveryone = QStringLiteral("导出全员");
const QString kThisPerson = QStringLiteral("导出此人");

} // namespace

QString exportKindCaption(ExportKind kind)
{
    // Any kind other than ThisPerson gets the everyone caption.
    return kind == ExportKind::ThisPerson ? kThisPerson : kEveryone;
}

ExportKind exportKindOfCaption(const QString& caption)
{
    return caption == kThisPerson ? ExportKind::ThisPerson : ExportKind::Everyone;
}

QString toggledExportCaption(const QString& caption)
{
    // Any caption other than kEveryone, an unknown one included, toggles to kThisPerson.
    return caption == kEveryone ? kThisPerson : kEveryone;
}

QString allDepartmentsEntry()
{
    return QStringLiteral("所有科");
}

int dayNumber(const QDate& date)
{
    // For example 15 May 2023 gives 20230515, which sorts like the dates themselves.
    return date.isValid() ? date.year() * 10000 + date.month() * 100 + date.day() : 0;
}

int sexCodeOf(const QString& sexText)
{
    if (sexText == u"男")
        return 1;
    return sexText == u"女" ? 2 : 0;
}

ExportFilter ExportFilter::build(const QDate& oneEnd, const QDate& otherEnd, const QString& departmentText)
{
    ExportFilter filter;
    const int one = dayNumber(oneEnd);
    const int other = dayNumber(otherEnd);
    // min and max let the two dates come in either order.
    filter.firstDay = std::min(one, other);
    filter.lastDay = std::max(one, other);
    if (departmentText != allDepartmentsEntry())
        filter.department = removeBlanks(departmentText);
    return filter;
}

ExportFilter ExportFilter::build(const QDate& oneEnd, const QDate& otherEnd, const QString& departmentText,
                                 const QString& name, const QString& sexText)
{
    ExportFilter filter = build(oneEnd, otherEnd, departmentText);
    filter.person = Person{name, sexCodeOf(sexText)};
    return filter;
}

bool ExportFilter::matches(const LibraryItem& item) const
{
    if (!item.isExamination() || !item.time.isValid())
        return false;
    const int day = dayNumber(item.time.date());
    if (day < firstDay || day > lastDay)
        return false;
    if (!department.isEmpty() && item.department != department)
        return false;
    // A person filter needs both the name and the sex code to match.
    return !person || (item.name == person->name && item.sex == person->sex);
}

} // namespace tavrik
