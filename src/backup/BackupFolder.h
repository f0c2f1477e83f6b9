#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace tavrik {

// What the manifest beside a backup pair says. A pair counts only when its manifest is in place
// and both files have the sizes it names: the manifest is written last, after verification.
struct BackupManifest
{
    QDateTime time;          // the moment of the snapshot
    qint64 rows = 0;         // every row of "超声库"
    qint64 examinations = 0; // the examination rows among them
    qint64 lastKey = 0;      // the highest hidden row key at the snapshot
    qint64 pictures = 0;     // pictures compared
    quint32 pictureSum = 0;  // CRC-32 over every picture in key order
    qint64 mainSize = 0;
    qint64 companionSize = 0;
    QString source; // the library the backup was taken of
};

// One verified backup pair in a backup folder.
struct BackupEntry
{
    QString mainPath; // ".edb"; the companion ".edt" and the manifest lie beside it
    BackupManifest manifest;
};

// The backup pairs of one library in one folder: "<stem>_<yyyyMMdd_HHmmss>.edb", ".edt" and
// ".manifest". Copies in progress carry the ending ".part"; anything without its manifest is
// partial: never listed, and removed by the next backup into the folder.
namespace backupfolder {

QString pairBase(const QString& folder, const QString& libraryPath, const QDateTime& time);
QString mainOf(const QString& base);
QString companionOf(const QString& base);
QString manifestOf(const QString& base);
QString partOf(const QString& file);

bool writeManifest(const QString& path, const BackupManifest& manifest);
std::optional<BackupManifest> readManifest(const QString& path);

// Verified pairs of the library (by its file stem) in folder, newest first. With libraryPath
// empty, the pairs of every library in the folder.
QList<BackupEntry> verifiedBackups(const QString& folder, const QString& libraryPath = {});

// Removes the library's copies that were cut short and pairs that have no manifest.
void removePartial(const QString& folder, const QString& libraryPath);
// Keeps the newest keep verified pairs of the library and removes the older ones (manifest first,
// so a pair half removed is never taken for a verified one).
void prune(const QString& folder, const QString& libraryPath, int keep);
// Removes a pair and its manifest, partial or not.
void removePair(const QString& base);

} // namespace backupfolder

} // namespace tavrik
