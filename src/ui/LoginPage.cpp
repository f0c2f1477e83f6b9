/*
 * Constructs the login page and stores the shared context and hint line; it creates no controls.
 */
#include "ui/LoginPage.h"

#include "ui/HintLine.h"

namespace tavrik {

LoginPage::LoginPage(AppContext& context, HintLine* hintLine, QWidget* parent)
    : QWidget(parent), m_context(context), m_hintLine(hintLine)
{
}

} // namespace tavrik
