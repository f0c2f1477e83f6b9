/*
 * Lets the doctor export library records to a spreadsheet file from the record page. The export
 * button's caption carries the export kind, switched by the toggle label, while the department box
 * and the two date boxes make the filter. exportRecords asks for the file, confirms a replacement,
 * builds the filter and starts the RecordExport member. Until its finished signal arrives, the
 * inputs give way to a progress bar and a cancel button. Deletions on the page are forwarded to
 * the running export, a reset of the library tree cancels it, and onFinished restores the strip
 * and reports the outcome.
 */
#include "ui/records/RecordExportStrip.h"

#include "store/ReportLibrary.h"
#include "ui/window/CaptionLabel.h"
#include "ui/window/HintLine.h"
#include "ui/records/RecordCommandHandler.h"
#include "ui/records/RecordDisplayPanel.h"
#include "ui/records/RecordExportStripGeometry.h"
#include "ui/records/RecordPage.h"
#include "ui/window/WidgetEvents.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>

namespace tavrik {

namespace {

const QString kDialogTitle = QStringLiteral("导出EXCEL");
const QString kFileFilter = QStringLiteral("EXCEL(*.xls)|*.xls|EXCEL(*.xlsx)|*.xlsx");
const QString kNoticeTitle = QStringLiteral("提示");
const QString kNoRecord = QStringLiteral("数据库中没有找到符合条件的记录，不能导出。");
// %1 is filled in onFinished with one less than the format's row limit.
const QString kTooManyXls = QStringLiteral("符合条件的记录超过%1条，EXCEL(*.xls)文件容纳不下，"
                                           "请缩小日期范围分批导出，或保存为EXCEL(*.xlsx)文件。");
const QString kTooManyXlsx = QStringLiteral("符合条件的记录超过%1条，EXCEL(*.xlsx)文件容纳不下，"
                                            "请缩小日期范围分批导出。");
const QString kFailedTitle = QStringLiteral("错误");
const QString kFailed =
    QStringLiteral("导出失败，文件未能写入！请检查保存位置是否可写、同名文件是否正被其他程序打开。");
const QString kButtonHint = QStringLiteral("点击旁边的切换钮可切换导出的内容。");
const QString kToggleHint = QStringLiteral("点击切换钮可切换导出的内容。");
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// The save dialog starts on the desktop (the home folder where there is none).
QString desktopFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // A desktop location that is not an existing folder falls back to the home folder.
    return QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
}

QDateEdit* makeDateBox(const QString& name, const QRect& rect, const QDate& date, QWidget* parent)
{
    auto* box = new QDateEdit(date, parent);
    box->setGeometry(rect);
    box->setDisplayFormat(kDateFormat);
    box->setCalendarPopup(true);
    nameControl(box, name);
    return box;
}

} // namespace

RecordExportStrip::RecordExportStrip(AppContext& context, HintLine* hintLine, RecordPage& page)
    : QFrame(&page), m_context(context), m_page(page)
{
    setGeometry(recordExportStripGeometry(context.layout).frame);
    setFrameShape(QFrame::StyledPanel);
    nameControl(this, QStringLiteral("导出EXCEL"));
    createControls();
    attachHints(hintLine);
    setDepartments(context.settings.departments);
    // The strip starts idle: inputs visible, progress bar and cancel button hidden.
    showRunning(false);

    connect(&m_export, &RecordExport::progress, m_progress, &QProgressBar::setValue);
    connect(&m_export, &RecordExport::finished, this, &RecordExportStrip::onFinished);
    // A deletion renumbers the rows a running export has still to read.
    if (RecordCommandHandler* commands = page.commands())
        connect(commands, &RecordCommandHandler::nodesRemoved, &m_export, &RecordExport::nodesRemoved);
}

void RecordExportStrip::createControls()
{
    const RecordExportStripGeometry& g = recordExportStripGeometry(m_context.layout);
    // The button starts on the everyone kind; exportRecords reads the kind back from the button's
    // text, so the caption is the only record of the choice.
    const QString everyone = exportKindCaption(ExportKind::Everyone);
    m_exportButton = new QPushButton(everyone, this);
    m_exportButton->setGeometry(g.exportButton);
    nameControl(m_exportButton, everyone);
    connect(m_exportButton, &QPushButton::clicked, this, &RecordExportStrip::exportRecords);

    m_toggleLabel = new QLabel(QStringLiteral("切换"), this);
    m_toggleLabel->setGeometry(g.toggleLabel);
    m_toggleLabel->setAlignment(Qt::AlignCenter);
    m_toggleLabel->setFrameShape(QFrame::Panel);
    m_toggleLabel->setFrameShadow(QFrame::Raised);
    m_toggleLabel->setCursor(Qt::PointingHandCursor);
    // The label acts as a button: a left press toggles the kind.
    onMouse(m_toggleLabel, QEvent::MouseButtonPress, Qt::LeftButton,
            [this](const QMouseEvent&) { toggleExportKind(); });

    m_department = new QComboBox(this);
    m_department->setGeometry(g.department);
    m_department->setEditable(true);
    // A typed department is used for the filter as it stands without being added to the list.
    m_department->setInsertPolicy(QComboBox::NoInsert);
    nameControl(m_department, QStringLiteral("导出科室"));

    // The month so far: the range most often exported.
    const QDate today = m_context.clock.now().date();
    // The range runs from the first day of the current month to today, both from the application
    // clock.
    m_firstDate =
        makeDateBox(QStringLiteral("导出起始日期"), g.firstDate, QDate(today.year(), today.month(), 1), this);
    m_toCaption = makeCaption(QStringLiteral("至"), g.toCaption, this);
    m_toCaption->setAlignment(Qt::AlignCenter);
    m_secondDate = makeDateBox(QStringLiteral("导出结束日期"), g.secondDate, today, this);

    m_progress = new QProgressBar(this);
    m_progress->setGeometry(g.progress);
    m_progress->setRange(0, RecordExport::kProgressEnd);
    nameControl(m_progress, QStringLiteral("导出进度"));
    const QString cancel = QStringLiteral("取消导出");
    m_cancelButton = new QPushButton(cancel, this);
    m_cancelButton->setGeometry(g.cancelButton);
    nameControl(m_cancelButton, cancel);
    connect(m_cancelButton, &QPushButton::clicked, this, &RecordExportStrip::cancelExport);
}

