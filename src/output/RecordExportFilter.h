#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace tavrik {

struct LibraryItem;

// What the export button exports; its caption names it.
enum class ExportKind
{
    Everyone,   // "导出全员": every examination in the date range, optionally of one department
    ThisPerson, // "导出此人": the examinations of the patient shown on the record page
};

QString exportKindCaption(ExportKind kind);
// The kind a caption names; a caption naming neither is "导出全员".
ExportKind exportKindOfCaption(const QString& caption);
// The toggle label's click: the other kind's caption.
QString toggledExportCaption(const QString& caption);

// The department drop-down's first entry: no department filter.
QString allDepartmentsEntry();

// A date as the number year * 10000 + month * 100 + day; 0 for no date.
int dayNumber(const QDate& date);

// "性别" code of a sex field's text: 1 "男", 2 "女", 0 anything else (which no record holds).
int sexCodeOf(const QString& sexText);

// Which examinations an export takes.
struct ExportFilter
{
    struct Person
    {
        QString name;
        int sex = 0;
    };

    int firstDay = 0;
    int lastDay = 0;
    QString department;           // empty: every department
    std::optional<Person> person; // "导出此人" only

    // The filter of the export strip's controls: the two dates in either order, the drop-down's
    // text, and for "导出此人" the record page's name (as shown) and sex text.
    static ExportFilter build(const QDate& oneEnd, const QDate& otherEnd, const QString& departmentText);
    static ExportFilter build(const QDate& oneEnd, const QDate& otherEnd, const QString& departmentText,
                              const QString& name, const QString& sexText);

    // An examination (not a year or month) of a day in the range, of the department, of the person.
    bool matches(const LibraryItem& item) const;
};

} // namespace tavrik
