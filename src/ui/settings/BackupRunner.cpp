/*
 * Runs one backup or check at a time on a QThread and hands progress and results back to the
 * runner's thread. start refuses while a worker exists, clears the shared cancel flag and starts a
 * low-priority thread that the finished handler later deletes. Worker code posts each progress
 * text and result through queued invokeMethod calls on the runner, so the hint line and the
 * signals are used on the runner's thread; a cancelled run posts no result. stop sets the flag and
 * blocks until the worker ends, and the destructor calls it.
 */
#include "ui/settings/BackupRunner.h"

#include "store/ReportLibrary.h"
#include "ui/window/HintLine.h"

#include <QPointer>
#include <QThread>

namespace tavrik {

namespace {
const QString kBusy = QStringLiteral("数据库备份或检查正在进行，请等它完成后再试。");
} // namespace

BackupRunner::BackupRunner(ReportLibrary& library, HintLine* hintLine, QObject* parent)
    : QObject(parent), m_library(library), m_hintLine(hintLine)
{
    // Registered so both result types can also travel through queued connections to whoever
    // listens.
    qRegisterMetaType<LibraryBackup::Outcome>();
    qRegisterMetaType<DatabaseCheck>();
}

BackupRunner::~BackupRunner()
{
    stop();
}

bool BackupRunner::start(const std::function<void()>& work)
{
    // m_worker stays set from start until the thread finishes or stop runs, so a second request in
    // between only gets the busy hint.
    if (m_worker) {
        m_hintLine->showHint(kBusy);
        return false;
    }
    m_cancel = false;
    QThread* worker = QThread::create(work);
    // Owned by the runner until it has ended, so that one still ending when the runner goes is
    // deleted with it.
    worker->setParent(this);
    // The check keeps a late finished signal from clearing a newer worker after stop has already
    // reset m_worker.
    connect(worker, &QThread::finished, this, [this, worker] {
        if (m_worker == worker)
            m_worker = nullptr;
        worker->deleteLater();
    });
    m_worker = worker;
    m_worker->start(QThread::LowPriority);
    return true;
}

// Progress is posted to the window's thread; a text the worker sends after the runner is gone is
// dropped.
void BackupRunner::showProgress(const QString& text)
{
    QMetaObject::invokeMethod(
        this, [this, text] { m_hintLine->showHint(text); }, Qt::QueuedConnection);
}

bool BackupRunner::startBackup(const QString& folder, int keep, const QDateTime& now)
{
    // folder, keep and now are copied into the thread's closure, while m_cancel is read live, so
    // stop can end the run early.
    return start([this, folder, keep, now] {
        const auto outcome = LibraryBackup(m_library.database(), folder, keep)
                                 .run(
                                     now,
                                     [this](LibraryBackup::Phase phase, int percent) {
                                         showProgress(LibraryBackup::progressText(phase, percent));
                                     },
                                     m_cancel);
        if (outcome.failure != LibraryBackup::Failure::Cancelled)
            QMetaObject::invokeMethod(
                this, [this, outcome, folder] { Q_EMIT backupFinished(outcome, folder); },
                Qt::QueuedConnection);
    });
}

bool BackupRunner::startCheck()
{
    return start([this] {
        const DatabaseCheck check = DatabaseCheck::run(
            m_library.database(), [this](int percent) { showProgress(DatabaseCheck::progressText(percent)); },
            m_cancel);
        if (!check.cancelled)
            QMetaObject::invokeMethod(
                this, [this, check] { Q_EMIT checkFinished(check); }, Qt::QueuedConnection);
    });
}

void BackupRunner::stop()
{
    if (!m_worker)
        return;
    m_cancel = true;
    // Blocks the calling thread until the worker returns; the thread object is still deleted
    // through its finished handler or as the runner's child.
    m_worker->wait();
    m_worker = nullptr;
}

} // namespace tavrik
