#pragma once
// Private to the dicom library: how every association of this station is set up.
#include "dicom/DicomPeer.h"

#include <dcmtk/dcmnet/scu.h>
#include <dcmtk/oflog/oflog.h>

#include <QString>

namespace tavrik {

// Peer, titles and timeouts (connection, association and each message): an unreachable or
// silent peer ends the call after about timeoutSeconds instead of hanging a thread.
inline void configureAssociation(DcmSCU& scu, const DicomPeer& peer, const QString& stationAeTitle,
                                 int timeoutSeconds)
{
    // DCMTK narrates every message on standard output; only its warnings and errors are of use.
    static const bool quiet = [] {
        OFLog::configure(OFLogger::WARN_LOG_LEVEL);
        return true;
    }();
    Q_UNUSED(quiet);
    scu.setAETitle(stationAeTitle.toLatin1().constData());
    scu.setPeerAETitle(peer.aeTitle.toLatin1().constData());
    scu.setPeerHostName(peer.host.toLatin1().constData());
    scu.setPeerPort(Uint16(peer.port));
    scu.setConnectionTimeout(timeoutSeconds);
    scu.setACSETimeout(Uint32(timeoutSeconds));
    scu.setDIMSEBlockingMode(DIMSE_NONBLOCKING);
    scu.setDIMSETimeout(Uint32(timeoutSeconds));
    scu.setVerbosePCMode(OFFalse);
}

inline OFList<OFString> plainTransferSyntaxes()
{
    OFList<OFString> syntaxes;
    syntaxes.push_back(UID_LittleEndianExplicitTransferSyntax);
    syntaxes.push_back(UID_LittleEndianImplicitTransferSyntax);
    return syntaxes;
}

inline QString peerName(const DicomPeer& peer)
{
    return QStringLiteral("%1（%2:%3）").arg(peer.aeTitle, peer.host).arg(peer.port);
}

// Why an association could not be made, in the doctor's words.
inline QString associationProblem(const DicomPeer& peer, const OFCondition& condition)
{
    if (condition.code() == DULC_ASSOCIATIONREJECTED)
        return QStringLiteral("档案库%1拒绝了本工作站的连接：请检查本工作站和档案库的AE标题设置。")
            .arg(peerName(peer));
    return QStringLiteral("无法连接档案库%1：%2")
        .arg(peerName(peer), QString::fromLocal8Bit(condition.text()));
}

inline QString notConfigured()
{
    return QStringLiteral("档案库尚未设置：请在设置页“医院网络”中填写档案库的AE标题、主机和端口。");
}

} // namespace tavrik
