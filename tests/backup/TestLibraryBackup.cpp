// Backup while working: a consistent snapshot of both files while saves go on, failures that leave
// no partial pair, kills that never leave a pair passing as verified, and the last N kept.
#include "BackupFixture.h"
#include "backup/LibraryBackup.h"
#include "store/RecordSaver.h"
#include "support/KilledProcess.h"
#include "support/WriteLimits.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <thread>

using namespace tavrik;
using namespace tavrik::test;

namespace {

const QDateTime kNow(QDate(2026, 3, 2), QTime(8, 30));

LibraryBackup::Outcome backUp(ReportLibrary& library, const QString& folder, int keep = 10,
                              const QDateTime& now = kNow, BackupPace pace = {})
{
    std::atomic_bool cancel{false};
    return LibraryBackup(library.database(), folder, keep).run(now, {}, cancel, pace);
}

ReportValues savedReport(int i)
{
    ReportValues values;
    values.patientName = QStringLiteral("新患者%1").arg(i);
    values.sex = QStringLiteral("女");
    values.age = QStringLiteral("40");
    values.examDate = QDateTime(QDate(2024, 5, 30), QTime(15, 0));
    values.findings = QStringLiteral("胆囊大小正常，壁光滑，腔内未见异常回声。");
    return values;
}

} // namespace

