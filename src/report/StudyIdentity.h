#pragma once

#include <QDate>
#include <QString>

namespace tavrik {

// Who and what the hospital scheduled, as a worklist item names it: the report written for it
// goes to the archive under these identifiers, so the archive files it with the right patient and
// order. Empty when the report was not started from the worklist.
struct StudyIdentity
{
    QString studyInstanceUid;     // (0020,000D)
    QString accessionNumber;      // (0008,0050)
    QString patientId;            // (0010,0020)
    QString issuerOfPatientId;    // (0010,0021), often empty
    QString patientName;          // (0010,0010) as DICOM spells it, e.g. "张^三" or "ZHANG^SAN=张^三"
    QString patientSex;           // (0010,0040): "M", "F", "O" or empty
    QDate birthDate;              // (0010,0030); invalid when the provider sent none
    QString requestedProcedureId; // (0040,1001)
    QString requestedProcedureDescription; // (0032,1060)
    QString scheduledStepId;               // (0040,0009) of the scheduled procedure step
    QString referringPhysician;            // (0008,0090) as DICOM spells it

    bool isEmpty() const { return studyInstanceUid.isEmpty(); }
    bool operator==(const StudyIdentity&) const = default;
};

} // namespace tavrik
