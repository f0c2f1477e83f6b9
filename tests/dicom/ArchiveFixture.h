#pragma once
// A filed examination as the tests queue it: a stored row with a Chinese name (one rare
// character outside GBK, which GB18030 holds in four bytes), a composed picture and the page
// "导出PDF…" prints for it, with the identity a worklist item would bring.
#include "app/AppSettings.h"
#include "dicom/ArchiveFiling.h"
#include "store/LibraryItem.h"

#include <QImage>

namespace tavrik::test {

struct FiledExamination
{
    LibraryItem item;
    ArchiveStudy study;
    QImage picture;
};

inline FiledExamination filedExamination(qint64 itemNumber, const QString& name, const QString& patientId,
                                         const QDateTime& time,
                                         const QString& procedure = QStringLiteral("腹部超声"))
{
    FiledExamination filed;
    LibraryItem& item = filed.item;
    item.itemNumber = itemNumber;
    item.icon = MaleIcon;
    item.name = name;
    item.sex = 1;
    item.age = QStringLiteral("45");
    item.addressKind = 2; // "门诊号"
    item.address = patientId;
    item.department = QStringLiteral("内科");
    item.findings = QStringLiteral("肝脏大小正常，包膜光整。");
    item.impression = QStringLiteral("肝脏未见明显异常。");
    item.referringDoctor = QStringLiteral("李医生");
    item.examiningDoctor = QStringLiteral("王医生");
    item.time = time;
    filed.study.studyInstanceUid = newDicomUid();
    filed.study.accessionNumber = QStringLiteral("ACC%1").arg(itemNumber);
    filed.study.patientId = patientId;
    filed.study.birthDate = QDate(1981, 3, 7);
    filed.study.requestedProcedure = procedure;
    filed.picture = QImage(640, 250, QImage::Format_RGB32);
    filed.picture.fill(QColor(30, 120, 200));
    return filed;
}

// Queues it as "记录备案" does; the objects' UIDs are fixed here, once.
inline bool queueFiled(ArchiveOutbox& outbox, const FiledExamination& filed, const QString& stationAe,
                       ArchiveExamination* queued = nullptr)
{
    AppSettings settings;
    const ArchiveExamination examination = archiveExaminationOf(filed.item, filed.study, stationAe);
    if (queued)
        *queued = examination;
    return queueExamination(outbox, archiveKeyOf(filed.item), examination, filed.picture,
                            reportPageOf(filed.item, settings, QImage()), PaperSize::Sheet16K);
}

} // namespace tavrik::test
