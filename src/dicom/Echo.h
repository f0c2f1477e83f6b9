#pragma once

#include "dicom/WorklistOutcome.h"

#include <functional>

namespace tavrik {

// "测试连接": a C-ECHO from this station to a peer. The outcome's message tells in Chinese that
// the peer answered, or why not. Blocks for at most the timeouts: call it off the UI thread.
// connected runs once the peer has accepted the association.
PeerOutcome echoPeer(DicomPeerRole role, const QString& stationAeTitle, const DicomPeer& peer,
                     const DicomTimeouts& timeouts = {}, const std::function<void()>& connected = {});

} // namespace tavrik
