#include "ui/ReportFormPanel.h"

#include "ui/HintLine.h"

namespace tavrik {

ReportFormPanel::ReportFormPanel(AppContext& context, HintLine* hintLine, QWidget* parent)
    : QWidget(parent), m_context(context), m_hintLine(hintLine)
{
}

} // namespace tavrik
