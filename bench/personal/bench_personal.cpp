// Time to load and show a personal template file of 2,000 entries.
//
// The file holds 40 organs of 50 diseases each (every name fits the 254-byte listings, so all
// 2,000 entries are shown), each with a description of about 150 characters. One run opens the
// separate window "个人模板" on it, as the report form's button does, and stops when the window
// is shown with both trees built. The store's one-reading listing is timed on its own beside it.
// Usage: bench_personal [runs]   (default 9)

#include "app/AppSettings.h"
#include "app/Clock.h"
#include "app/SettingsStore.h"
#include "app/TextCodec.h"
#include "app/WorkingFiles.h"
#include "personal/PersonalTemplateStore.h"
#include "report/ReportForm.h"
#include "ui/personal/PersonalTemplateEditor.h"
#include "ui/personal/PersonalTemplateHalf.h"
#include "ui/personal/PersonalTemplateWindow.h"
#include "ui/personal/PersonalTree.h"
#include "ui/window/WidgetPrompts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tavrik;

namespace {

constexpr int kOrgans = 40;
constexpr int kDiseases = 50;

// Two-character names, distinct within their list.
QString name(char16_t first, int index)
{
    return QString(QChar(first)) + QChar(char16_t(0x4E00 + index));
}

QByteArray templateFile()
{
    const QString description = QStringLiteral("肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续"
                                               "，实质回声均匀，△▲肝内管状结构无扩张，")
                                    .repeated(3);
    QString text;
    for (int organ = 0; organ < kOrgans; ++organ) {
        text += u'[' + name(u'器', organ) + QStringLiteral("]\r\n");
        for (int disease = 0; disease < kDiseases; ++disease)
            text += name(u'病', disease) + u'=' + description + QStringLiteral("★◎◆未见明显异常声像。\r\n");
    }
    return encodeGb18030(text);
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;

    QTemporaryDir home;
    const WorkingFiles files(home.path());
    QDir().mkpath(files.accessoryFolder());
    const QByteArray bytes = templateFile();
    QFile file(files.personalTemplateFile());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return 1;
    file.close();

    SettingsStore store(files.settingsFile());
    AppSettings settings = AppSettings::load(store);
    WidgetPrompts prompts;
    SystemClock clock;
    AppContext context{files, store, settings, prompts, clock, LayoutKind::Compact};
    ReportForm form(store, settings, clock.now());

    std::vector<double> listing;
    std::vector<double> shown;
    int items = 0;
    for (int run = 0; run <= runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const QList<OrganListing> organs = PersonalTemplateStore(files).listOrganTree();
        const double listMs = timer.nsecsElapsed() / 1e6;

        timer.restart();
        auto* window = new PersonalTemplateWindow(context, &form);
        window->show();
        QCoreApplication::processEvents();
        const double shownMs = timer.nsecsElapsed() / 1e6;
        PersonalTree* tree = window->editor()->templates()->tree();
        items = tree->topLevelItemCount();
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            items += tree->topLevelItem(i)->childCount();
        delete window;
        if (run == 0 || organs.size() != kOrgans)
            continue; // the first run warms the caches
        listing.push_back(listMs);
        shown.push_back(shownMs);
    }
    if (items != kOrgans + kOrgans * kDiseases) {
        std::fprintf(stderr, "the tree shows %d items, not %d\n", items, kOrgans + kOrgans * kDiseases);
        return 1;
    }
    std::printf("personal template file: %d entries under %d organs, %lld bytes\n", kOrgans * kDiseases,
                kOrgans, static_cast<long long>(bytes.size()));
    std::printf("listing (one reading, both levels): median %.1f ms\n", median(listing));
    std::printf("load and show the window with both trees: median %.1f ms, best %.1f ms (%d runs)\n",
                median(shown), *std::min_element(shown.begin(), shown.end()), runs);
    return 0;
}
