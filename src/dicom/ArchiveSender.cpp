/*
 * Sends queued objects to the archive over one DCMTK association per call. Incomplete settings
 * fail at once, and an empty list succeeds without connecting. Otherwise each file is loaded,
 * stored with C-STORE and confirmed through the callback in turn. The first failure ends the loop
 * with its reason, and a connected association is released afterwards.
 */
#include "dicom/ArchiveSender.h"

#include "dicom/DicomAssociation.h"

#include <dcmtk/dcmdata/dcfilefo.h>

#include <QFile>
#include <QFileInfo>

namespace tavrik {

namespace {

// Success, or a warning under which the archive still kept the object (coercion, elements
// discarded, data set not matching the class).
bool keptByArchive(Uint16 status)
{
    // Masking the top four bits picks every status of the form 0xBxxx, which DICOM reserves for
    // warnings.
    return status == STATUS_Success || (status & 0xF000) == 0xB000;
}

} // namespace

SendOutcome storeObjects(const DicomPeer& archive, const QString& stationAeTitle,
                         const QList<ArchiveOutbox::PendingObject>& objects,
                         const std::function<bool(const ArchiveOutbox::PendingObject&)>& acknowledged,
                         int timeoutSeconds)
{
    SendOutcome outcome;
    if (!archive.isComplete()) {
        outcome.problem = notConfigured();
        return outcome;
    }
    if (objects.isEmpty()) {
        outcome.complete = true;
        return outcome;
    }
    DcmSCU scu;
    configureAssociation(scu, archive, stationAeTitle, timeoutSeconds);
    // Only these two storage classes are proposed, matching the two kinds of objects the queue
    // holds.
    for (const char* sopClass : {UID_SecondaryCaptureImageStorage, UID_EncapsulatedPDFStorage})
        scu.addPresentationContext(sopClass, plainTransferSyntaxes());
    OFCondition condition = scu.initNetwork();
    if (condition.good())
        condition = scu.negotiateAssociation();
    if (condition.bad()) {
        outcome.problem = associationProblem(archive, condition);
        return outcome;
    }
    for (const ArchiveOutbox::PendingObject& object : objects) {
        DcmFileFormat file;
        if (file.loadFile(QFile::encodeName(object.path).constData()).bad()) {
            if (!QFileInfo::exists(object.path))
                continue; // withdrawn while the pass ran
            outcome.problem = QStringLiteral("发送队列中的文件无法读取：%1").arg(object.path);
            break;
        }
        Uint16 status = 0;
        // Presentation context 0 lets DCMTK pick an accepted one for the dataset's class; with an
        // empty file name the loaded dataset is sent.
        condition = scu.sendSTORERequest(0, OFFilename(), file.getDataset(), status);
        if (condition.bad()) {
            outcome.problem = associationProblem(archive, condition);
            break;
        }
        if (!keptByArchive(status)) {
            outcome.problem = QStringLiteral("档案库%1未接收检查（状态 0x%2）。")
                                  .arg(peerName(archive))
                                  .arg(status, 4, 16, QLatin1Char('0'));
            break;
        }
        if (!acknowledged(object)) {
            outcome.problem = QStringLiteral("档案库已接收，但发送记录无法写入发送队列文件夹。");
            break;
        }
        ++outcome.acknowledged;
    }
    // A pass that skipped withdrawn files but met no other trouble counts as complete.
    outcome.complete = outcome.problem.isEmpty();
    if (scu.isConnected())
        scu.releaseAssociation();
    return outcome;
}

} // namespace tavrik
