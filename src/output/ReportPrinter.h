#pragma once

#include "output/ReportPage.h"

#include <QList>
#include <QObject>

class QThread;

namespace tavrik {

// How a print or a PDF export ended. problem is the sentence the hint line shows on failure.
struct PrintResult
{
    bool ok = false;
    QString printer; // the printer the job went to (empty for a PDF file or without a printer)
    QString problem;
    int job = 0; // the print queue's number of the job, once the printer took it
};

// The system's default printer; empty when none is set or it does not exist. Sets Qt's printer
// support up at the first call: ask on the UI thread only.
QString defaultPrinter();

// The page as a one-page PDF document, vector text and all, whose text layer names every
// character as itself; empty when it could not be drawn.
QByteArray reportPdfDocument(const ReportPage& page, PaperSize paper);

// Prints one page on printer (the default printer, asked on the UI thread; empty when there is
// none) with the page size and margins of paper, without any dialog: the document of
// reportPdfDocument goes to the printer as it is. Safe to run on a worker thread: it uses only
// its arguments.
PrintResult printReport(const ReportPage& page, PaperSize paper, const QString& printer);

// Writes the same document as a PDF file.
PrintResult writeReportPdf(const ReportPage& page, PaperSize paper, const QString& path);

// The job's title in the print queue (also the PDF's title).
QString reportJobName(const ReportPage& page);

// The print threads of one print button: each print asks for the default printer on the
// calling thread and runs printReport with it on a thread of its own, so two quick clicks print
// two pages in parallel and the window never waits. The result comes back on the thread that
// owns this object. Destroying it waits for the jobs still running, so
// no page is cut off when the window closes.
class PrintJobs : public QObject
{
    Q_OBJECT
public:
    explicit PrintJobs(QObject* parent = nullptr);
    ~PrintJobs() override;

    void print(const ReportPage& page, PaperSize paper);
    int running() const { return int(m_threads.size()); }

Q_SIGNALS:
    void started();
    void finished(const tavrik::PrintResult& result);

private:
    QList<QThread*> m_threads;
};

} // namespace tavrik
