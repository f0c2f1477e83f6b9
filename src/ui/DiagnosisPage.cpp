#include "ui/DiagnosisPage.h"

#include "ui/DiagnosisLayout.h"
#include "ui/HintLine.h"
#include "ui/PersonalTemplateViews.h"
#include "ui/QuickTemplatePanel.h"
#include "ui/ReportFormPanel.h"
#include "ui/ReportPrinting.h"
#include "ui/VideoGroup.h"

#include "report/ReportForm.h"
#include "templates/QuickTexts.h"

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
    // The right press on "新建" grabs through the video group; the picture leaves by frameGrabbed.
    m_reportForm->form()->setFrameGrabber(
        [this] { return !m_videoGroup->grabFrame(GrabTarget::ReportPicture).isNull(); });
    attachDiagnosisPrinting(context, hintLine, m_reportForm);

    // The personal templates: a window on request, and in the large layout also template tabs.
    QTabWidget* largeTabs = context.layout == LayoutKind::Large ? m_quickTemplates->templateTabs() : nullptr;
    m_personalTemplates = new PersonalTemplateViews(context, m_reportForm->form(), largeTabs, this);
    connect(m_reportForm, &ReportFormPanel::personalTemplateRequested, m_personalTemplates,
            &PersonalTemplateViews::openWindow);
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
