/*
 * Shows one patient's earlier archive studies in a table and the report PDF of a chosen study.
 * refresh and openStudy mark the window busy, run the archive request on a separate thread through
 * runAside, and hand the result to showStudies or showReport on the user-interface thread. Those
 * re-enable the buttons, fill the table or the PDF view, set the status line and emit
 * studiesListed or reportOpened. The constructor queries nothing; refresh must be called to fill
 * the table.
 */
#include "ui/records/EarlierStudiesWindow.h"

#include "ui/window/HintLine.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// The column order matches the setItem indices 0 to 2 in showStudies.
const QStringList kColumns = {QStringLiteral("检查日期"), QStringLiteral("检查描述"),
                              QStringLiteral("检查工作站")};

// Runs work on a thread of its own and hands its result to done on the user-interface thread,
// unless the window has gone meanwhile. The thread ends with the work and deletes itself.
template <typename Result, typename Work, typename Done> void runAside(QObject* window, Work work, Done done)
{
    // If the window is deleted before the result arrives, the guard turns null and done is
    // skipped.
    QPointer<QObject> guard(window);
    QThread* thread = QThread::create([guard, work, done] {
        const Result result = work();
        // The application object lives on the user-interface thread, so the lambda is queued to
        // run there and not on the worker thread.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [guard, done, result] {
            // The guard is checked on the user-interface thread, the same thread that deletes the
            // window.
            if (guard)
                done(result);
        });
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

QTableWidgetItem* cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    // Without ItemIsEditable the cells are selectable but read-only.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

} // namespace

EarlierStudiesWindow::EarlierStudiesWindow(const Archive& archive, const EarlierStudyQuery& query,
                                           const QString& patientCaption, QWidget* parent)
    : QDialog(parent), m_archive(archive), m_query(query)
{
    setWindowTitle(QStringLiteral("档案库中的既往检查"));
    resize(900, 700);
    auto* patient = new QLabel(patientCaption, this);
    m_table = new QTableWidget(0, int(kColumns.size()), this);
    m_table->setHorizontalHeaderLabels(kColumns);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    // The table is capped at 200 pixels; the PDF view, stretched in the layout, takes the rest.
    m_table->setMaximumHeight(200);
    nameControl(m_table, QStringLiteral("既往检查"));
    m_openButton = new QPushButton(QStringLiteral("打开报告"), this);
    m_refreshButton = new QPushButton(QStringLiteral("刷新"), this);
    m_status = new QLabel(this);
    m_document = new QPdfDocument(this);
    // The buffer belongs to the window, so it outlives every document load that reads from it.
    m_pdfBytes = new QBuffer(this);
    m_pdfView = new QPdfView(this);
    m_pdfView->setDocument(m_document);
    m_pdfView->setPageMode(QPdfView::PageMode::MultiPage);
    m_pdfView->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    nameControl(m_pdfView, QStringLiteral("报告"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(m_refreshButton);
    buttons->addWidget(m_openButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(patient);
    layout->addWidget(m_table);
    layout->addLayout(buttons);
    layout->addWidget(m_pdfView, 1);

    connect(m_refreshButton, &QPushButton::clicked, this, &EarlierStudiesWindow::refresh);
    // currentRow is -1 when no row is current; openStudy ignores that.
    connect(m_openButton, &QPushButton::clicked, this, [this] { openStudy(m_table->currentRow()); });
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row) { openStudy(row); });
}

QString EarlierStudiesWindow::statusText() const
{
    return m_status->text();
}

void EarlierStudiesWindow::setBusy(const QString& status)
{
    m_status->setText(status);
    m_openButton->setEnabled(false);
    // Both buttons stay disabled until showStudies or showReport runs, so only one request at a
    // time can be started from them.
    m_refreshButton->setEnabled(false);
}

void EarlierStudiesWindow::refresh()
{
    setBusy(QStringLiteral("正在查询档案库…"));
    runAside<EarlierStudyListing>(
        this,
        [archive = m_archive, query = m_query] {
            return findEarlierStudies(archive.peer, archive.stationAeTitle, query, archive.timeoutSeconds);
        },
        [this](const EarlierStudyListing& listing) { showStudies(listing); });
}

void EarlierStudiesWindow::showStudies(const EarlierStudyListing& listing)
{
    // Refresh is enabled again whatever the outcome.
    m_refreshButton->setEnabled(true);
    m_studies = listing.studies;
    // Clearing the rows first drops the previous listing.
    m_table->setRowCount(0);
    for (const EarlierStudy& study : std::as_const(m_studies)) {
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        m_table->setItem(row, 0, cell(study.date.toString(QStringLiteral("yyyy-MM-dd"))));
        m_table->setItem(row, 1, cell(study.description));
        m_table->setItem(row, 2, cell(study.station));
    }
    // The first row is preselected so "打开报告" works at once.
    if (!m_studies.isEmpty())
        m_table->selectRow(0);
    m_openButton->setEnabled(!m_studies.isEmpty());
    // A failed listing still shows any studies it carries, with its problem in the status line. An
    // empty, successful listing gets its own message. When the patient ID is empty, a note is
    // added to the count that the search went by name.
    if (!listing.ok)
        m_status->setText(listing.problem);
    else if (m_studies.isEmpty())
        m_status->setText(QStringLiteral("档案库中没有这位患者的检查。"));
    else
        m_status->setText(
            QStringLiteral("档案库中有%1次检查，双击一行或按“打开报告”查看报告。").arg(m_studies.size()) +
            (m_query.patientId.isEmpty() ? QStringLiteral("（没有患者ID，按姓名查找：可能含同名患者的检查）")
                                         : QString()));
    Q_EMIT studiesListed(listing.ok);
}

void EarlierStudiesWindow::openStudy(int row)
{
    if (row < 0 || row >= m_studies.size())
        return;
    setBusy(QStringLiteral("正在从档案库取回报告…"));
    runAside<RetrievedReport>(
        this,
        [archive = m_archive, uid = m_studies[row].studyInstanceUid] {
            return retrieveReportPdf(archive.peer, archive.stationAeTitle, uid, archive.timeoutSeconds);
        },
        [this](const RetrievedReport& report) { showReport(report); });
}

void EarlierStudiesWindow::showReport(const RetrievedReport& report)
{
    m_refreshButton->setEnabled(true);
    // Open is enabled again only if there are studies to open.
    m_openButton->setEnabled(!m_studies.isEmpty());
    bool shown = false;
    if (!report.pdf.isEmpty()) {
        // The document is closed before its buffer, and the buffer is refilled and reopened
        // read-only before it is loaded.
        m_document->close();
        m_pdfBytes->close();
        m_pdfBytes->setData(report.pdf);
        m_pdfBytes->open(QIODevice::ReadOnly);
        m_document->load(m_pdfBytes);
        // The report counts as shown only if the document reports Ready right after loading.
        shown = m_document->status() == QPdfDocument::Status::Ready;
    }
    if (shown)
        m_status->setText(QStringLiteral("报告来自档案库，只供查看。"));
    else
        m_status->setText(report.problem.isEmpty() ? QStringLiteral("档案库送回的报告无法显示。")
                                                   : report.problem);
    Q_EMIT reportOpened(shown);
}

} // namespace tavrik
