#include "store/ReportLibrary.h"
#include "tests/store/KilledWriter.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace tavrik;

// Kills a writer process (SIGKILL) while it deletes whole years and months, and checks after
// every kill that the library opens, keeps its invariants, and that each examination still has
// its own texts: a deletion is all or nothing across both files.
class TestDeletionCrash : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void killedDuringDeletionLeavesAConsistentLibrary()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("crash.edb"));
        QVERIFY(ReportLibrary::createLibrary(path));
        QRandomGenerator random(20240612);
        constexpr int kRounds = 20;
        int cutOff = 0;
        for (int round = 0; round < kRounds; ++round) {
            QProcess writer;
            writer.start(QStringLiteral(DELETE_WRITER), {path, QString::number(random.generate())});
            QVERIFY(writer.waitForStarted());
            QByteArray output;
            // Wait for a deletion to begin, then let it run a few milliseconds.
            QElapsedTimer waited;
            waited.start();
            while (!output.contains("delete\n") && waited.elapsed() < 60000) {
                writer.waitForReadyRead(1000);
                output += writer.readAllStandardOutput();
            }
            QVERIFY2(output.contains("delete\n"), "the writer never began a deletion");
            QTest::qSleep(random.bounded(25));
            test::killWriter(writer, output);
            if (QTest::currentTestFailed())
                return;
            if (output.trimmed().endsWith("delete"))
                ++cutOff;

            int rows = 0;
            test::verifyReopenedLibrary(path, dir.filePath(QStringLiteral("sort.edb")), round, rows);
            if (QTest::currentTestFailed())
                return;
        }
        qInfo("killed midway through a deletion in %d of %d rounds", cutOff, kRounds);
        QVERIFY(cutOff > 0);
    }
};

QTEST_GUILESS_MAIN(TestDeletionCrash)
#include "TestDeletionCrash.moc"
