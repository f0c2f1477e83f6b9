// A busy day's worklist: DCMTK's wlmscpfs on a loopback port serves N scheduled procedure steps
// (default 500, GB18030 names), and the benchmark times the query itself (association, C-FIND,
// decoding, sorting) and the window "检查工作列表" from opening to every row shown. Prints the
// median and the slowest of several runs. The target is under one second for 500 items.
// Usage: bench_worklist [items] [runs]   (default 500 7)

#include "app/AppSettings.h"
#include "app/SettingsStore.h"
#include "dicom/DicomSettings.h"
#include "dicom/WorklistQuery.h"
#include "report/ReportForm.h"
#include "tests/dicom/WorklistProvider.h"
#include "tests/support/ManualClock.h"
#include "ui/diagnosis/WorklistWindow.h"
#include "ui/window/HintLine.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLabel>
#include <QTableWidget>
#include <algorithm>
#include <cstdio>

using namespace tavrik;

namespace {

// The one day every entry is scheduled on, the day each query asks for, and the day the window's
// clock stands on (at 10:30), so one query should match all the entries.
const QDate kDay(2024, 5, 15);

// Keeps what the window would tell the user; a benchmark asks nothing.
class NotedPrompts final : public Prompts
{
public:
    // Every text the window would show is collected; the wait below stops as soon as one arrives,
    // and any collected text counts as a failure.
    void message(const QString&, const QString& text, PromptIcon) override { told << text; }
    bool askYesNo(const QString&, const QString&, bool) override { return false; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> askText(const QString&, const QString&, const QString&) override { return {}; }
    QStringList told;
};

// Checks done before each pass of events, so it returns true at once if done already holds;
// otherwise it handles events for up to 5 ms per round and returns false once the deadline passes
// with done still false.
bool waitFor(const std::function<bool()>& done, int ms)
{
    for (QDeadlineTimer deadline(ms); !done(); QCoreApplication::processEvents(QEventLoop::AllEvents, 5)) {
        if (deadline.hasExpired())
            return false;
    }
    return true;
}

// The family comes from n % 10 and the given name from (n / 10) % 10, so names repeat every 100
// entries: n = 23 gives families[3] and given[2], "刘^小明". The caret separates family and given
// name.
QString nameOf(int n)
{
    static const QStringList families{"王", "李", "张", "刘", "陈", "杨", "欧阳", "司马", "诸葛", "上官"};
    static const QStringList given{"𪚥",   "䶮",   "小明", "娜娜", "建国",
                                   "淑芬", "子涵", "浩然", "梓萱", "一诺"};
    return families[n % families.size()] + u'^' + given[(n / families.size()) % given.size()];
}

// Takes a copy and returns the upper middle for an even count; the list must not be empty, which
// runs >= 1 ensures.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void print(const char* what, const std::vector<double>& ms)
{
    std::printf("%-36s median %8.1f ms   slowest %8.1f ms\n", what, median(ms),
                *std::max_element(ms.begin(), ms.end()));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Both counts are clamped to at least 1, so a non-numeric argument (atoi gives 0) runs once
    // with one item.
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 7;

    test::WorklistProvider provider;
    QElapsedTimer clock;
    clock.start();
    for (int n = 0; n < count; ++n) {
        test::WorklistEntry entry;
        entry.patientName = nameOf(n);
        // Zero-padded to six digits: n = 42 gives "P000042".
        entry.patientId = QStringLiteral("P%1").arg(n, 6, 10, QLatin1Char('0'));
        entry.accessionNumber = QStringLiteral("A%1").arg(n, 6, 10, QLatin1Char('0'));
        // The suffix is n + 1, so the first UID ends in 1 rather than 0.
        entry.studyInstanceUid = QStringLiteral("1.2.826.0.1.3680043.9.7433.3.%1").arg(n + 1);
        // Minutes cycle through 600 slots from 07:00: n = 0 gives 070000, n = 599 gives 165900,
        // and n = 600 wraps back to 070000.
        entry.time = QTime(7, 0).addSecs(60 * (n % 600)).toString(QStringLiteral("HHmmss"));
        entry.date = kDay;
        // An empty text means the entry was accepted; anything else is printed and ends the run.
        const QString complaint = provider.add(entry);
        if (!complaint.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(complaint));
            return 1;
        }
    }
    const QString complaint = provider.start();
    if (!complaint.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(complaint));
        return 1;
    }
    // This time covers adding every entry and starting the provider.
    std::printf("worklist of %d items written with dump2dcm in %.1f s; wlmscpfs on port %d\n", count,
                clock.elapsed() / 1000.0, provider.port());

    std::vector<double> query;
    for (int run = 0; run < runs; ++run) {
        clock.restart();
        const WorklistAnswer answer = queryWorklist(QStringLiteral("TAVRIK"), provider.peer(), kDay);
        query.push_back(clock.nsecsElapsed() / 1e6);
        // A run fails if the query reports failure or returns a different number of items than
        // were written.
        if (!answer.outcome.ok || int(answer.items.size()) != count) {
            std::fprintf(stderr, "query failed: %s (%zu items)\n", qPrintable(answer.outcome.message),
                         answer.items.size());
            return 1;
        }
    }
    print("query (C-FIND, decode, sort)", query);

    QTemporaryDir home;
    SettingsStore store(home.filePath(QStringLiteral("set.dll")));
    DicomSettings dicom;
    dicom.worklist = provider.peer();
    dicom.write(store);
    AppSettings settings = AppSettings::load(store);
    NotedPrompts prompts;
    test::ManualClock manualClock(QDateTime(kDay, QTime(10, 30)));
    AppContext context{WorkingFiles(home.path()), store, settings, prompts, manualClock};
    ReportForm form(store, settings, manualClock.now());
    HintLine hintLine;
    WorklistWindow window(context, &form, &hintLine, nullptr);
    std::vector<double> shown;
    for (int run = 0; run < runs; ++run) {
        clock.restart();
        window.openWindow();
        // Waits up to 30 s for the table to hold every row, or for the window to tell the user
        // something.
        const bool listed = waitFor(
            [&] { return window.controls().table->rowCount() == count || !prompts.told.isEmpty(); }, 30000);
        shown.push_back(clock.nsecsElapsed() / 1e6);
        if (!listed || !prompts.told.isEmpty()) {
            std::fprintf(stderr, "window: %s\n", qPrintable(prompts.told.join(u'\n')));
            return 1;
        }
        // Hidden so that the next openWindow opens the same window again; runs after the first
        // time a reopening.
        window.hide();
    }
    print("window, opening to every row shown", shown);
    return 0;
}
