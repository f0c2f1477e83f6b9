#pragma once

#include "backup/BackupFolder.h"

#include <QDateTime>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>

namespace tavrik {

class RecordDatabase;

// How a backup shares the library's connection with saves: pages per slice and the pause after each.
struct BackupPace
{
    int pages = 64;
    std::chrono::microseconds pause{100};
};

// One backup of the open library into a folder: a snapshot of both files under temporary names
// (PairSnapshot), verified by reopening it read only (integrity of both files, the row and
// examination counts of the snapshot, every picture's CRC-32 against the library's), then renamed
// to its final names and given its manifest; at last the oldest pairs beyond keep are removed. A
// backup that fails or is cancelled leaves nothing under a final name. Runs on any thread: it
// reaches the library only through its connection, whose calls SQLite serializes.
class LibraryBackup
{
public:
    enum class Failure
    {
        None,
        NotOpen,
        NoFolder,
        FolderUnwritable, // missing, read only, no permission
        DiskFull,
        WriteFailed, // any other write error, e.g. the drive was pulled
        VerifyFailed,
        Cancelled,
    };

    enum class Phase
    {
        Copying,
        Verifying
    };

    struct Outcome
    {
        Failure failure = Failure::None;
        BackupEntry entry; // the verified pair when failure is None
    };

    using Pace = BackupPace;
    using Progress = std::function<void(Phase, int percent)>;

    LibraryBackup(RecordDatabase& library, QString folder, int keep);

    Outcome run(const QDateTime& now, const Progress& progress, const std::atomic_bool& cancel,
                Pace pace = {});

    // What the hint line says about an outcome, and while a phase is under way.
    static QString message(const Outcome& outcome, const QString& folder);
    static QString progressText(Phase phase, int percent);

private:
    Failure failureOf(int sqliteCode, int systemError) const;
    Failure verify(const QString& mainCopy, const QString& companionCopy, BackupManifest& manifest,
                   const Progress& progress, const std::atomic_bool& cancel);

    RecordDatabase& m_library;
    QString m_folder;
    int m_keep;
};

} // namespace tavrik
