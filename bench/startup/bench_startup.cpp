// Time from starting the workstation's process to its main window being shown, beside the same
// time of a bare Qt window drawing one line of Chinese text, launched alternately in the same run.
//
// Each run launches the real executable offscreen in a fresh home and temporary folder (so
// every run is a first start: accessory folder, default files, settings, desktop launcher),
// waits for the line it prints when the window is first painted, and lets it shut down. A second
// series starts it again and again in one home, as a doctor's computer does every morning.
// Target: the workstation under 3 times the bare window.
// Usage: bench_startup [runs]   (default 9)

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Figures
{
    double median, min, max;
};

Figures figuresOf(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front(), times.back()};
}

double launchOnce(const QString& executable, const QString& homePath = QString())
{
    QTemporaryDir fresh;
    const QDir home(homePath.isEmpty() ? fresh.path() : homePath);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TAVRIK_HOME"), home.path());
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("TMPDIR"), home.path());
    env.insert(QStringLiteral("TAVRIK_STARTUP_PROBE"), QStringLiteral("exit"));
    if (!env.contains(QStringLiteral("DISPLAY")) && !env.contains(QStringLiteral("WAYLAND_DISPLAY")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess process;
    process.setProcessEnvironment(env);
    QElapsedTimer timer;
    timer.start();
    process.start(executable, {});
    QByteArray output;
    double shownMs = -1;
    while (shownMs < 0 && process.waitForReadyRead(30000)) {
        output += process.readAllStandardOutput();
        if (output.contains("tavrik: main window shown"))
            shownMs = timer.nsecsElapsed() / 1e6;
    }
    process.waitForFinished(30000);
    return shownMs;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    const QString workstation = QStringLiteral(TAVRIK_EXECUTABLE);
    const QString bare = QStringLiteral(BARE_WINDOW_EXECUTABLE);
    // Warm the file cache; not counted.
    launchOnce(workstation);
    launchOnce(bare);
    std::vector<double> times;
    std::vector<double> bareTimes;
    for (int i = 0; i < runs; ++i) {
        const double ms = launchOnce(workstation);
        const double bareMs = launchOnce(bare);
        if (ms < 0 || bareMs < 0) {
            std::fprintf(stderr, "run %d: a window was never shown\n", i + 1);
            return 1;
        }
        times.push_back(ms);
        bareTimes.push_back(bareMs);
        std::printf("run %d: %.1f ms, bare window %.1f ms\n", i + 1, ms, bareMs);
    }
    const Figures shown = figuresOf(times);
    const Figures yardstick = figuresOf(bareTimes);
    std::printf("start-up to main window shown: median %.1f ms, min %.1f ms, max %.1f ms over %d runs\n",
                shown.median, shown.min, shown.max, runs);
    std::printf("bare Qt window with a line of Chinese text: median %.1f ms, min %.1f ms, max %.1f ms\n",
                yardstick.median, yardstick.min, yardstick.max);
    std::printf("ratio of the medians: %.2f (target: under 3)\n", shown.median / yardstick.median);

    // Every later start: the accessory folder, its files and the launcher are there already.
    QTemporaryDir home;
    launchOnce(workstation, home.path());
    std::vector<double> laterTimes;
    for (int i = 0; i < runs; ++i) {
        const double ms = launchOnce(workstation, home.path());
        if (ms < 0) {
            std::fprintf(stderr, "later start %d: the window was never shown\n", i + 1);
            return 1;
        }
        laterTimes.push_back(ms);
    }
    const Figures later = figuresOf(laterTimes);
    std::printf("later starts in the same home: median %.1f ms, min %.1f ms, max %.1f ms; ratio to the bare "
                "window %.2f\n",
                later.median, later.min, later.max, later.median / yardstick.median);
    return 0;
}
