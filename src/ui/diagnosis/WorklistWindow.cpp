/*
 * Builds the worklist dialog: a date bar, a read-only table with one row selectable at a time
 * whose columns come from kColumns, and choose and close buttons. openWindow sets today's date
 * without setting off refresh, then calls refresh itself. refresh numbers a new question, empties
 * the table and runs queryWorklist through runPeerExchange. The callback hands the answer to
 * showAnswer only if no newer question has started. showAnswer fills m_items and the table in the
 * same order, so chooseRow can use a table row as an index into m_items.
 */
#include "ui/diagnosis/WorklistWindow.h"

#include "dicom/DicomSettings.h"
#include "dicom/WorklistExchange.h"
#include "dicom/WorklistFill.h"
#include "report/ReportForm.h"
#include "ui/window/HintLine.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// The columns and how an item fills them; the age is the age on the listed day.
struct Column
{
    // Stored as a UTF-16 literal and turned into a QString only in columnCaptions.
    const char16_t* caption;
    // A plain function pointer, so each column's lambda has no captures. Every column receives the
    // day, but only the age column uses it.
    QString (*text)(const WorklistItem& item, QDate day);
};

const Column kColumns[] = {
    {u"时间",
     [](const WorklistItem& item, QDate) { return item.scheduledTime.toString(QStringLiteral("HH:mm")); }},
    {u"姓名", [](const WorklistItem& item, QDate) { return item.patientNameText(); }},
    {u"性别", [](const WorklistItem& item, QDate) { return item.sexText(); }},
    {u"年龄",
     [](const WorklistItem& item, QDate day) {
         const std::optional<PatientAge> age = item.ageOn(day);
         // An item with no age for the day gives an empty cell. A value of 3 becomes "3" followed
         // by ageUnitCaption of its unit.
         return age ? QString::number(age->value) + ageUnitCaption(age->unit) : QString();
     }},
    {u"患者ID", [](const WorklistItem& item, QDate) { return item.patientId; }},
    {u"检查号", [](const WorklistItem& item, QDate) { return item.accessionNumber; }},
    {u"检查项目", [](const WorklistItem& item, QDate) { return item.procedureText(); }},
    {u"送检医师", [](const WorklistItem& item, QDate) { return item.referringDoctorText(); }},
};

QPushButton* makeButton(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    nameControl(button, caption);
    return button;
}

} // namespace

WorklistWindow::WorklistWindow(AppContext& context, ReportForm* form, HintLine* hintLine, QWidget* parent)
    : QDialog(parent), m_context(context), m_form(form), m_hintLine(hintLine)
{
    setWindowTitle(QStringLiteral("检查工作列表"));
    nameControl(this, windowTitle());
    resize(920, 520);
    createControls();
}

QStringList WorklistWindow::columnCaptions()
{
    QStringList captions;
    for (const Column& column : kColumns)
        captions << QString::fromUtf16(column.caption);
    return captions;
}

