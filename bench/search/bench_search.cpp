// Times the record search and the deletion of a year over a library of 100,000 examinations:
// a keyword search over every item, a name-only search, and deleting the first year (20,000
// examinations, every later row renumbered). The library is built once and kept in
// TAVRIK_BENCH_DATA (or the folder given as the first argument); the deletion works on a copy.
// Deletion time grows with the pages the deleted pictures occupy: where SQLite overwrites freed
// pages (secure_delete, on in Debian's build) every picture page is journaled and zeroed.
#include "app/Prompts.h"
#include "store/RecordCommands.h"
#include "store/RecordSearch.h"
#include "store/ReportLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace tavrik;

namespace {

constexpr int kYears = 5;
constexpr int kExamsPerYear = 20000;
constexpr int kPictureBytes = 5000; // more than a page: texts and picture share a spilled row
const QString kFixtureName = QStringLiteral("search-100k-v1.edb");

class SilentPrompts final : public Prompts
{
public:
    void message(const QString&, const QString&, PromptIcon) override {}
    bool askYesNo(const QString&, const QString&, bool) override { return true; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> askText(const QString&, const QString&, const QString&) override { return {}; }
};

const QStringList kSurnames = {QStringLiteral("王"), QStringLiteral("李"), QStringLiteral("张"),
                               QStringLiteral("刘"), QStringLiteral("陈"), QStringLiteral("杨"),
                               QStringLiteral("赵"), QStringLiteral("黄"), QStringLiteral("周"),
                               QStringLiteral("吴")};
const QStringList kGivenNames = {QStringLiteral("伟"),   QStringLiteral("芳"),   QStringLiteral("娜"),
                                 QStringLiteral("秀英"), QStringLiteral("敏"),   QStringLiteral("静"),
                                 QStringLiteral("丽"),   QStringLiteral("强"),   QStringLiteral("磊"),
                                 QStringLiteral("军"),   QStringLiteral("洋"),   QStringLiteral("勇"),
                                 QStringLiteral("艳"),   QStringLiteral("杰"),   QStringLiteral("娟"),
                                 QStringLiteral("涛"),   QStringLiteral("明明"), QStringLiteral("超")};
const QStringList kFindings = {
    QStringLiteral("肝脏大小形态正常，包膜光滑，实质回声均匀，肝内管道结构清晰。"),
    QStringLiteral("胆囊大小正常，壁光滑，腔内未见明显异常回声。"),
    QStringLiteral("胰腺大小形态正常，回声均匀，主胰管未见扩张。"),
    QStringLiteral("脾脏大小正常，实质回声均匀。"),
    QStringLiteral("双肾大小形态正常，皮髓质分界清，集合系统未见分离。"),
    QStringLiteral("甲状腺左右叶大小正常，实质回声均匀，CDFI：血流信号未见异常。"),
    QStringLiteral("右肾内可见一强回声团，后伴声影。"),
    QStringLiteral("肝右叶可见一无回声区，边界清，后方回声增强。"),
    QStringLiteral("子宫前位，大小正常，肌层回声均匀，内膜居中。"),
};
const QStringList kImpressions = {QStringLiteral("肝胆胰脾双肾未见明显异常"),
                                  QStringLiteral("右肾结石"),
                                  QStringLiteral("肝囊肿"),
                                  QStringLiteral("甲状腺未见明显异常"),
                                  QStringLiteral("子宫附件未见明显异常"),
                                  QStringLiteral("胆囊息肉样病变")};
const QStringList kDoctors = {QStringLiteral("孙医生"), QStringLiteral("钱医生"), QStringLiteral("郑医生"),
                              QStringLiteral("冯医生")};

QString pick(const QStringList& list, QRandomGenerator& random)
{
    return list.at(random.bounded(int(list.size())));
}

LibraryItem examination(int monthIndex, const QDate& date, QRandomGenerator& random)
{
    LibraryItem exam;
    exam.parentIndex = monthIndex;
    exam.sex = 1 + random.bounded(2);
    exam.icon = exam.sex == kSexMale ? MaleIcon : OtherSexIcon;
    exam.selectedIcon = exam.icon + 1;
    exam.name = pick(kSurnames, random) + pick(kGivenNames, random);
    exam.caption = QString::number(date.day()) + u'\u2014' + exam.name;
    exam.age = QString::number(1 + random.bounded(90));
    exam.address = QStringLiteral("%1床").arg(random.bounded(1, 60));
    exam.addressKind = 3;
    exam.department = QStringLiteral("内科");
    for (int i = 0; i < 4; ++i)
        exam.findings += pick(kFindings, random) + QStringLiteral("\r\n");
    exam.impression = QStringLiteral("1.") + pick(kImpressions, random);
    if (random.bounded(4) == 0)
        exam.remarks = QStringLiteral("建议三个月后复查。");
    exam.referringDoctor = pick(kDoctors, random);
    exam.examiningDoctor = pick(kDoctors, random);
    exam.time = QDateTime(date, QTime(8 + random.bounded(10), random.bounded(60)));
    QByteArray picture(kPictureBytes, Qt::Uninitialized);
    for (char& byte : picture)
        byte = char(random.bounded(256));
    exam.picture = picture;
    return exam;
}

bool buildFixture(const QString& path)
{
    std::printf("building the library of %d examinations (once)...\n", kYears * kExamsPerYear);
    std::fflush(stdout);
    RecordDatabase::removeFiles(path);
    SilentPrompts prompts;
    ReportLibrary library;
    if (!ReportLibrary::createLibrary(path) ||
        library.openLibrary(path, prompts, path + QStringLiteral(".sort.edb")) !=
            ReportLibrary::OpenResult::Opened)
        return false;
    QRandomGenerator random(4242);
    for (int y = 0; y < kYears; ++y) {
        QList<LibraryItem> batch{LibraryItem::yearNode(2019 + y)};
        const int yearIndex = library.itemCount();
        for (int month = 1; month <= 12; ++month) {
            const int monthIndex = yearIndex + int(batch.size());
            batch << LibraryItem::monthNode(month, yearIndex);
            const int exams = kExamsPerYear / 12 + (month <= kExamsPerYear % 12 ? 1 : 0);
            for (int i = 0; i < exams; ++i)
                batch << examination(monthIndex, QDate(2019 + y, month, 1 + i * 28 / exams), random);
        }
        if (library.appendItems(batch) < 0)
            return false;
    }
    return true;
}

// Wall-clock time, with the processor time beside it: on a busy machine the two tell waiting
// for the processor apart from work.
struct Timing
{
    double wall = 0;
    double cpu = 0;
};

Timing timeOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    const std::clock_t cpuStart = std::clock();
    timer.start();
    work();
    return {double(timer.nsecsElapsed()) / 1e9, double(std::clock() - cpuStart) / CLOCKS_PER_SEC};
}

// Runs a search to its end in the slices the record page uses; returns the hit count.
int search(ReportLibrary& library, const SearchCriteria& criteria)
{
    SilentPrompts prompts;
    RecordSearch run(prompts);
    run.setLibrary(&library);
    int hits = 0;
    QObject::connect(&run, &RecordSearch::hitsFound,
                     [&](const QList<SearchHit>& found) { hits += found.size(); });
    if (run.start(criteria) != RecordSearch::Start::Started)
        return -1;
    run.finishNow();
    return hits;
}

bool copyLibrary(const QString& from, const QString& to)
{
    return QFile::copy(from, to) &&
           QFile::copy(RecordDatabase::companionPath(from), RecordDatabase::companionPath(to));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString dataFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(TAVRIK_BENCH_DATA);
    QDir().mkpath(dataFolder);
    const QString fixture = QDir(dataFolder).filePath(kFixtureName);
    if (!QFile::exists(fixture) || !QFile::exists(RecordDatabase::companionPath(fixture))) {
        if (!buildFixture(fixture)) {
            std::fprintf(stderr, "cannot build %s\n", qPrintable(fixture));
            return 1;
        }
    }

    QTemporaryDir work;
    const QString copy = work.filePath(QStringLiteral("bench.edb"));
    if (!copyLibrary(fixture, copy)) {
        std::fprintf(stderr, "cannot copy the library\n");
        return 1;
    }
    SilentPrompts prompts;
    ReportLibrary library;
    if (library.openLibrary(copy, prompts, work.filePath(QStringLiteral("sort.edb"))) !=
        ReportLibrary::OpenResult::Opened) {
        std::fprintf(stderr, "cannot open the library\n");
        return 1;
    }
    std::printf("library: %d rows, pictures of %d bytes (more than a page, so each spills like a real one)\n",
                library.itemCount(), kPictureBytes);

    SearchCriteria keyword;
    keyword.keyword = QStringLiteral("囊肿");
    int keywordHits = 0;
    search(library, keyword); // warm the page cache once, as any earlier search would
    const Timing keywordTime = timeOf([&] { keywordHits = search(library, keyword); });
    std::printf(
        "keyword search, scope all items (\"囊肿\"): %.3f s (cpu %.3f s), %d hits (target under 0.5 s)\n",
        keywordTime.wall, keywordTime.cpu, keywordHits);

    SearchCriteria anyCase;
    anyCase.keyword = QStringLiteral("cdfi");
    int anyCaseHits = 0;
    const Timing anyCaseTime = timeOf([&] { anyCaseHits = search(library, anyCase); });
    std::printf("keyword search, scope all items, any letter case (\"cdfi\"): %.3f s (cpu %.3f s), %d hits\n",
                anyCaseTime.wall, anyCaseTime.cpu, anyCaseHits);

    SearchCriteria name;
    name.name = QStringLiteral("张伟");
    int nameHits = 0;
    const Timing nameTime = timeOf([&] { nameHits = search(library, name); });
    std::printf("name-only search (\"张伟\"): %.3f s (cpu %.3f s), %d hits (target under 0.1 s)\n",
                nameTime.wall, nameTime.cpu, nameHits);

    int removed = 0;
    const Timing deleteTime = timeOf([&] { removed = deleteSubtree(library, 0).removed; });
    std::printf(
        "deleting the first year: %.3f s (cpu %.3f s), %d rows removed, %d renumbered (target under 2 s)\n",
        deleteTime.wall, deleteTime.cpu, removed, library.itemCount());
    return 0;
}
