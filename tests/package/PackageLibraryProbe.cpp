// Makes and reads back a report library for the package test: "make PATH N" creates a library
// with one month of N examinations, "check PATH N" opens it as the workstation does and expects
// exactly those rows. Exit code 0 on success.
#include "tests/store/LibraryBuilder.h"

#include <QCoreApplication>

#include <cstdio>

using namespace tavrik;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: %s make|check PATH EXAMINATIONS\n", argv[0]);
        return 2;
    }
    const QString path = args[2];
    const int examinations = args[3].toInt();
    if (args[1] == QLatin1String("make"))
        return ReportLibrary::createLibrary(path) && test::appendNumberedExaminations(path, examinations) ? 0
                                                                                                          : 1;

    test::ScriptedPrompts prompts;
    ReportLibrary library;
    if (library.openLibrary(path, prompts, path + QStringLiteral(".sort.edb")) !=
        ReportLibrary::OpenResult::Opened) {
        std::fprintf(stderr, "the library does not open\n");
        return 1;
    }
    const int rows = library.itemCount();
    // A year, its month and the examinations.
    if (rows != examinations + 2) {
        std::fprintf(stderr, "the library holds %d rows, expected %d\n", rows, examinations + 2);
        return 1;
    }
    return 0;
}
