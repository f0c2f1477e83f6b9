// The workstation's sending side in a process of its own, for the tests that kill it: it queues
// an examination when asked, then runs the send queue until it is killed, saying line by line
// what happens ("queued", "started", "failed", "stored <key>").
#include "dicom/ArchiveSendQueue.h"
#include "support/KilledProcess.h"
#include "tests/dicom/ArchiveFixture.h"

#include <QGuiApplication>

using namespace tavrik;

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const QString folder = args[1];
    const DicomPeer archive{QStringLiteral("ARCHIVE"), QStringLiteral("127.0.0.1"), args[2].toInt()};
    ArchiveSendQueue queue(folder);
    if (args.contains(QStringLiteral("enqueue"))) {
        const test::FiledExamination filed =
            test::filedExamination(7, QStringLiteral("欧阳䶮"), QStringLiteral("MZ0007"),
                                   QDateTime(QDate(2026, 12, 14), QTime(9, 15)));
        if (!test::queueFiled(queue.outbox(), filed, QStringLiteral("TAVRIK")))
            return 3;
        test::say("queued\n");
    }
    QObject::connect(&queue, &ArchiveSendQueue::objectSent, [](const QString& key) {
        test::say(QStringLiteral("stored %1\n").arg(key).toUtf8().constData());
    });
    QObject::connect(&queue, &ArchiveSendQueue::passFailed, [] { test::say("failed\n"); });
    queue.setArchive(archive, QStringLiteral("TAVRIK"));
    queue.setRetryDelays(200, 1000);
    queue.setTimeoutSeconds(3);
    queue.start();
    test::say("started\n");
    return app.exec();
}
