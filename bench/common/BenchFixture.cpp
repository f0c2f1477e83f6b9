/*
 * Builds report libraries of a chosen number of examinations once, caches them in a folder kept
 * between runs, and provides the small helpers the benchmarks print with. cachedLibrary looks for
 * a finished pair of files first. Otherwise it takes a lock file, builds under a ".building.edb"
 * name with build(), and renames both files into place. build() fills the library one month per
 * appendItems call, and each examination comes from examination(), drawing on a generator with a
 * fixed seed and on the shared report texts and sample pictures. The remaining functions parse
 * sizes, copy pairs, time work and read the memory peak.
 */
#include "BenchFixture.h"

#include "ReportTexts.h"
#include "store/ReportLibrary.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLockFile>
#include <QPainter>
#include <QRandomGenerator>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>

namespace tavrik::bench {

namespace {

// Raised whenever what a fixture holds changes, so an older cached file is never used.
constexpr int kFixtureVersion = 2;

// A few dozen different small JPEG files, used in turn.
std::vector<QByteArray> samplePictures()
{
    std::vector<QByteArray> pictures;
    // Hue steps of 37 and 71 degrees and a pie shifted by i % 20 pixels make the 48 pictures
    // differ. For example, i = 10 gives fill hue 10, brush hue 350 and the pie at x = 18.
    for (int i = 0; i < 48; ++i) {
        QImage image(128, 96, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((i * 37) % 360, 30, 50));
        QPainter painter(&image);
        painter.setBrush(QColor::fromHsv((i * 71) % 360, 60, 180));
        painter.drawPie(QRect(8 + i % 20, 4, 112, 112), 60 * 16, 60 * 16);
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 75);
        pictures.push_back(bytes);
    }
    return pictures;
}

// Kinds 0 to 3 each give their own form of text, and any other kind gives the fixed text.
// examination() draws the kind from 0 to 4, so the five forms come about equally often.
QString address(int kind, QRandomGenerator& random)
{
    switch (kind) {
    case 0:
        return QStringLiteral("城关镇%1号").arg(1 + random.bounded(300));
    case 1:
        return QStringLiteral("ZY%1").arg(100000 + random.bounded(900000));
    case 2:
        return QStringLiteral("MZ%1").arg(100000 + random.bounded(900000));
    case 3:
        return QStringLiteral("%1床").arg(1 + random.bounded(60));
    default:
        return QStringLiteral("腹部");
    }
}

LibraryItem examination(int monthIndex, const QDate& date, const ReportTexts& texts,
                        const QByteArray& picture, QRandomGenerator& random)
{
    LibraryItem exam;
    exam.parentIndex = monthIndex;
    exam.sex = 1 + random.bounded(2);
    exam.icon = exam.sex == kSexMale ? MaleIcon : OtherSexIcon;
    exam.selectedIcon = exam.icon + 1;
    exam.name = patientName(random);
    exam.caption = QString::number(date.day()) + u'\u2014' + exam.name;
    // About one examination in 40 is an infant, with ageUnit 1 or 2 and an age of 1 to 11. All
    // others have ageUnit 0 and an age of 1 to 90.
    const bool infant = random.bounded(40) == 0;
    exam.ageUnit = infant ? 1 + random.bounded(2) : 0;
    exam.age = QString::number(infant ? 1 + random.bounded(11) : 1 + random.bounded(90));
    exam.addressKind = random.bounded(5);
    exam.address = address(exam.addressKind, random);
    exam.department = department(random);
    const ReportTexts::Report report = texts.next(random);
    exam.findings = report.findings;
    exam.impression = report.impression;
    exam.remarks = remarks(random);
    exam.referringDoctor = referringDoctor(random);
    exam.examiningDoctor = examiningDoctor(random);
    // The hour is 8 to 17, so times fall between 08:00:00 and 17:59:59 of the given day.
    exam.time = QDateTime(date, QTime(8 + random.bounded(10), random.bounded(60), random.bounded(60)));
    exam.picture = picture;
    return exam;
}

// One month of examinations per transaction, each month preceded by its nodes.
bool build(const QString& path, int examinations)
{
    // Clears any pair already at path, so createLibrary starts from nothing.
    RecordDatabase::removeFiles(path);
    SilentPrompts prompts;
    ReportLibrary library;
    if (!ReportLibrary::createLibrary(path) ||
        library.openLibrary(path, prompts, path + QStringLiteral(".sort.edb")) !=
            ReportLibrary::OpenResult::Opened)
        return false;
    // Only building goes without syncs; every measured run works on the library as it opens.
    library.database().connection().exec(QStringLiteral("PRAGMA synchronous=OFF"));
    const ReportTexts texts;
    const std::vector<QByteArray> pictures = samplePictures();
    QRandomGenerator random(20240601);
    const int months = kYears * 12;
    int made = 0;
    int yearIndex = -1;
    for (int m = 0; m < months; ++m) {
        const int year = kFirstYear + m / 12;
        const int month = 1 + m % 12;
        QList<LibraryItem> batch;
        // next is the index the next item in the batch will take, counted on from the items
        // already in the library. Nodes therefore know their indices before appendItems adds the
        // batch after them in order.
        int next = library.itemCount();
        if (month == 1) {
            batch << LibraryItem::yearNode(year);
            // yearIndex carries over from January to the later months of that year. Because m = 0
            // is a January, it is set before any month node uses it.
            yearIndex = next++;
        }
        batch << LibraryItem::monthNode(month, yearIndex);
        const int monthIndex = next;
        // This is the cumulative target minus what is already made, so rounding loses nothing and
        // the last month ends at exactly `examinations`. The product is taken in 64 bits. For
        // 100,000 over 120 months the counts are 833, 1666 - 833 = 833, and then 2500 - 1666 =
        // 834.
        const int count = int(qint64(examinations) * (m + 1) / months) - made;
        const int days = QDate(year, month, 1).daysInMonth();
        // The day is 1 + i * days / count, which spreads a month's examinations evenly up to its
        // last day. For example, with 833 examinations in 31 days, i = 832 gives day 1 + 25792 /
        // 833 = 31. A count of 0 skips the loop, so nothing divides by zero.
        for (int i = 0; i < count; ++i)
            batch << examination(monthIndex, QDate(year, month, 1 + i * days / count), texts,
                                 pictures[size_t(made + i) % pictures.size()], random);
        // A negative result abandons the build, and cachedLibrary then removes whatever was
        // written.
        if (library.appendItems(batch) < 0)
            return false;
        made += count;
        if (month == 12) {
            std::printf("  %d: %d examinations\n", year, made);
            std::fflush(stdout);
        }
    }
    return true;
}

} // namespace

