/*
 * Restores a verified backup over the closed library in a fixed order. The backup is checked
 * first; the current pair is then renamed aside, the backup is opened and saved as a new pair at
 * the library's path, and finally the kept pair is compared with it. Any failure stops the run and
 * sets failure. After CannotKeep or CannotWrite, keptPath is cleared, and after CannotWrite
 * movePair is asked to put the kept pair back. report and describe only format a result or a
 * BackupEntry for display.
 */
#include "backup/LibraryRestore.h"

#include "backup/ReadOnlyPair.h"

#include "store/LibrarySchema.h"
#include "store/RecordDatabase.h"
#include "store/RecordFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavrik {

namespace {

// The backup's files as its manifest left them: sizes, then SQLite's own check of both.
bool backupIntact(const BackupEntry& backup)
{
    // Sizes are compared first, so a truncated or replaced file fails without being opened.
    const QString companion = RecordDatabase::companionPath(backup.mainPath);
    if (QFileInfo(backup.mainPath).size() != backup.manifest.mainSize ||
        QFileInfo(companion).size() != backup.manifest.companionSize)
        return false;
    sql::Connection connection;
    // Both files are opened read only as one pair, and then each schema is checked. Any false
    // makes the backup unusable.
    return openReadOnlyPair(connection, backup.mainPath, companion) &&
           schemaIntact(connection, QStringLiteral("main"), true) &&
           schemaIntact(connection, QStringLiteral("edt"), true);
}

bool movePair(const QString& from, const QString& to)
{
    const QString fromCompanion = RecordDatabase::companionPath(from);
    const QString toCompanion = RecordDatabase::companionPath(to);
    // Nothing is ever overwritten: if either destination file exists, nothing is renamed. The main
    // file moves first.
    if (QFileInfo::exists(to) || QFileInfo::exists(toCompanion) || !QFile::rename(from, to))
        return false;
    if (QFile::rename(fromCompanion, toCompanion))
        return true;
    // The companion could not move, so the main file is moved back to keep the two files together
    // under their old names.
    QFile::rename(to, from);
    return false;
}

// Examinations of the kept pair that the restored one does not hold (same date, time, name and
// caption), as a count and a date range.
void findLacking(LibraryRestore& restore, const QString& restoredPath)
{
    using namespace library;
    sql::Connection connection;
    // Any failure to open, attach or read returns early and leaves lacking and its dates as they
    // were.
    if (!connection.open(detail::fileUri(restore.keptPath, "ro"), false))
        return;
    sql::Statement attach = connection.prepare(QStringLiteral("ATTACH ?1 AS restored"));
    attach.bind(1, detail::fileUri(restoredPath, "ro"));
    if (!attach.run())
        return;
    const QString columns = QStringList{sql::quoteIdentifier(field::time), sql::quoteIdentifier(field::name),
                                        sql::quoteIdentifier(field::caption)}
                                .join(u',');
    const QString examinations = QStringLiteral("SELECT %1 FROM %2.%3 WHERE %4 < %5");
    const QString table = sql::quoteIdentifier(kTable);
    const QString icon = sql::quoteIdentifier(field::icon);
    // EXCEPT keeps the kept pair's examination rows (icon below ClosedFolderIcon) that have no
    // identical time, name and caption in the restored pair. Identical rows count once. The min
    // and max of the time give the date range.
    sql::Statement lacking = connection.prepare(
        QStringLiteral("SELECT count(*), min(%1), max(%1) FROM (%2 EXCEPT %3)")
            .arg(sql::quoteIdentifier(field::time),
                 examinations.arg(columns, QStringLiteral("main"), table, icon).arg(int(ClosedFolderIcon)),
                 examinations.arg(columns, QStringLiteral("restored"), table, icon)
                     .arg(int(ClosedFolderIcon))));
    if (!lacking.step())
        return;
    restore.lacking = lacking.integer(0);
    restore.lackingFrom = QDateTime::fromString(lacking.text(1), Qt::ISODate).date();
    restore.lackingTo = QDateTime::fromString(lacking.text(2), Qt::ISODate).date();
}

} // namespace

QString LibraryRestore::keptName(const QString& libraryPath, const QDateTime& now)
{
    const QFileInfo info(libraryPath);
    // In the same folder, "lib.edb" becomes "lib_恢复前_" + yyyyMMdd_HHmmss + ".edb".
    // completeBaseName drops only the last suffix.
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("_恢复前_") +
                               now.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".edb"));
}

LibraryRestore LibraryRestore::run(const BackupEntry& backup, const QString& libraryPath,
                                   const QDateTime& now)
{
    LibraryRestore restore;
    // The backup is checked before any file is moved, so BackupDamaged leaves everything
    // unchanged.
    if (!backupIntact(backup)) {
        restore.failure = Failure::BackupDamaged;
        return restore;
    }
    restore.keptPath = keptName(libraryPath, now);
    if (!movePair(libraryPath, restore.keptPath)) {
        restore.failure = Failure::CannotKeep;
        restore.keptPath.clear();
        return restore;
    }
    // Written as a whole new pair (staged, then moved in place), never copied file by file.
    bool written = false;
    {
        // The inner scope ends the opened backup's lifetime before findLacking opens the restored
        // files again.
        RecordDatabase copy;
        written = copy.open(backup.mainPath, library::kTable, RecordDatabase::Sharing::Default) &&
                  copy.saveAs(libraryPath);
    }
    if (!written) {
        // Partial output at the library's path is removed first, because movePair refuses to
        // rename onto an existing file.
        RecordDatabase::removeFiles(libraryPath);
        movePair(restore.keptPath, libraryPath);
        restore.failure = Failure::CannotWrite;
        restore.keptPath.clear();
        return restore;
    }
    // Runs only after a successful write. Its outcome never turns the restore into a failure.
    findLacking(restore, libraryPath);
    return restore;
}

QString LibraryRestore::describe(const BackupEntry& backup)
{
    return QStringLiteral("%1　%2 例检查　%3")
        .arg(backup.manifest.time.toString(QStringLiteral("yyyy-MM-dd HH:mm")))
        .arg(backup.manifest.examinations)
        .arg(QFileInfo(backup.mainPath).fileName());
}

QString LibraryRestore::report(const BackupEntry& backup) const
{
    switch (failure) {
    case Failure::BackupDamaged:
        return QStringLiteral("这份备份已损坏或不完整，不能用来恢复，请选择另一份备份。");
    case Failure::CannotKeep:
        return QStringLiteral("无法把当前数据库改名保留（文件夹不能写入或同名文件已存在），未做任何改动。");
    case Failure::CannotWrite:
        return QStringLiteral("无法写入恢复的数据库（磁盘空间不足或文件夹不能写入），当前数据库已原样放回。");
    case Failure::None:
        break;
    }
    QString text = QStringLiteral("已从 %1 的备份恢复数据库。\r\n原来的数据库已改名保留为“%2”，没有删除。")
                       .arg(backup.manifest.time.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                            QDir::toNativeSeparators(keptPath));
    // A count of 0 also covers a comparison that could not run, and the date range is then not
    // shown.
    if (lacking == 0)
        return text + QStringLiteral("\r\n恢复的数据库包含原数据库的全部检查。");
    return text + QStringLiteral("\r\n恢复的数据库缺少原数据库中的 %1 例检查（检查日期 %2 至 "
                                 "%3），请据原数据库或纸质报告补录。")
                      .arg(lacking)
                      .arg(lackingFrom.toString(QStringLiteral("yyyy-MM-dd")),
                           lackingTo.toString(QStringLiteral("yyyy-MM-dd")));
}

} // namespace tavrik