class TestLibraryBackup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The snapshot of both files is one moment: it holds the first k of the 200 saves made while
    // it ran, each whole (row, texts, picture, search index), and nothing of the later ones.
    void backupWhileSavingHoldsAPrefix()
    {
        PictureLibrary fixture(1500);
        QVERIFY(fixture.opened);
        QTemporaryDir folder;
        std::atomic_int saved{0};
        std::atomic_bool savesFailed{false};
        std::thread saver([&] {
            for (int i = 0; i < 200; ++i) {
                QImage picture(64, 48, QImage::Format_RGB32);
                picture.fill(QColor::fromHsv(i, 200, 200));
                if (saveRecord(fixture.library, savedReport(i), picture) < 0)
                    savesFailed = true;
                ++saved;
            }
        });
        while (saved < 10)
            std::this_thread::yield();
        // A slow pace keeps the copy running across many saves.
        const auto outcome =
            backUp(fixture.library, folder.path(), 10, kNow, {4, std::chrono::microseconds(500)});
        const int savedAtEnd = saved;
        saver.join();
        QVERIFY(!savesFailed);
        QCOMPARE(outcome.failure, LibraryBackup::Failure::None);
        qInfo("backup ended after %d of 200 saves", savedAtEnd);

        const QStringList names = examinationNames(outcome.entry.mainPath);
        const QStringList added = names.mid(1500);
        for (int i = 0; i < added.size(); ++i)
            QCOMPARE(added[i], QStringLiteral("新患者%1").arg(i));
        QVERIFY(added.size() >= 10);
        QCOMPARE(outcome.entry.manifest.examinations, 1500 + added.size());
        QCOMPARE(backupProblem(outcome.entry), QString());

        // Opened as a library, the copy is a whole one: tree, texts, pictures and search index.
        const QString copy = fixture.dir.filePath(QStringLiteral("copy.edb"));
        QVERIFY(QFile::copy(outcome.entry.mainPath, copy));
        QVERIFY(QFile::copy(RecordDatabase::companionPath(outcome.entry.mainPath),
                            RecordDatabase::companionPath(copy)));
        ReportLibrary reopened;
        QCOMPARE(reopened.openLibrary(copy, fixture.prompts, fixture.dir.filePath(QStringLiteral("s.edb"))),
                 ReportLibrary::OpenResult::Opened);
        QCOMPARE(reopened.searchIndex().state(), SearchIndex::State::Ready);
        QCOMPARE(reopened.itemCount(), 2 + 1500 + int(added.size()));
    }

    // A backup that cannot be written says why and leaves no file of a pair in the folder; the
    // library goes on saving.
    void unwritableFolderLeavesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("full disk") << "full" << int(LibraryBackup::Failure::DiskFull) << "空间不足";
        QTest::newRow("read-only folder")
            << "readonly" << int(LibraryBackup::Failure::FolderUnwritable) << "不存在或不能写入";
        QTest::newRow("missing folder")
            << "missing" << int(LibraryBackup::Failure::FolderUnwritable) << "不存在或不能写入";
    }

    void unwritableFolderLeavesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(int, failure);
        QFETCH(QString, message);
        PictureLibrary fixture(600);
        QVERIFY(fixture.opened);
        QTemporaryDir parent;
        const QString folder =
            kind == QLatin1String("missing") ? parent.filePath(QStringLiteral("U盘")) : parent.path();
        LibraryBackup::Outcome outcome;
        {
            std::optional<FileSizeLimit> full;
            std::optional<ReadOnlyFolder> readOnly;
            if (kind == QLatin1String("full")) {
                full.emplace(256 * 1024);
                QVERIFY(full->active());
            } else if (kind == QLatin1String("readonly")) {
                readOnly.emplace(folder);
                if (!readOnly->active())
                    QSKIP("the folder cannot be made read-only here");
            }
            outcome = backUp(fixture.library, folder);
        }
        QCOMPARE(int(outcome.failure), failure);
        const QString text = LibraryBackup::message(outcome, folder);
        QVERIFY2(text.contains(message), qPrintable(text));
        QVERIFY2(text.contains(QDir::toNativeSeparators(folder)), qPrintable(text));
        QCOMPARE(filesIn(parent.path()), QStringList{});
        QVERIFY(backupfolder::verifiedBackups(parent.path()).isEmpty());
        QVERIFY(fixture.append(1, QStringLiteral("之后")));
    }

    // Only the newest keep pairs stay; each stays verified.
    void keepsTheNewestPairs()
    {
        PictureLibrary fixture(50);
        QVERIFY(fixture.opened);
        QTemporaryDir folder;
        for (int day = 0; day < 4; ++day)
            QCOMPARE(backUp(fixture.library, folder.path(), 2, kNow.addDays(day)).failure,
                     LibraryBackup::Failure::None);
        const QList<BackupEntry> kept = backupfolder::verifiedBackups(folder.path(), fixture.path);
        QCOMPARE(kept.size(), 2);
        QCOMPARE(kept[0].manifest.time, kNow.addDays(3));
        QCOMPARE(kept[1].manifest.time, kNow.addDays(2));
        QCOMPARE(filesIn(folder.path()).size(), 6);
        for (const BackupEntry& entry : kept)
            QCOMPARE(backupProblem(entry), QString());
    }

    // A backup process killed at random moments never leaves a pair that passes as verified
    // without being whole, never harms the library, and the next backup clears what it left.
    void killedBackupNeverPassesAsVerified()
    {
        PictureLibrary fixture(1200);
        QVERIFY(fixture.opened);
        fixture.library.close();
        QTemporaryDir folder;
        QRandomGenerator random(29);
        QByteArray output;
        int completed = 0;
        for (int round = 0; round < 14; ++round) {
            QProcess writer;
            writer.start(QStringLiteral(BACKUP_WRITER), {fixture.path, folder.path()});
            QVERIFY(writer.waitForStarted());
            QTest::qWait(int(random.bounded(50, 1500)));
            if (writer.state() == QProcess::Running)
                killWriter(writer, output);
            else
                output += writer.readAllStandardOutput();
            completed = int(output.count("verified\n"));
            for (const BackupEntry& entry : backupfolder::verifiedBackups(folder.path()))
                QVERIFY2(backupProblem(entry).isEmpty(), qPrintable(backupProblem(entry)));
        }
        qInfo("%d backups completed before their kill", completed);
        QVERIFY(fixture.open());
        QCOMPARE(fixture.library.itemCount(), 1202);
        const auto outcome = backUp(fixture.library, folder.path(), 100, kNow.addYears(1));
        QCOMPARE(outcome.failure, LibraryBackup::Failure::None);
        // Only whole pairs are left: three files each, all listed.
        const QList<BackupEntry> listed = backupfolder::verifiedBackups(folder.path());
        QCOMPARE(filesIn(folder.path()).size(), 3 * listed.size());
    }
};

QTEST_GUILESS_MAIN(TestLibraryBackup)
#include "TestLibraryBackup.moc"
