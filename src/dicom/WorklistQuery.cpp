/*
 * Runs one Modality Worklist C-FIND over a WorklistAssociation. It opens the association and sends
 * the query from buildWorklistQuery; collect decodes and filters each pending answer into a
 * Collector, and earlier sorts what is kept. Every failure returns a PeerOutcome that is not ok,
 * with no items.
 */
#include "dicom/WorklistQuery.h"

#include "dicom/WorklistAssociation.h"
#include "dicom/WorklistDecode.h"

#include "dcmtk/dcmnet/dimse.h"

#include <algorithm>

namespace tavrik {

namespace {

// Carries the requested station and day into the callback, so each answer can be checked against
// what was asked.
struct Collector
{
    QString station;
    QDate day;
    std::vector<WorklistItem> items;
};

// Each pending answer becomes an item at once, so a long worklist is never held twice.
void collect(void* data, T_DIMSE_C_FindRQ*, int, T_DIMSE_C_FindRSP*, DcmDataset* identifier)
{
    auto& collector = *static_cast<Collector*>(data);
    if (!identifier)
        return;
    WorklistItem item = decodeWorklistItem(*identifier);
    // The provider matched on station and day; a step it schedules elsewhere is still not ours.
    const bool otherStation =
        !item.scheduledStationAeTitle.isEmpty() && item.scheduledStationAeTitle != collector.station;
    const bool otherDay = item.scheduledDate.isValid() && item.scheduledDate != collector.day;
    // An empty station or an invalid date does not exclude an answer; only a stated mismatch does.
    if (!otherStation && !otherDay)
        collector.items.push_back(std::move(item));
}

// Steps without a time come first, then by time, for example none, 08:30, 10:00. Equal times, or
// two missing ones, fall back to the header name's code-unit order, and stable_sort keeps the
// provider's order for full ties.
bool earlier(const WorklistItem& a, const WorklistItem& b)
{
    if (a.scheduledTime != b.scheduledTime)
        return !a.scheduledTime.isValid() || (b.scheduledTime.isValid() && a.scheduledTime < b.scheduledTime);
    return a.patientNameText() < b.patientNameText();
}

// A final status other than success: the provider could not answer the query.
PeerOutcome unanswered(const WorklistAssociation& association, DIC_US status)
{
    // The status is shown as four lower-case hex digits, zero padded: 0x122 becomes "0x0122".
    return {false,
            QStringLiteral("%1未能完成检查工作列表查询（状态 0x%2）。")
                .arg(association.peerText(), QStringLiteral("%1").arg(status, 4, 16, QLatin1Char('0')))};
}

} // namespace

WorklistAnswer queryWorklist(const QString& stationAeTitle, const DicomPeer& provider, QDate day,
                             const DicomTimeouts& timeouts, const std::function<void()>& connected)
{
    if (!provider.isComplete())
        return {peerNotSet(DicomPeerRole::Worklist), {}};
    WorklistAssociation association(DicomPeerRole::Worklist, stationAeTitle, provider, timeouts);
    const char* model = UID_FINDModalityWorklistInformationModel;
    const PeerOutcome opened = association.open({model}, connected);
    if (!opened.ok)
        return {opened, {}};

    DcmDataset query;
    buildWorklistQuery(query, stationAeTitle, day);
    T_DIMSE_C_FindRQ request{};
    // Takes the association's next message ID and advances it.
    request.MessageID = association.handle()->nextMsgID++;
    OFStandard::strlcpy(request.AffectedSOPClassUID, model, sizeof request.AffectedSOPClassUID);
    request.DataSetType = DIMSE_DATASET_PRESENT;
    request.Priority = DIMSE_PRIORITY_MEDIUM;
    T_DIMSE_C_FindRSP response{};
    DcmDataset* detail = nullptr;
    Collector collector{stationAeTitle, day, {}};
    int answers = 0;
    // Waits at most timeouts.messageSeconds for each response; collect runs once for every pending
    // answer.
    const OFCondition condition =
        DIMSE_findUser(association.handle(), association.contextFor(model), &request, &query, answers,
                       collect, &collector, DIMSE_NONBLOCKING, timeouts.messageSeconds, &response, &detail);
    // The status detail dataset is freed here on every path, before the condition is judged.
    delete detail;
    if (condition.bad())
        return {association.brokenOff(condition), {}};
    // The exchange is complete, so the association is released before the final status is judged.
    association.release();
    if (response.DimseStatus != STATUS_Success)
        return {unanswered(association, response.DimseStatus), {}};
    std::stable_sort(collector.items.begin(), collector.items.end(), earlier);
    return {{true, QString()}, std::move(collector.items)};
}

} // namespace tavrik
