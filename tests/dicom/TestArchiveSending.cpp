// Sending filed examinations to a real archive (Orthanc started by the test): what arrives and
// with which identity, a queue that outlives a dead archive and killed workstations and then
// delivers exactly once, and a deleted examination that is never sent.
#include "dicom/ArchiveSendQueue.h"
#include "support/KilledProcess.h"
#include "tests/dicom/ArchiveFixture.h"
#include "tests/dicom/OrthancServer.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tavrik;
using namespace tavrik::test;

namespace {

const QString kRareName = QStringLiteral("欧阳䶮");

// Waits until the child's output holds needle count times; its output so far goes to output.
bool waitForLines(QProcess& child, QByteArray& output, const QByteArray& needle, int count, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        child.waitForReadyRead(100);
        output += child.readAllStandardOutput();
        if (output.count(needle) >= count)
            return true;
        if (child.state() != QProcess::Running)
            return false;
    }
    return false;
}

int newInstanceChanges(const OrthancServer& archive)
{
    int count = 0;
    for (const QJsonValue change : archive.get(QStringLiteral("/changes?limit=1000"))
                                       .object()
                                       .value(QStringLiteral("Changes"))
                                       .toArray())
        count +=
            change.toObject().value(QStringLiteral("ChangeType")).toString() == QStringLiteral("NewInstance");
    return count;
}

} // namespace

