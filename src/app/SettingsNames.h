#pragma once

#include <QString>
#include <QStringList>

namespace tavrik {

// The rules for names the settings file keeps: departments, which are the key names of section
// "sjks", and doctors, which are the entries of the "§" lists. Every place that stores such a
// name (saving a record, the settings page) goes through these, so a name either reads back
// exactly as stored or is refused with a message; nothing typed can add a section or a key.
//
// Refused rather than encoded: the file stays readable by older versions, which read key names
// as they stand, and a name that cannot be a key is rare enough to be retyped.
enum class NameFault
{
    None,
    Empty,                 // nothing left after cleaning: simply not stored
    DepartmentEquals,      // "=" would end the key name
    DepartmentLeadingMark, // a leading "[" reads as a section header, ";" as a comment
    DoctorSeparator,       // "§" would split the name in two
};

struct SettingsName
{
    QString name; // cleaned; a department differing from a known one only in letter case is that one
    NameFault fault = NameFault::None;

    bool storable() const { return fault == NameFault::None; }
};

// Removes what never belongs in a stored name: half- and full-width blanks, tabs, line breaks and
// other control characters.
QString cleanSettingsName(const QString& typed);

// A department name checked against the departments already known. The settings file compares
// key names without letter case, so "icu" after "ICU" is "ICU" and never a second entry that
// would overwrite the first one's doctors.
SettingsName departmentName(const QString& typed, const QStringList& known);
SettingsName doctorName(const QString& typed);

// The message that tells why a name was not stored; empty when nothing needs telling.
QString nameFaultMessage(const SettingsName& checked);

// Whether the file can keep a value exactly as typed: a value is one line, so a line break
// would come back as a blank.
bool storableAsTyped(const QString& value);

} // namespace tavrik
