#pragma once

#include <QString>

namespace tavrik {

// What the patient-folder window makes of a typed patient name.
enum class PatientNameVerdict
{
    Accepted,
    Blank,        // nothing but blanks
    NotFolderName // would leave the pictures folder or is no valid folder name here or on Windows
};

struct PatientFolderName
{
    PatientNameVerdict verdict;
    QString name; // the typed text without leading and trailing blanks; inner blanks stay
};

// Checks a typed patient name for use as a folder inside the pictures folder. Refused: ".", "..",
// path separators and the other characters Windows forbids (: * ? " < > |), control characters,
// the Windows device names (CON, PRN, AUX, NUL, COM1..9, LPT1..9, with or without extension), a
// trailing full stop, and names longer than a file system takes (255 bytes or characters).
PatientFolderName checkPatientFolderName(const QString& typed);

} // namespace tavrik
