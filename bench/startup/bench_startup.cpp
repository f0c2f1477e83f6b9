// Time from starting the workstation's process to its main window being shown.
//
// Each run launches the real executable offscreen in a fresh home and temporary folder (so
// every run is a first start: accessory folder, default files, settings, desktop launcher),
// waits for the line it prints when the window is first painted, and lets it shut down.
// Usage: bench_startup [runs]   (default 9)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double launchOnce()
{
    QTemporaryDir home;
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
    process.start(QStringLiteral(TAVRIK_EXECUTABLE), {});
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
    launchOnce(); // warm the file cache; not counted
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double ms = launchOnce();
        if (ms < 0) {
            std::fprintf(stderr, "run %d: the window was never shown\n", i + 1);
            return 1;
        }
        times.push_back(ms);
        std::printf("run %d: %.1f ms\n", i + 1, ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("start-up to main window shown: median %.1f ms, min %.1f ms, max %.1f ms over %d runs "
                "(target: under 1000 ms)\n",
                times[times.size() / 2], times.front(), times.back(), runs);
    return 0;
}
