// Time of one "记录备案" into a report library of 100,000 examinations, with a 1600 x 620
// composite report picture.
//
// The library (10 years of 12 months, each examination with a few hundred bytes of text and a
// small JPEG picture) is built once and cached in the temporary folder; every run works on a
// fresh copy of it. Figures printed:
//   encode    the JPEG of the composite picture (quality 75)
//   save      saveRecord: placement, encoding and the one-transaction append with its tree node
//   show      reading the stored row back with its picture and decoding it (the record display)
//   sync      one fdatasync of a small file in the library's folder: the durable commit of a
//             save spans both files of the library and costs about eleven of them
//   click     the whole click on the real button: save, select and show on the record page,
//             names, saved state, clearing the selection (widgets offscreen)
// Usage: bench_save [saves]   (default 25)

#include "app/Clock.h"
#include "app/Prompts.h"
#include "report/ReportForm.h"
#include "store/JpegEncoder.h"
#include "store/RecordSaver.h"
#include "ui/DiagnosisPage.h"
#include "ui/MainWindow.h"
#include "ui/RecordFiling.h"
#include "ui/RecordPage.h"
#include "ui/ReportFormPanel.h"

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

namespace {

// Nothing is asked during a save; an unexpected question is answered No.
class SilentPrompts final : public Prompts
{
public:
    void message(const QString&, const QString& text, PromptIcon) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
    bool askYesNo(const QString&, const QString&, bool) override { return false; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> askText(const QString&, const QString&, const QString&) override { return {}; }
};

constexpr int kExaminations = 100'000;
constexpr int kFirstYear = 2015;
constexpr int kYears = 10;

QString cachedLibraryPath()
{
    const QString folder = QDir::temp().filePath(QStringLiteral("tavrik-bench-save"));
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("library-%1.edb").arg(kExaminations));
}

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

// Rows of the library in tree pre-order: years, months, examinations, appended month by month.
bool buildLibrary(const QString& path)
{
    std::printf("building the cached library of %d examinations (once)...\n", kExaminations);
    std::fflush(stdout);
    RecordDatabase::removeFiles(path);
    SilentPrompts prompts;
    ReportLibrary library;
    if (!ReportLibrary::createLibrary(path) ||
        library.openLibrary(path, prompts, path + QStringLiteral(".sort.edb")) !=
            ReportLibrary::OpenResult::Opened)
        return false;
    const QByteArray smallPicture = encodeJpeg(compositePicture().scaled(80, 31), kRecordJpegQuality);
    const QString findings = QStringLiteral("肝脏大小形态正常，包膜光滑，实质回声均匀，肝内管道结构清晰。\r\n"
                                            "胆囊大小正常，壁光滑，腔内未见异常回声。\r\n"
                                            "胰腺、脾脏大小形态正常，回声均匀。");
    int saved = 0;
    const int months = kYears * 12;
    for (int m = 0; m < months; ++m) {
        const int year = kFirstYear + m / 12;
        const int month = m % 12 + 1;
        const int count = kExaminations / months + (m < kExaminations % months ? 1 : 0);
        QList<LibraryItem> rows;
        const int first = library.itemCount();
        int monthIndex = first;
        if (month == 1) {
            rows << LibraryItem::yearNode(year);
            ++monthIndex;
        }
        const int yearIndex = month == 1 ? first : library.latestNodes().yearIndex;
        rows << LibraryItem::monthNode(month, yearIndex);
        for (int i = 0; i < count; ++i) {
            ReportValues values;
            values.patientName = QStringLiteral("病人%1").arg(saved + i);
            values.sex = i % 2 ? QStringLiteral("女") : QStringLiteral("男");
            values.age = QString::number(20 + i % 60);
            values.addressKind = AddressKind::InpatientNo;
            values.address = QString::number(100000 + saved + i);
            values.department = QStringLiteral("内科");
            values.referringDoctor = QStringLiteral("李医生");
            values.examiningDoctor = QStringLiteral("王医生");
            values.examDate = QDateTime(QDate(year, month, 1 + i % 28), QTime(9, 0));
            values.findings = findings;
            values.impression = QStringLiteral("肝胆胰脾未见明显异常。");
            rows << examinationItem(values, smallPicture, monthIndex);
        }
        if (library.appendItems(rows) < 0)
            return false;
        saved += count;
    }
    return true;
}

bool copyLibrary(const QString& from, const QString& to)
{
    return QFile::copy(from, to) &&
           QFile::copy(RecordDatabase::companionPath(from), RecordDatabase::companionPath(to));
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
        std::printf("%-7s median %7.2f ms   min %7.2f ms   max %7.2f ms   (%zu runs)\n", name,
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

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int saves = argc > 1 ? std::max(1, atoi(argv[1])) : 25;

    const QString cached = cachedLibraryPath();
    if (!QFile::exists(cached) || !QFile::exists(RecordDatabase::companionPath(cached))) {
        QElapsedTimer built;
        built.start();
        if (!buildLibrary(cached)) {
            std::fprintf(stderr, "cannot build the library at %s\n", qPrintable(cached));
            RecordDatabase::removeFiles(cached);
            return 1;
        }
        std::printf("built in %.1f s\n", built.nsecsElapsed() / 1e9);
    }

    QTemporaryDir home;
    const QString path = home.filePath(QStringLiteral("超声.edb"));
    if (!copyLibrary(cached, path)) {
        std::fprintf(stderr, "cannot copy the library\n");
        return 1;
    }
    const QImage picture = compositePicture();
    const QDate lastMonth(kFirstYear + kYears - 1, 12, 30);

    Figures encode, save, show, click;
    {
        SilentPrompts prompts;
        ReportLibrary library;
        if (library.openLibrary(path, prompts, home.filePath(QStringLiteral("sort.edb"))) !=
            ReportLibrary::OpenResult::Opened) {
            std::fprintf(stderr, "cannot open the library\n");
            return 1;
        }
        std::printf("library: %d rows, picture %dx%d -> %lld bytes of JPEG\n", library.itemCount(),
                    picture.width(), picture.height(),
                    qlonglong(encodeJpeg(picture, kRecordJpegQuality).size()));
        for (int i = 0; i < saves; ++i) {
            QElapsedTimer timer;
            timer.start();
            const QByteArray jpeg = encodeJpeg(picture, kRecordJpegQuality);
            encode.add(msSince(timer));

            timer.restart();
            const int node = saveRecord(library, reportOn(lastMonth, i), picture);
            save.add(msSince(timer));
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
    show.print("show");
    click.print("click");
    std::printf("target: one save under 50 ms\n");
    return 0;
}
