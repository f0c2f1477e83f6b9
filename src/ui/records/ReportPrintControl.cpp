/*
 * Connects one print button to a page source and a background print queue. A left click asks the
 * source for the page and hands it, with the current paper size, to PrintJobs. A right-button
 * release pops up a menu for choosing the paper or exporting a PDF. The source is asked again on
 * each action, so what is printed is whatever the page holds at that moment. The paper choice is
 * kept in the settings and read again by print, exportPdf and the button hint.
 */
#include "ui/records/ReportPrintControl.h"

#include "app/PatientFileName.h"
#include "output/ExportFolder.h"
#include "output/ReportPrinter.h"
#include "report/ReportForm.h"
#include "ui/window/HintLine.h"
#include "ui/window/WidgetEvents.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardPaths>

namespace tavrik {

namespace {

const QString kPdfTitle = QStringLiteral("导出PDF");

} // namespace

// The control is a child of the button, so it is deleted with the button; PrintJobs is a child of
// the control.
ReportPrintControl::ReportPrintControl(AppContext& context, HintLine* hintLine, QPushButton* button,
                                       PageSource source, const QString& nothingToPrintHint)
    : QObject(button), m_context(context), m_hintLine(hintLine), m_button(button),
      m_source(std::move(source)), m_nothingToPrintHint(nothingToPrintHint), m_jobs(new PrintJobs(this))
{
    // The menu is built first so that m_menu is set before any right click can reach the popup
    // lambda.
    createMenu();
    connect(m_button, &QPushButton::clicked, this, &ReportPrintControl::print);
    onMouse(m_button, QEvent::MouseButtonRelease, Qt::RightButton,
            [this](const QMouseEvent& event) { m_menu->popup(event.globalPosition().toPoint()); });
    // The hint is computed on each hover from the current setting, so a paper change shows without
    // attaching the hint again.
    attachHint(m_button, m_hintLine, [this] { return buttonHint(m_context.settings.paperA4); });
    connect(m_jobs, &PrintJobs::finished, this, [this](const PrintResult& result) {
        // Only failures reach the hint line; a successful print leaves it unchanged.
        if (!result.ok)
            m_hintLine->showResult(result.problem);
    });
}

void ReportPrintControl::createMenu()
{
    m_menu = new QMenu(m_button);
    m_menu->setObjectName(QStringLiteral("打印右键"));
    m_menu->setAccessibleName(QStringLiteral("打印右键"));
    m_exportAction = m_menu->addAction(QStringLiteral("导出报告到桌面"));
    // Enabled by the report image export when it takes the item over.
    m_exportAction->setEnabled(false);
    m_menu->addSeparator();
    // false selects the 16开 paper and true selects A4, matching the setting's paperA4 flag.
    connect(m_menu->addAction(QStringLiteral("用16开纸打印")), &QAction::triggered, this,
            [this] { choosePaper(false); });
    connect(m_menu->addAction(QStringLiteral("用A4纸打印")), &QAction::triggered, this,
            [this] { choosePaper(true); });
    m_menu->addSeparator();
    connect(m_menu->addAction(QStringLiteral("导出PDF…")), &QAction::triggered, this,
            &ReportPrintControl::exportPdf);
}

QString ReportPrintControl::buttonHint(bool paperA4)
{
    return (paperA4 ? QStringLiteral("当前按A4纸规格打印，") : QStringLiteral("当前按16开纸规格打印，")) +
           QStringLiteral("右击<打印报告>按钮可以设置打印纸张大小。");
}

QString ReportPrintControl::pdfFileName(const ReportPage& page)
{
    // The date is kept whole; a long name is cut.
    return patientFileName(page.name, page.date + QStringLiteral(".pdf"));
}

void ReportPrintControl::print()
{
    // The values are copied here, on the UI thread; the print thread only sees its copy.
    const std::optional<ReportPage> page = m_source();
    // With no page, nothing is queued and the caller's hint is shown instead.
    if (!page) {
        m_hintLine->showResult(m_nothingToPrintHint);
        return;
    }
    m_jobs->print(*page, paperSizeOf(m_context.settings.paperA4));
}

void ReportPrintControl::choosePaper(bool a4)
{
    m_context.settings.setPaperA4(m_context.store, a4);
    m_hintLine->showHint(ReportForm::paperHint(a4));
    Q_EMIT paperChosen(a4);
}

void ReportPrintControl::exportPdf()
{
    const std::optional<ReportPage> page = m_source();
    if (!page) {
        m_hintLine->showResult(m_nothingToPrintHint);
        return;
    }
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // The dialog opens on the desktop with the patient and date name already filled in.
    QString path = m_context.prompts.saveFileName(kPdfTitle, QDir(desktop).filePath(pdfFileName(*page)),
                                                  QStringLiteral("PDF文件（*.pdf）|*.pdf"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    // The comparison ignores case: "report.PDF" is kept as typed, while "report" becomes
    // "report.pdf".
    if (QFileInfo(path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0) {
        // The dialog asked about replacing the name as typed, not about the name with ".pdf".
        path += QStringLiteral(".pdf");
        // Declining the replacement returns without writing; the last argument is passed as false.
        if (QFileInfo::exists(path) &&
            !m_context.prompts.askYesNo(
                kPdfTitle, QStringLiteral("文件“%1”已存在，要替换它吗？").arg(QDir::toNativeSeparators(path)),
                false))
            return;
    }
    // The PDF is written within this call rather than through the print jobs, so its result is
    // known before the success text is shown.
    const PrintResult result = writeReportPdf(*page, paperSizeOf(m_context.settings.paperA4), path);
    if (!result.ok) {
        // A failed export shows a warning dialog, not the hint line.
        m_context.prompts.message(QStringLiteral("错误"), result.problem, PromptIcon::Warning);
        return;
    }
    m_hintLine->showResult(QStringLiteral("报告已导出为PDF文件：") + QDir::toNativeSeparators(path));
}

} // namespace tavrik
