// Helper process for the crash test of deletions:
//   store_delete_writer <library> <seed>
// fills the library with years of examinations, then keeps deleting whole years and months
// (refilling when it runs low) until it is killed. "delete" is printed before each deletion and
// "done" after its commit.
#include "WriterProcess.h"
#include "store/RecordCommands.h"
#include "store/ReportLibrary.h"

#include <QCoreApplication>
#include <QRandomGenerator>

using namespace tavrik;
using tavrik::test::say;

namespace {

// A year of twelve months with their examinations; each findings text names its item number so
// the checker sees that both files hold the same transaction.
void appendYear(ReportLibrary& library, QRandomGenerator& random)
{
    QList<LibraryItem> batch;
    const int base = library.itemCount();
    const qint64 firstNumber = library.nextItemNumber();
    batch << LibraryItem::yearNode(2000 + random.bounded(30));
    for (int month = 1; month <= 12; ++month) {
        const int monthIndex = base + int(batch.size());
        batch << LibraryItem::monthNode(month, base);
        for (int i = 0; i < 30; ++i) {
            LibraryItem exam;
            exam.parentIndex = monthIndex;
            exam.sex = 1 + random.bounded(2);
            exam.icon = exam.sex == kSexMale ? MaleIcon : OtherSexIcon;
            exam.selectedIcon = exam.icon + 1;
            exam.name = QStringLiteral("病人%1").arg(random.bounded(1000));
            exam.caption = QStringLiteral("%1\u2014").arg(1 + i % 28) + exam.name;
            exam.findings = QStringLiteral("所见%1").arg(firstNumber + batch.size());
            exam.picture = QByteArray(500 + random.bounded(2000), char('a' + i % 26));
            batch << exam;
        }
    }
    library.appendItems(batch);
}

// A random year or month: the folder above a random row.
int randomFolder(ReportLibrary& library, QRandomGenerator& random)
{
    std::optional<LibraryItem> item = library.item(random.bounded(library.itemCount()), false);
    while (item && item->isExamination())
        item = library.item(item->parentIndex, false);
    if (item && !item->isYear() && random.bounded(2) == 0)
        item = library.item(item->parentIndex, false);
    return item ? item->index : 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    test::NoPrompts prompts;
    ReportLibrary library;
    if (!test::openWriterLibrary(library, prompts, args.at(1)))
        return 3;
    QRandomGenerator random(args.at(2).toUInt());
    while (library.itemCount() < 2000)
        appendYear(library, random);
    say("ready\n");
    for (;;) {
        if (library.itemCount() < 800) {
            appendYear(library, random);
            continue;
        }
        const int folder = randomFolder(library, random);
        say("delete\n");
        deleteSubtree(library, folder);
        say("done\n");
    }
}