// The first "--sizes=" argument that yields at least one nonzero size wins. Entries that are not
// numbers parse to 0 and are dropped, so "--sizes=abc" falls through to kLibrarySizes.
QList<int> librarySizes(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        if (!argument.startsWith(QLatin1String("--sizes=")))
            continue;
        QList<int> sizes;
        for (const QString& size : argument.mid(8).split(u',', Qt::SkipEmptyParts))
            sizes << size.toInt();
        sizes.removeAll(0);
        if (!sizes.isEmpty())
            return sizes;
    }
    return kLibrarySizes;
}

QString fixtureFolder()
{
    // An unset or empty variable both select the temporary folder.
    const QString folder = qEnvironmentVariableIsEmpty("TAVRIK_BENCH_FIXTURES")
                               ? QDir::temp().filePath(QStringLiteral("tavrik-bench-fixtures"))
                               : qEnvironmentVariable("TAVRIK_BENCH_FIXTURES");
    QDir().mkpath(folder);
    return folder;
}

QString cachedLibrary(int examinations)
{
    const QString path =
        QDir(fixtureFolder())
            .filePath(QStringLiteral("library-%1-v%2.edb").arg(examinations).arg(kFixtureVersion));
    if (QFileInfo::exists(path) && QFileInfo::exists(RecordDatabase::companionPath(path)))
        return path;
    // Another benchmark may be building the same library: the second waits for the first and
    // takes what it built (a lock left by a killed builder is taken over).
    QLockFile lock(path + QStringLiteral(".lock"));
    // With no age limit, a live builder's lock is never broken however long its build runs.
    lock.setStaleLockTime(0);
    if (!lock.lock()) {
        std::fprintf(stderr, "cannot lock %s\n", qPrintable(path));
        return {};
    }
    // Checked again after the lock, because another process may have finished the build while this
    // one waited.
    if (QFileInfo::exists(path) && QFileInfo::exists(RecordDatabase::companionPath(path)))
        return path;
    // Built under another name and renamed at the end, so a cached file is always complete.
    const QString building = path + QStringLiteral(".building.edb");
    std::printf("building the library of %d examinations in %s (once) ...\n", examinations,
                qPrintable(fixtureFolder()));
    std::fflush(stdout);
    QElapsedTimer timer;
    timer.start();
    // A half-built pair of a killed builder is started afresh.
    RecordDatabase::removeFiles(building);
    RecordDatabase::removeFiles(building + QStringLiteral(".sort.edb"));
    const bool built = build(building, examinations);
    // The sort file is removed whether or not the build succeeded.
    RecordDatabase::removeFiles(building + QStringLiteral(".sort.edb"));
    // The main file is renamed last, so path exists only once its companion already does. The
    // check for both files above never sees half a pair that came from here.
    if (!built ||
        !QFile::rename(RecordDatabase::companionPath(building), RecordDatabase::companionPath(path)) ||
        !QFile::rename(building, path)) {
        // On any failure both names are cleared, so a partial pair is never taken for a cached
        // one.
        RecordDatabase::removeFiles(building);
        RecordDatabase::removeFiles(path);
        std::fprintf(stderr, "cannot build %s\n", qPrintable(path));
        return {};
    }
    std::printf("built in %.1f s\n", double(timer.elapsed()) / 1000);
    return path;
}

