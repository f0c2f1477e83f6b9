#pragma once

#include <QByteArray>
#include <QString>

namespace tavrik {

// How handing a document to a printer ended.
struct PrinterJob
{
    enum class Outcome
    {
        Sent,       // the print service holds the whole document
        NotStarted, // no such printer, or it takes no job
        NotSent,    // the job was opened but the document did not arrive (the job is cancelled)
    };
    Outcome outcome = Outcome::NotStarted;
    int id = 0; // the print service's number of the job, once it was opened
};

// Sends a finished PDF document to the named printer of the system's print service as one job
// of the given title, on paper media (a page size name such as "A4" or "Custom.197x271mm").
// The document goes as it is, so the text a PDF or print-to-file printer keeps of it is the
// text of these bytes. Safe on any thread; waits until the document is handed over.
PrinterJob sendPdfToPrinter(const QString& printer, const QString& title, const QByteArray& pdf,
                            const QString& media);

} // namespace tavrik
