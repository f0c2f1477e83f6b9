/*
 * Runs sending passes on a private thread. A parentless worker object and its single-shot timer
 * live on that thread, and each timeout reads the pending objects from the outbox and stores them.
 * Settings are guarded by a mutex and copied once per pass, while the failure count is used only
 * on the worker thread.
 */
#include "dicom/ArchiveSendQueue.h"

#include <QThread>
#include <QTimer>

#include <algorithm>

namespace tavrik {

ArchiveSendQueue::ArchiveSendQueue(const QString& folder, QObject* parent)
    : QObject(parent), m_outbox(folder), m_thread(new QThread(this)), m_worker(new QObject)
{
    m_timer = new QTimer(m_worker);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, m_worker, [this] { runPass(); });
    m_worker->moveToThread(m_thread);
    m_thread->setObjectName(QStringLiteral("archive-sending"));
}

ArchiveSendQueue::~ArchiveSendQueue()
{
    if (m_thread->isRunning()) {
        // Waits for a pass still running: its acknowledgments are recorded before the end.
        QMetaObject::invokeMethod(
            m_worker, [worker = m_worker] { delete worker; }, Qt::BlockingQueuedConnection);
        m_thread->quit();
        m_thread->wait();
    } else {
        delete m_worker;
    }
}

void ArchiveSendQueue::setArchive(const DicomPeer& archive, const QString& stationAeTitle)
{
    QMutexLocker lock(&m_mutex);
    m_settings.archive = archive;
    m_settings.stationAeTitle = stationAeTitle;
}

void ArchiveSendQueue::setRetryDelays(int firstMs, int longestMs)
{
    QMutexLocker lock(&m_mutex);
    m_settings.firstDelayMs = firstMs;
    m_settings.longestDelayMs = longestMs;
}

void ArchiveSendQueue::setTimeoutSeconds(int seconds)
{
    QMutexLocker lock(&m_mutex);
    m_settings.timeoutSeconds = seconds;
}

ArchiveSendQueue::Settings ArchiveSendQueue::settings() const
{
    QMutexLocker lock(&m_mutex);
    return m_settings;
}

void ArchiveSendQueue::start()
{
    m_outbox.removeLeftovers();
    if (!m_thread->isRunning())
        m_thread->start();
    sendSoon();
}

void ArchiveSendQueue::sendSoon()
{
    // Restarting the single-shot timer at zero merges several calls arriving together into one
    // pass.
    QMetaObject::invokeMethod(m_worker, [this] { m_timer->start(0); });
}

void ArchiveSendQueue::runPass()
{
    const QList<ArchiveOutbox::PendingObject> objects = m_outbox.pending();
    if (objects.isEmpty())
        return;
    const Settings now = settings();
    const SendOutcome outcome = storeObjects(
        now.archive, now.stationAeTitle, objects,
        [this](const ArchiveOutbox::PendingObject& object) {
            if (!m_outbox.markSent(object))
                return false;
            Q_EMIT objectSent(object.key);
            return true;
        },
        now.timeoutSeconds);
    if (outcome.complete) {
        m_failures = 0;
        // Entries queued while this pass ran go at once.
        if (!m_outbox.pending().isEmpty())
            m_timer->start(0);
        return;
    }
    // Progress in a failed pass resets the backoff, so the retry comes after the first delay.
    if (outcome.acknowledged > 0)
        m_failures = 0;
    const int doublings = std::min(m_failures++, 20);
    // With the defaults 2000 and 300000 ms the delays run 2000, 4000, 8000 up to 256000, then
    // 300000 from the ninth failure on; the shift is capped at 20 and done in 64 bits so it cannot
    // overflow.
    const int delay = int(std::min<qint64>(qint64(now.firstDelayMs) << doublings, now.longestDelayMs));
    m_timer->start(delay);
    Q_EMIT passFailed(outcome.problem, delay);
}

} // namespace tavrik
