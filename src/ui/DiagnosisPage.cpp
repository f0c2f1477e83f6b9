#include "ui/DiagnosisPage.h"

#include "ui/DiagnosisLayout.h"
#include "ui/HintLine.h"
#include "ui/QuickTemplatePanel.h"
#include "ui/ReportFormPanel.h"

#include "report/ReportForm.h"
#include "templates/QuickTexts.h"

#include <QGroupBox>

namespace tavrik {

DiagnosisPage::DiagnosisPage(AppContext& context, HintLine* hintLine, QWidget* parent)
    : QWidget(parent), m_context(context), m_hintLine(hintLine)
{
    const DiagnosisLayout& layout = diagnosisLayout(context.layout);

    m_videoGroup = new QGroupBox(QStringLiteral("视频未启动"), this);
    m_videoGroup->setGeometry(layout.videoGroup);
    nameControl(m_videoGroup, QStringLiteral("视频未启动"));

    // The report form is the group "诊断"; it also places the button row below it on this page.
    m_reportForm = new ReportFormPanel(context, hintLine, this);

    m_quickTemplates = new QuickTemplatePanel(context, hintLine, this);
    m_quickTemplates->setGeometry(layout.quickGroup);

    connectQuickTemplates();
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
