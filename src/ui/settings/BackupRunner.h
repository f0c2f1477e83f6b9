#pragma once

#include "backup/LibraryBackup.h"
#include "backup/LibraryCheck.h"

#include <QObject>

#include <atomic>

class QThread;

namespace tavrik {

class HintLine;
class ReportLibrary;

// Runs one backup or one database check at a time on a worker, beside the doctor's work: the
// worker reaches the library only through its connection, and the progress goes to the hint
// line. Stopped (and waited for) before the library is closed.
class BackupRunner : public QObject
{
    Q_OBJECT
public:
    BackupRunner(ReportLibrary& library, HintLine* hintLine, QObject* parent = nullptr);
    ~BackupRunner() override;

    bool busy() const { return m_worker != nullptr; }
    // False when a run is under way already (the hint line then says so).
    bool startBackup(const QString& folder, int keep, const QDateTime& now);
    bool startCheck();
    // Cancels a run and waits for its worker to end.
    void stop();

Q_SIGNALS:
    void backupFinished(const tavrik::LibraryBackup::Outcome& outcome, const QString& folder);
    void checkFinished(const tavrik::DatabaseCheck& check);

private:
    bool start(const std::function<void()>& work);
    void showProgress(const QString& text);

    ReportLibrary& m_library;
    HintLine* m_hintLine;
    QThread* m_worker = nullptr;
    std::atomic_bool m_cancel{false};
};

} // namespace tavrik
