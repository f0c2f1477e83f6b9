#pragma once
// Checks shared by the tests that kill a writer process in the middle of its work. Each helper
// reports failures through QtTest; callers stop when QTest::currentTestFailed().
#include "store/FreePages.h"
#include "store/ReportLibrary.h"
#include "support/KilledProcess.h"
#include "support/ScriptedPrompts.h"
#include "tests/store/LibraryInvariants.h"
#include "tests/store/SearchAgreement.h"

#include <QProcess>
#include <QTest>

namespace tavrik::test {

// The killed writer's library opens without asking anything and keeps its invariants, and its
// search index (written in the same transactions) finds what reading every row finds; rows
// receives how many rows it holds.
inline void verifyReopenedLibrary(const QString& path, const QString& sortPath, int round, int& rows)
{
    ScriptedPrompts prompts;
    ReportLibrary library;
    bool rebuilt = false;
    const ReportLibrary::UpgradeNotice notice{[&rebuilt] { rebuilt = true; }, {}};
    QCOMPARE(library.openLibrary(path, prompts, sortPath, notice), ReportLibrary::OpenResult::Opened);
    const QString problem = libraryProblem(library, true);
    QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("round %1: %2").arg(round).arg(problem)));
    QCOMPARE(library.tree().nodeCount(), library.itemCount());
    // A deletion stopped before zeroing what it freed was finished by the opening.
    QVERIFY(!freepages::marked(library.database().connection()));
    QVERIFY(prompts.shown().isEmpty());
    QVERIFY2(!rebuilt, "the index had to be rebuilt");
    QCOMPARE(library.searchIndex().state(), SearchIndex::State::Ready);
    // The writers name patients "病人<n>" and write "所见<item number>" as findings.
    SearchCriteria name;
    name.name = QStringLiteral("病人1");
    SearchCriteria findings;
    findings.keyword = QStringLiteral("所见1");
    findings.scope = SearchScope::Findings;
    SearchCriteria caption;
    caption.keyword = QStringLiteral("1—病");
    for (const SearchCriteria& criteria : {name, findings, caption}) {
        bool usedIndex = false;
        const QString disagreement = searchDisagreement(library, criteria, &usedIndex);
        QVERIFY2(disagreement.isEmpty(),
                 qPrintable(QStringLiteral("round %1: %2").arg(round).arg(disagreement)));
        QVERIFY(usedIndex);
    }
    rows = library.itemCount();
}

} // namespace tavrik::test
