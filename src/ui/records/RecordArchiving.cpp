/*
 * Keeps the record page in step with the hospital archive's send queue. The constructor places the
 * earlier-studies button and the state label inside the record display. It wires the page, the
 * command handler and the queue to showState and examinationsRemoved, then starts the queue and
 * applies the archive settings. examinationFiled composes the archive study and report page of a
 * filed examination and puts them into the queue's outbox, while showState reads the outbox state
 * of the examination on display. useCurrentSettings caches the archive and station title, so the
 * queue is reconfigured and prodded only when they change; most entry points call it first.
 */
#include "ui/records/RecordArchiving.h"

#include "dicom/ArchiveFiling.h"
#include "dicom/ArchiveSendQueue.h"
#include "dicom/DicomSettings.h"
#include "dicom/EarlierStudies.h"
#include "output/LogoPicture.h"
#include "store/ReportLibrary.h"
#include "ui/records/EarlierStudiesWindow.h"
#include "ui/records/RecordCommandHandler.h"
#include "ui/records/RecordDisplayPanel.h"
#include "ui/records/RecordPage.h"
#include "ui/window/HintLine.h"

#include <QLabel>
#include <QPushButton>

namespace tavrik {

namespace {

// Inside the record display: the button on the findings caption's row, the state on the
// remarks caption's row, both right-aligned in the room the captions leave.
struct ArchivePlaces
{
    QRect button;
    QRect state;
};

ArchivePlaces archivePlaces(LayoutKind layout)
{
    // In the large layout both right edges meet at 688 (500 + 188 and 420 + 268); in the compact
    // one they sit at 484 and 482.
    return layout == LayoutKind::Compact ? ArchivePlaces{QRect(340, 225, 144, 22), QRect(262, 494, 220, 22)}
                                         : ArchivePlaces{QRect(500, 281, 188, 24), QRect(420, 614, 268, 24)};
}

// The two label texts of showState; any other state leaves the label empty.
const QString kSentText = QStringLiteral("档案库：已发送");
const QString kWaitingText = QStringLiteral("档案库：等待发送");

} // namespace

// Parented to the page, so it lives as long as the page; the queue is parented to this object and
// works on the outbox folder derived from the application's files.
RecordArchiving::RecordArchiving(AppContext& context, RecordPage& page, HintLine* hintLine)
    : QObject(&page), m_context(context), m_page(page),
      m_queue(new ArchiveSendQueue(ArchiveOutbox::folderOf(context.files), this))
{
    const ArchivePlaces places = archivePlaces(context.layout);
    m_earlierButton = new QPushButton(QStringLiteral("档案库中的既往检查"), page.display());
    m_earlierButton->setGeometry(places.button);
    m_stateLabel = new QLabel(page.display());
    m_stateLabel->setGeometry(places.state);
    m_stateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    attachHint(m_earlierButton, hintLine,
               QStringLiteral("在医院档案库中查找记录页所显示患者的既往检查，并可查看其报告。"));

    connect(m_earlierButton, &QPushButton::clicked, this, &RecordArchiving::openEarlierStudies);
    // Every record the page shows refreshes the label, so it never keeps the previous record's
    // state.
    connect(&page, &RecordPage::recordShown, this, &RecordArchiving::showState);
    connect(page.commands(), &RecordCommandHandler::examinationsRemoved, this,
            &RecordArchiving::examinationsRemoved);
    // Only examinations still waiting are taken out of the queue: with none, a deletion reads
    // nothing for the archive.
    page.commands()->setRemovedExaminationsWanted([this] { return !m_queue->outbox().pending().isEmpty(); });
    connect(m_queue, &ArchiveSendQueue::objectSent, this, &RecordArchiving::showState);
    // A failed pass keeps its problem text, shown as the label's tooltip while the shown
    // examination still waits.
    connect(m_queue, &ArchiveSendQueue::passFailed, this, [this](const QString& problem) {
        m_lastProblem = problem;
        showState();
    });
    m_queue->start();
    useCurrentSettings();
}

RecordArchiving::~RecordArchiving() = default;

EarlierStudiesWindow* RecordArchiving::earlierStudiesWindow() const
{
    return m_earlierWindow;
}

void RecordArchiving::useCurrentSettings()
{
    const DicomSettings settings = DicomSettings::read(m_context.store);
    const DicomPeer& archive = settings.archive;
    // Only the archive's AE title, host and port and the station's AE title count as a change;
    // when all four match the cache the queue is left alone.
    if (archive.aeTitle == m_archive.aeTitle && archive.host == m_archive.host &&
        archive.port == m_archive.port && settings.stationAeTitle == m_stationAeTitle)
        return;
    m_archive = archive;
    m_stationAeTitle = settings.stationAeTitle;
    m_queue->setArchive(archive, settings.stationAeTitle);
    m_queue->sendSoon();
}

void RecordArchiving::examinationFiled(int node, const QImage& picture, const StudyIdentity& study)
{
    const DicomSettings settings = DicomSettings::read(m_context.store);
    ReportLibrary* library = m_page.library();
    // With automatic sending off, or no library, a filed examination stays out of the queue.
    if (!settings.sendAfterFiling || !library)
        return;
    const std::optional<LibraryItem> item = library->item(node);
    // Only an examination row is queued; a year or month node returns here.
    if (!item || !item->isExamination())
        return;
    // Brings the queue to the current archive before the examination is added.
    useCurrentSettings();
    // A worklist item brings the hospital's identity; without one the header's, with a new study UID.
    const ArchiveExamination examination =
        archiveExaminationOf(*item, archiveStudyOf(*item, study), settings.stationAeTitle);
    const ReportPage page = reportPageOf(
        *item, m_context.settings, loadLogoPicture(m_context.settings.logoMode, m_context.files.logoFile()));
    QString problem;
    // On failure the record stays filed but unqueued: the doctor is warned with the problem, and
    // the return skips the send request and the label refresh.
    if (!queueExamination(m_queue->outbox(), archiveKeyOf(*item), examination, picture, page,
                          paperSizeOf(m_context.settings.paperA4), &problem)) {
        m_context.prompts.message(QStringLiteral("提示"),
                                  QStringLiteral("本报告已记录，但未能放入档案库发送队列：") + problem,
                                  PromptIcon::Warning);
        return;
    }
    m_queue->sendSoon();
    showState();
}

void RecordArchiving::examinationsRemoved(const QList<LibraryItem>& items)
{
    for (const LibraryItem& item : items)
        if (item.isExamination())
            m_queue->outbox().withdraw(archiveKeyOf(item));
    showState();
}

std::optional<LibraryItem> RecordArchiving::shownExamination() const
{
    ReportLibrary* library = m_page.library();
    const std::optional<qint64> shown = m_page.display()->shownItemNumber();
    // shownRecordNumber is one-based: zero or less means no row is shown.
    if (!library || !library->isOpen() || !shown || m_page.shownRecordNumber() <= 0)
        return std::nullopt;
    // Reads the row one before the record number, e.g. record 5 reads row 4.
    std::optional<LibraryItem> item = library->item(m_page.shownRecordNumber() - 1, false);
    // The item number must match the display's: a deletion renumbers rows, so the row now at that
    // position can be another examination.
    if (!item || !item->isExamination() || item->itemNumber != *shown)
        return std::nullopt;
    return item;
}

void RecordArchiving::showState()
{
    useCurrentSettings();
    const std::optional<LibraryItem> item = shownExamination();
    // No shown examination counts as not queued, which clears the label.
    const ArchiveOutbox::State state =
        item ? m_queue->outbox().state(archiveKeyOf(*item)) : ArchiveOutbox::State::NotQueued;
    const bool waiting = state == ArchiveOutbox::State::Waiting;
    m_stateLabel->setText(state == ArchiveOutbox::State::Sent ? kSentText
                          : waiting                           ? kWaitingText
                                                              : QString());
    // The last pass's problem explains only a waiting examination; a sent or unqueued one has no
    // tooltip.
    m_stateLabel->setToolTip(waiting ? m_lastProblem : QString());
}

// By the hospital's patient ID when the examination has one (its queued identity, or the
// inpatient or outpatient number of the header), else by name and the birth date if known.
EarlierStudyQuery RecordArchiving::queryFor(const LibraryItem& item) const
{
    EarlierStudyQuery query;
    query.patientName = item.name;
    // An examination already in the outbox gives the patient ID and birth date it was queued with.
    if (const std::optional<ArchiveStudy> study = m_queue->outbox().study(archiveKeyOf(item))) {
        query.patientId = study->patientId;
        query.birthDate = study->birthDate;
    }
    // An empty queued ID falls back to the header's number as well.
    if (query.patientId.isEmpty())
        query.patientId = headerPatientId(item);
    return query;
}

void RecordArchiving::openEarlierStudies()
{
    const std::optional<LibraryItem> item = shownExamination();
    // Without an examination on display there is no patient to look up, so the doctor is told to
    // pick one in the tree.
    if (!item) {
        m_context.prompts.message(
            QStringLiteral("提示"),
            QStringLiteral("记录页当前没有显示检查记录：请先在记录树中单击这位患者的一次检查。"),
            PromptIcon::None);
        return;
    }
    const EarlierStudyQuery query = queryFor(*item);
    const DicomSettings settings = DicomSettings::read(m_context.store);
    QString caption = QStringLiteral("患者：") + item->name;
    if (!query.patientId.isEmpty())
        caption += QStringLiteral("    患者ID：") + query.patientId;
    // The old window is closed first; with WA_DeleteOnClose it is deleted, and the QPointer member
    // turns null once it is gone.
    if (m_earlierWindow)
        m_earlierWindow->close();
    // The archive comes from the stored settings, not from the cache, so the lookup uses the
    // settings as they are now.
    m_earlierWindow = new EarlierStudiesWindow({settings.archive, settings.stationAeTitle}, query, caption,
                                               m_page.window());
    m_earlierWindow->setAttribute(Qt::WA_DeleteOnClose);
    m_earlierWindow->show();
    m_earlierWindow->refresh();
}

} // namespace tavrik