void WorklistWindow::createControls()
{
    Controls& c = m_controls;
    auto* dateCaption = new QLabel(QStringLiteral("检查日期"), this);
    c.date = new QDateEdit(this);
    c.date->setCalendarPopup(true);
    c.date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    nameControl(c.date, dateCaption->text());
    c.previousDay = makeButton(QStringLiteral("前一天"), this);
    c.nextDay = makeButton(QStringLiteral("后一天"), this);
    c.refresh = makeButton(QStringLiteral("刷新"), this);
    c.status = new QLabel(this);

    // The column count is taken from kColumns, so the header captions and the cells filled in
    // showAnswer stay in step.
    c.table = new QTableWidget(0, int(std::size(kColumns)), this);
    c.table->setHorizontalHeaderLabels(columnCaptions());
    c.table->setSelectionBehavior(QAbstractItemView::SelectRows);
    c.table->setSelectionMode(QAbstractItemView::SingleSelection);
    c.table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    c.table->verticalHeader()->hide();
    c.table->horizontalHeader()->setStretchLastSection(true);
    nameControl(c.table, windowTitle());
    c.choose = makeButton(QStringLiteral("选择"), this);
    c.choose->setDefault(true);
    QPushButton* close = makeButton(QStringLiteral("关闭"), this);

    auto* top = new QHBoxLayout;
    for (QWidget* control :
         std::initializer_list<QWidget*>{dateCaption, c.date, c.previousDay, c.nextDay, c.refresh})
        top->addWidget(control);
    top->addSpacing(12);
    top->addWidget(c.status, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(c.choose);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(c.table, 1);
    layout->addLayout(bottom);

    // dateChanged starts refresh, so the calendar and both day buttons query again. openWindow
    // blocks this signal to avoid a second query.
    connect(c.date, &QDateEdit::dateChanged, this, &WorklistWindow::refresh);
    connect(c.previousDay, &QPushButton::clicked, this, [this] { shiftDay(-1); });
    connect(c.nextDay, &QPushButton::clicked, this, [this] { shiftDay(1); });
    connect(c.refresh, &QPushButton::clicked, this, &WorklistWindow::refresh);
    // Enter and a double click both activate a row.
    connect(c.table, &QTableWidget::activated, this,
            [this](const QModelIndex& index) { chooseRow(index.row()); });
    connect(c.choose, &QPushButton::clicked, this, [this] { chooseRow(m_controls.table->currentRow()); });
    // Close only hides the dialog, so the window and its date remain for the next openWindow.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
}

void WorklistWindow::shiftDay(int days)
{
    // QDate::addDays carries across month and year ends, so the previous day of the first of a
    // month is the last day of the month before.
    m_controls.date->setDate(m_controls.date->date().addDays(days));
}

void WorklistWindow::openWindow()
{
    {
        // With the signal blocked, setting today's date does not query. The query comes from the
        // explicit refresh below, so exactly one runs whether or not the date changed.
        const QSignalBlocker blocker(m_controls.date);
        m_controls.date->setDate(m_context.clock.now().date());
    }
    show();
    raise();
    activateWindow();
    refresh();
}

void WorklistWindow::refresh()
{
    // Example: opening the window asks question 1, and switching the day before the answer comes
    // asks question 2. When answer 1 arrives, 1 differs from 2 and it is dropped.
    const int question = ++m_question;
    // The items are cleared and 选择 is disabled while waiting, so chooseRow cannot pick from the
    // previous day's list.
    m_items.clear();
    m_controls.table->setRowCount(0);
    m_controls.choose->setEnabled(false);
    showStatus(QStringLiteral("正在查询工作列表…"));
    const DicomSettings settings = DicomSettings::read(m_context.store);
    const QDate day = m_controls.date->date();
    // The query lambda captures copies of the station, provider and day, not this. The second
    // argument is the answer used when the provider stays silent, and the last is the callback run
    // with the answer.
    runPeerExchange<WorklistAnswer>(
        this,
        [station = settings.stationAeTitle, provider = settings.worklist,
         day](const std::function<void()>& connected) {
            return queryWorklist(station, provider, day, {}, connected);
        },
        WorklistAnswer{peerSilent(DicomPeerRole::Worklist, settings.worklist, 5), {}},
        [this, question](const WorklistAnswer& answer) {
            if (question == m_question)
                showAnswer(answer);
        });
}

void WorklistWindow::showAnswer(const WorklistAnswer& answer)
{
    // On failure the table stays empty from refresh. The status line and a warning message give
    // the outcome's text.
    if (!answer.outcome.ok) {
        showStatus(QStringLiteral("查询失败"));
        m_context.prompts.message(QStringLiteral("错误"), answer.outcome.message, PromptIcon::Warning);
        return;
    }
    m_items = answer.items;
    const QDate day = m_controls.date->date();
    QTableWidget* table = m_controls.table;
    // Updates are turned off while every cell is set, then turned back on, so the table is
    // repainted once instead of once per cell.
    table->setUpdatesEnabled(false);
    table->setRowCount(int(m_items.size()));
    for (int row = 0; row < int(m_items.size()); ++row) {
        for (int column = 0; column < int(std::size(kColumns)); ++column)
            table->setItem(row, column, new QTableWidgetItem(kColumns[column].text(m_items[row], day)));
    }
    table->setUpdatesEnabled(true);
    // The first row is selected, so 选择 or Enter picks it at once.
    if (!m_items.empty())
        table->selectRow(0);
    m_controls.choose->setEnabled(!m_items.empty());
    showStatus(m_items.empty() ? QStringLiteral("这一天没有本机的预约检查。")
                               : QStringLiteral("共%1项预约检查").arg(m_items.size()));
}

void WorklistWindow::showStatus(const QString& text)
{
    m_controls.status->setText(text);
}

void WorklistWindow::chooseRow(int row)
{
    // currentRow gives -1 when no row is current; such rows, and rows beyond the list, are
    // ignored.
    if (row < 0 || row >= int(m_items.size()))
        return;
    const WorklistItem& item = m_items[row];
    fillFromWorklist(*m_form, item);
    m_hintLine->showHint(QStringLiteral("已从工作列表填入%1（患者ID：%2，检查号：%3）。")
                             .arg(item.patientNameText(), item.patientId, item.accessionNumber));
    hide();
}

} // namespace tavrik
