#pragma once

#include "report/PatientAge.h"
#include "report/StudyIdentity.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

namespace tavrik {

// One scheduled procedure step of the worklist, its texts already decoded from the answer's
// character set. Person names keep DICOM's spelling ("张^三"); the *Text functions give what the
// report header shows.
struct WorklistItem
{
    QDate scheduledDate;              // (0040,0002)
    QTime scheduledTime;              // (0040,0003); invalid when the provider sent none
    QString scheduledStationAeTitle;  // (0040,0001)
    QString modality;                 // (0008,0060)
    QString scheduledStepId;          // (0040,0009)
    QString scheduledStepDescription; // (0040,0007)

    QString patientName;       // (0010,0010)
    QString patientId;         // (0010,0020)
    QString issuerOfPatientId; // (0010,0021)
    QDate birthDate;           // (0010,0030)
    QString patientAge;        // (0010,1010), DICOM's "034Y" form
    QString sex;               // (0010,0040)

    QString accessionNumber;               // (0008,0050)
    QString studyInstanceUid;              // (0020,000D)
    QString requestedProcedureId;          // (0040,1001)
    QString requestedProcedureDescription; // (0032,1060)
    QString referringPhysician;            // (0008,0090)
    QString requestingPhysician;           // (0032,1032)
    QString requestingService;             // (0032,1033): the department that asked for the examination
    QString admissionId;                   // (0038,0010)
    QString institutionResidence;          // (0038,0400)

    QString patientNameText() const;
    // "男", "女" or empty.
    QString sexText() const;
    // From the birth date on that day; without one from the age the provider sent.
    std::optional<PatientAge> ageOn(QDate day) const;
    // An admitted patient: the provider names an admission or a ward residence.
    bool isInpatient() const;
    QString referringDoctorText() const;
    QString procedureText() const;
    StudyIdentity identity() const;
};

// A DICOM person name for the header: the ideographic group when there is one, else the
// alphabetic; Chinese components joined without a blank ("张^三" -> "张三"), others with one
// ("ZHANG^SAN" -> "ZHANG SAN").
QString personNameText(const QString& dicomName);

// DICOM's age string ("034Y", "006M", "003W", "010D") in the report's units; weeks become days.
std::optional<PatientAge> ageFromAgeString(const QString& ageString);

} // namespace tavrik
