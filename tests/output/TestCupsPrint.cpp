#include "ReportTextSamples.h"
#include "output/ReportPrinter.h"
#include "support/PdfTools.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinterInfo>
#include <QRandomGenerator>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

using namespace tavrik;
using namespace tavrik::test;

Q_DECLARE_METATYPE(tavrik::PaperSize)

namespace {

// The PDF-writing queue that scripts/start-cups.sh sets up.
QString pdfQueue()
{
    return qEnvironmentVariable("TAVRIK_PDF_QUEUE", QStringLiteral("TavrikPDF"));
}

// The folder cups-pdf writes this user's jobs of a queue into: the "Out" setting of the queue's
// own cups-pdf-<queue>.conf, else of cups-pdf.conf, else the backend's built-in default.
QString cupsPdfOutputFolder(const QString& queue)
{
    QString out = QStringLiteral("/var/spool/cups-pdf/${USER}");
    for (const QString& conf : {QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(queue),
                                QStringLiteral("/etc/cups/cups-pdf.conf")}) {
        QFile file(conf);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        bool found = false;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QString setting = QString::fromUtf8(line).trimmed();
            if (setting.startsWith(QStringLiteral("Out "))) {
                out = setting.mid(4).trimmed();
                found = true;
            }
        }
        if (found)
            break;
    }
    const passwd* user = getpwuid(getuid());
    return out.replace(QStringLiteral("${USER}"), QString::fromLocal8Bit(user->pw_name))
        .replace(QStringLiteral("${HOME}"), QString::fromLocal8Bit(user->pw_dir));
}

// The finished PDF of the job whose title holds token; empty after the time allowed.
QString waitForJobFile(const QString& folder, const QString& token)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 90000) {
        for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files)) {
            if (file.fileName().contains(token) && pdfInfo(file.filePath()).pages > 0)
                return file.filePath();
        }
        QTest::qWait(200);
    }
    return QString();
}

// A name for this run's jobs, so parallel runs never take each other's files.
QString runToken()
{
    return QStringLiteral("t%1x%2").arg(getpid()).arg(QRandomGenerator::global()->generate());
}

// The document of a job as the scheduler received it, kept in its spool folder after the job
// (cupsd's PreserveJobFiles, one day by default).
QString spooledDocument(int job)
{
    return QStringLiteral("/var/spool/cups/d%1-001").arg(job, 5, 10, QChar(u'0'));
}

} // namespace

