#pragma once
// Used inside the dicom library only: it speaks DCMTK's association layer.
#include "dicom/DicomPeer.h"
#include "dicom/WorklistOutcome.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmnet/assoc.h"

#include <QString>
#include <functional>
#include <vector>

namespace tavrik {

// One association from this station to a peer, proposing a few services; released or aborted
// when it goes. Used by the worklist query and by the connection test of either peer.
class WorklistAssociation
{
public:
    WorklistAssociation(DicomPeerRole role, const QString& stationAeTitle, const DicomPeer& peer,
                        const DicomTimeouts& timeouts);
    ~WorklistAssociation();
    WorklistAssociation(const WorklistAssociation&) = delete;
    WorklistAssociation& operator=(const WorklistAssociation&) = delete;

    // Connects and negotiates the given abstract syntaxes (SOP class UIDs). Refused when the
    // peer accepts none of them, or when it answers under another AE title than the one called.
    // connected runs once the association stands.
    PeerOutcome open(const std::vector<const char*>& abstractSyntaxes,
                     const std::function<void()>& connected = {});

    // The accepted presentation context of an abstract syntax; 0 when it was not accepted.
    T_ASC_PresentationContextID contextFor(const char* abstractSyntax) const;
    T_ASC_Association* handle() const { return m_association; }
    const DicomTimeouts& timeouts() const { return m_timeouts; }

    // Releases the association in good order; false when the peer broke it off.
    bool release();

    // The peer as messages name it, and what to tell when an exchange broke off.
    QString peerText() const { return tavrik::peerText(m_role, m_peer); }
    PeerOutcome brokenOff(const OFCondition& condition) const;

private:
    PeerOutcome refusal(const OFCondition& condition, qint64 elapsedMs) const;
    PeerOutcome checkResponder();
    void close();

    DicomPeerRole m_role;
    QString m_station;
    DicomPeer m_peer;
    DicomTimeouts m_timeouts;
    T_ASC_Network* m_network = nullptr;
    T_ASC_Association* m_association = nullptr;
};

} // namespace tavrik