void RecordExportStrip::attachHints(HintLine* hintLine)
{
    if (!hintLine)
        return;
    attachHint(m_exportButton, hintLine, kButtonHint);
    // The compact layout shows its own hint for the toggle label; the large one returns the line's
    // current text, so pointing at the label changes nothing.
    if (m_context.layout == LayoutKind::Compact)
        attachHint(m_toggleLabel, hintLine, kToggleHint);
    else
        // The large window has no hint of its own here: the line keeps what it shows.
        attachHint(m_toggleLabel, hintLine, [hintLine] { return hintLine->text(); });
}

void RecordExportStrip::setDepartments(const QStringList& departments)
{
    // The text shown survives the refill, even a typed department not in the list.
    const QString shown = m_department->currentText();
    m_department->clear();
    m_department->addItem(allDepartmentsEntry());
    m_department->addItems(departments);
    // An empty box shows the all-departments entry, always the first item.
    m_department->setEditText(shown.isEmpty() && m_department->count() > 0 ? allDepartmentsEntry() : shown);
}

void RecordExportStrip::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // Reread on every show, so departments changed in the settings appear when the strip comes
    // back into view.
    setDepartments(m_context.settings.departments);
}

void RecordExportStrip::toggleExportKind()
{
    // The kind cannot change while an export runs.
    if (m_export.isRunning())
        return;
    showCaption(m_exportButton, toggledExportCaption(m_exportButton->text()));
}

void RecordExportStrip::exportRecords()
{
    ReportLibrary* library = m_page.library();
    if (m_export.isRunning() || !library || !library->isOpen())
        return;
    const ExportKind kind = exportKindOfCaption(m_exportButton->text());
    const RecordDisplayPanel* shown = m_page.display();
    const QString name = shown->text(ReportField::PatientName);
    // Exporting this person needs a patient name on the record page; without one nothing happens.
    if (kind == ExportKind::ThisPerson && name.isEmpty())
        return;
    const QString chosen = m_context.prompts.saveFileName(kDialogTitle, desktopFolder(), kFileFilter);
    // An empty name means the dialog was cancelled.
    if (chosen.isEmpty())
        return;
    // m_path also decides the format named in a row-limit message.
    m_path = withSheetSuffix(chosen);
    // The dialog leaves the question to us: a workbook of the same name is replaced only on Yes.
    if (QFileInfo::exists(m_path) &&
        !m_context.prompts.askYesNo(
            QStringLiteral("询问"),
            QStringLiteral("“%1”已存在。\r\n是否替换？").arg(QDir::toNativeSeparators(m_path)), false))
        return;
    const QDate one = m_firstDate->date();
    const QDate other = m_secondDate->date();
    const QString department = m_department->currentText();
    // This person's filter adds the shown name and sex text to the dates and department.
    const ExportFilter filter =
        kind == ExportKind::ThisPerson
            ? ExportFilter::build(one, other, department, name, shown->text(ReportField::Sex))
            : ExportFilter::build(one, other, department);
    // If the export does not start, the strip stays idle and the tree is not watched.
    if (!m_export.start(*library, filter, m_path))
        return;
    // Another database opened meanwhile: the rows still to read belong to another tree.
    m_treeReset =
        connect(&library->tree(), &QAbstractItemModel::modelReset, this, &RecordExportStrip::cancelExport);
    showRunning(true);
}

void RecordExportStrip::cancelExport()
{
    m_export.cancel();
}

void RecordExportStrip::showRunning(bool running)
{
    // Inputs and the progress pair swap visibility, and the button and toggle are disabled, so no
    // second export or kind change can begin.
    for (QWidget* input : {static_cast<QWidget*>(m_department), static_cast<QWidget*>(m_firstDate),
                           static_cast<QWidget*>(m_toCaption), static_cast<QWidget*>(m_secondDate)})
        input->setVisible(!running);
    m_progress->setVisible(running);
    m_cancelButton->setVisible(running);
    m_exportButton->setEnabled(!running);
    m_toggleLabel->setEnabled(!running);
    if (running)
        m_progress->setValue(0);
}

void RecordExportStrip::onFinished(RecordExport::Outcome outcome)
{
    // Stops watching the tree first, so a later reset cannot cancel the next export.
    disconnect(m_treeReset);
    showRunning(false);
    switch (outcome) {
    case RecordExport::Outcome::NoRecords:
        m_context.prompts.message(kNoticeTitle, kNoRecord, PromptIcon::None);
        break;
    case RecordExport::Outcome::TooManyRows: {
        const SheetFormat format = sheetFormatOf(m_path);
        m_context.prompts.message(
            kNoticeTitle, (format == SheetFormat::Xls ? kTooManyXls : kTooManyXlsx).arg(rowLimit(format) - 1),
            PromptIcon::None);
        break;
    }
    case RecordExport::Outcome::Failed:
        m_context.prompts.message(kFailedTitle, kFailed, PromptIcon::Warning);
        break;
    // A written file and a cancelled export end without a message.
    case RecordExport::Outcome::Written:
    case RecordExport::Outcome::Cancelled:
        break;
    }
}

} // namespace tavrik