class TestArchiveSending : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (orthancProgram().isEmpty())
            QSKIP(kNoOrthanc);
    }

    // The picture as a Secondary Capture image, the page as an Encapsulated PDF, both carrying
    // the worklist identity; seen through the REST API and in the stored files with dcmdump.
    void deliversPictureAndPageWithTheirIdentity_data()
    {
        QTest::addColumn<QString>("sopClass");
        QTest::addColumn<QString>("modality");
        QTest::addColumn<QByteArray>("dumpHolds");
        QTest::newRow("picture") << QStringLiteral("1.2.840.10008.5.1.4.1.1.7") << QStringLiteral("US")
                                 << QByteArray("(0028,0010) US 250");
        QTest::newRow("page") << QStringLiteral("1.2.840.10008.5.1.4.1.1.104.1") << QStringLiteral("DOC")
                              << QByteArray("application/pdf");
    }
    void deliversPictureAndPageWithTheirIdentity()
    {
        QFETCH(QString, sopClass);
        QFETCH(QString, modality);
        QFETCH(QByteArray, dumpHolds);
        QTemporaryDir home;
        OrthancServer archive(home.filePath(QStringLiteral("archive")));
        QVERIFY(archive.start());
        ArchiveSendQueue queue(home.filePath(QStringLiteral("queue")));
        const FiledExamination filed = filedExamination(1, kRareName, QStringLiteral("MZ0001"),
                                                        QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
        ArchiveExamination queued;
        QVERIFY(queueFiled(queue.outbox(), filed, kStationAe, &queued));
        QSignalSpy sent(&queue, &ArchiveSendQueue::objectSent);
        queue.setArchive(archive.peer(), kStationAe);
        queue.start();
        QTRY_COMPARE_WITH_TIMEOUT(sent.size(), 2, 20000);
        QCOMPARE(queue.outbox().state(archiveKeyOf(filed.item)), ArchiveOutbox::State::Sent);

        QJsonObject tags;
        for (const QJsonObject& instance : archive.instanceTags())
            if (instance.value(QStringLiteral("SOPClassUID")).toString() == sopClass)
                tags = instance;
        QVERIFY2(!tags.isEmpty(), "the object did not arrive");
        QCOMPARE(tags.value(QStringLiteral("SpecificCharacterSet")).toString(), QStringLiteral("GB18030"));
        QCOMPARE(tags.value(QStringLiteral("PatientName")).toString(), kRareName);
        QCOMPARE(tags.value(QStringLiteral("PatientID")).toString(), QStringLiteral("MZ0001"));
        QCOMPARE(tags.value(QStringLiteral("AccessionNumber")).toString(), QStringLiteral("ACC1"));
        QCOMPARE(tags.value(QStringLiteral("StudyInstanceUID")).toString(), filed.study.studyInstanceUid);
        QCOMPARE(tags.value(QStringLiteral("PatientBirthDate")).toString(), QStringLiteral("19810307"));
        QCOMPARE(tags.value(QStringLiteral("Modality")).toString(), modality);
        QCOMPARE(tags.value(QStringLiteral("StudyDescription")).toString(), QStringLiteral("腹部超声"));

        const QString instanceUid = tags.value(QStringLiteral("SOPInstanceUID")).toString();
        QString dump;
        for (const QString& file : archive.storedFiles())
            if (const QString text = dcmdump(file); text.contains(instanceUid))
                dump = text;
        QVERIFY2(!dump.isEmpty(), "no stored file holds the instance");
        for (const QString& expected : {kRareName, QStringLiteral("MZ0001"), QStringLiteral("ACC1"),
                                        filed.study.studyInstanceUid, QString::fromLatin1(dumpHolds)})
            QVERIFY2(dump.contains(expected), qPrintable(expected));
    }

    // The archive is down while the examination is queued and the workstation is killed; the
    // next run delivers once the archive is up, and a run after that sends nothing again.
    void queueOutlivesADeadArchiveAndKilledWorkstations()
    {
        QTemporaryDir home;
        OrthancServer archive(home.filePath(QStringLiteral("archive")));
        const QString folder = home.filePath(QStringLiteral("queue"));
        const QString port = QString::number(archive.peer().port);
        const QString child = QCoreApplication::applicationDirPath() + QStringLiteral("/archive_queue_child");
        QByteArray output;

        // The child draws the report page: it needs a platform, never a display.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess first;
        first.setProcessEnvironment(environment);
        first.start(child, {folder, port, QStringLiteral("enqueue")});
        QVERIFY(waitForLines(first, output, "failed", 2, 30000)); // retried with the archive down
        killWriter(first, output);
        QList<ArchiveOutbox::PendingObject> waiting = ArchiveOutbox(folder).pending();
        QCOMPARE(waiting.size(), 2);

        QVERIFY(archive.start());
        QProcess second;
        second.setProcessEnvironment(environment);
        second.start(child, {folder, port});
        QVERIFY(waitForLines(second, output, "stored", 2, 30000));
        killWriter(second, output);
        QVERIFY(ArchiveOutbox(folder).pending().isEmpty());
        QCOMPARE(ArchiveOutbox(folder).state(waiting.first().key), ArchiveOutbox::State::Sent);

        QProcess third;
        third.setProcessEnvironment(environment);
        third.start(child, {folder, port});
        QVERIFY(waitForLines(third, output, "started", 1, 10000));
        QTest::qWait(1500);
        killWriter(third, output);

        QCOMPARE(output.count("stored"), 2);
        QCOMPARE(archive.instanceCount(), 2);
        QCOMPARE(newInstanceChanges(archive), 2);
    }

    // An examination deleted while it waits is taken out of the queue; the one beside it goes.
    void deletedExaminationIsNotSent()
    {
        QTemporaryDir home;
        OrthancServer archive(home.filePath(QStringLiteral("archive")));
        QVERIFY(archive.start());
        ArchiveSendQueue queue(home.filePath(QStringLiteral("queue")));
        const QDateTime time(QDate(2026, 12, 14), QTime(10, 0));
        const FiledExamination deleted =
            filedExamination(1, QStringLiteral("张三"), QStringLiteral("MZ1"), time);
        const FiledExamination kept =
            filedExamination(2, QStringLiteral("李四"), QStringLiteral("MZ2"), time);
        QVERIFY(queueFiled(queue.outbox(), deleted, kStationAe));
        QVERIFY(queueFiled(queue.outbox(), kept, kStationAe));
        QSignalSpy failed(&queue, &ArchiveSendQueue::passFailed);
        queue.start(); // no archive set yet: everything waits
        QTRY_VERIFY(failed.size() > 0);
        QCOMPARE(failed.first().first().toString(),
                 QStringLiteral("档案库尚未设置：请在设置页“医院网络”中填写档案库的AE标题、主机和端口。"));

        QVERIFY(queue.outbox().withdraw(archiveKeyOf(deleted.item)));
        QCOMPARE(queue.outbox().state(archiveKeyOf(deleted.item)), ArchiveOutbox::State::NotQueued);
        QSignalSpy sent(&queue, &ArchiveSendQueue::objectSent);
        queue.setArchive(archive.peer(), kStationAe);
        queue.sendSoon();
        QTRY_COMPARE_WITH_TIMEOUT(sent.size(), 2, 20000);
        QTest::qWait(500);
        QCOMPARE(archive.instanceCount(), 2);
        for (const QJsonObject& tags : archive.instanceTags())
            QCOMPARE(tags.value(QStringLiteral("StudyInstanceUID")).toString(), kept.study.studyInstanceUid);
        // A sent examination stays sent: deleting it afterwards withdraws nothing.
        QVERIFY(!queue.outbox().withdraw(archiveKeyOf(kept.item)));
        QCOMPARE(queue.outbox().state(archiveKeyOf(kept.item)), ArchiveOutbox::State::Sent);
    }

    // Killed after the archive's acknowledgment but before it was recorded, the queue sends the
    // objects again: with the same instance UIDs, so the archive still keeps one copy of each.
    void aResentObjectIsKeptOnce()
    {
        QTemporaryDir home;
        OrthancServer archive(home.filePath(QStringLiteral("archive")));
        QVERIFY(archive.start());
        ArchiveSendQueue queue(home.filePath(QStringLiteral("queue")));
        const FiledExamination filed = filedExamination(1, kRareName, QStringLiteral("MZ0001"),
                                                        QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
        QVERIFY(queueFiled(queue.outbox(), filed, kStationAe));
        const QString entry = queue.outbox().folder() + u'/' + archiveKeyOf(filed.item);
        const QStringList objects = QDir(entry).entryList({QStringLiteral("*.dcm")});
        QCOMPARE(objects.size(), 2);
        for (const QString& name : objects)
            QVERIFY(QFile::copy(entry + u'/' + name, home.filePath(name)));
        QSignalSpy sent(&queue, &ArchiveSendQueue::objectSent);
        queue.setArchive(archive.peer(), kStationAe);
        queue.start();
        QTRY_COMPARE_WITH_TIMEOUT(sent.size(), 2, 20000);

        // The state a kill between acknowledgment and record leaves: the objects, no markers.
        for (const QString& name : objects) {
            QVERIFY(QFile::remove(entry + u'/' + name + QStringLiteral(".sent")));
            QVERIFY(QFile::copy(home.filePath(name), entry + u'/' + name));
        }
        QCOMPARE(queue.outbox().state(archiveKeyOf(filed.item)), ArchiveOutbox::State::Waiting);
        queue.sendSoon();
        QTRY_COMPARE_WITH_TIMEOUT(sent.size(), 4, 20000);
        QCOMPARE(archive.instanceCount(), 2);
        QCOMPARE(newInstanceChanges(archive), 2);
    }

    // A kill between writing an entry and committing it, or while withdrawing one, leaves a
    // folder the next start removes; nothing of it is ever sent.
    void leftoversOfAKillAreNeverSent()
    {
        QTemporaryDir home;
        ArchiveOutbox outbox(home.filePath(QStringLiteral("queue")));
        const QString staging = outbox.beginEntry(QStringLiteral("1-20261214100000-aaaa"));
        QVERIFY(!staging.isEmpty());
        QFile half(staging + QStringLiteral("/1-picture.dcm"));
        QVERIFY(half.open(QIODevice::WriteOnly));
        half.write("DICM");
        half.close();
        QVERIFY(QDir().mkpath(outbox.folder() + QStringLiteral("/2-20261214100000-bbbb.withdrawn")));
        QVERIFY(outbox.pending().isEmpty());
        outbox.removeLeftovers();
        QCOMPARE(QDir(outbox.folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    }
};

QTEST_MAIN(TestArchiveSending)
#include "TestArchiveSending.moc"
