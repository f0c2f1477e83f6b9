/*
 * Derives the archive identity of an examination. A worklist item supplies it whole when present;
 * otherwise a fresh study UID and any hospital number from the header are used. archiveKeyOf names
 * the queue entry.
 */
#include "dicom/ArchiveStudy.h"

#include "report/ReportTypes.h"
#include "report/StudyIdentity.h"
#include "store/LibraryItem.h"

#include <dcmtk/dcmdata/dcuid.h>

#include <QCryptographicHash>

namespace tavrik {

QString newDicomUid()
{
    // DICOM UIDs are at most 64 characters, so the buffer leaves room.
    char uid[100];
    return QString::fromLatin1(dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT));
}

QString headerPatientId(const LibraryItem& examination)
{
    const bool hospitalNumber = examination.addressKind == int(AddressKind::InpatientNo) ||
                                examination.addressKind == int(AddressKind::OutpatientNo);
    return hospitalNumber ? examination.address : QString();
}

ArchiveStudy studyFromHeader(const LibraryItem& examination)
{
    ArchiveStudy study;
    study.studyInstanceUid = newDicomUid();
    study.patientId = headerPatientId(examination);
    return study;
}

ArchiveStudy archiveStudyOf(const LibraryItem& examination, const StudyIdentity& worklistItem)
{
    if (worklistItem.isEmpty())
        return studyFromHeader(examination);
    ArchiveStudy study;
    study.studyInstanceUid = worklistItem.studyInstanceUid;
    study.accessionNumber = worklistItem.accessionNumber;
    study.patientId = worklistItem.patientId;
    study.birthDate = worklistItem.birthDate;
    study.requestedProcedure = worklistItem.requestedProcedureDescription;
    study.patientName = worklistItem.patientName;
    return study;
}

QString archiveKeyOf(const LibraryItem& examination)
{
    // The name enters as the first 8 hex digits of its SHA-1, so the key holds no name text but
    // still tells apart rows sharing a number and time; the time is 14 digits, down to the second.
    const QByteArray nameHash =
        QCryptographicHash::hash(examination.name.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    return QStringLiteral("%1-%2-%3")
        .arg(examination.itemNumber)
        .arg(examination.time.toString(QStringLiteral("yyyyMMddHHmmss")))
        .arg(QString::fromLatin1(nameHash));
}

} // namespace tavrik
