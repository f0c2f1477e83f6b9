// Time to paint one report page into a PDF file: what a print thread does before the page is
// spooled (the print job renders the same page through the same painter), and what "导出PDF…"
// does on the window's thread.
//
// The page is full: title, mark, audit line, built-in logo, a findings text of about a dozen
// wrapped lines, impression, remarks and the report picture. Figures printed, per paper and
// picture size: the first page (fonts and the logo still to load) and the median of the rest.
// Usage: bench_print [pages]   (default 20)

#include "BenchPictures.h"
#include "BenchReportPage.h"
#include "output/ReportPrinter.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tavrik;

namespace {

void measure(const char* label, const ReportPage& page, PaperSize paper, int pages,
             const QTemporaryDir& folder)
{
    std::vector<double> times;
    qint64 bytes = 0;
    for (int i = 0; i < pages; ++i) {
        const QString path = folder.filePath(QStringLiteral("page%1.pdf").arg(i));
        QElapsedTimer timer;
        timer.start();
        const PrintResult result = writeReportPdf(page, paper, path);
        times.push_back(timer.nsecsElapsed() / 1e6);
        if (!result.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(result.problem));
            return;
        }
        bytes = QFileInfo(path).size();
    }
    const double first = times.front();
    std::vector<double> rest(times.begin() + (times.size() > 1 ? 1 : 0), times.end());
    std::sort(rest.begin(), rest.end());
    std::printf("%-36s first %7.1f ms   median %7.1f ms   (%lld KB)\n", label, first, rest[rest.size() / 2],
                bytes / 1024);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int pages = argc > 1 ? std::max(2, std::atoi(argv[1])) : 20;
    QTemporaryDir folder;
    std::printf("paint one report page to PDF (target under 200 ms), %d pages each:\n", pages);
    const ReportPage canvasSized = bench::fullReportPage(bench::ultrasoundLike({472, 184}));
    const ReportPage composite = bench::fullReportPage(bench::ultrasoundLike({1600, 620}));
    measure("16K, picture 472 x 184", canvasSized, PaperSize::Sheet16K, pages, folder);
    measure("A4, picture 472 x 184", canvasSized, PaperSize::A4, pages, folder);
    measure("16K, picture 1600 x 620", composite, PaperSize::Sheet16K, pages, folder);
    return 0;
}