bool copyLibrary(const QString& from, const QString& to)
{
    // Copying stops at the first failure. If only the companion copy fails, the main file stays at
    // `to`.
    return QFile::copy(from, to) &&
           QFile::copy(RecordDatabase::companionPath(from), RecordDatabase::companionPath(to));
}

QString librarySizeText(const QString& path)
{
    return QStringLiteral("edb %1 MB, edt %2 MB")
        .arg(double(QFileInfo(path).size()) / 1e6, 0, 'f', 1)
        .arg(double(QFileInfo(RecordDatabase::companionPath(path)).size()) / 1e6, 0, 'f', 1);
}

Timing timeOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    // std::clock counts the processor time of the whole process, so work on other threads during
    // `work` is included.
    const std::clock_t cpuStart = std::clock();
    timer.start();
    work();
    return {double(timer.nsecsElapsed()) / 1e9, double(std::clock() - cpuStart) / CLOCKS_PER_SEC};
}

// The high-water mark of this process image: unlike ru_maxrss it does not carry the peak of the
// process that started this one across exec.
double peakMemoryMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            // VmHWM is given in kB. For example, "VmHWM:   204800 kB" yields 204800 / 1024 = 200
            // MB.
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    // This is used when /proc cannot be read or has no VmHWM line. ru_maxrss is in kB here as
    // well.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

QString sizeLabel(int examinations)
{
    // For example, 1,000,000 gives "1M" and 100,000 gives "100k". 2,500,000 is not a whole
    // million, so it gives "2500k", and 12345 stays "12345".
    if (examinations % 1'000'000 == 0)
        return QStringLiteral("%1M").arg(examinations / 1'000'000);
    if (examinations % 1000 == 0)
        return QStringLiteral("%1k").arg(examinations / 1000);
    return QString::number(examinations);
}

} // namespace tavrik::bench
