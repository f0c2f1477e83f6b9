/*
 * Builds one queue entry for an examination. A staging folder is opened, the report page is
 * rendered to a PDF there and read back into memory, and the picture and the PDF bytes are written
 * as DICOM objects. Committing the entry with the study identity then makes it visible to the
 * sender. Any failing step removes the staging folder.
 */
#include "dicom/ArchiveFiling.h"

#include "output/ReportPrinter.h"

#include <QDir>
#include <QFile>

namespace tavrik {

bool queueExamination(ArchiveOutbox& outbox, const QString& key, const ArchiveExamination& examination,
                      const QImage& picture, const ReportPage& page, PaperSize paper, QString* problem)
{
    const QString staging = outbox.beginEntry(key);
    const auto fail = [&](const QString& reason) {
        if (problem)
            *problem = reason;
        if (!staging.isEmpty())
            QDir(staging).removeRecursively();
        return false;
    };
    if (staging.isEmpty())
        return fail(
            QStringLiteral("无法建立发送队列文件夹“%1”。").arg(QDir::toNativeSeparators(outbox.folder())));
    const QString pdfPath = staging + QStringLiteral("/page.pdf");
    const PrintResult pdf = writeReportPdf(page, paper, pdfPath);
    if (!pdf.ok)
        return fail(pdf.problem);
    QFile pdfFile(pdfPath);
    if (!pdfFile.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("无法读取报告PDF“%1”。").arg(QDir::toNativeSeparators(pdfPath)));
    const QByteArray pdfBytes = pdfFile.readAll();
    pdfFile.close();
    // The temporary PDF is deleted so the staging folder holds only the DICOM objects and, after
    // commit, the study file.
    QFile::remove(pdfPath);
    QString reason;
    // A report without pictures sends its page alone.
    const bool withPicture = !picture.isNull();
    // The numbered names sort the picture before the page, the order pending() hands them to the
    // sender.
    if ((withPicture &&
         !writeSecondaryCapture(examination, picture, staging + QStringLiteral("/1-picture.dcm"), &reason)) ||
        !writeEncapsulatedPdf(examination, pdfBytes, staging + QStringLiteral("/2-page.dcm"), &reason))
        return fail(reason);
    if (!outbox.commitEntry(key, examination.study))
        return fail(
            QStringLiteral("无法写入发送队列文件夹“%1”。").arg(QDir::toNativeSeparators(outbox.folder())));
    return true;
}

} // namespace tavrik
