#include "store/ReportLibrary.h"
#include "tests/store/KilledWriter.h"
#include "tests/store/LibraryBuilder.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace tavrik;

// Kills a writer process at random moments while it appends and deletes rows in transactions
// over both files, and checks after every kill that the library opens and keeps its invariants.
// Kills a writer between the steps of replacing a library by a new one, and checks that the
// library is then either the old one, whole, or the new empty one.
class TestCrashConsistency : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void killedReplacementLeavesTheOldOrTheNewPair_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("newPair"); // which pair the library is after the kill
        QTest::newRow("old pair locked") << "old pair locked" << false;
        QTest::newRow("new pair built") << "new pair built" << false;
        QTest::newRow("between the two files") << "main file replaced" << true;
        QTest::newRow("both files replaced") << "companion replaced" << true;
    }
    void killedReplacementLeavesTheOldOrTheNewPair()
    {
        QFETCH(QString, step);
        QFETCH(bool, newPair);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("患者.edb"));
        QVERIFY(ReportLibrary::createLibrary(path));
        QVERIFY(test::appendNumberedExaminations(path, 3));
        for (int round = 0; round < 3; ++round) {
            QProcess writer;
            writer.start(QStringLiteral(CRASH_WRITER), {QStringLiteral("replace"), path, step});
            QVERIFY(writer.waitForStarted());
            QByteArray output;
            while (!output.contains("stopped") && writer.waitForReadyRead(10000))
                output += writer.readAllStandardOutput();
            QVERIFY2(output.contains("stopped"), output.constData());
            test::killWriter(writer, output);
            if (QTest::currentTestFailed())
                return;

            int rows = -1;
            test::verifyReopenedLibrary(path, dir.filePath(QStringLiteral("sort.edb")), round, rows);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(rows, newPair ? 0 : 5);
            // Opening finished or dropped what the kill left: only the pair remains.
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                     (QStringList{QStringLiteral("患者.edb"), QStringLiteral("患者.edt")}));
            if (newPair)
                QVERIFY(test::appendNumberedExaminations(path, 3));
        }
    }

    void killedWriterLeavesAConsistentLibrary()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("crash.edb"));
        QVERIFY(ReportLibrary::createLibrary(path));
        QRandomGenerator random(20240515);
        int cutOff = 0;
        int maxRows = 0;
        int strays = 0;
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
            strays += int(QDir(dir.path()).entryList({QStringLiteral("crash.edb-mj*")}).size());
            test::verifyReopenedLibrary(path, dir.filePath(QStringLiteral("sort.edb")), round, rows);
            if (QTest::currentTestFailed())
                return;
            // A super-journal that no journal names any more is gone once the library is open.
            QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("crash.edb-mj*")}), QStringList());
            maxRows = std::max(maxRows, rows);
        }
        qInfo(
            "killed midway through a transaction in %d of 25 rounds; up to %d rows; %d stray super-journals",
            cutOff, maxRows, strays);
        QVERIFY(maxRows > 0);
        QVERIFY(cutOff > 0);
    }
};

QTEST_GUILESS_MAIN(TestCrashConsistency)
#include "TestCrashConsistency.moc"
