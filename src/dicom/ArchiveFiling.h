#pragma once

#include "dicom/ArchiveDocuments.h"
#include "dicom/ArchiveOutbox.h"
#include "output/ReportPage.h"

namespace tavrik {

// Puts a filed examination into the outgoing queue: the composed report picture (when there is
// one) as a Secondary Capture image and the printed page (the page "导出PDF…" writes) as an Encapsulated PDF,
// under the examination's archive key. False with the reason in problem when the entry could not be written;
// nothing half made is left for the sender.
bool queueExamination(ArchiveOutbox& outbox, const QString& key, const ArchiveExamination& examination,
                      const QImage& picture, const ReportPage& page, PaperSize paper,
                      QString* problem = nullptr);

} // namespace tavrik
