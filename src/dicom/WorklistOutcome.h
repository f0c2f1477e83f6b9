#pragma once

#include "dicom/DicomPeer.h"

#include <QString>

namespace tavrik {

// The two peers this station talks to; their names appear in the messages.
enum class DicomPeerRole
{
    Worklist,
    Archive
};

// "工作列表服务器" or "档案库".
QString peerRoleName(DicomPeerRole role);
// The peer as messages name it: role, AE title, host and port.
QString peerText(DicomPeerRole role, const DicomPeer& peer);

// Seconds. Connecting and the association answer are short, so a peer that is down or does not
// answer is told within five seconds; a live peer gets longer between two messages of an answer.
struct DicomTimeouts
{
    int connectSeconds = 4;
    int associationSeconds = 4;
    int messageSeconds = 10;
};

// How an exchange with a peer ended; message is what the user is told, in Chinese.
struct PeerOutcome
{
    bool ok = false;
    QString message;
};

// A peer whose AE title, host or port is not set: nothing is sent.
PeerOutcome peerNotSet(DicomPeerRole role);
// A peer that gave no sign of life within the deadline (name lookup included).
PeerOutcome peerSilent(DicomPeerRole role, const DicomPeer& peer, int seconds);

} // namespace tavrik
