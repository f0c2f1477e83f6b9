// Record search and deletion over report libraries of 100,000 and 1,000,000 examinations (ten
// years, cached outside the build tree):
//   keyword searches of two and three characters over every item, a patient-name search and a
//   doctor search, each through the search index and by reading every row (the search as it was
//   before the index) on the same file in the same run, with the ratio of the two;
//   deleting the first year (every later row renumbered), then the first month and the newest
//   examination, on a copy.
// Targets at 1,000,000: every search complete with its count under 0.2 s ("囊肿", 162,000 hits,
// under 0.3 s; "未见明显异常", held by most rows, under 1 s), its first screen of hits read and
// ready to show under 0.1 s; name search under 0.05 s; year deletion under 5 s (100,000: 0.6 s).
// Where the index decides alone, a hit's row is read only when the list shows it: the first
// screen is the time until the first 30 hits are read as the list shows them. Deletion overwrites what it
// deletes (pictures included; the pages a large deletion frees are zeroed after its commit, within the time
// shown), so its time grows with the bytes of the deleted rows; the fixture's pictures are small (about 2
// KB). Usage: bench_search [--sizes=100000,1000000]
#include "BenchFixture.h"
#include "store/RecordCommands.h"
#include "store/RecordSearch.h"
#include "store/ReportLibrary.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

using namespace tavrik;
using namespace tavrik::bench;

