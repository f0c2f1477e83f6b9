#pragma once
// Checks shared by the tests that kill a writer process in the middle of its work. Each helper
// reports failures through QtTest; callers stop when QTest::currentTestFailed().
#include "store/ReportLibrary.h"
#include "support/KilledProcess.h"
#include "support/ScriptedPrompts.h"
#include "tests/store/LibraryInvariants.h"

#include <QProcess>
#include <QTest>

namespace tavrik::test {

// The killed writer's library opens without asking anything and keeps its invariants; rows
// receives how many rows it holds.
inline void verifyReopenedLibrary(const QString& path, const QString& sortPath, int round, int& rows)
{
    ScriptedPrompts prompts;
    ReportLibrary library;
    QCOMPARE(library.openLibrary(path, prompts, sortPath), ReportLibrary::OpenResult::Opened);
    const QString problem = libraryProblem(library, true);
    QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("round %1: %2").arg(round).arg(problem)));
    QCOMPARE(library.tree().nodeCount(), library.itemCount());
    QVERIFY(prompts.shown().isEmpty());
    rows = library.itemCount();
}

} // namespace tavrik::test
