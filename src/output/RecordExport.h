#pragma once

#include "output/RecordExportFilter.h"
#include "output/SheetData.h"

#include <QObject>

#include <memory>

class QThread;
class QTimer;

namespace tavrik {

class ReportLibrary;

// The workbook of an examination list: sheet "sheet1", every cell in "宋体" 10 points, wrapping.
SheetStyle exportSheetStyle();

// One spreadsheet export: the library is read in slices on the thread this object lives on (each
// slice one finished query, so the window runs between them), then the workbook is written on a
// worker thread from the rows collected. Progress runs from 0 to kProgressEnd; a cancel at any
// point leaves no file behind. One export at a time.
class RecordExport : public QObject
{
    Q_OBJECT
public:
    enum class Outcome
    {
        Written,
        NoRecords,   // no examination passed the filter; no file written
        TooManyRows, // more examinations than the format's sheet holds; no file written
        Cancelled,
        Failed, // the file could not be written
    };
    static constexpr int kProgressEnd = 1000;

    explicit RecordExport(QObject* parent = nullptr);
    // A writer still at work is cancelled and waited for.
    ~RecordExport() override;

    // Rows read per slice.
    void setSliceRows(int rows) { m_sliceRows = std::max(rows, 1); }

    // Starts exporting the examinations that pass filter to path (".xlsx" or else .xls); false
    // while another export runs or without an open library.
    bool start(ReportLibrary& library, const ExportFilter& filter, const QString& path);
    void cancel();
    bool isRunning() const { return m_running; }
    // Nodes first..first + count - 1 were removed and the later ones renumbered.
    void nodesRemoved(int first, int count);

Q_SIGNALS:
    void progress(int value);
    void finished(tavrik::RecordExport::Outcome outcome);

private:
    struct Job;
    void scanSlice();
    void startWriting();
    void writingDone();
    void end(Outcome outcome);

    QTimer* m_timer = nullptr;
    ReportLibrary* m_library = nullptr;
    ExportFilter m_filter;
    QString m_path;
    int m_sliceRows = 2000;
    int m_next = 0; // node index of the next row to read
    int m_end = 0;  // rows at or after this one (appended after the start) are not read
    int m_rowLimit = 0;
    SheetRows m_rows;
    std::shared_ptr<Job> m_job;
    QThread* m_writer = nullptr;
    bool m_running = false;
};

} // namespace tavrik
