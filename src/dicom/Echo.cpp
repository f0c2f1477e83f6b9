/*
 * Tests a configured peer with one C-ECHO: an unset peer is reported without touching the network.
 * Otherwise an association proposing only the verification service is opened, the echo is sent and
 * the association released, and the answer's status becomes a Chinese message.
 */
#include "dicom/Echo.h"

#include "dicom/WorklistAssociation.h"

#include "dcmtk/dcmnet/dimse.h"

namespace tavrik {

PeerOutcome echoPeer(DicomPeerRole role, const QString& stationAeTitle, const DicomPeer& peer,
                     const DicomTimeouts& timeouts, const std::function<void()>& connected)
{
    if (!peer.isComplete())
        return peerNotSet(role);
    WorklistAssociation association(role, stationAeTitle, peer, timeouts);
    const PeerOutcome opened = association.open({UID_VerificationSOPClass}, connected);
    if (!opened.ok)
        return opened;
    DIC_US status = 0;
    DcmDataset* detail = nullptr;
    const OFCondition condition =
        DIMSE_echoUser(association.handle(), association.handle()->nextMsgID++, DIMSE_NONBLOCKING,
                       timeouts.messageSeconds, &status, &detail);
    // The status detail data set is not used; deleting it frees what the echo call handed back.
    delete detail;
    if (condition.bad())
        return association.brokenOff(condition);
    association.release();
    if (status != STATUS_Success)
        return {false,
                QStringLiteral("%1应答了连接测试，但报告错误（状态 0x%2）。")
                    .arg(association.peerText(), QStringLiteral("%1").arg(status, 4, 16, QLatin1Char('0')))};
    return {true, QStringLiteral("连接成功：%1已应答。").arg(association.peerText())};
}

} // namespace tavrik
