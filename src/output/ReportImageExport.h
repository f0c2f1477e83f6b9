#pragma once

#include "output/ReportPage.h"

#include <QImage>
#include <QString>

namespace tavrik {

// What one export of a report page to the desktop did.
struct ReportImageExport
{
    QString path;    // the file written, or the one that could not be
    QImage page;     // the drawn page; null when nothing was written
    QString problem; // the sentence for the user; empty when the file was written
    bool ok() const { return problem.isEmpty(); }
};

// Draws the exported page and writes it as a JPEG of quality 100 to path, whole or not at all:
// a full disk or a read-only folder leaves no file. Returns the drawn page, or a null picture
// when the file was not written.
QImage exportReportImage(const ReportPage& page, const QString& path);

// The export of "导出报告到桌面": the next free path of the page's examination date and patient
// in the desktop's export folder (exportPath), then the page written there.
ReportImageExport exportReportToDesktop(const ReportPage& page, const QString& desktopFolder);

} // namespace tavrik
