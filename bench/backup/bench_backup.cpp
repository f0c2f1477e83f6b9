// Backup while working, on report libraries of 100,000 and 1,000,000 examinations (cached outside
// the build tree; every run works on a fresh copy). Figures printed at each size:
//   copy      a plain copy of both files into the backup folder, synced: the disk's sequential
//             copy speed in this run (MB/s)
//   backup    the snapshot of both files through the open library's connection (MB/s, and as a
//             share of the plain copy; target over half of it)
//   verify    reopening the copy read only: integrity of both files, counts, every picture's
//             CRC-32 against the library's (target under 1 minute at 1,000,000)
//   save      "记录备案" alone, and while a backup runs (target under 20 ms)
// Usage: bench_backup [saves] [--sizes=100000,1000000]   (default 40 saves)

#include "BenchFixture.h"
#include "backup/LibraryBackup.h"
#include "store/RecordDatabase.h"
#include "store/RecordSaver.h"
#include "store/ReportLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

using namespace tavrik;
using namespace tavrik::bench;

namespace {

// Another benchmark may be building the fixture right now (it builds under "<name>.building.edb"
// and renames at the end): wait while that file keeps changing, rather than build it twice.
void waitForFixtureBuilder(int examinations)
{
    const QString building =
        QDir(fixtureFolder()).filePath(QStringLiteral("library-%1-v2.edb.building.edb").arg(examinations));
    while (QFileInfo::exists(building) && QFileInfo(RecordDatabase::companionPath(building))
                                                  .lastModified()
                                                  .secsTo(QDateTime::currentDateTime()) < 300) {
        std::printf("  waiting: another run is building the library of %d examinations\n", examinations);
        std::fflush(stdout);
        QThread::sleep(20);
    }
}

double mbOf(qint64 bytes)
{
    return double(bytes) / 1e6;
}

qint64 pairSize(const QString& path)
{
    return QFileInfo(path).size() + QFileInfo(RecordDatabase::companionPath(path)).size();
}

// A plain copy of one file in 4 MB blocks, synced before the clock stops.
bool copySynced(const QString& from, const QString& to)
{
    QFile source(from);
    QFile target(to);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(4 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = source.read(block.data(), block.size());
        if (got <= 0)
            break;
        if (target.write(block.constData(), got) != got)
            return false;
    }
    target.flush();
    return ::fsync(target.handle()) == 0;
}

QImage reportPicture()
{
    QImage picture(800, 310, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setBrush(QColor(120, 120, 120));
    painter.drawPie(QRect(20, 10, 760, 600), 60 * 16, 60 * 16);
    return picture;
}

ReportValues report(int i)
{
    ReportValues values;
    values.patientName = QStringLiteral("测试%1").arg(i);
    values.sex = QStringLiteral("男");
    values.age = QStringLiteral("52");
    values.examDate = QDateTime(QDate(2024, 12, 30), QTime(16, 0));
    values.findings = QStringLiteral("肝脏大小形态正常，包膜光整，实质回声均匀，肝内管道结构清晰。");
    values.impression = QStringLiteral("肝胆脾胰未见明显异常。");
    return values;
}

struct Spread
{
    std::vector<double> ms;
    QString text()
    {
        if (ms.empty())
            return QStringLiteral("no saves");
        std::sort(ms.begin(), ms.end());
        const auto at = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))]; };
        return QStringLiteral("median %1 ms, p90 %2 ms, max %3 ms (%4 saves)")
            .arg(at(0.5), 0, 'f', 1)
            .arg(at(0.9), 0, 'f', 1)
            .arg(ms.back(), 0, 'f', 1)
            .arg(ms.size());
    }
};

double saveMs(ReportLibrary& library, int i, const QImage& picture)
{
    QElapsedTimer timer;
    timer.start();
    saveRecord(library, report(i), picture);
    return double(timer.nsecsElapsed()) / 1e6;
}

