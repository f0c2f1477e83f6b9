/*
 * Takes a verified backup of the open library into the backup folder. run checks its preconditions
 * and clears partial pairs, then picks a free stamp. It copies both files into ".part" copies with
 * PairSnapshot in paced steps and hands them to verify. Only after that does it rename them to
 * their final names, write the manifest last and prune older pairs. Any failure removes the whole
 * pair, and failureOf maps SQLite and system error codes to a Failure that message turns into
 * text. verify reopens the copy read-only, checks its schema and row facts, and compares each
 * picture's CRC-32 with the live library, keeping a running sum for the manifest.
 */
#include "backup/LibraryBackup.h"

#include "backup/PairSnapshot.h"
#include "backup/PictureSums.h"
#include "store/LibrarySchema.h"
#include "store/RecordDatabase.h"
#include "store/RecordFiles.h"
#include "store/RecordPair.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cerrno>
#include <thread>

namespace tavrik {

namespace {

// Slice size passed to readPictureSums on each verification round, so the copy is read in bounded
// pieces.
constexpr int kPictureSlice = 2000;

bool renamePart(const QString& file)
{
    // True only when the rename from ".part" and then detail::syncFile on the final name both
    // succeed.
    return QFile::rename(backupfolder::partOf(file), file) && detail::syncFile(file);
}

} // namespace

LibraryBackup::LibraryBackup(RecordDatabase& library, QString folder, int keep)
    : m_library(library), m_folder(std::move(folder)), m_keep(keep)
{
}

LibraryBackup::Failure LibraryBackup::failureOf(int sqliteCode, int systemError) const
{
    // Checked first: when the folder itself has gone, every error code counts as WriteFailed.
    if (!QFileInfo(m_folder).isDir())
        return Failure::WriteFailed; // the drive went away under the copy
    // "& 0xff" reduces an extended SQLite result code to its primary code before comparing.
    if (systemError == ENOSPC || systemError == EFBIG || systemError == EDQUOT ||
        (sqliteCode & 0xff) == SQLITE_FULL)
        return Failure::DiskFull;
    if (systemError == EROFS || systemError == EACCES || systemError == EPERM ||
        (sqliteCode & 0xff) == SQLITE_READONLY || (sqliteCode & 0xff) == SQLITE_CANTOPEN)
        return Failure::FolderUnwritable;
    return Failure::WriteFailed;
}

LibraryBackup::Outcome LibraryBackup::run(const QDateTime& now, const Progress& progress,
                                          const std::atomic_bool& cancel, Pace pace)
{
    const auto report = [&](Phase phase, int percent) {
        if (progress)
            progress(phase, percent);
    };
    if (!m_library.isOpen())
        return {Failure::NotOpen, {}};
    if (m_folder.isEmpty())
        return {Failure::NoFolder, {}};
    if (!QFileInfo(m_folder).isDir() || !detail::folderWritable(m_folder))
        return {Failure::FolderUnwritable, {}};
    const QString library = m_library.path();
    // Runs before a name is chosen, so files left by a killed run neither block a stamp nor
    // linger.
    backupfolder::removePartial(m_folder, library);

    QDateTime stamp = now;
    QString base = backupfolder::pairBase(m_folder, library, stamp);
    // If the stamp's pair or manifest already exists, the next second is tried, then the next,
    // until a free base is found.
    while (QFileInfo::exists(backupfolder::mainOf(base)) ||
           QFileInfo::exists(backupfolder::manifestOf(base))) {
        stamp = stamp.addSecs(1);
        base = backupfolder::pairBase(m_folder, library, stamp);
    }
    const QString main = backupfolder::mainOf(base);
    const QString companion = backupfolder::companionOf(base);

    Failure failure = Failure::None;
    BackupManifest manifest;
    {
        // The block ends the snapshot's lifetime before the copies are verified, renamed or
        // removed.
        PairSnapshot snapshot(m_library.connection());
        if (!snapshot.begin(backupfolder::partOf(main), backupfolder::partOf(companion))) {
            failure = failureOf(snapshot.errorCode(), snapshot.systemError());
        } else {
            PairSnapshot::Step step = PairSnapshot::Step::More;
            int shown = -1;
            // Cancellation is checked only between steps. Progress is reported only when the whole
            // percent changes.
            while (step == PairSnapshot::Step::More && !cancel) {
                step = snapshot.step(pace.pages);
                const int percent = int(snapshot.progress() * 100);
                if (percent != shown)
                    report(Phase::Copying, shown = percent);
                // Room for a save waiting for the connection.
                std::this_thread::sleep_for(pace.pause);
            }
            // A cancel that arrives after the last step has finished is ignored, and the finished
            // copy is kept.
            if (cancel && step != PairSnapshot::Step::Done)
                failure = Failure::Cancelled;
            else if (step == PairSnapshot::Step::Failed)
                failure = failureOf(snapshot.errorCode(), snapshot.systemError());
        }
        const SnapshotFacts& facts = snapshot.facts();
        // Snapshot facts are read even after a failure. Picture count, sum and sizes stay 0 here
        // and are filled in by verify and the size readings below.
        manifest = {stamp, facts.rows, facts.examinations, facts.lastKey, 0, 0, 0, 0, library};
    }
    if (failure == Failure::None)
        failure =
            verify(backupfolder::partOf(main), backupfolder::partOf(companion), manifest, progress, cancel);
    if (failure == Failure::None) {
        manifest.mainSize = QFileInfo(backupfolder::partOf(main)).size();
        manifest.companionSize = QFileInfo(backupfolder::partOf(companion)).size();
        // Final names only now; the manifest last, so a kill before it leaves a partial pair.
        if (!renamePart(main) || !renamePart(companion) ||
            !backupfolder::writeManifest(backupfolder::manifestOf(base), manifest))
            failure = failureOf(0, errno);
    }
    if (failure != Failure::None) {
        // Removes ".part" copies and final names alike, so cleanup is the same whichever stage
        // failed.
        backupfolder::removePair(base);
        return {failure, {}};
    }
    // Runs after the new pair has its manifest, so the new pair counts among those kept.
    backupfolder::prune(m_folder, library, m_keep);
    return {Failure::None, {main, manifest}};
}

LibraryBackup::Failure LibraryBackup::verify(const QString& mainCopy, const QString& companionCopy,
                                             BackupManifest& manifest, const Progress& progress,
                                             const std::atomic_bool& cancel)
{
    if (progress)
        progress(Phase::Verifying, 0);
    sql::Connection copy;
    // The companion file is attached under the schema name "edt", and both schemas must be intact.
    if (!openReadOnlyPair(copy, mainCopy, companionCopy) || !schemaIntact(copy, QStringLiteral("main")) ||
        !schemaIntact(copy, QStringLiteral("edt")))
        return Failure::VerifyFailed;
    const auto facts = libraryFacts(copy);
    // The copy must report exactly the rows, examinations and last key the snapshot saw.
    if (!facts || facts->rows != manifest.rows || facts->examinations != manifest.examinations ||
        facts->lastKey != manifest.lastKey)
        return Failure::VerifyFailed;

    // Each picture against the library's. A picture never changes once saved, so the library's
    // copy read now is the one of the snapshot; rows deleted since are not compared.
    const QString edt = QStringLiteral("edt");
    quint32 sum = 0;
    qint64 compared = 0;
    qint64 from = 1;
    int shown = 0;
    // A nextKey of 0 means the copy has no further pictures, which ends the loop.
    while (from > 0 && from <= manifest.lastKey) {
        if (cancel)
            return Failure::Cancelled;
        const PictureSlice copied = readPictureSums(copy, edt, from, manifest.lastKey, kPictureSlice);
        if (copied.failed)
            return Failure::VerifyFailed;
        // Example: from 1, and the copy's slice ends with nextKey 2001, so the library is read for
        // keys 1 to 2000; a last slice reads up to lastKey.
        const qint64 to = copied.nextKey ? copied.nextKey - 1 : manifest.lastKey;
        const PictureSlice source = readPictureSumsBetween(m_library.connection(), edt, from, to);
        if (source.failed)
            return Failure::VerifyFailed;
        // Keys missing from the library (rows deleted since the snapshot) are not compared but
        // still enter the sum and the count.
        for (const auto& [key, crc] : copied.sums) {
            const auto found = source.sums.find(key);
            if (found != source.sums.end() && found->second != crc)
                return Failure::VerifyFailed;
            // Each CRC is fed to the running CRC-32 as four little-endian bytes, so the sum does
            // not depend on the host's byte order.
            const quint32 bytes = qToLittleEndian(crc);
            sum = crc32Of(QByteArray(reinterpret_cast<const char*>(&bytes), sizeof bytes), sum);
            ++compared;
        }
        // A picture the library holds in this range but the copy lacks fails verification.
        for (const auto& [key, crc] : source.sums) {
            if (!copied.sums.count(key))
                return Failure::VerifyFailed;
        }
        from = copied.nextKey;
        // Progress follows key position: to 500 with lastKey 2000 gives 25; qMax avoids dividing
        // by zero.
        const int percent = int(100 * double(to) / double(qMax<qint64>(1, manifest.lastKey)));
        if (progress && percent != shown)
            progress(Phase::Verifying, shown = percent);
    }
    manifest.pictures = compared;
    manifest.pictureSum = sum;
    return Failure::None;
}

QString LibraryBackup::progressText(Phase phase, int percent)
{
    return phase == Phase::Copying ? QStringLiteral("正在备份数据库：已复制 %1%").arg(percent)
                                   : QStringLiteral("正在验证备份：已验证 %1%").arg(percent);
}

QString LibraryBackup::message(const Outcome& outcome, const QString& folder)
{
    // Native separators make the folder read as the user typed it on Windows.
    const QString place = QDir::toNativeSeparators(folder);
    switch (outcome.failure) {
    case Failure::None:
        return QStringLiteral("数据库备份完成并已验证：共 %1 例检查，保存在“%2”。")
            .arg(outcome.entry.manifest.examinations)
            .arg(place);
    case Failure::NotOpen:
        return QStringLiteral("请先登录数据库，再进行备份。");
    case Failure::NoFolder:
        return QStringLiteral("请先在设置页的“数据库备份”中填写备份位置。");
    case Failure::FolderUnwritable:
        return QStringLiteral(
                   "备份没有完成：备份位置“%1”不存在或不能写入，请检查U盘、移动硬盘或网络盘是否已连接。")
            .arg(place);
    case Failure::DiskFull:
        return QStringLiteral("备份没有完成：备份位置“%1”空间不足，请删除不需要的文件或换一个备份位置。")
            .arg(place);
    case Failure::WriteFailed:
        return QStringLiteral("备份没有完成：写入备份位置“%1”时出错（U盘或网络盘是否已拔出？）。").arg(place);
    case Failure::VerifyFailed:
        return QStringLiteral("备份没有完成：备份验证未通过，这份副本已删除，请重新备份。");
    case Failure::Cancelled:
        return QStringLiteral("备份已取消。");
    }
    return {};
}

} // namespace tavrik
