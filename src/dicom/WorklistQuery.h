#pragma once

#include "dicom/WorklistItem.h"
#include "dicom/WorklistOutcome.h"

#include <QDate>
#include <functional>
#include <vector>

namespace tavrik {

// What the worklist provider answered for one day: the scheduled steps in time order, or the
// reason there is no answer (outcome.message, in Chinese).
struct WorklistAnswer
{
    PeerOutcome outcome;
    std::vector<WorklistItem> items;
};

// C-FIND (Modality Worklist information model) of the procedure steps scheduled for this
// station on a day. Steps the answer schedules for another station or another day are left out,
// whatever the provider matched. Blocks for at most the timeouts between two messages: call it
// off the UI thread. connected runs once the provider has accepted the association.
WorklistAnswer queryWorklist(const QString& stationAeTitle, const DicomPeer& provider, QDate day,
                             const DicomTimeouts& timeouts = {}, const std::function<void()>& connected = {});

} // namespace tavrik
