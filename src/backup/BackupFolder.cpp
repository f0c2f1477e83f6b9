/*
 * Names, finds and deletes a library's backup pairs in one folder. pairBase builds
 * "<folder>/<stem>_<stamp>" and the *Of helpers add each ending. pairBases groups every matching
 * file under its base and marks it complete or not. verifiedBackups starts from the manifests and
 * accepts a pair only when the file sizes match and no ".part" copy remains. removePartial and
 * prune both delete through removePair. Manifests are JSON written through QSaveFile, and
 * readManifest rejects any other format number.
 */
#include "backup/BackupFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace tavrik::backupfolder {

namespace {

const QString kStampFormat = QStringLiteral("yyyyMMdd_HHmmss");
const QString kTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

// "<stem>_<stamp>" followed by the ending of one of a pair's files, a copy or its journal.
QRegularExpression pairFilePattern(const QString& stem)
{
    // escape keeps characters such as "+" or "." in the stem literal. The optional "-journal"
    // ending also catches SQLite journals, so they are grouped with, and removed along with, their
    // pair.
    return QRegularExpression(QStringLiteral("^%1_(\\d{8}_\\d{6})\\.(edb|edt|manifest)(\\.part)?(-journal)?$")
                                  .arg(QRegularExpression::escape(stem)));
}

QString stemOf(const QString& libraryPath)
{
    // completeBaseName drops only the last suffix, so "a.b.edb" gives the stem "a.b".
    return QFileInfo(libraryPath).completeBaseName();
}

// The bases of the library's pairs in the folder, each with whether it is complete (both files
// and the manifest, no copy in progress).
QMap<QString, bool> pairBases(const QString& folder, const QString& libraryPath)
{
    const QRegularExpression pattern = pairFilePattern(stemOf(libraryPath));
    QMap<QString, bool> bases;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        const auto match = pattern.match(name);
        if (!match.hasMatch())
            continue;
        // Every file of one pair (both files, manifest, ".part" copies and journals) collapses to
        // the same base key. The true set here is only a placeholder; the loop below decides it.
        const QString base = dir.filePath(stemOf(libraryPath) + u'_' + match.captured(1));
        bases[base] = true;
    }
    for (auto it = bases.begin(); it != bases.end(); ++it) {
        const QString& base = it.key();
        // Journals do not count against completeness; only the three final files being present and
        // both ".part" copies being absent do.
        it.value() = QFileInfo::exists(mainOf(base)) && QFileInfo::exists(companionOf(base)) &&
                     QFileInfo::exists(manifestOf(base)) && !QFileInfo::exists(partOf(mainOf(base))) &&
                     !QFileInfo::exists(partOf(companionOf(base)));
    }
    return bases;
}

} // namespace

QString pairBase(const QString& folder, const QString& libraryPath, const QDateTime& time)
{
    // The stamp has whole-second resolution, so two backups in the same second share a base; run()
    // moves on by a second in that case.
    return QDir(folder).filePath(stemOf(libraryPath) + u'_' + time.toString(kStampFormat));
}

QString mainOf(const QString& base)
{
    return base + QStringLiteral(".edb");
}

QString companionOf(const QString& base)
{
    return base + QStringLiteral(".edt");
}

QString manifestOf(const QString& base)
{
    return base + QStringLiteral(".manifest");
}

QString partOf(const QString& file)
{
    return file + QStringLiteral(".part");
}

bool writeManifest(const QString& path, const BackupManifest& manifest)
{
    const QJsonObject object{
        {QStringLiteral("format"), 1},
        {QStringLiteral("time"), manifest.time.toString(kTimeFormat)},
        {QStringLiteral("rows"), manifest.rows},
        {QStringLiteral("examinations"), manifest.examinations},
        {QStringLiteral("lastKey"), manifest.lastKey},
        {QStringLiteral("pictures"), manifest.pictures},
        {QStringLiteral("pictureCrc32"), qint64(manifest.pictureSum)},
        {QStringLiteral("edbSize"), manifest.mainSize},
        {QStringLiteral("edtSize"), manifest.companionSize},
        {QStringLiteral("source"), manifest.source},
    };
    // Written under a temporary name, synced and renamed: a manifest is whole or absent.
    QSaveFile file(path);
    // The short-circuit stops before commit when open fails or nothing is written; an uncommitted
    // QSaveFile discards its temporary file, so the target is left untouched.
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(object).toJson()) > 0 && file.commit();
}

