// Time of one "导出报告到桌面": the next free path in the dated export folder, the 570 x 770 page
// drawn, encoded as a JPEG of quality 100 and written. That is what the window's thread does
// before the animation starts.
//
// The page is full: title, built-in logo, header with a 6-byte address caption, a findings text
// of about a dozen wrapped lines, impression, remarks and the on-screen canvas picture. Figures
// printed: the first export (fonts and logo still to load), then the median and the slowest of
// the rest, and the median of each part.
// Usage: bench_image_export [exports]   (default 30)

#include "BenchPictures.h"
#include "BenchReportPage.h"
#include "output/ExportFolder.h"
#include "output/ReportImageExport.h"
#include "output/ReportImagePainter.h"
#include "store/JpegEncoder.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tavrik;

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double millisecondsOf(QElapsedTimer& timer)
{
    const double ms = timer.nsecsElapsed() / 1e6;
    timer.restart();
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing needs fonts, not a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int exports = argc > 1 ? std::max(2, std::atoi(argv[1])) : 30;
    QTemporaryDir desktop;
    const ReportPage page = bench::fullReportPage(bench::ultrasoundLike({472, 184}));

    std::vector<double> totals;
    std::vector<double> paths, drawings, encodings, writes;
    qint64 bytes = 0;
    for (int i = 0; i < exports; ++i) {
        QElapsedTimer timer;
        timer.start();
        const ReportImageExport result = exportReportToDesktop(page, desktop.path());
        totals.push_back(millisecondsOf(timer));
        if (!result.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(result.problem));
            return 1;
        }
        bytes = QFileInfo(result.path).size();

        // The parts, measured apart.
        timer.restart();
        exportPath(desktop.path(), page.examDate, page.name);
        paths.push_back(millisecondsOf(timer));
        const QImage drawn = paintReportImage(page);
        drawings.push_back(millisecondsOf(timer));
        const QByteArray jpeg = encodeJpeg(drawn, kExportJpegQuality);
        encodings.push_back(millisecondsOf(timer));
        QSaveFile file(desktop.filePath(QStringLiteral("written.jpg")));
        if (file.open(QIODevice::WriteOnly))
            file.write(jpeg);
        file.commit();
        writes.push_back(millisecondsOf(timer));
    }
    const double first = totals.front();
    std::vector<double> rest(totals.begin() + 1, totals.end());
    std::printf("one report image export (target under 150 ms), %d exports:\n", exports);
    std::printf("  first %7.1f ms   median %7.1f ms   slowest %7.1f ms   (%lld KB file)\n", first,
                median(rest), *std::max_element(rest.begin(), rest.end()), bytes / 1024);
    std::printf(
        "  parts (median): path %.2f ms, drawing %.1f ms, JPEG %.1f ms, writing %.1f ms (slowest %.1f ms)\n",
        median(paths), median(drawings), median(encodings), median(writes),
        *std::max_element(writes.begin(), writes.end()));
    return 0;
}
