#include "ui/RecordPage.h"

#include "ui/HintLine.h"

namespace tavrik {

RecordPage::RecordPage(AppContext& context, HintLine* hintLine, QWidget* parent)
    : QWidget(parent), m_context(context), m_hintLine(hintLine)
{
}

} // namespace tavrik
