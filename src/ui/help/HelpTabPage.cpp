/*
 * Shows one help tab: a group box holding one radio button for each entry of helpPages(tab), above
 * a HelpBrowser. m_buttons is filled in the same order as helpPages, so showSelectedPage maps the
 * checked button's index back to its page.
 */
#include "ui/help/HelpTabPage.h"

#include "ui/help/HelpBrowser.h"
#include "ui/window/HintLine.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tavrik {

HelpTabPage::HelpTabPage(HelpTab tab, const HelpFile& helpFile, QWidget* parent) : QWidget(parent), m_tab(tab)
{
    m_group = new QGroupBox(helpGroupTitle(tab), this);
    auto* buttonRow = new QHBoxLayout(m_group);
    const auto pages = helpPages(tab);
    for (const HelpPageEntry& entry : pages) {
        auto* button = new QRadioButton(QString::fromUtf16(entry.caption), m_group);
        buttonRow->addWidget(button);
        m_buttons << button;
        // A click shows the page at once; the help file is checked only on tab switches.
        const QString page = QString::fromUtf16(entry.page);
        connect(button, &QRadioButton::clicked, this, [this, page] { m_view->showHelpPage(page, false); });
    }
    buttonRow->addStretch();
    // Checking the first button gives showSelectedPage a page to show on the first switch to this
    // tab.
    m_buttons.first()->setChecked(true);

    m_view = new HelpBrowser(helpFile, this);
    nameControl(m_view, tab == HelpTab::Knowledge ? QStringLiteral("知识页面") : QStringLiteral("帮助页面"));

    auto* column = new QVBoxLayout(this);
    column->addWidget(m_group);
    column->addWidget(m_view, 1);
}

void HelpTabPage::showSelectedPage(bool fileRewritten)
{
    const auto pages = helpPages(m_tab);
    // Index i of m_buttons matches pages[i], because both come from helpPages(m_tab) in the same
    // order.
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i]->isChecked()) {
            m_view->showHelpPage(QString::fromUtf16(pages[i].page), fileRewritten);
            return;
        }
    }
}

} // namespace tavrik
