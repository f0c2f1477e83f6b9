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
        // Tokens unique to this run, so parallel runs never take each other's files.
        const QString run =
            QStringLiteral("t%1x%2").arg(getpid()).arg(QRandomGenerator::global()->generate());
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
        }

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

    // Without a default printer the page goes to no other printer, and the reason is told.
    void noDefaultPrinterIsReported()
    {
        const QByteArray saved = qgetenv("PRINTER");
        qputenv("PRINTER", "TavrikNoSuchPrinter");
        const PrintResult result = printReport(ReportPage(), PaperSize::Sheet16K);
        qputenv("PRINTER", saved);
        QVERIFY(!result.ok);
        QVERIFY(result.printer.isEmpty());
        QVERIFY2(result.problem.contains(QStringLiteral("没有默认打印机")), qPrintable(result.problem));
    }
};

QTEST_MAIN(TestCupsPrint)
#include "TestCupsPrint.moc"
