#pragma once

#include "app/AppContext.h"
#include "dicom/DicomPeer.h"
#include "report/StudyIdentity.h"

#include <QImage>
#include <QObject>
#include <QPointer>

class QLabel;
class QPushButton;

namespace tavrik {

class ArchiveSendQueue;
class EarlierStudiesWindow;
class HintLine;
struct EarlierStudyQuery;
struct LibraryItem;
class RecordPage;

// The record page's side of the hospital archive: a filed examination goes into the outgoing
// queue when "记录备案后自动发送到档案库" is on; the record shown says whether it was sent
// ("档案库：已发送") or still waits ("档案库：等待发送"); a deleted examination still waiting is
// taken out of the queue; "档案库中的既往检查" lists the shown patient's studies in the archive.
//
// The state lives in the queue folder under the examination's archive key, not in the library:
// the library file stays exactly as older versions write and read it.
class RecordArchiving : public QObject
{
    Q_OBJECT
public:
    RecordArchiving(AppContext& context, RecordPage& page, HintLine* hintLine);
    ~RecordArchiving() override;

    ArchiveSendQueue* queue() const { return m_queue; }
    QLabel* stateLabel() const { return m_stateLabel; }
    QPushButton* earlierStudiesButton() const { return m_earlierButton; }
    EarlierStudiesWindow* earlierStudiesWindow() const;

    // "记录备案" filed node with this composed report picture.
    void examinationFiled(int node, const QImage& picture, const tavrik::StudyIdentity& study);
    // Deleted examinations: those still waiting are not sent.
    void examinationsRemoved(const QList<LibraryItem>& items);
    // Opens the earlier examinations of the patient shown.
    void openEarlierStudies();
    // Shows the state of the record on display.
    void showState();
    // Takes the archive and station title from the settings; a changed archive gets the waiting
    // examinations at once instead of after the back-off (the settings page may call it too).
    void useCurrentSettings();

private:
    std::optional<LibraryItem> shownExamination() const;
    EarlierStudyQuery queryFor(const LibraryItem& item) const;

    AppContext& m_context;
    RecordPage& m_page;
    ArchiveSendQueue* m_queue = nullptr;
    QLabel* m_stateLabel = nullptr;
    QPushButton* m_earlierButton = nullptr;
    QPointer<EarlierStudiesWindow> m_earlierWindow;
    QString m_lastProblem;
    DicomPeer m_archive;
    QString m_stationAeTitle;
};

} // namespace tavrik
