// Time from "记录备案" to the archive's acknowledgment on loopback, through the whole window
// (offscreen) and a real archive (Orthanc, started here with its own storage in a temporary
// folder). Figures printed, over the clicks:
//   click     the click itself: filing the record and queueing it (the page as PDF, the
//             picture and the page as DICOM objects written and synced into the queue folder)
//   acked     from the click until the archive acknowledged both objects and the queue
//             recorded it (C-STORE of the picture and the page over one association)
// Target: acked under 1 s.
// Usage: bench_archive [clicks]   (default 20)

#include "BenchFixture.h"
#include "BenchPictures.h"
#include "app/Clock.h"
#include "dicom/ArchiveSendQueue.h"
#include "dicom/DicomSettings.h"
#include "report/ReportForm.h"
#include "store/ReportLibrary.h"
#include "tests/dicom/OrthancServer.h"
#include "ui/diagnosis/DiagnosisPage.h"
#include "ui/diagnosis/RecordFiling.h"
#include "ui/diagnosis/ReportFormPanel.h"
#include "ui/records/RecordArchiving.h"
#include "ui/records/RecordPage.h"
#include "ui/window/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace tavrik;
using namespace tavrik::bench;

namespace {

void print(const char* what, QList<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    std::printf("  %-6s median %8.1f ms   max %8.1f ms   (%lld clicks)\n", what, median, ms.last(),
                qlonglong(ms.size()));
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int clicks = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    if (test::orthancProgram().isEmpty()) {
        std::fprintf(stderr, "Orthanc (Debian package orthanc) is not installed\n");
        return 1;
    }
    QTemporaryDir home;
    test::OrthancServer archive(home.filePath(QStringLiteral("archive")));
    if (!archive.start()) {
        std::fprintf(stderr, "Orthanc did not start\n");
        return 1;
    }
    SettingsStore store(home.filePath(QStringLiteral("set.dll")));
    DicomSettings dicom;
    dicom.stationAeTitle = test::kStationAe;
    dicom.archive = archive.peer();
    dicom.sendAfterFiling = true;
    dicom.write(store);
    AppSettings settings = AppSettings::load(store);
    SilentPrompts prompts;
    SystemClock clock;
    AppContext context{WorkingFiles(home.path()), store, settings, prompts, clock, LayoutKind::Compact};
    const QString path = home.filePath(QStringLiteral("超声.edb"));
    ReportLibrary library;
    if (!ReportLibrary::createLibrary(path) ||
        library.openLibrary(path, prompts, home.filePath(QStringLiteral("sort.edb"))) !=
            ReportLibrary::OpenResult::Opened)
        return 1;
    MainWindow window(context);
    window.setWorkingPagesEnabled(true);
    window.selectPage(MainWindow::DiagnosisIndex);
    window.recordPage()->setLibrary(&library);
    const QImage picture = ultrasoundLike(QSize(1600, 620));
    window.recordFiling()->setPictureSource([&picture] { return picture; });
    window.show();
    ReportForm* form = window.diagnosisPage()->reportForm()->form();
    form->setText(ReportField::PatientName, QStringLiteral("欧阳䶮"));
    form->setText(ReportField::Findings, QStringLiteral("肝脏大小形态正常，实质回声均匀。"));
    form->setText(ReportField::Impression, QStringLiteral("肝脏未见明显异常。"));

    QSignalSpy sent(window.recordPage()->archiving()->queue(), &ArchiveSendQueue::objectSent);
    QList<double> clickMs, ackedMs;
    for (int i = 0; i < clicks; ++i) {
        const qsizetype before = sent.size();
        QElapsedTimer timer;
        timer.start();
        window.diagnosisPage()->reportForm()->recordButton()->click();
        clickMs.append(timer.nsecsElapsed() / 1e6);
        while (sent.size() < before + 2 && timer.elapsed() < 30000)
            sent.wait(30000 - int(timer.elapsed()));
        if (sent.size() < before + 2) {
            std::fprintf(stderr, "the archive did not acknowledge within 30 s\n");
            return 1;
        }
        ackedMs.append(timer.nsecsElapsed() / 1e6);
    }
    std::printf("记录备案 to archive acknowledgment, loopback, picture %dx%d, %d instances in the archive\n",
                picture.width(), picture.height(), archive.instanceCount());
    print("click", clickMs);
    print("acked", ackedMs);
    return 0;
}
