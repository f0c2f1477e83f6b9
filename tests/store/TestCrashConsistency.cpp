#include "store/ReportLibrary.h"
#include "tests/store/KilledWriter.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace tavrik;

// Kills a writer process at random moments while it appends and deletes rows in transactions
// over both files, and checks after every kill that the library opens and keeps its invariants.
class TestCrashConsistency : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void killedWriterLeavesAConsistentLibrary()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("crash.edb"));
        QVERIFY(ReportLibrary::createLibrary(path));
        QRandomGenerator random(20240515);
        int cutOff = 0;
        int maxRows = 0;
        for (int round = 0; round < 25; ++round) {
            QProcess writer;
            writer.start(QStringLiteral(CRASH_WRITER),
                         {QStringLiteral("write"), path, QString::number(random.generate())});
            QVERIFY(writer.waitForStarted());
            QVERIFY(writer.waitForReadyRead(10000));
            QCOMPARE(writer.readLine().trimmed(), QByteArray("ready"));
            QTest::qSleep(20 + random.bounded(400));
            QByteArray output;
            test::killWriter(writer, output);
            if (QTest::currentTestFailed())
                return;
            // The writer announces each operation; one left without "done" was cut off midway.
            const QList<QByteArray> lines = output.trimmed().split('\n');
            if (lines.last() == "op")
                ++cutOff;

            int rows = 0;
            test::verifyReopenedLibrary(path, dir.filePath(QStringLiteral("sort.edb")), round, rows);
            if (QTest::currentTestFailed())
                return;
            maxRows = std::max(maxRows, rows);
        }
        qInfo("killed midway through a transaction in %d of 25 rounds; up to %d rows", cutOff, maxRows);
        QVERIFY(maxRows > 0);
        QVERIFY(cutOff > 0);
    }
};

QTEST_GUILESS_MAIN(TestCrashConsistency)
#include "TestCrashConsistency.moc"
