#include "output/ReportPrinter.h"

#include "app/WholeFileWriter.h"
#include "output/PdfTextLayer.h"
#include "output/PrinterJob.h"
#include "output/ReportPagePainter.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinterInfo>
#ifdef Q_OS_WIN
#include <QPrinter>
#endif
#include <QThread>

namespace tavrik {

namespace {

QString noDefaultPrinter()
{
    return QStringLiteral("打印失败：系统中没有默认打印机，请在系统的打印机设置中指定默认打印机。");
}

QString cannotStart(const QString& printer)
{
    return QStringLiteral("打印失败：打印机“%1”无法开始打印，请检查打印机是否开启并连接好。").arg(printer);
}

QString notSent(const QString& printer)
{
    return QStringLiteral("打印失败：报告未能送到打印机“%1”。").arg(printer);
}

QString pdfNotWritten(const QString& path)
{
    return QStringLiteral("导出PDF失败：无法写入文件“%1”。").arg(QDir::toNativeSeparators(path));
}

// The radicals the report fonts draw with an ideograph's glyph, for either weight.
const QHash<char16_t, char16_t>& reportFontIdeographs()
{
    static const QHash<char16_t, char16_t> ideographs = [] {
        QHash<char16_t, char16_t> map = ideographsSharingGlyphs(reportFont(13, false));
        map.insert(ideographsSharingGlyphs(reportFont(13, true)));
        return map;
    }();
    return ideographs;
}

} // namespace

QString reportJobName(const ReportPage& page)
{
    return page.name.isEmpty() ? QStringLiteral("超声报告") : page.name + QStringLiteral(" 超声报告");
}

QString defaultPrinter()
{
    return QPrinterInfo::defaultPrinterName();
}

QByteArray reportPdfDocument(const ReportPage& page, PaperSize paper)
{
    QBuffer drawn;
    drawn.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&drawn);
        writer.setResolution(1200);
        writer.setTitle(reportJobName(page));
        writer.setCreator(QStringLiteral("Tavrik超声工作站"));
        if (!renderReportPage(writer, page, paper))
            return QByteArray();
    }
    // The text layer gets the ideographs the page shows (see withIdeographNames).
    return withIdeographNames(drawn.data(), reportFontIdeographs());
}

PrintResult printReport(const ReportPage& page, PaperSize paper, const QString& printer)
{
    // Only the default printer: without one the page is not sent to whichever printer comes first.
    if (printer.isEmpty())
        return {false, QString(), noDefaultPrinter()};
#ifdef Q_OS_WIN
    // Windows printers take pages through their drivers, not PDF documents.
    QPrinter device(QPrinter::HighResolution);
    device.setPrinterName(printer);
    if (!device.isValid())
        return {false, printer, cannotStart(printer)};
    device.setDocName(reportJobName(page));
    device.setCreator(QStringLiteral("Tavrik超声工作站"));
    if (!renderReportPage(device, page, paper))
        return {false, printer, cannotStart(printer)};
    if (device.printerState() == QPrinter::Error || device.printerState() == QPrinter::Aborted)
        return {false, printer, notSent(printer)};
    return {true, printer, QString()};
#else
    // The printer gets the document "导出PDF…" writes, so what a PDF or print-to-file printer
    // keeps reads as the page does.
    const QByteArray pdf = reportPdfDocument(page, paper);
    if (pdf.isEmpty())
        return {false, printer, cannotStart(printer)};
    const PrinterJob job =
        sendPdfToPrinter(printer, reportJobName(page), pdf, reportPageLayout(paper).pageSize().key());
    switch (job.outcome) {
    case PrinterJob::Outcome::Sent:
        return {true, printer, QString(), job.id};
    case PrinterJob::Outcome::NotSent:
        return {false, printer, notSent(printer), job.id};
    case PrinterJob::Outcome::NotStarted:
        break;
    }
    return {false, printer, cannotStart(printer)};
#endif
}

// Drawn in memory and saved whole through a temporary file: a full disk or a failing drive is
// reported, and an earlier file of that name stays as it was.
PrintResult writeReportPdf(const ReportPage& page, PaperSize paper, const QString& path)
{
    const QByteArray bytes = reportPdfDocument(page, paper);
    // An export killed earlier in this folder left its copy there.
    removeInterruptedWrites(QFileInfo(path).absolutePath());
    if (bytes.isEmpty() || !writeWholeFile(path, bytes))
        return {false, QString(), pdfNotWritten(path)};
    return {true, QString(), QString()};
}

PrintJobs::PrintJobs(QObject* parent) : QObject(parent) {}

PrintJobs::~PrintJobs()
{
    for (QThread* thread : std::as_const(m_threads)) {
        thread->wait();
        delete thread;
    }
}

void PrintJobs::print(const ReportPage& page, PaperSize paper)
{
    // Asked here, on the thread of the window: Qt sets its printer support up at the first
    // question, and two print threads asking at once would both set it up.
    const QString printer = defaultPrinter();
    QThread* thread = QThread::create([this, page, paper, printer] {
        const PrintResult result = printReport(page, paper, printer);
        QMetaObject::invokeMethod(
            this, [this, result] { Q_EMIT finished(result); }, Qt::QueuedConnection);
    });
    m_threads.append(thread);
    connect(thread, &QThread::finished, this, [this, thread] {
        m_threads.removeOne(thread);
        thread->deleteLater();
    });
    thread->start();
    Q_EMIT started();
}

} // namespace tavrik
