// Runs backups of a library into a folder, one after the other, until it is killed; says where it
// is on each step so that the test knows what it interrupted.
#include "backup/LibraryBackup.h"
#include "store/ReportLibrary.h"
#include "support/KilledProcess.h"
#include "support/ScriptedPrompts.h"

#include <QCoreApplication>

using namespace tavrik;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 3)
        return 2;
    test::ScriptedPrompts prompts;
    ReportLibrary library;
    if (library.openLibrary(arguments[1], prompts, arguments[1] + QStringLiteral(".sort.edb")) !=
        ReportLibrary::OpenResult::Opened)
        return 3;
    std::atomic_bool cancel{false};
    QDateTime time(QDate(2026, 1, 1), QTime(8, 0));
    for (;;) {
        time = time.addSecs(QDateTime::currentMSecsSinceEpoch() % 97 + 1);
        const auto outcome =
            LibraryBackup(library.database(), arguments[2], 3)
                .run(time,
                     [](LibraryBackup::Phase phase, int) {
                         test::say(phase == LibraryBackup::Phase::Copying ? "copying\n" : "verifying\n");
                     },
                     cancel, {16, std::chrono::microseconds(200)});
        if (outcome.failure != LibraryBackup::Failure::None)
            return 4;
        test::say("verified\n");
    }
}
