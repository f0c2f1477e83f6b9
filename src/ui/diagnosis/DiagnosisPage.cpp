#include "ui/diagnosis/DiagnosisPage.h"

#include "ui/diagnosis/DiagnosisLayout.h"
#include "ui/diagnosis/QuickTemplatePanel.h"
#include "ui/diagnosis/ReportFormPanel.h"
#include "ui/diagnosis/WorklistWindow.h"
#include "ui/personal/PersonalTemplateViews.h"
#include "ui/pictures/DiagnosisPictures.h"
#include "ui/pictures/VideoGroup.h"
#include "ui/records/ReportImageExporting.h"
#include "ui/records/ReportPrinting.h"
#include "ui/window/HintLine.h"

#include "report/ReportForm.h"
#include "templates/QuickTexts.h"

#include <QShortcut>

namespace tavrik {

DiagnosisPage::DiagnosisPage(AppContext& context, HintLine* hintLine, QWidget* parent)
    : QWidget(parent), m_context(context), m_hintLine(hintLine)
{
    const DiagnosisLayout& layout = diagnosisLayout(context.layout);

    m_videoGroup = new VideoGroup(context, hintLine, layout.videoGroup, this);

    // The report form is the group "诊断"; it also places the button row below it on this page.
    m_reportForm = new ReportFormPanel(context, hintLine, this);

    m_quickTemplates = new QuickTemplatePanel(context, hintLine, this);
    m_quickTemplates->setGeometry(layout.quickGroup);

    connectQuickTemplates();
    m_pictures = new DiagnosisPictures(context, hintLine, m_videoGroup, m_reportForm, m_quickTemplates, this);
    // The right press on "新建" grabs through the video group onto the report.
    m_reportForm->form()->setFrameGrabber([this] { return m_pictures->grabForReport(); });
    attachDiagnosisPrinting(context, hintLine, m_reportForm, reportPictures());

    // The personal templates: a window on request, and in the large layout also template tabs.
    QTabWidget* largeTabs = context.layout == LayoutKind::Large ? m_quickTemplates->templateTabs() : nullptr;
    m_personalTemplates = new PersonalTemplateViews(context, m_reportForm->form(), largeTabs, this);
    connect(m_reportForm, &ReportFormPanel::personalTemplateRequested, m_personalTemplates,
            &PersonalTemplateViews::openWindow);
    attachDiagnosisExport(context, hintLine, this);
    connectWorklist();
}

void DiagnosisPage::connectWorklist()
{
    m_worklist = new WorklistWindow(m_context, m_reportForm->form(), m_hintLine, this);
    auto* f6 = new QShortcut(QKeySequence(Qt::Key_F6), this);
    f6->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f6, &QShortcut::activated, m_worklist, &WorklistWindow::openWindow);
    connect(m_reportForm, &ReportFormPanel::worklistRequested, m_worklist, &WorklistWindow::openWindow);
}

ReportPictures* DiagnosisPage::reportPictures() const
{
    return m_pictures->reportPictures();
}

void DiagnosisPage::connectQuickTemplates()
{
    ReportForm* form = m_reportForm->form();
    // Both clicks of "新建" start the next patient with an empty organ selection.
    connect(m_reportForm, &ReportFormPanel::selectionClearRequested, m_quickTemplates,
            &QuickTemplatePanel::clearSelection);
    // After each quick button the keyboard focus leaves the button and the template area for the
    // text the button wrote.
    connect(m_quickTemplates, &QuickTemplatePanel::remarksGenerated, this,
            [this, form](const QString& remarks) {
                form->setRemarks(remarks);
                m_reportForm->focusText(ReportField::Remarks);
            });
    connect(m_quickTemplates, &QuickTemplatePanel::findingsRequested, this, [this, form] {
        form->setFindings(withQuickFindings(form->findings(), m_quickTemplates->selection(),
                                            m_context.settings.reportTypeColour));
        m_reportForm->focusText(ReportField::Findings);
    });
    connect(m_quickTemplates, &QuickTemplatePanel::impressionRequested, this, [this, form] {
        form->setImpression(withQuickImpression(form->impression(), m_quickTemplates->selection()));
        m_reportForm->focusText(ReportField::Impression);
    });
}

} // namespace tavrik