void measure(int examinations, int saves)
{
    waitForFixtureBuilder(examinations);
    const QString fixture = cachedLibrary(examinations);
    if (fixture.isEmpty())
        return;
    QTemporaryDir work(QDir(fixtureFolder()).filePath(QStringLiteral("backup-bench-XXXXXX")));
    const QString library = work.filePath(QStringLiteral("超声.edb"));
    const QString folder = work.filePath(QStringLiteral("备份"));
    QDir().mkpath(folder);
    if (!copyLibrary(fixture, library)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(fixture));
        return;
    }
    std::printf("%s examinations (%s)\n", qPrintable(sizeLabel(examinations)),
                qPrintable(librarySizeText(library)));

    // The disk's own speed, on the same files and into the same folder.
    const qint64 bytes = pairSize(library);
    const Timing copy = timeOf([&] {
        copySynced(library, QDir(folder).filePath(QStringLiteral("plain.edb")));
        copySynced(RecordDatabase::companionPath(library),
                   QDir(folder).filePath(QStringLiteral("plain.edt")));
    });
    QFile::remove(QDir(folder).filePath(QStringLiteral("plain.edb")));
    QFile::remove(QDir(folder).filePath(QStringLiteral("plain.edt")));
    const double copySpeed = mbOf(bytes) / copy.wall;
    std::printf("  copy     %.1f s wall, %.1f s cpu: %.0f MB/s\n", copy.wall, copy.cpu, copySpeed);

    SilentPrompts prompts;
    ReportLibrary opened;
    if (opened.openLibrary(library, prompts, work.filePath(QStringLiteral("sort.edb"))) !=
        ReportLibrary::OpenResult::Opened) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(library));
        return;
    }
    const QImage picture = reportPicture();

    // One backup alone: the two phases timed apart.
    std::atomic_bool cancel{false};
    QElapsedTimer clock;
    qint64 verifyStart = 0;
    clock.start();
    const std::clock_t cpuStart = std::clock();
    const auto outcome = LibraryBackup(opened.database(), folder, 1)
                             .run(
                                 QDateTime(QDate(2025, 1, 1), QTime(8, 0)),
                                 [&](LibraryBackup::Phase phase, int) {
                                     if (phase == LibraryBackup::Phase::Verifying && !verifyStart)
                                         verifyStart = clock.nsecsElapsed();
                                 },
                                 cancel);
    const double total = double(clock.nsecsElapsed()) / 1e9;
    const double cpu = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    if (outcome.failure != LibraryBackup::Failure::None) {
        std::fprintf(stderr, "backup failed: %s\n", qPrintable(LibraryBackup::message(outcome, folder)));
        return;
    }
    const double copying = double(verifyStart) / 1e9;
    const double backupSpeed = mbOf(bytes) / copying;
    std::printf("  backup   %.1f s: %.0f MB/s, %.0f%% of the plain copy (target over 50%%)\n", copying,
                backupSpeed, 100 * backupSpeed / copySpeed);
    std::printf(
        "  verify   %.1f s (target under 60 s at 1M); whole run %.1f s wall, %.1f s cpu; %lld examinations, "
        "%lld pictures compared\n",
        total - copying, total, cpu, qlonglong(outcome.entry.manifest.examinations),
        qlonglong(outcome.entry.manifest.pictures));

    // Saves alone, then saves while a second backup runs beside them.
    Spread alone;
    for (int i = 0; i < saves / 2; ++i)
        alone.ms.push_back(saveMs(opened, i, picture));
    std::printf("  save     alone: %s\n", qPrintable(alone.text()));
    std::atomic_bool running{true};
    LibraryBackup::Outcome during;
    double duringSeconds = 0;
    std::thread backup([&] {
        QElapsedTimer timer;
        timer.start();
        during = LibraryBackup(opened.database(), folder, 1)
                     .run(QDateTime(QDate(2025, 1, 2), QTime(8, 0)), {}, cancel);
        duringSeconds = double(timer.nsecsElapsed()) / 1e9;
        running = false;
    });
    Spread beside;
    for (int i = 0; running; ++i) {
        if (i < saves)
            beside.ms.push_back(saveMs(opened, 1000 + i, picture));
        // A doctor saves every few seconds; here every 100 ms, to have enough figures.
        QThread::msleep(100);
    }
    backup.join();
    std::printf("  save     during a backup: %s (target under 20 ms); that backup %.1f s, %s\n",
                qPrintable(beside.text()), duringSeconds,
                during.failure == LibraryBackup::Failure::None ? "verified" : "FAILED");
    std::printf("  peak memory %.0f MB\n", peakMemoryMb());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    int saves = 40;
    if (arguments.size() > 1 && !arguments[1].startsWith(QLatin1String("--")))
        saves = std::max(2, arguments[1].toInt());
    for (int examinations : librarySizes(arguments))
        measure(examinations, saves);
    return 0;
}