class TestCupsPrint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Every job of this process goes to the PDF queue, whatever the machine's default printer.
    void initTestCase() { qputenv("PRINTER", pdfQueue().toLocal8Bit()); }

    // One real job per paper through the default printer; the jobs run side by side like two
    // quick clicks, and each comes out as one page of its paper.
    void realJobsComeOutAsOnePageOfThePaper()
    {
        if (QPrinterInfo::printerInfo(pdfQueue()).isNull())
            QSKIP("No CUPS PDF queue: CUPS could not be started here (scripts/start-cups.sh).");
        QVERIFY2(popplerInstalled(), "pdfinfo is needed (package poppler-utils, scripts/setup.sh)");
        QCOMPARE(QPrinterInfo::defaultPrinterName(), pdfQueue());
        const QString folder = cupsPdfOutputFolder(pdfQueue());

        struct Job
        {
            PaperSize paper;
            QSizeF millimetres;
            QString token;
        };
        const QString run = runToken();
        const QList<Job> jobs = {{PaperSize::Sheet16K, {197, 271}, run + QStringLiteral("s16k")},
                                 {PaperSize::A4, {210, 297}, run + QStringLiteral("a4")}};
        PrintJobs threads;
        QList<PrintResult> results;
        connect(&threads, &PrintJobs::finished, this,
                [&results](const PrintResult& result) { results.append(result); });
        for (const Job& job : jobs) {
            ReportPage page;
            page.title = QStringLiteral("超声影像报告单");
            page.name = job.token;
            page.findings = QStringLiteral("肝脏大小正常。");
            threads.print(page, job.paper);
        }
        QTRY_COMPARE_WITH_TIMEOUT(results.size(), 2, 60000);
        for (const PrintResult& result : std::as_const(results)) {
            QVERIFY2(result.ok, qPrintable(result.problem));
            QCOMPARE(result.printer, pdfQueue());
            QVERIFY(result.job > 0);
        }
        QVERIFY(results[0].job != results[1].job);

        for (const Job& job : jobs) {
            const QString file = waitForJobFile(folder, job.token);
            QVERIFY2(!file.isEmpty(),
                     qPrintable(QStringLiteral("no PDF for %1 in %2").arg(job.token, folder)));
            const PdfInfo info = pdfInfo(file);
            QFile::remove(file);
            QCOMPARE(info.pages, 1);
            QVERIFY2(
                qAbs(info.pageSize.width() - job.millimetres.width() * 72 / 25.4) < 1.5 &&
                    qAbs(info.pageSize.height() - job.millimetres.height() * 72 / 25.4) < 1.5,
                qPrintable(
                    QStringLiteral("%1 x %2 points").arg(info.pageSize.width()).arg(info.pageSize.height())));
        }
    }

    // The document the printer gets reads as the page: a PDF or print-to-file printer keeps
    // its text, and a doctor searches it. (The PDF queue's own output is redrawn without text,
    // so the scheduler's copy of the document is read.)
    void printedDocumentReadsEveryCharacter()
    {
        if (QPrinterInfo::printerInfo(pdfQueue()).isNull())
            QSKIP("No CUPS PDF queue: CUPS could not be started here (scripts/start-cups.sh).");
        const QString token = runToken();
        const ReportPage page = textLayerPage(token);
        const PrintResult result = printReport(page, PaperSize::Sheet16K, pdfQueue());
        QVERIFY2(result.ok, qPrintable(result.problem));
        const QString document = spooledDocument(result.job);
        if (!QFileInfo(QFileInfo(document).path()).isReadable())
            QSKIP("The scheduler's spool folder is readable by root only.");
        QVERIFY2(QFile::exists(document),
                 qPrintable(document + QStringLiteral(" missing: PreserveJobFiles off?")));
        const QString text = pdfText(document);
        QVERIFY2(text.contains(token), qPrintable(text));
        const QStringList faults = textLayerFaults(page, text);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QFile::remove(waitForJobFile(cupsPdfOutputFolder(pdfQueue()), token));
    }

    // Without a default printer the page goes to no other printer, and the reason is told; a
    // printer that is gone is named.
    void printerProblemsAreTold_data()
    {
        QTest::addColumn<QByteArray>("defaultPrinter"); // the PRINTER variable
        QTest::addColumn<QString>("printer");           // empty: the default printer
        QTest::addColumn<QString>("problem");
        QTest::newRow("no default printer")
            << QByteArray("TavrikNoSuchPrinter") << QString()
            << QStringLiteral("打印失败：系统中没有默认打印机，请在系统的打印机设置中指定默认打印机。");
        QTest::newRow("printer gone") << pdfQueue().toLocal8Bit() << QStringLiteral("TavrikNoSuchPrinter")
                                      << QStringLiteral("打印失败：打印机“TavrikNoSuchPrinter”无法开始打印，"
                                                        "请检查打印机是否开启并连接好。");
    }
    void printerProblemsAreTold()
    {
        QFETCH(QByteArray, defaultPrinter);
        QFETCH(QString, printer);
        QFETCH(QString, problem);
        const QByteArray saved = qgetenv("PRINTER");
        qputenv("PRINTER", defaultPrinter);
        const QString target = printer.isEmpty() ? tavrik::defaultPrinter() : printer;
        const PrintResult result = printReport(ReportPage(), PaperSize::Sheet16K, target);
        qputenv("PRINTER", saved);
        QVERIFY(!result.ok);
        QCOMPARE(result.printer, printer);
        QCOMPARE(result.problem, problem);
        QCOMPARE(result.job, 0);
    }
};

QTEST_MAIN(TestCupsPrint)
#include "TestCupsPrint.moc"
