#pragma once

#include "dicom/ArchiveOutbox.h"
#include "dicom/DicomPeer.h"

#include <functional>

namespace tavrik {

// How one sending pass ended.
struct SendOutcome
{
    int acknowledged = 0;  // objects the archive confirmed
    bool complete = false; // every object given was confirmed (or withdrawn meanwhile)
    QString problem;       // why not, in the doctor's words
};

// C-STORE of queued objects over one association. After each acknowledgment (success or a
// warning status: the archive kept the object) acknowledged is called before the next object
// goes; a false answer there ends the pass, so nothing is confirmed that was not recorded.
// Objects whose file has gone (a withdrawn examination) are passed over.
SendOutcome storeObjects(const DicomPeer& archive, const QString& stationAeTitle,
                         const QList<ArchiveOutbox::PendingObject>& objects,
                         const std::function<bool(const ArchiveOutbox::PendingObject&)>& acknowledged,
                         int timeoutSeconds);

} // namespace tavrik
