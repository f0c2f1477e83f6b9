/*
 * Kills a separate writer process at random moments while it rewrites a generated template file,
 * and checks after each kill that the file is whole and is either the version from before the
 * round or the one the writer last reported. The writer prints "op <digest>" and "done <digest>"
 * lines, and the test uses the last complete one to decide which file to expect. problemOf judges
 * structure without the store; digests decide which version survived.
 */
#include "personal/PersonalTemplateStore.h"
#include "support/KilledProcess.h"
#include "tests/personal/PersonalFiles.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// 48 entries over 8 organs puts a header before every sixth entry, numbering the organs 0 to 7.
constexpr int kOrgans = 8;
constexpr int kEntries = 48;

// Hex MD5 digests are compared directly with the digests in the writer's output.
QByteArray digest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

// What is wrong with the file, read without the store: every line whole and ended by CR LF,
// every organ and every numbered entry there exactly once, each entry's text its own.
QString problemOf(const QByteArray& bytes)
{
    if (!bytes.endsWith("\r\n"))
        return QStringLiteral("the last line is cut");
    // An optional 乙 after the number is accepted, so a line counts as whole with or without it.
    static const QRegularExpression header(QStringLiteral("^\\[器(\\d)乙?\\]$"));
    // All three numbers must agree, so a line glued from two entries is reported as foreign:
    // 病5=条目5;一★◎◆完6 fails because 6 differs from 5.
    static const QRegularExpression entry(QStringLiteral("^病(\\d+)乙?=条目(\\d+);一*★◎◆完(\\d+)$"));
    QSet<int> organs;
    QSet<int> entries;
    const QStringList lines = decodeGb18030(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        if (const auto match = header.match(line); match.hasMatch()) {
            organs.insert(match.captured(1).toInt());
            continue;
        }
        const auto match = entry.match(line);
        if (!match.hasMatch() || match.captured(1) != match.captured(2) ||
            match.captured(1) != match.captured(3))
            return QStringLiteral("foreign line: ") + line.left(40);
        entries.insert(match.captured(1).toInt());
    }
    // Counting lines and distinct numbers together catches a duplicated entry that stands in for a
    // lost one, which keeps 56 lines but leaves only 47 entries.
    if (lines.size() != kOrgans + kEntries || organs.size() != kOrgans || entries.size() != kEntries)
        return QStringLiteral("%1 lines, %2 organs, %3 entries")
            .arg(lines.size())
            .arg(organs.size())
            .arg(entries.size());
    return QString();
}

} // namespace

// Kills a writer process at random moments while it rewrites the template file, and checks
// after every kill that the file is the old or the new one, whole.
class TestPersonalRewriteKill : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void killedWriterLeavesTheOldOrTheNewFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("个人模板.txt"));
        QStringList lines;
        for (int k = 0; k < kEntries; ++k) {
            // k / 6 numbers the organ, and entry k holds k * 40 copies of 一, so the last entry is
            // 1880 characters long and a rewrite is slow enough to interrupt.
            if (k % (kEntries / kOrgans) == 0)
                lines << QStringLiteral("[器%1]").arg(k / (kEntries / kOrgans));
            lines << QStringLiteral("病%1=条目%1;%2★◎◆完%1").arg(k).arg(QString(k * 40, u'一'));
        }
        writeLines(path, lines);
        QVERIFY(problemOf(readBytes(path)).isEmpty());

        QRandomGenerator random(20240516);
        int cutOff = 0;
        int cutOffWithNewFile = 0;
        for (int round = 0; round < 30; ++round) {
            const QByteArray before = digest(readBytes(path));
            QProcess writer;
            writer.start(QStringLiteral(KILL_WRITER), {path, QString::number(random.generate())});
            QVERIFY(writer.waitForStarted());
            // Waiting for the first output means the writer is running before the random sleep of
            // 10 to 209 ms begins.
            QVERIFY(writer.waitForReadyRead(10000));
            QTest::qSleep(10 + random.bounded(200));
            QByteArray output;
            killWriter(writer, output);
            // Once killWriter has recorded a failure, checking the file says nothing, so the test
            // stops.
            if (QTest::currentTestFailed())
                return;

            const QByteArray bytes = readBytes(path);
            const QString problem = problemOf(bytes);
            QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("round %1: %2").arg(round).arg(problem)));
            // The last whole line the writer printed (the kill may have cut the one after it).
            QByteArray lastSaid = "done " + before;
            // Everything after the last newline is dropped as possibly cut. With no newline at all
            // nothing is kept, and the default means the file must still be the one from before
            // the round.
            for (const QByteArray& line : output.left(output.lastIndexOf('\n')).split('\n')) {
                if (line.startsWith("op ") || line.startsWith("done "))
                    lastSaid = line;
            }
            const QList<QByteArray> last = lastSaid.split(' ');
            // An op line means the kill landed midway, so either version passes. A digest
            // differing from the one on that line counts as the new file having been in place.
            if (last.first() == "op") {
                ++cutOff;
                if (digest(bytes) != last.value(1))
                    ++cutOffWithNewFile;
            } else {
                QCOMPARE(digest(bytes), last.value(1));
            }
        }
        qInfo(
            "killed midway through a rewrite in %d of 30 rounds, %d of them after the new file was in place",
            cutOff, cutOffWithNewFile);
        // Without a single kill during a rewrite, the rounds would prove nothing about interrupted
        // writes.
        QVERIFY(cutOff > 0);
    }
};

QTEST_GUILESS_MAIN(TestPersonalRewriteKill)
#include "TestPersonalRewriteKill.moc"
