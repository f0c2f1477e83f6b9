#include "ui/QuickTemplatePanel.h"

#include "ui/HintLine.h"

namespace tavrik {

QuickTemplatePanel::QuickTemplatePanel(AppContext& context, HintLine* hintLine, QWidget* parent)
    : QWidget(parent), m_context(context), m_hintLine(hintLine)
{
}

} // namespace tavrik
