#pragma once

#include "report/ReportTypes.h"
#include "store/ReportLibrary.h"

#include <QImage>

namespace tavrik {

struct AppSettings;
class SettingsStore;

// "地址标识" of a report written while the address caption was empty (a stored address setting
// outside "0".."4"): no kind at all, so the record page keeps its caption and no export column
// claims the address.
inline constexpr int kNoAddressKind = -1;

// The examination row of a report, filed under month node monthIndex; picture is the JPEG file.
LibraryItem examinationItem(const ReportValues& values, const QByteArray& picture, int monthIndex);

// The rows one save appends to a table of itemCount rows whose newest year and month are latest:
// the examination alone when the newest year and month captions are the report date's, else a
// new month (under the newest year) or a new year and month first.
QList<LibraryItem> rowsForSave(const ReportValues& values, const QByteArray& picture,
                               const ReportLibrary::LatestNodes& latest, int itemCount);

// Files the report as a new examination of the open library, with the picture stored as a JPEG of
// quality 75 (a null picture stores an empty byte set). All rows go in one transaction and their
// tree nodes are added. Returns the node index of the examination, -1 when nothing was written.
int saveRecord(ReportLibrary& library, const ReportValues& values, const QImage& picture);

// Which of the names of a saved report were new to the settings.
struct RememberedNames
{
    QString department;      // cleaned; the known spelling when only letter case differs
    QString referringDoctor; // cleaned
    QString examiningDoctor; // cleaned
    bool departmentAdded = false;
    bool referringDoctorAdded = false; // added to the department's list
    bool examiningDoctorAdded = false;
    // Why a name could not be kept (the settings file's name rules), one message per name.
    QStringList refusals;
};

// Adds the report's department, its referring doctor (to that department's list) and the
// examining doctor to the settings when they are not there yet, following the settings file's
// name rules (SettingsNames.h): empty names are never added, a refused name is reported in
// refusals, and a referring doctor without a storable department is not kept.
RememberedNames rememberNames(AppSettings& settings, SettingsStore& store, const ReportValues& values);

} // namespace tavrik
