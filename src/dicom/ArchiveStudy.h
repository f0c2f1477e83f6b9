#pragma once

#include <QDate>
#include <QString>

namespace tavrik {

struct LibraryItem;
struct StudyIdentity;

// Who and what an examination is for the hospital's archive: the study it belongs to and the
// patient as the hospital knows him. A worklist item brings all of it; without one the header
// gives what it can (see studyFromHeader).
struct ArchiveStudy
{
    QString studyInstanceUid;
    QString accessionNumber;
    QString patientId;
    QDate birthDate; // null: unknown
    QString requestedProcedure;
    QString patientName; // as the hospital spells it (DICOM person name); empty: the header's name
};

// The hospital's patient ID a header holds: its address field when the caption is "住院号" or
// "门诊号" (where a worklist item puts the patient ID); empty otherwise.
QString headerPatientId(const LibraryItem& examination);

// A new globally unique DICOM UID under this workstation's root.
QString newDicomUid();

// The identity of an examination filed without a worklist item: a new study UID, no accession
// number, the patient ID when the header's address field holds an inpatient or outpatient
// number, no birth date (the age alone does not give one).
ArchiveStudy studyFromHeader(const LibraryItem& examination);

// The identity an examination is archived under: the worklist item's it was written for, else
// the header's (studyFromHeader).
ArchiveStudy archiveStudyOf(const LibraryItem& examination, const StudyIdentity& worklistItem);

// The stable identity of a stored examination, the name of its entry in the outgoing queue.
// "项目编号" alone is reused when the newest record is deleted, so the examination time and
// the patient's name go with it; the path of the library does not, so a moved library keeps
// its state.
QString archiveKeyOf(const LibraryItem& examination);

} // namespace tavrik
