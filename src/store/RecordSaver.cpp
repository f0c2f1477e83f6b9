/*
 * Builds the library rows for a saved report and appends them. A row for the year and a row for
 * the month are added only when the latest existing nodes do not already match the examination
 * date, and each row's parent index points at where its parent row will land. rememberNames
 * records new department and doctor names in the settings and collects refusal messages for names
 * that cannot be stored.
 */
#include "store/RecordSaver.h"

#include "app/AppSettings.h"
#include "app/SettingsNames.h"
#include "app/TextCodec.h"
#include "store/JpegEncoder.h"

namespace tavrik {

namespace {

// The dash between the day and the name in an examination caption (GBK A1AA).
constexpr char16_t kCaptionDash = u'\u2014';

QString yearCaption(const QDate& date)
{
    return LibraryItem::yearNode(date.year()).caption;
}

QString monthCaption(const QDate& date)
{
    // The parent index -1 does not affect the caption, which is all that is used here.
    return LibraryItem::monthNode(date.month(), -1).caption;
}

} // namespace

LibraryItem examinationItem(const ReportValues& values, const QByteArray& picture, int monthIndex)
{
    // Only this exact sex value counts as male; any other value gets the other-sex icons and code.
    const bool male = values.sex == u"男";
    LibraryItem item;
    item.parentIndex = monthIndex;
    item.icon = male ? MaleIcon : OtherSexIcon;
    item.selectedIcon = male ? MaleSelectedIcon : OtherSexSelectedIcon;
    item.name = removeBlanks(values.patientName);
    // Day 7 with name N gives the caption "7", the dash, then "N".
    item.caption = QString::number(values.examDate.date().day()) + kCaptionDash + item.name;
    item.sex = male ? kSexMale : kSexOther;
    item.ageUnit = static_cast<int>(values.ageUnit);
    item.age = removeBlanks(values.age);
    // A report without an address kind is stored as kNoAddressKind.
    item.addressKind = values.addressKind ? static_cast<int>(*values.addressKind) : kNoAddressKind;
    item.address = removeBlanks(values.address);
    item.department = removeBlanks(values.department);
    item.findings = values.findings;
    item.impression = values.impression;
    item.remarks = values.remarks;
    item.referringDoctor = removeBlanks(values.referringDoctor);
    item.examiningDoctor = removeBlanks(values.examiningDoctor);
    item.time = values.examDate;
    item.picture = picture;
    return item;
}

QList<LibraryItem> rowsForSave(const ReportValues& values, const QByteArray& picture,
                               const ReportLibrary::LatestNodes& latest, int itemCount)
{
    const QDate date = values.examDate.date();
    QList<LibraryItem> rows;
    int yearIndex = latest.yearIndex;
    int monthIndex = latest.monthIndex;
    // A negative latest.yearIndex means no year node exists yet, so a year row is always added.
    const bool sameYear = latest.yearIndex >= 0 && latest.yearCaption == yearCaption(date);
    if (!sameYear) {
        yearIndex = itemCount;
        rows << LibraryItem::yearNode(date.year());
    }
    // A year without months reports its own caption as the month's, which never matches.
    if (!sameYear || latest.monthCaption != monthCaption(date)) {
        // Indexes are the positions the rows will take once appended: with 50 items and a new
        // year, the year lands at 50, the month at 51 under 50, and the examination under 51.
        monthIndex = itemCount + int(rows.size());
        rows << LibraryItem::monthNode(date.month(), yearIndex);
    }
    rows << examinationItem(values, picture, monthIndex);
    return rows;
}

int saveRecord(ReportLibrary& library, const ReportValues& values, const QImage& picture)
{
    if (!library.isOpen())
        return -1;
    const QList<LibraryItem> rows = rowsForSave(values, encodeJpeg(picture, kRecordJpegQuality),
                                                library.latestNodes(), library.itemCount());
    const int first = library.appendItems(rows);
    // Returns the index of the examination row, which is always the last one appended, or -1 if
    // the library is closed or the append fails.
    return first < 0 ? -1 : first + int(rows.size()) - 1;
}

RememberedNames rememberNames(AppSettings& settings, SettingsStore& store, const ReportValues& values)
{
    RememberedNames names;
    const SettingsName department = departmentName(values.department, settings.departments);
    const SettingsName referring = doctorName(values.referringDoctor);
    const SettingsName examining = doctorName(values.examiningDoctor);
    names.department = department.name;
    names.referringDoctor = referring.name;
    names.examiningDoctor = examining.name;
    for (const SettingsName* checked : {&department, &referring, &examining}) {
        if (const QString refusal = nameFaultMessage(*checked); !refusal.isEmpty())
            names.refusals << refusal;
    }
    // Referring doctors are filed under the department, so they are stored only when the
    // department name itself can be stored.
    if (department.storable()) {
        if (!settings.departments.contains(department.name)) {
            // A new department starts with an empty doctor list, or with the report's doctor.
            settings.addDepartment(store, department.name);
            names.departmentAdded = true;
        }
        // A department that was just added has no doctors yet, so the list is not read in that
        // case.
        if (referring.storable() &&
            (names.departmentAdded ||
             !AppSettings::referringDoctorsOf(store, department.name).contains(referring.name))) {
            AppSettings::addReferringDoctor(store, department.name, referring.name);
            names.referringDoctorAdded = true;
        }
    }
    // Examining doctors live in one global list, independent of the department.
    if (examining.storable() && !settings.examiningDoctors.contains(examining.name)) {
        settings.addExaminingDoctor(store, examining.name);
        names.examiningDoctorAdded = true;
    }
    return names;
}

} // namespace tavrik
