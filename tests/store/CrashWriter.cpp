// Helper process for the crash-consistency and sharing tests.
//   store_crash_writer hold <library>         opens the library exclusively and waits to be killed
//   store_crash_writer write <library> <seed> keeps appending and deleting rows until killed
//   store_crash_writer replace <library> <step>
//                                             replaces the library by a new empty one and waits to be
//                                             killed when the replacement reaches the named step
#include "WriterProcess.h"
#include "store/RecordPair.h"
#include "store/ReportLibrary.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QThread>

using namespace tavrik;
using tavrik::test::say;

namespace {

// Appends a year, a month and a batch of examinations the way saving places them; the findings
// text names the item number so a checker can see that both files hold the same transaction.
void appendBatch(ReportLibrary& library, QRandomGenerator& random)
{
    QList<LibraryItem> batch;
    const ReportLibrary::LatestNodes latest = library.latestNodes();
    int base = library.itemCount();
    int month = latest.monthIndex;
    if (latest.yearIndex < 0 || random.bounded(4) == 0) {
        batch << LibraryItem::yearNode(2000 + random.bounded(30));
        batch << LibraryItem::monthNode(1 + random.bounded(12), base);
        month = base + 1;
    } else if (month < 0 || random.bounded(3) == 0) {
        batch << LibraryItem::monthNode(1 + random.bounded(12), latest.yearIndex);
        month = base;
    }
    const qint64 firstNumber = library.nextItemNumber();
    const int exams = 5 + random.bounded(40);
    for (int i = 0; i < exams; ++i) {
        LibraryItem exam;
        exam.parentIndex = month;
        exam.sex = 1 + random.bounded(2);
        exam.icon = exam.sex == 1 ? MaleIcon : OtherSexIcon;
        exam.selectedIcon = exam.icon + 1;
        exam.name = QStringLiteral("病人%1").arg(random.bounded(1000));
        exam.caption = QStringLiteral("%1—").arg(1 + random.bounded(28)) + exam.name;
        exam.findings = QStringLiteral("所见%1").arg(firstNumber + batch.size());
        exam.picture = QByteArray(2000 + random.bounded(30000), char('a' + i % 26));
        exam.time = QDateTime(QDate(2024, 1, 1), QTime(9, 0));
        batch << exam;
    }
    library.appendItems(batch);
}

QByteArray g_stopAt;

// Reports every step of a replacement and stops for good at the one asked for.
void stopAtStep(const char* step)
{
    say("step ");
    say(step);
    say("\n");
    if (g_stopAt == step) {
        say("stopped\n");
        for (;;)
            QThread::sleep(1);
    }
}

void removeSome(ReportLibrary& library, QRandomGenerator& random)
{
    const int count = library.itemCount();
    if (count > 0)
        library.removeSubtree(random.bounded(count));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    if (args.at(1) == QLatin1String("replace")) {
        g_stopAt = args.value(3).toUtf8();
        detail::setReplacementObserver(stopAtStep);
        return ReportLibrary::createLibrary(args.at(2)) ? 0 : 4;
    }
    test::NoPrompts prompts;
    ReportLibrary library;
    if (!test::openWriterLibrary(library, prompts, args.at(2)))
        return 3;
    say("ready\n");
    if (args.at(1) == QLatin1String("hold")) {
        for (;;)
            QThread::sleep(1);
    }
    QRandomGenerator random(args.value(3).toUInt());
    for (;;) {
        say("op\n"); // each operation is one transaction; "done" follows its commit
        const int count = library.itemCount();
        if (count < 400 && random.bounded(3) != 0)
            appendBatch(library, random);
        else if (random.bounded(2) == 0)
            removeSome(library, random);
        else if (const auto node = library.item(random.bounded(std::max(count, 1)), false);
                 node && !node->isExamination())
            library.setNodeState(node->index, !node->expanded,
                                 node->expanded ? ClosedFolderIcon : OpenFolderIcon,
                                 node->expanded ? ClosedFolderSelectedIcon : OpenFolderSelectedIcon);
        say("done\n");
    }
}
