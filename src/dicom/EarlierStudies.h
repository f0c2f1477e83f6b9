#pragma once

#include "dicom/DicomPeer.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace tavrik {

// Whose earlier examinations to look for: by patient ID when there is one, else by name (and
// birth date when it is known).
struct EarlierStudyQuery
{
    QString patientId;
    QString patientName;
    QDate birthDate;

    bool isEmpty() const { return patientId.isEmpty() && patientName.isEmpty(); }
};

// One study of the archive as the list shows it.
struct EarlierStudy
{
    QString studyInstanceUid;
    QDate date;
    QString description;
    QString station;
    QString accessionNumber;
    QString patientName;
};

struct EarlierStudyListing
{
    bool ok = false;
    QList<EarlierStudy> studies; // newest first
    QString problem;
};

struct RetrievedReport
{
    QByteArray pdf; // empty: none
    QString problem;
};

// C-FIND in the study root model. Blocks up to about timeoutSeconds per step: call it off the
// user-interface thread.
EarlierStudyListing findEarlierStudies(const DicomPeer& archive, const QString& stationAeTitle,
                                       const EarlierStudyQuery& query, int timeoutSeconds);

// The report PDF of a study: finds its document series (modality DOC) and fetches it with
// C-GET, which needs no port open on this station. Blocks like findEarlierStudies.
RetrievedReport retrieveReportPdf(const DicomPeer& archive, const QString& stationAeTitle,
                                  const QString& studyInstanceUid, int timeoutSeconds);

} // namespace tavrik
