// Time of one "记录备案" into report libraries of 100,000 and 1,000,000 examinations (ten years,
// cached outside the build tree; every run works on a fresh copy), with a 1600 x 620 composite
// report picture. Figures printed at each size:
//   encode    the JPEG of the composite picture (quality 75)
//   save      saveRecord: placement, encoding and the one-transaction append with its tree node
//             and its search-index entries; "save cpu" is the processor time of the same saves,
//             the rest is waiting for the disk to make the commit durable
//   show      reading the stored row back with its picture and decoding it (the record display)
//   sync      one fdatasync of a small file in the library's folder: the durable commit of a
//             save spans both files of the library and costs several of them
//   click     the whole click on the real button: save, select and show on the record page,
//             names, saved state, clearing the selection (widgets offscreen)
// Target at 1,000,000: one save under 10 ms.
// Usage: bench_save [saves] [--sizes=100000,1000000]   (default 25 saves)

#include "BenchFixture.h"
#include "app/Clock.h"
#include "app/Prompts.h"
#include "report/ReportForm.h"
#include "store/JpegEncoder.h"
#include "store/RecordSaver.h"
#include "ui/diagnosis/DiagnosisPage.h"
#include "ui/window/MainWindow.h"
#include "ui/diagnosis/RecordFiling.h"
#include "ui/records/RecordPage.h"
#include "ui/diagnosis/ReportFormPanel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tavrik;
using namespace tavrik::bench;

namespace {

QImage compositePicture()
{
    QImage picture(1600, 620, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    // Two ultrasound-like pictures side by side: grey speckle in a fan.
    for (int half = 0; half < 2; ++half) {
        const QRect area(half * 800 + 20, 10, 760, 600);
        QRadialGradient fan(area.center(), 380);
        fan.setColorAt(0, QColor(150, 150, 150));
        fan.setColorAt(1, QColor(20, 20, 20));
        painter.setBrush(fan);
        painter.setPen(Qt::NoPen);
        painter.drawPie(area, 60 * 16, 60 * 16);
    }
    painter.end();
    quint32 noise = 12345;
    for (int y = 0; y < picture.height(); y += 2) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int grey = std::clamp(qGray(line[x]) + int(noise >> 28) - 8, 0, 255);
            line[x] = qRgb(grey, grey, grey);
        }
    }
    return picture;
}

struct Figures
{
    std::vector<double> values;
    void add(double ms) { values.push_back(ms); }
    void print(const char* name) const
    {
        if (values.empty())
            return;
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        std::printf("%-8s median %7.2f ms   min %7.2f ms   max %7.2f ms   (%zu runs)\n", name,
                    sorted[sorted.size() / 2], sorted.front(), sorted.back(), sorted.size());
    }
};

