#include "output/ReportPrinter.h"

#include "app/WholeFileWriter.h"
#include "output/PdfTextLayer.h"
#include "output/ReportPagePainter.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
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

PrintResult printReport(const ReportPage& page, PaperSize paper)
{
    // Only the default printer: without one the page is not sent to whichever printer comes first.
    const QString name = QPrinterInfo::defaultPrinterName();
    if (name.isEmpty())
        return {false, QString(), noDefaultPrinter()};
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(name);
    if (!printer.isValid())
        return {false, name, cannotStart(name)};
    printer.setDocName(reportJobName(page));
    printer.setCreator(QStringLiteral("Tavrik超声工作站"));
    if (!renderReportPage(printer, page, paper))
        return {false, name, cannotStart(name)};
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        return {false, name, notSent(name)};
    return {true, name, QString()};
}

// Drawn in memory and saved whole through a temporary file: a full disk or a failing drive is
// reported, and an earlier file of that name stays as it was.
PrintResult writeReportPdf(const ReportPage& page, PaperSize paper, const QString& path)
{
    QBuffer drawn;
    drawn.open(QIODevice::WriteOnly);
    bool painted = false;
    {
        QPdfWriter writer(&drawn);
        writer.setResolution(1200);
        writer.setTitle(reportJobName(page));
        writer.setCreator(QStringLiteral("Tavrik超声工作站"));
        painted = renderReportPage(writer, page, paper);
    }
    if (!painted)
        return {false, QString(), pdfNotWritten(path)};
    // The text layer gets the ideographs the page shows (see withIdeographNames).
    const QByteArray bytes = withIdeographNames(drawn.data(), reportFontIdeographs());
    // An export killed earlier in this folder left its copy there.
    removeInterruptedWrites(QFileInfo(path).absolutePath());
    if (!writeWholeFile(path, bytes))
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
    QThread* thread = QThread::create([this, page, paper] {
        const PrintResult result = printReport(page, paper);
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
