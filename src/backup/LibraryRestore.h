#pragma once

#include "backup/BackupFolder.h"

#include <QDate>
#include <QString>

namespace tavrik {

// "从备份恢复" with the library closed: the current pair is renamed beside itself under a dated
// name (never deleted), the chosen verified backup becomes the pair at the library's path, and
// the examinations the backup lacks compared with the kept pair are named by their date range.
struct LibraryRestore
{
    enum class Failure
    {
        None,
        BackupDamaged, // the backup's files are not what its manifest says, or fail their check
        CannotKeep,    // the current pair could not be renamed (nothing changed)
        CannotWrite,   // the backup could not be written in place (the current pair is back)
    };

    Failure failure = Failure::None;
    QString keptPath; // the current pair's ".edb" under its dated name
    qint64 lacking = 0;
    QDate lackingFrom;
    QDate lackingTo;

    // library must not be open anywhere; now names the kept pair.
    static LibraryRestore run(const BackupEntry& backup, const QString& libraryPath, const QDateTime& now);

    // The dated name the current pair is kept under.
    static QString keptName(const QString& libraryPath, const QDateTime& now);

    QString report(const BackupEntry& backup) const;
    // How one backup is shown in the list of the restore window.
    static QString describe(const BackupEntry& backup);
};

} // namespace tavrik
