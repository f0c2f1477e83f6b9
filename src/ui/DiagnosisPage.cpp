#include "ui/DiagnosisPage.h"

#include "ui/DiagnosisLayout.h"
#include "ui/HintLine.h"
#include "ui/QuickTemplatePanel.h"
#include "ui/ReportFormPanel.h"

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
}

} // namespace tavrik
