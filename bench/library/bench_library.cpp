// Login to a report library of 100,000 and of 1,000,000 examinations (ten years, cached outside
// the build tree): open plus loadTree in fresh processes (median of five), with their peak memory, then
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
#include <optional>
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

struct Login
{
    Timing time;
    double memoryMb = 0;
};

// One login in a process of its own, so that building and probing do not count towards the
// memory; the child prints "login <wall> <cpu> <memory>".
std::optional<Login> loginInChild(const QString& path)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--login"), path});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> words = child.readAllStandardOutput().trimmed().split(' ');
    if (words.size() != 4 || words[0] != "login")
        return std::nullopt;
    return Login{{words[1].toDouble(), words[2].toDouble()}, words[3].toDouble()};
}

int loginOnly(const QString& path)
{
    SilentPrompts prompts;
    ReportLibrary library;
    ReportLibrary::OpenResult result = ReportLibrary::OpenResult::Failed;
    const Timing login =
        timeOf([&] { result = library.openLibrary(path, prompts, path + QStringLiteral(".sort.edb")); });
    if (result != ReportLibrary::OpenResult::Opened)
        return 1;
    std::printf("login %.6f %.6f %.3f\n", login.wall, login.cpu, peakMemoryMb());
    return 0;
}

// Five logins in fresh processes (the machine's load makes single runs vary), then the probes.
int measure(const QString& path)
{
    SilentPrompts prompts;
    ReportLibrary library;
    // Opened once first: a search index of an earlier format is rebuilt here, not in a login.
    if (library.openLibrary(path, prompts, path + QStringLiteral(".sort.edb")) !=
        ReportLibrary::OpenResult::Opened)
        return 1;
    library.close();
    std::vector<Login> logins;
    for (int run = 0; run < 5; ++run) {
        const auto login = loginInChild(path);
        if (!login)
            return 1;
        logins.push_back(*login);
    }
    std::sort(logins.begin(), logins.end(),
              [](const Login& a, const Login& b) { return a.time.wall < b.time.wall; });
    const Login& median = logins[logins.size() / 2];
    double memory = 0;
    for (const Login& login : logins)
        memory = std::max(memory, login.memoryMb);
    std::printf(
        "  login (open + loadTree), median of %zu fresh processes: %.3f s (cpu %.3f s; fastest %.3f s, "
        "slowest %.3f s), peak memory %.1f MB   targets < 0.5 s, < 100 MB\n",
        logins.size(), median.time.wall, median.time.cpu, logins.front().time.wall, logins.back().time.wall,
        memory);

    if (library.openLibrary(path, prompts, path + QStringLiteral(".sort.edb")) !=
        ReportLibrary::OpenResult::Opened)
        return 1;
    RecordTreeModel& tree = library.tree();
    const int rows = library.itemCount();
    std::printf("  rows %d (tree nodes %d, roots %d, read at login %d)\n", rows, tree.nodeCount(),
                tree.rowCount(), tree.nodeCount() - tree.unreadCount());
    const auto newest = library.latestNodes();
    std::printf("  showing the newest month's examinations: %.2f ms\n",
                timeOf([&] { tree.caption(newest.monthIndex + 1); }).wall * 1000);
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
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--login"));
        at >= 0 && at + 1 < arguments.size())
        return loginOnly(arguments.at(at + 1));

    int failures = 0;
    for (int size : librarySizes(arguments)) {
        const QString path = cachedLibrary(size);
        if (path.isEmpty())
            return 1;
        std::printf("%s examinations: %s\n", qPrintable(sizeLabel(size)), qPrintable(librarySizeText(path)));
        std::fflush(stdout);
        failures += measure(path);
        std::fflush(stdout);
    }
    return failures;
}
