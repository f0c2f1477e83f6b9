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

// Checks a typed patient name for use as a folder inside the pictures folder: accepted when it is
// the name patientFileName makes of it, so refused are ".", "..", a leading or trailing full
// stop, path separators and the other characters Windows forbids (: * ? " < > |), control
// characters, the Windows device names (CON, PRN, AUX, NUL, COM1..9, LPT1..9, with or without
// extension) and names longer than a file name may be (255 bytes of UTF-8).
PatientFolderName checkPatientFolderName(const QString& typed);

} // namespace tavrik
