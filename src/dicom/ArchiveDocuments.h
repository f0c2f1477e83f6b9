#pragma once

#include "dicom/ArchiveStudy.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>

namespace tavrik {

struct LibraryItem;

// One filed examination as the archive receives it: the study identity, the header values that
// go into every object, and the UIDs of its two objects. The UIDs are fixed when the examination
// is queued, so a retry sends the same instances and the archive keeps one copy.
struct ArchiveExamination
{
    ArchiveStudy study;
    QString patientName;
    QString sex; // "男", "女" or anything else
    QString age; // DICOM age string ("045Y"), empty when the header's age is no number
    QDateTime examTime;
    QString referringDoctor;
    QString stationAeTitle;
    QString pictureSeriesUid;
    QString pictureInstanceUid;
    QString pageSeriesUid;
    QString pageInstanceUid;

    // The description the archive lists: the requested procedure, else "超声检查".
    QString studyDescription() const;
};

// The examination of a stored row with the given identity and new series and instance UIDs.
ArchiveExamination archiveExaminationOf(const LibraryItem& examination, const ArchiveStudy& study,
                                        const QString& stationAeTitle);

// Writes the composed report picture (not null) as a Secondary Capture image (RGB, uncompressed) and the
// printed page as an Encapsulated PDF, both with Specific Character Set GB18030. False with a
// sentence in problem when the file could not be written.
bool writeSecondaryCapture(const ArchiveExamination& examination, const QImage& picture, const QString& path,
                           QString* problem = nullptr);
bool writeEncapsulatedPdf(const ArchiveExamination& examination, const QByteArray& pdf, const QString& path,
                          QString* problem = nullptr);

} // namespace tavrik