double msSince(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// What the disk under the library charges for making a small write durable.
Figures syncLatency(const QString& folder, int runs)
{
    Figures figures;
    QFile file(QDir(folder).filePath(QStringLiteral("sync-probe")));
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return figures;
    const QByteArray page(4096, 'x');
    for (int i = 0; i < runs; ++i) {
        file.seek(0);
        file.write(page);
        file.flush();
        QElapsedTimer timer;
        timer.start();
#ifdef Q_OS_UNIX
        ::fdatasync(file.handle());
#endif
        figures.add(msSince(timer));
    }
    file.remove();
    return figures;
}

ReportValues reportOn(const QDate& date, int serial)
{
    ReportValues values;
    values.patientName = QStringLiteral("测试%1").arg(serial);
    values.sex = QStringLiteral("男");
    values.age = QStringLiteral("45");
    values.addressKind = AddressKind::InpatientNo;
    values.department = QStringLiteral("内科");
    values.referringDoctor = QStringLiteral("李医生");
    values.examiningDoctor = QStringLiteral("王医生");
    values.examDate = QDateTime(date, QTime(11, 0));
    values.findings = QStringLiteral("肝脏大小形态正常，实质回声均匀。");
    values.impression = QStringLiteral("肝脏未见明显异常。");
    return values;
}

// Saves into a copy of the library: the figures of one size.
int measure(const QString& fixture, int saves)
{
    QTemporaryDir home(fixtureFolder() + QStringLiteral("/saving-XXXXXX"));
    const QString path = home.filePath(QStringLiteral("超声.edb"));
    if (!copyLibrary(fixture, path)) {
        std::fprintf(stderr, "cannot copy the library\n");
        return 1;
    }
    const QImage picture = compositePicture();
    const QDate lastMonth(kFirstYear + kYears - 1, 12, 30);

    Figures encode, save, saveCpu, show, click;
    {
        SilentPrompts prompts;
        ReportLibrary library;
        if (library.openLibrary(path, prompts, home.filePath(QStringLiteral("sort.edb"))) !=
            ReportLibrary::OpenResult::Opened) {
            std::fprintf(stderr, "cannot open the library\n");
            return 1;
        }
        std::printf("  %d rows, picture %dx%d -> %lld bytes of JPEG\n", library.itemCount(), picture.width(),
                    picture.height(), qlonglong(encodeJpeg(picture, kRecordJpegQuality).size()));
        for (int i = 0; i < saves; ++i) {
            QElapsedTimer timer;
            timer.start();
            const QByteArray jpeg = encodeJpeg(picture, kRecordJpegQuality);
            encode.add(msSince(timer));

            int node = -1;
            const Timing saving =
                timeOf([&] { node = saveRecord(library, reportOn(lastMonth, i), picture); });
            save.add(saving.wall * 1000);
            saveCpu.add(saving.cpu * 1000);
            if (node < 0) {
                std::fprintf(stderr, "save failed\n");
                return 1;
            }

            timer.restart();
            const std::optional<LibraryItem> row = library.item(node);
            const QImage decoded = QImage::fromData(row ? row->picture : QByteArray());
            show.add(msSince(timer));
            if (decoded.size() != picture.size()) {
                std::fprintf(stderr, "stored picture unreadable\n");
                return 1;
            }
        }
    }

    // The whole click, through the main window offscreen.
    {
        QTemporaryDir settingsHome;
        SettingsStore store(settingsHome.filePath(QStringLiteral("set.dll")));
        AppSettings settings = AppSettings::load(store);
        SilentPrompts prompts;
        SystemClock clock;
        AppContext context{
            WorkingFiles(settingsHome.path()), store, settings, prompts, clock, LayoutKind::Compact};
        ReportLibrary library;
        if (library.openLibrary(path, prompts, home.filePath(QStringLiteral("sort.edb"))) !=
            ReportLibrary::OpenResult::Opened)
            return 1;
        MainWindow window(context);
        window.setWorkingPagesEnabled(true);
        window.selectPage(MainWindow::DiagnosisIndex);
        window.recordPage()->setLibrary(&library);
        window.recordFiling()->setPictureSource([&picture] { return picture; });
        window.show();
        ReportFormPanel* panel = window.diagnosisPage()->reportForm();
        const ReportValues values = reportOn(lastMonth, 0);
        panel->form()->setText(ReportField::PatientName, values.patientName);
        panel->form()->setText(ReportField::Department, values.department);
        panel->form()->setExamDate(values.examDate);
        const int rowsBefore = library.itemCount();
        for (int i = 0; i < saves; ++i) {
            QElapsedTimer timer;
            timer.start();
            panel->recordButton()->click();
            click.add(msSince(timer));
        }
        if (library.itemCount() != rowsBefore + saves || library.tree().nodeCount() != library.itemCount()) {
            std::fprintf(stderr, "the clicks did not file one record each\n");
            return 1;
        }
    }

    syncLatency(home.path(), saves).print("sync");
    encode.print("encode");
    save.print("save");
    saveCpu.print("save cpu");
    show.print("show");
    click.print("click");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int saves = argc > 1 && argv[1][0] != '-' ? std::max(1, atoi(argv[1])) : 25;
    for (int size : librarySizes(app.arguments())) {
        const QString fixture = cachedLibrary(size);
        if (fixture.isEmpty())
            return 1;
        std::printf("%s examinations: %s\n", qPrintable(sizeLabel(size)),
                    qPrintable(librarySizeText(fixture)));
        std::fflush(stdout);
        if (measure(fixture, saves) != 0)
            return 1;
        std::printf("  target at 1M: one save under 10 ms\n");
        std::fflush(stdout);
    }
    return 0;
}
