#include "output/RecordExport.h"

#include "output/RecordExportColumns.h"
#include "output/WorkbookFile.h"
#include "store/ReportLibrary.h"

#include <QFile>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>

namespace tavrik {

namespace {

// The scan fills the first half of the progress, the writing the second.
constexpr int kScanShare = RecordExport::kProgressEnd / 2;
// The writer reports every so many rows, not every row.
constexpr int kProgressRows = 512;

int share(qint64 done, qint64 total, int range)
{
    return total > 0 ? int(done * range / total) : range;
}

} // namespace

SheetStyle exportSheetStyle()
{
    return {QStringLiteral("sheet1"), QStringLiteral("宋体"), 10};
}

// What the writer thread shares with this object: the cancel request and the result.
struct RecordExport::Job
{
    std::atomic_bool cancelled{false};
    std::atomic<SheetWriteResult> result{SheetWriteResult::Failed};
};

RecordExport::RecordExport(QObject* parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &RecordExport::scanSlice);
}

RecordExport::~RecordExport()
{
    if (m_job)
        m_job->cancelled = true;
    if (m_writer) {
        m_writer->wait();
        delete m_writer;
    }
}

bool RecordExport::start(ReportLibrary& library, const ExportFilter& filter, const QString& path)
{
    if (m_running || !library.isOpen())
        return false;
    m_running = true;
    m_library = &library;
    m_filter = filter;
    m_path = path;
    m_next = 0;
    m_end = library.itemCount();
    // Row 0 holds the titles.
    m_rowLimit = rowLimit(sheetFormatOf(path));
    m_rows = {exportTitles()};
    m_job = std::make_shared<Job>();
    m_timer->start();
    Q_EMIT progress(0);
    return true;
}

void RecordExport::cancel()
{
    if (!m_running)
        return;
    m_job->cancelled = true;
    // The writer notices between rows and then reports; a scan ends here.
    if (!m_writer)
        end(Outcome::Cancelled);
}

void RecordExport::nodesRemoved(int first, int count)
{
    if (!m_running || m_writer || count <= 0)
        return;
    if (first < m_next)
        m_next -= std::min(count, m_next - first);
    // Only removed rows below the end move it: rows saved after the start lie beyond it.
    m_end = std::max(m_next, m_end - std::clamp(m_end - first, 0, count));
}

void RecordExport::scanSlice()
{
    if (!m_running)
        return;
    if (!m_library->isOpen()) {
        end(Outcome::Cancelled);
        return;
    }
    const int last = std::min(m_next + m_sliceRows, m_end) - 1;
    const QList<LibraryItem> items = m_library->items(m_next, last, true);
    for (const LibraryItem& item : items) {
        if (!m_filter.matches(item))
            continue;
        if (m_rows.size() == m_rowLimit) {
            end(Outcome::TooManyRows);
            return;
        }
        m_rows.append(exportCells(item));
    }
    m_next = last + 1;
    if (m_next < m_end) {
        Q_EMIT progress(share(m_next, m_end, kScanShare));
        return;
    }
    m_timer->stop();
    if (m_rows.size() == 1) {
        end(Outcome::NoRecords);
        return;
    }
    startWriting();
    Q_EMIT progress(kScanShare);
}

void RecordExport::startWriting()
{
    SheetWriteHooks hooks;
    const std::shared_ptr<Job> job = m_job;
    hooks.cancelled = [job] { return job->cancelled.load(); };
    const qint64 rowCount = m_rows.size();
    hooks.progress = [this, rowCount](int rowsDone) {
        if (rowsDone % kProgressRows != 0)
            return;
        const int value = kScanShare + share(rowsDone, rowCount, kProgressEnd - kScanShare);
        QMetaObject::invokeMethod(
            this, [this, value] { Q_EMIT progress(value); }, Qt::QueuedConnection);
    };
    m_writer = QThread::create([job, hooks, path = m_path, rows = std::move(m_rows)] {
        job->result = writeWorkbook(path, exportSheetStyle(), rows, hooks);
    });
    m_rows.clear();
    connect(m_writer, &QThread::finished, this, &RecordExport::writingDone);
    m_writer->start();
}

void RecordExport::writingDone()
{
    m_writer->wait();
    m_writer->deleteLater();
    m_writer = nullptr;
    Outcome outcome = Outcome::Failed;
    switch (m_job->result.load()) {
    case SheetWriteResult::Written:
        outcome = Outcome::Written;
        // Asked to cancel while the writer was finishing: the user gets no file, as promised.
        if (m_job->cancelled) {
            QFile::remove(m_path);
            outcome = Outcome::Cancelled;
        }
        break;
    case SheetWriteResult::Cancelled:
        outcome = Outcome::Cancelled;
        break;
    case SheetWriteResult::Failed:
        break;
    }
    end(outcome);
}

void RecordExport::end(Outcome outcome)
{
    m_timer->stop();
    m_running = false;
    m_library = nullptr;
    m_rows.clear();
    m_job.reset();
    Q_EMIT finished(outcome);
}

} // namespace tavrik