namespace {

struct Search
{
    const char* what;
    SearchCriteria criteria;
    double target = 0.2; // seconds at 1,000,000
};

std::vector<Search> searches()
{
    auto keyword = [](const char16_t* word) {
        SearchCriteria criteria;
        criteria.keyword = QString::fromUtf16(word);
        return criteria;
    };
    SearchCriteria name;
    name.name = QStringLiteral("张伟");
    SearchCriteria doctorAndKeyword;
    doctorAndKeyword.referringDoctor = QStringLiteral("王志强");
    doctorAndKeyword.keyword = QStringLiteral("结石");
    return {
        {"keyword, two characters, every item (\"囊肿\")", keyword(u"囊肿"), 0.3},
        {"keyword, two characters, every item (\"息肉\")", keyword(u"息肉")},
        {"keyword, three characters, every item (\"肾结石\")", keyword(u"肾结石")},
        {"keyword, four characters, every item (\"胆囊息肉\")", keyword(u"胆囊息肉")},
        {"keyword held by most rows (\"未见明显异常\")", keyword(u"未见明显异常"), 1.0},
        {"patient name (\"张伟\")", name, 0.05},
        {"referring doctor and keyword (\"王志强\", \"结石\")", doctorAndKeyword},
    };
}

// The lines of the result list on its first screen.
constexpr int kScreenLines = 30;

// The whole search in the slices the record page uses; returns the hit count. firstScreen gets
// the seconds until the first screen of hits is ready to show (their rows read, as the list
// reads them when it shows them).
int run(ReportLibrary& library, const SearchCriteria& criteria, RecordScan::Method method,
        double* firstScreen = nullptr, bool* decided = nullptr)
{
    QElapsedTimer clock;
    clock.start();
    RecordScan scan(library, criteria, method);
    if (decided)
        *decided = scan.decidedByIndex();
    SearchHitReader reader(library);
    QList<SearchHit> hits;
    bool more = true;
    while (more) {
        more = scan.step(4000, hits);
        if (firstScreen && *firstScreen < 0 && (hits.size() >= kScreenLines || (!more && !hits.isEmpty()))) {
            for (qsizetype i = 0; i < std::min<qsizetype>(hits.size(), kScreenLines); ++i) {
                if (!hits[i].filled())
                    reader.fill(hits[i]);
            }
            *firstScreen = double(clock.nsecsElapsed()) / 1e9;
        }
    }
    return int(hits.size());
}

// Bytes of the search index's tables (FTS5 keeps its segments in shadow tables).
double indexMegabytes(ReportLibrary& library)
{
    const auto bytes = library.database().connection().scalar(
        QStringLiteral("SELECT sum(pgsize) FROM dbstat('main') WHERE name LIKE 'search%'"));
    return bytes ? bytes->toDouble() / 1e6 : -1;
}

void measureSearches(ReportLibrary& library)
{
    for (const Search& search : searches()) {
        // Once each beforehand: the page cache holds what any earlier search would have read.
        run(library, search.criteria, RecordScan::Method::Indexed);
        run(library, search.criteria, RecordScan::Method::FullScan);
        int indexedHits = 0;
        int scannedHits = 0;
        double firstScreen = -1;
        bool decided = false;
        const Timing indexed = timeOf([&] {
            indexedHits = run(library, search.criteria, RecordScan::Method::Indexed, &firstScreen, &decided);
        });
        const Timing scanned =
            timeOf([&] { scannedHits = run(library, search.criteria, RecordScan::Method::FullScan); });
        std::printf("  %s: %d hits%s; first screen ready after %.3f s (target < 0.1 s)\n", search.what,
                    indexedHits, decided ? ", decided by the index" : ", rows read", firstScreen);
        std::printf(
            "      complete with its count %.3f s (cpu %.3f s) (target < %.2g s), every row read %.3f s "
            "(cpu %.3f s): %.1fx faster%s\n",
            indexed.wall, indexed.cpu, search.target, scanned.wall, scanned.cpu,
            scanned.wall / std::max(indexed.wall, 1e-6), indexedHits == scannedHits ? "" : "   HITS DIFFER");
    }
}

// Deleting works on a copy; a failure to copy is reported and skips the deletions.
void measureDeletions(const QString& fixture)
{
    QTemporaryDir work(fixtureFolder() + QStringLiteral("/deleting-XXXXXX"));
    const QString copy = work.filePath(QStringLiteral("copy.edb"));
    if (!copyLibrary(fixture, copy)) {
        std::printf("  cannot copy the library for the deletions\n");
        return;
    }
    SilentPrompts prompts(true);
    ReportLibrary library;
    if (library.openLibrary(copy, prompts, work.filePath(QStringLiteral("sort.edb"))) !=
        ReportLibrary::OpenResult::Opened) {
        std::printf("  cannot open the copy\n");
        return;
    }
    const int rows = library.itemCount();
    int removed = 0;
    const Timing year = timeOf([&] { removed = deleteSubtree(library, 0).removed; });
    std::printf(
        "  deleting the first year: %.3f s (cpu %.3f s), %d rows removed, %d renumbered   target < 5 s "
        "(100,000: < 0.6 s)\n",
        year.wall, year.cpu, removed, rows - removed);
    const int left = library.itemCount();
    const Timing month = timeOf([&] { removed = deleteSubtree(library, 1).removed; });
    std::printf("  then its first month:    %.3f s (cpu %.3f s), %d rows removed, %d renumbered\n",
                month.wall, month.cpu, removed, left - removed - 1);
    // The newest examination: nothing to renumber, its month's search index merged.
    const int last = library.itemCount() - 1;
    const Timing newest = timeOf([&] { removed = deleteSubtree(library, last).removed; });
    std::printf("  then the newest examination: %.3f s (cpu %.3f s), %d row removed\n", newest.wall,
                newest.cpu, removed);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (int size : librarySizes(app.arguments())) {
        const QString fixture = cachedLibrary(size);
        if (fixture.isEmpty())
            return 1;
        std::printf("%s examinations: %s\n", qPrintable(sizeLabel(size)),
                    qPrintable(librarySizeText(fixture)));
        std::fflush(stdout);
        {
            SilentPrompts prompts;
            ReportLibrary library;
            ReportLibrary::OpenResult opened = ReportLibrary::OpenResult::Opened;
            const Timing opening = timeOf([&] {
                opened = library.openLibrary(fixture, prompts, fixture + QStringLiteral(".sort.edb"));
            });
            if (opened != ReportLibrary::OpenResult::Opened) {
                std::fprintf(stderr, "cannot open %s\n", qPrintable(fixture));
                return 1;
            }
            // The first opening of a file whose index is of another format builds it afresh.
            std::printf("  opened in %.1f s (cpu %.1f s)\n", opening.wall, opening.cpu);
            std::printf("  search index: %.1f MB (pairs with positions; bench_indexdesign compares the "
                        "earlier index without them)\n",
                        indexMegabytes(library));
            measureSearches(library);
        }
        measureDeletions(fixture);
        std::fflush(stdout);
    }
    return 0;
}
