#pragma once

#include "dicom/ArchiveOutbox.h"
#include "dicom/ArchiveSender.h"
#include "dicom/DicomPeer.h"

#include <QMutex>
#include <QObject>

class QThread;
class QTimer;

namespace tavrik {

// Sends the outgoing queue to the archive on a thread of its own, so the doctor never waits:
// a pass sends every waiting object over one association; after a failure the next pass comes
// after a delay that doubles up to a limit, until the archive acknowledges. A new entry (send
// soon) starts a pass at once. The queue is read from its folder on every pass, so a restart
// goes on where the last run stopped.
class ArchiveSendQueue : public QObject
{
    Q_OBJECT
public:
    explicit ArchiveSendQueue(const QString& folder, QObject* parent = nullptr);
    ~ArchiveSendQueue() override;

    ArchiveOutbox& outbox() { return m_outbox; }

    // The archive and this station's title; safe from any thread, used from the next pass on.
    void setArchive(const DicomPeer& archive, const QString& stationAeTitle);
    // Retry delays in milliseconds: the first after a failure, doubled up to the longest.
    void setRetryDelays(int firstMs, int longestMs);
    void setTimeoutSeconds(int seconds);

    // Removes a kill's leftovers and starts the first pass.
    void start();
    // A pass now (a new entry, or changed settings).
    void sendSoon();

Q_SIGNALS:
    // An object of key's entry was acknowledged and recorded (delivered on the owner's thread).
    void objectSent(const QString& key);
    // A pass ended early; the queue retries after delayMs.
    void passFailed(const QString& problem, int delayMs);

private:
    void runPass();

    struct Settings
    {
        DicomPeer archive;
        QString stationAeTitle;
        int firstDelayMs = 2000;
        int longestDelayMs = 5 * 60 * 1000;
        int timeoutSeconds = 10;
    };
    Settings settings() const;

    ArchiveOutbox m_outbox;
    mutable QMutex m_mutex;
    Settings m_settings;
    QThread* m_thread = nullptr;
    QObject* m_worker = nullptr; // lives on m_thread, owns the timer
    QTimer* m_timer = nullptr;
    int m_failures = 0; // touched on m_thread only
};

} // namespace tavrik
