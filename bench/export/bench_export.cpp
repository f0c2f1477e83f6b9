// Exports 10,000 examinations to .xls and to .xlsx the way the record page does (the library read
// in slices, the workbook written on a worker thread) and prints, for each format, the time from
// start to finished signal and the process's peak memory during the export. The library is built
// in a temporary folder first.
#include "app/Prompts.h"
#include "output/RecordExport.h"
#include "store/ReportLibrary.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

using namespace tavrik;

namespace {

// Split over twelve months by buildLibrary.
constexpr int kExaminations = 10000;

// Shows nothing, answers yes to every question and gives no file names.
class SilentPrompts final : public Prompts
{
public:
    void message(const QString&, const QString&, PromptIcon) override {}
    bool askYesNo(const QString&, const QString&, bool) override { return true; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> askText(const QString&, const QString&, const QString&) override { return {}; }
};

const QStringList kNames = {QStringLiteral("王伟"), QStringLiteral("李芳"), QStringLiteral("张秀英"),
                            QStringLiteral("刘强"), QStringLiteral("陈静"), QStringLiteral("杨明明")};
const QStringList kImpressions = {QStringLiteral("1.肝胆胰脾双肾未见明显异常"),
                                  QStringLiteral("1.右肾结石\r\n2.肝囊肿"),
                                  QStringLiteral("1.甲状腺右叶结节（TI-RADS 3类）\r\n2.双侧颈部淋巴结可见"),
                                  QStringLiteral("1.子宫附件未见明显异常")};
const QStringList kDepartments = {QStringLiteral("内科"), QStringLiteral("外科"), QStringLiteral("妇产科"),
                                  QStringLiteral("儿科")};

QString pick(const QStringList& list, QRandomGenerator& random)
{
    return list.at(random.bounded(int(list.size())));
}

// One year of 10,000 examinations spread over twelve months, with findings as long as real ones.
bool buildLibrary(ReportLibrary& library)
{
    QRandomGenerator random(19);
    // The year node sits at index 0; each month node is followed by its examinations, whose
    // parentIndex is the month's position in this list.
    QList<LibraryItem> rows{LibraryItem::yearNode(2023)};
    for (int month = 1; month <= 12; ++month) {
        const int monthIndex = int(rows.size());
        rows << LibraryItem::monthNode(month, 0);
        // 10000 / 12 is 833 with remainder 4, so months 1 to 4 get 834 and months 5 to 12 get 833:
        // 4 × 834 + 8 × 833 = 10000.
        const int exams = kExaminations / 12 + (month <= kExaminations % 12 ? 1 : 0);
        for (int i = 0; i < exams; ++i) {
            LibraryItem exam;
            exam.parentIndex = monthIndex;
            // Sex is 1 or 2.
            exam.sex = 1 + random.bounded(2);
            exam.icon = exam.sex == kSexMale ? MaleIcon : OtherSexIcon;
            exam.selectedIcon = exam.icon + 1;
            exam.name = pick(kNames, random);
            // Days run from 1 to 28, valid in every month: with 834 exams, i = 0 gives day 1 and i
            // = 833 gives 1 + 23324 / 834 = 28.
            const QDate date(2023, month, 1 + i * 28 / exams);
            exam.caption = QString::number(date.day()) + u'\u2014' + exam.name;
            exam.age = QString::number(1 + random.bounded(90));
            exam.addressKind = random.bounded(5);
            exam.address = QStringLiteral("%1号").arg(random.bounded(100000));
            exam.department = pick(kDepartments, random);
            // Every findings text is 400 characters.
            exam.findings = QString(400, u'回');
            exam.impression = pick(kImpressions, random);
            exam.referringDoctor = QStringLiteral("孙医生");
            exam.examiningDoctor = QStringLiteral("钱医生");
            exam.time = QDateTime(date, QTime(8 + random.bounded(10), random.bounded(60)));
            rows << exam;
        }
    }
    // A negative result from appendItems counts as failure.
    return library.appendItems(rows) >= 0;
}

// Peak resident memory of the process, in kB; resetPeak starts a new measurement (Linux).
long statusValue(const char* key)
{
    // Returns the first number after the key, in kB as the kernel reports it ("VmHWM:   123456 kB"
    // gives 123456), or -1 when the file cannot be read or the key is absent.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLong();
    }
    return -1;
}

bool resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // On Linux, writing "5" to clear_refs resets the process's peak resident size; true only if
    // the one byte was written.
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

void exportTo(ReportLibrary& library, const QString& path)
{
    // Reset before the starting size is read, so VmHWM afterwards is the peak of this export
    // alone.
    const bool peakReset = resetPeak();
    const long before = statusValue("VmRSS:");
    RecordExport exporter;
    QEventLoop loop;
    RecordExport::Outcome outcome = RecordExport::Outcome::Failed;
    // Outcome stays Failed unless finished arrives; the signal also ends the event loop.
    QObject::connect(&exporter, &RecordExport::finished, &loop, [&](RecordExport::Outcome result) {
        outcome = result;
        loop.quit();
    });
    // The whole of 2023 with no search text, so every examination is exported.
    const ExportFilter all = ExportFilter::build(QDate(2023, 1, 1), QDate(2023, 12, 31), QString());
    QElapsedTimer timer;
    // The scan's share of the progress is complete once the writer starts.
    double readTime = 0;
    // Only the first report of the midpoint is kept, and it is taken as the end of reading; if the
    // midpoint is never reported, readTime stays 0 and all the time counts as writing.
    QObject::connect(&exporter, &RecordExport::progress, &loop, [&](int value) {
        if (value == RecordExport::kProgressEnd / 2 && readTime == 0)
            readTime = double(timer.nsecsElapsed()) / 1e9;
    });
    // Processor time of the whole process, worker thread included.
    const std::clock_t cpuStart = std::clock();
    timer.start();
    if (!exporter.start(library, all, path)) {
        std::printf("%s: could not start\n", qPrintable(QFileInfo(path).suffix()));
        return;
    }
    // Blocks here, handling the exporter's signals, until finished quits the loop.
    loop.exec();
    const double wall = double(timer.nsecsElapsed()) / 1e9;
    const double cpu = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const long peak = statusValue("VmHWM:");
    // Sizes are in kB, so dividing by 1024 gives MB.
    std::printf("%-5s %s: %.3f s (reading %.3f s, writing %.3f s; processor %.3f s), file %lld kB, "
                "peak memory %ld MB (%+ld MB over %ld MB before)%s\n",
                qPrintable(QFileInfo(path).suffix()),
                outcome == RecordExport::Outcome::Written ? "written" : "FAILED", wall, readTime,
                wall - readTime, cpu, QFileInfo(path).size() / 1024, peak / 1024, (peak - before) / 1024,
                before / 1024, peakReset ? "" : " [peak not reset: includes the earlier work]");
    // Flushed so that each result appears before the next export starts.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("库.edb"));
    SilentPrompts prompts;
    ReportLibrary library;
    if (!ReportLibrary::createLibrary(path) ||
        library.openLibrary(path, prompts, dir.filePath(QStringLiteral("sort.edb"))) !=
            ReportLibrary::OpenResult::Opened ||
        !buildLibrary(library)) {
        std::printf("cannot build the library\n");
        return 1;
    }
    std::printf("exporting %d examinations (target: under 2 s each)\n", kExaminations);
    // Both exports read the same library, .xls first.
    exportTo(library, dir.filePath(QStringLiteral("导出.xls")));
    exportTo(library, dir.filePath(QStringLiteral("导出.xlsx")));
    return 0;
}