std::optional<BackupManifest> readManifest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // At most 64 KiB is read; a longer manifest is cut off, fails to parse and is rejected.
    const QJsonDocument document = QJsonDocument::fromJson(file.read(64 * 1024));
    if (!document.isObject() || document[QStringLiteral("format")].toInt() != 1)
        return std::nullopt;
    BackupManifest manifest;
    manifest.time = QDateTime::fromString(document[QStringLiteral("time")].toString(), kTimeFormat);
    manifest.rows = document[QStringLiteral("rows")].toInteger();
    manifest.examinations = document[QStringLiteral("examinations")].toInteger();
    manifest.lastKey = document[QStringLiteral("lastKey")].toInteger();
    manifest.pictures = document[QStringLiteral("pictures")].toInteger();
    // The writer stored the sum as qint64, so the whole unsigned 32-bit range survives the JSON
    // round trip.
    manifest.pictureSum = quint32(document[QStringLiteral("pictureCrc32")].toInteger());
    // A missing key yields -1, which no real file size equals, so such a manifest never verifies.
    manifest.mainSize = document[QStringLiteral("edbSize")].toInteger(-1);
    manifest.companionSize = document[QStringLiteral("edtSize")].toInteger(-1);
    manifest.source = document[QStringLiteral("source")].toString();
    // Entries are sorted by time, so a manifest without a valid time is rejected.
    if (!manifest.time.isValid())
        return std::nullopt;
    return manifest;
}

QList<BackupEntry> verifiedBackups(const QString& folder, const QString& libraryPath)
{
    QList<BackupEntry> entries;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.manifest")}, QDir::Files)) {
        const QString base = dir.filePath(name.chopped(QStringLiteral(".manifest").size()));
        // Drops pairs belonging to other stems or still incomplete. With no library given this
        // check is skipped, but the size and ".part" checks below still apply.
        if (!libraryPath.isEmpty() && !pairBases(folder, libraryPath).value(base))
            continue;
        const auto manifest = readManifest(manifestOf(base));
        // A missing file has size 0, so a missing file fails unless the manifest recorded 0.
        if (!manifest || QFileInfo(mainOf(base)).size() != manifest->mainSize ||
            QFileInfo(companionOf(base)).size() != manifest->companionSize ||
            QFileInfo::exists(partOf(mainOf(base))) || QFileInfo::exists(partOf(companionOf(base))))
            continue;
        entries.append({mainOf(base), *manifest});
    }
    // Sorted by the manifest's time, newest first, not by file name.
    std::sort(entries.begin(), entries.end(),
              [](const BackupEntry& a, const BackupEntry& b) { return a.manifest.time > b.manifest.time; });
    return entries;
}

void removePair(const QString& base)
{
    QFile::remove(manifestOf(base));
    // For each of the two files this removes the file, its ".part" copy and the "-journal" of
    // each, so one call cleans up whichever stage a write reached. Failed removals are ignored.
    for (const QString& file : {mainOf(base), companionOf(base)}) {
        for (const QString& name : {file, partOf(file)}) {
            QFile::remove(name);
            QFile::remove(name + QStringLiteral("-journal"));
        }
    }
}

void removePartial(const QString& folder, const QString& libraryPath)
{
    const QMap<QString, bool> bases = pairBases(folder, libraryPath);
    for (auto it = bases.cbegin(); it != bases.cend(); ++it) {
        if (!it.value())
            removePair(it.key());
    }
}

void prune(const QString& folder, const QString& libraryPath, int keep)
{
    const QList<BackupEntry> entries = verifiedBackups(folder, libraryPath);
    // qMax(1, keep) means the newest pair is never pruned, even when keep is 0. With keep 3 and
    // five entries, indices 3 and 4 are removed. chopped(4) strips ".edb" to get the base back.
    for (qsizetype i = qMax(1, keep); i < entries.size(); ++i)
        removePair(entries[i].mainPath.chopped(4));
}

} // namespace tavrik::backupfolder
