// Login to a report library of 100,000 and of 1,000,000 examinations (ten years, cached outside
// the build tree): open plus loadTree in a fresh process, with that process's peak memory, then
// subtreeEnd, nextItemNumber, finding a node's row and reading one record.
// Targets at 1,000,000: login under 0.5 s and 100 MB.
// Usage: bench_library [--sizes=100000,1000000]
#include "BenchFixture.h"
#include "store/ReportLibrary.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tavrik;
using namespace tavrik::bench;

namespace {

double millisecondsOf(const std::function<void()>& work, int repeats)
{
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i)
        times.push_back(timeOf(work).wall * 1000);
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Runs in its own process, so that building and probing do not count towards the memory.
int measure(const QString& path)
{
    SilentPrompts prompts;
    ReportLibrary library;
    ReportLibrary::OpenResult result = ReportLibrary::OpenResult::Failed;
    const Timing login =
        timeOf([&] { result = library.openLibrary(path, prompts, path + QStringLiteral(".sort.edb")); });
    const double memory = peakMemoryMb();
    if (result != ReportLibrary::OpenResult::Opened)
        return 1;
    RecordTreeModel& tree = library.tree();
    const int rows = library.itemCount();
    std::printf("  rows %d (tree nodes %d, roots %d)\n", rows, tree.nodeCount(), tree.rowCount());
    std::printf(
        "  login (open + loadTree): %.3f s (cpu %.3f s), peak memory %.1f MB   targets < 0.5 s, < 100 MB\n",
        login.wall, login.cpu, memory);
    const auto latest = library.latestNodes();
    int end = 0;
    std::printf("  subtreeEnd: first year %.2f ms, last year %.2f ms, last month %.2f ms\n",
                millisecondsOf([&] { end = library.subtreeEnd(0); }, 5),
                millisecondsOf([&] { end = library.subtreeEnd(latest.yearIndex); }, 5),
                millisecondsOf([&] { end = library.subtreeEnd(latest.monthIndex); }, 11));
    qint64 next = 0;
    std::printf(
        "  nextItemNumber %.3f ms, latestNodes %.3f ms, row of a node %.3f ms, one record with picture "
        "%.3f ms\n",
        millisecondsOf([&] { next = library.nextItemNumber(); }, 21),
        millisecondsOf([&] { library.latestNodes(); }, 21),
        millisecondsOf([&] { library.keyOfNode(rows / 3); }, 21),
        millisecondsOf([&] { library.item(rows / 2, true); }, 21));
    return end >= 0 && next > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--measure"));
        at >= 0 && at + 1 < arguments.size())
        return measure(arguments.at(at + 1));

    int failures = 0;
    for (int size : librarySizes(arguments)) {
        const QString path = cachedLibrary(size);
        if (path.isEmpty())
            return 1;
        std::printf("%s examinations: %s\n", qPrintable(sizeLabel(size)), qPrintable(librarySizeText(path)));
        std::fflush(stdout);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(app.applicationFilePath(), {QStringLiteral("--measure"), path});
        child.waitForFinished(-1);
        failures += child.exitCode() != 0;
    }
    return failures;
}
