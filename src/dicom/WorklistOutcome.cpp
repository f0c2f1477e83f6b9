/*
 * Builds the Chinese messages for failed peer exchanges. peerRoleName feeds peerText and
 * peerNotSet, and peerText feeds peerSilent, so every message names the role the same way.
 */
#include "dicom/WorklistOutcome.h"

namespace tavrik {

QString peerRoleName(DicomPeerRole role)
{
    return role == DicomPeerRole::Worklist ? QStringLiteral("工作列表服务器") : QStringLiteral("档案库");
}

// Example: worklist, AE "WL", host "ris", port 104 gives 工作列表服务器“WL”（ris:104）.
QString peerText(DicomPeerRole role, const DicomPeer& peer)
{
    // One pass: a title holding "%4" stays as it is.
    return QStringLiteral("%1“%2”（%3:%4）")
        .arg(peerRoleName(role), peer.aeTitle, peer.host, QString::number(peer.port));
}

PeerOutcome peerNotSet(DicomPeerRole role)
{
    return {false, QStringLiteral("尚未设置%1：请在“设置”页的“医院网络”中填写它的AE名称、主机和端口。")
                       .arg(peerRoleName(role))};
}

PeerOutcome peerSilent(DicomPeerRole role, const DicomPeer& peer, int seconds)
{
    return {false, QStringLiteral("%1在%2秒内没有应答：请检查网络，并核对设置页“医院网络”中的主机和端口。")
                       .arg(peerText(role, peer), QString::number(seconds))};
}

} // namespace tavrik
