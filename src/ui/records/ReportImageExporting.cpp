/*
 * Connects the export action of a print button to a source that produces a ReportPage.
 * exportReport runs the optional hook, asks the source for a page, writes it with
 * exportReportToDesktop, reports the path or the error, and starts an animation from the print
 * button that plays the export sound. The diagnosis and record attachments differ only in their
 * source and options: the diagnosis source always yields a page, while the record source yields
 * none when no examination is shown. Each control is a child of its print control and is destroyed
 * with it.
 */
#include "ui/records/ReportImageExporting.h"

#include "capture/CaptureSession.h"
#include "capture/ReportPictures.h"
#include "output/ExportSound.h"
#include "ui/diagnosis/DiagnosisPage.h"
#include "ui/records/ExportAnimation.h"
#include "ui/window/HintLine.h"
#include "ui/personal/PersonalTemplateViews.h"
#include "ui/diagnosis/QuickTemplatePanel.h"
#include "ui/records/RecordDisplayPanel.h"
#include "ui/records/RecordPage.h"
#include "ui/pictures/ReportCanvasWidget.h"
#include "ui/diagnosis/ReportFormPanel.h"
#include "ui/records/ReportPrinting.h"
#include "ui/pictures/VideoGroup.h"

#include <QAction>
#include <QDir>
#include <QPushButton>

namespace tavrik {

namespace {

// The animation step used while the diagnosis page's video is running; kStillStep is used
// otherwise.
constexpr int kRunningVideoStep = 5;
constexpr int kStillStep = 1;

} // namespace

ReportExportControl::ReportExportControl(AppContext& context, HintLine* hintLine,
                                         ReportPrintControl* printing, ReportPrintControl::PageSource source,
                                         Options options)
    : QObject(printing), m_context(context), m_hintLine(hintLine), m_printing(printing),
      m_source(std::move(source)), m_options(std::move(options)),
      m_sound(new ExportSound(context.files.accessoryFolder(), this))
{
    QAction* action = m_printing->exportAction();
    // The export action is enabled only here, once a control has been wired to it.
    action->setEnabled(true);
    connect(action, &QAction::triggered, this, &ReportExportControl::exportReport);
}

void ReportExportControl::exportReport()
{
    // The hook runs before the source is read, so the page is built from the already cleared
    // state.
    if (m_options.beforeExport)
        m_options.beforeExport();
    const std::optional<ReportPage> page = m_source();
    // When the source gives no page, only the hint is shown and nothing is written.
    if (!page) {
        m_hintLine->showResult(m_options.nothingToExportHint);
        return;
    }
    const ReportImageExport result = exportReportToDesktop(*page, m_context.desktopFolder);
    if (!result.ok()) {
        // A failed write shows a warning and skips both the result hint and the animation.
        m_context.prompts.message(QStringLiteral("错误"), result.problem, PromptIcon::Warning);
        return;
    }
    m_hintLine->showResult(QStringLiteral("报告已导出到桌面：") + QDir::toNativeSeparators(result.path));
    // Without a step callback, as on the record page, the animation uses step 1.
    const int step = m_options.animationStep ? m_options.animationStep() : kStillStep;
    // The sound is held through a QPointer because the control, and the sound with it, can be
    // destroyed before the animation ends; a destroyed sound is then simply not played.
    ExportAnimation::start(m_printing->button(), result.page, step, [sound = QPointer(m_sound)] {
        if (sound)
            sound->play();
    });
}

QImage shownCanvasPicture(ReportCanvasWidget& canvas)
{
    // RGB32 has no alpha channel, so the picture is filled white first and anything the canvas
    // does not paint stays white.
    QImage picture(canvas.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    canvas.render(&picture);
    return picture;
}

QImage diagnosisExportPicture(DiagnosisPage& page)
{
    return page.reportPictures()->displayedPicture();
}

ReportExportControl* attachDiagnosisExport(AppContext& context, HintLine* hintLine, DiagnosisPage* page)
{
    // findChild finds the control only if printing has already been attached to this button;
    // otherwise printing is null here.
    auto* printing = page->reportForm()->printButton()->findChild<ReportPrintControl*>();
    ReportExportControl::Options options;
    options.beforeExport = [page] {
        page->quickTemplates()->clearSelection();
        page->personalTemplates()->collapseAllTrees();
    };
    options.animationStep = [page] {
        return page->videoGroup()->session()->videoRunning() ? kRunningVideoStep : kStillStep;
    };
    return new ReportExportControl(
        context, hintLine, printing,
        [&context, page] {
            ReportPage exported = diagnosisReportPage(context, *page->reportForm(), *page->reportPictures());
            // The page's picture is replaced with the one the report canvas currently displays.
            exported.picture = diagnosisExportPicture(*page);
            return std::optional<ReportPage>(exported);
        },
        options);
}

ReportExportControl* attachRecordExport(AppContext& context, HintLine* hintLine, ReportPrintControl* printing,
                                        RecordPage* page)
{
    ReportExportControl::Options options;
    options.nothingToExportHint =
        QStringLiteral("记录页当前没有显示检查记录：请先在记录树中单击要导出的检查记录。");
    return new ReportExportControl(
        context, hintLine, printing,
        [&context, page] {
            // This is empty when the page shows no examination; only a real page gets the canvas
            // picture.
            std::optional<ReportPage> exported = shownRecordReportPage(context, *page);
            if (exported)
                exported->picture = shownCanvasPicture(*page->display()->canvas());
            return exported;
        },
        options);
}

} // namespace tavrik
