// "从备份恢复": the current pair is kept under a dated name, the backup becomes the library, and
// the examinations it lacks are named by their dates; a damaged backup changes nothing.
#include "BackupFixture.h"
#include "backup/LibraryBackup.h"
#include "backup/LibraryRestore.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// The backup is dated the last day of May, before the June examinations are added.
const QDateTime kBackupTime(QDate(2024, 5, 31), QTime(18, 0));
// Gives the kept pair's stamp: 2024-06-08 09:15 becomes "20240608_091500" in its name.
const QDateTime kRestoreTime(QDate(2024, 6, 8), QTime(9, 15));

BackupEntry backUp(PictureLibrary& fixture, const QString& folder)
{
    std::atomic_bool cancel{false};
    // Keeps the ten newest pairs; the cancel flag is never set.
    const auto outcome = LibraryBackup(fixture.library.database(), folder, 10).run(kBackupTime, {}, cancel);
    // Only the entry is returned; the first test checks that its mainPath is not empty.
    return outcome.entry;
}

} // namespace

class TestLibraryRestore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void restoreKeepsCurrentPairAndOpensBackup()
    {
        PictureLibrary fixture(30);
        QVERIFY(fixture.opened);
        QTemporaryDir folder;
        const BackupEntry backup = backUp(fixture, folder.path());
        QVERIFY(!backup.mainPath.isEmpty());
        // Five more in June, after the backup.
        QList<LibraryItem> june{LibraryItem::monthNode(6, 0)};
        // The current item count is the index the June month node will take, since the appended
        // rows follow the existing ones; the five examinations are filed under it.
        const int month = fixture.library.itemCount();
        for (int day = 1; day <= 5; ++day)
            june << pictureExamination(QStringLiteral("六月"), day, month, QDate(2024, 6, day));
        QVERIFY(fixture.library.appendItems(june) >= 0);
        fixture.library.close();
        // Read while the library is closed: the 30 May examinations followed by the 5 from June.
        const QStringList before = examinationNames(fixture.path);

        const LibraryRestore restore = LibraryRestore::run(backup, fixture.path, kRestoreTime);
        QCOMPARE(restore.failure, LibraryRestore::Failure::None);
        QCOMPARE(restore.keptPath, fixture.dir.filePath(QStringLiteral("超声_恢复前_20240608_091500.edb")));
        QVERIFY(QFileInfo::exists(RecordDatabase::companionPath(restore.keptPath)));
        QCOMPARE(examinationNames(restore.keptPath), before);
        // The five June examinations are missing from the backup, and their dates, 1 to 5 June,
        // give lackingFrom and lackingTo.
        QCOMPARE(restore.lacking, 5);
        QCOMPARE(restore.lackingFrom, QDate(2024, 6, 1));
        QCOMPARE(restore.lackingTo, QDate(2024, 6, 5));
        const QString report = restore.report(backup);
        QVERIFY2(
            report.contains(QStringLiteral("缺少原数据库中的 5 例检查（检查日期 2024-06-01 至 2024-06-05）")),
            qPrintable(report));
        QVERIFY(report.contains(QStringLiteral("超声_恢复前_20240608_091500.edb")));

        // The restored ".edb" holds only the 30 examinations from the backup, in the same order.
        QCOMPARE(examinationNames(fixture.path), before.mid(0, 30));
        QVERIFY(fixture.open());
        // The 30 examinations plus the year and May month nodes give 32 items.
        QCOMPARE(fixture.library.itemCount(), 32);
        // The kept pair is a library of its own that opens whole.
        ReportLibrary kept;
        QCOMPARE(kept.openLibrary(restore.keptPath, fixture.prompts,
                                  fixture.dir.filePath(QStringLiteral("k.edb"))),
                 ReportLibrary::OpenResult::Opened);
        // The kept pair still has the June month node and its five examinations: 32 + 1 + 5 = 38.
        QCOMPARE(kept.itemCount(), 38);
    }

    // A backup damaged on its drive after it was verified: nothing is renamed or replaced.
    void damagedBackupChangesNothing()
    {
        PictureLibrary fixture(40);
        QVERIFY(fixture.opened);
        QTemporaryDir folder;
        const BackupEntry backup = backUp(fixture, folder.path());
        fixture.library.close();
        QFile file(RecordDatabase::companionPath(backup.mainPath));
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Fills the third 4096-byte page of the backup's companion file with a repeated byte.
        file.seek(2 * 4096);
        file.write(QByteArray(4096, '\x5a'));
        file.close();
        // A listing of the library's own folder, compared after the restore to show that nothing
        // was renamed or added.
        const QStringList folderBefore = filesIn(fixture.dir.path());

        const LibraryRestore restore = LibraryRestore::run(backup, fixture.path, kRestoreTime);
        QCOMPARE(restore.failure, LibraryRestore::Failure::BackupDamaged);
        QVERIFY(restore.report(backup).contains(QStringLiteral("已损坏")));
        QCOMPARE(filesIn(fixture.dir.path()), folderBefore);
        QVERIFY(fixture.open());
        // The library opens untouched: its 40 examinations plus its two nodes.
        QCOMPARE(fixture.library.itemCount(), 42);
    }
};

QTEST_GUILESS_MAIN(TestLibraryRestore)
#include "TestLibraryRestore.moc"
