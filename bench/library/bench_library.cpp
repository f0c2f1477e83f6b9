// Builds (once, cached in /tmp) a report library of 100,000 examinations with their year and
// month nodes, each with a small JPEG picture and a few hundred bytes of text, then measures in a
// fresh process: open plus loadTree (login to a usable tree), subtreeEnd, nextItemNumber, reading
// one record, and the peak memory. Targets: under 1 s to a usable tree, under 200 MB.
#include "app/Prompts.h"
#include "store/ReportLibrary.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tavrik;

namespace {

constexpr int kExaminations = 100'000;
constexpr int kFirstYear = 2015;
constexpr int kYears = 10;
const QString kFixtureFolder = QStringLiteral("/tmp/tavrik-bench-library");
const QString kFixture = kFixtureFolder + QStringLiteral("/library-100k-v1.edb");

class SilentPrompts final : public Prompts
{
public:
    void message(const QString&, const QString&, PromptIcon) override {}
    bool askYesNo(const QString&, const QString&, bool) override { return false; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> askText(const QString&, const QString&, const QString&) override { return {}; }
};

// A few dozen different small JPEG files, used in turn.
std::vector<QByteArray> samplePictures()
{
    std::vector<QByteArray> pictures;
    for (int i = 0; i < 48; ++i) {
        QImage image(120, 90, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((i * 37) % 360, 40, 60));
        QPainter painter(&image);
        painter.setBrush(QColor::fromHsv((i * 71) % 360, 120, 200));
        painter.drawEllipse(10 + i % 30, 10 + i % 20, 60, 45);
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 75);
        pictures.push_back(bytes);
    }
    return pictures;
}

LibraryItem examination(int serial, int monthIndex, int year, int month, const QByteArray& picture)
{
    static const QString findings = QStringLiteral(
        "肝脏大小形态正常，包膜光滑，实质回声均匀，肝内管道结构清晰，门静脉内径正常。胆囊大小正常，壁光滑，"
        "腔内未见明显异常回声。胰腺大小形态正常，回声均匀。脾脏大小正常，实质回声均匀。双肾大小形态正常，"
        "皮髓质分界清晰，集合系统未见分离。");
    LibraryItem item;
    item.parentIndex = monthIndex;
    const int day = 1 + serial % 28;
    item.name = QStringLiteral("患者%1").arg(serial);
    item.caption = QString::number(day) + QStringLiteral("—") + item.name;
    item.sex = serial % 2 == 0 ? kSexMale : kSexOther;
    item.icon = item.sex == kSexMale ? MaleIcon : OtherSexIcon;
    item.selectedIcon = item.icon + 1;
    item.age = QString::number(20 + serial % 60);
    item.address = QStringLiteral("住院%1").arg(serial);
    item.department = QStringLiteral("内科");
    item.findings = findings;
    item.impression = QStringLiteral("肝胆胰脾双肾未见明显异常。");
    item.referringDoctor = QStringLiteral("王医生");
    item.examiningDoctor = QStringLiteral("李医生");
    item.time = QDateTime(QDate(year, month, day), QTime(9, 0).addSecs(serial % 30000));
    item.picture = picture;
    return item;
}

bool buildFixture()
{
    QDir().mkpath(kFixtureFolder);
    const QString building = kFixtureFolder + QStringLiteral("/building.edb");
    RecordDatabase::removeFiles(building);
    SilentPrompts prompts;
    ReportLibrary library;
    if (!ReportLibrary::createLibrary(building) ||
        library.openLibrary(building, prompts, kFixtureFolder + QStringLiteral("/sort.edb")) !=
            ReportLibrary::OpenResult::Opened)
        return false;
    const std::vector<QByteArray> pictures = samplePictures();
    const int months = kYears * 12;
    int serial = 0;
    for (int m = 0; m < months; ++m) {
        const int year = kFirstYear + m / 12;
        const int month = 1 + m % 12;
        QList<LibraryItem> batch;
        int next = library.itemCount();
        int yearIndex = library.latestNodes().yearIndex;
        if (month == 1) {
            batch << LibraryItem::yearNode(year);
            yearIndex = next++;
        }
        batch << LibraryItem::monthNode(month, yearIndex);
        const int monthIndex = next++;
        const int count = kExaminations * (m + 1) / months - serial;
        for (int i = 0; i < count; ++i, ++serial)
            batch << examination(serial, monthIndex, year, month, pictures[size_t(serial) % pictures.size()]);
        if (library.appendItems(batch) < 0)
            return false;
    }
    library.close();
    RecordDatabase::removeFiles(kFixture);
    return QFile::rename(RecordDatabase::companionPath(building), RecordDatabase::companionPath(kFixture)) &&
           QFile::rename(building, kFixture);
}

double millisecondsOf(const std::function<void()>& work, int repeats)
{
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

int measure()
{
    SilentPrompts prompts;
    ReportLibrary library;
    QElapsedTimer timer;
    timer.start();
    const auto result = library.openLibrary(kFixture, prompts, kFixtureFolder + QStringLiteral("/sort.edb"));
    const double openMs = timer.nsecsElapsed() / 1e6;
    if (result != ReportLibrary::OpenResult::Opened)
        return 1;
    RecordTreeModel& tree = library.tree();
    const int rows = library.itemCount();
    std::printf("rows: %d (tree nodes %d, roots %d)\n", rows, tree.nodeCount(), tree.rowCount());
    std::printf("open + loadTree (login to a usable tree): %.1f ms   target < 1000 ms\n", openMs);

    const auto latest = library.latestNodes();
    int end = 0;
    std::printf("subtreeEnd of the first year:  %.3f ms\n",
                millisecondsOf([&] { end = library.subtreeEnd(0); }, 21));
    std::printf("subtreeEnd of the last year:   %.3f ms\n",
                millisecondsOf([&] { end = library.subtreeEnd(latest.yearIndex); }, 21));
    std::printf("subtreeEnd of the last month:  %.3f ms\n",
                millisecondsOf([&] { end = library.subtreeEnd(latest.monthIndex); }, 21));
    qint64 next = 0;
    const double nextMs = millisecondsOf([&] { next = library.nextItemNumber(); }, 21);
    std::printf("nextItemNumber:                %.3f ms (%lld)\n", nextMs, static_cast<long long>(next));
    std::printf("read one record with picture:  %.3f ms\n",
                millisecondsOf([&] { library.item(rows / 2, true); }, 21));

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory (ru_maxrss): %.1f MB   target < 200 MB\n", usage.ru_maxrss / 1024.0);
    return end >= 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (app.arguments().contains(QStringLiteral("--measure")))
        return measure();

    ReportLibrary probe;
    SilentPrompts prompts;
    const bool cached = QFile::exists(kFixture) &&
                        probe.openLibrary(kFixture, prompts, kFixtureFolder + QStringLiteral("/sort.edb")) ==
                            ReportLibrary::OpenResult::Opened &&
                        probe.database().count(Condition::less(library::field::icon, 4)) == kExaminations;
    probe.close();
    if (!cached) {
        std::printf("building the fixture %s ...\n", qPrintable(kFixture));
        std::fflush(stdout);
        QElapsedTimer timer;
        timer.start();
        if (!buildFixture()) {
            std::fprintf(stderr, "could not build the fixture\n");
            return 1;
        }
        std::printf("built in %.1f s\n", timer.elapsed() / 1000.0);
    } else {
        std::printf("using the cached fixture %s\n", qPrintable(kFixture));
    }
    std::printf("edb %.1f MB, edt %.1f MB\n", QFileInfo(kFixture).size() / 1e6,
                QFileInfo(RecordDatabase::companionPath(kFixture)).size() / 1e6);
    std::fflush(stdout);
    // Measured in a fresh process, so building and probing do not count towards the memory.
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(app.applicationFilePath(), {QStringLiteral("--measure")});
    child.waitForFinished(-1);
    return child.exitCode();
}
