#pragma once

#include "help/HelpFile.h"
#include "help/HelpPages.h"

#include <QList>
#include <QWidget>

class QGroupBox;
class QRadioButton;

namespace tavrik {

class HelpBrowser;

// The page of the "知识" or "帮助" tab: a row of radio buttons, one per page of the help file,
// above the HTML view that shows the chosen page.
class HelpTabPage : public QWidget
{
    Q_OBJECT
public:
    HelpTabPage(HelpTab tab, const HelpFile& helpFile, QWidget* parent = nullptr);

    QGroupBox* group() const { return m_group; }
    const QList<QRadioButton*>& radioButtons() const { return m_buttons; }
    HelpBrowser* view() const { return m_view; }

    // The tab has just been selected: show the page of the selected radio button (the first
    // selected one in button order); with none selected the view keeps its page.
    void showSelectedPage(bool fileRewritten);

private:
    HelpTab m_tab;
    QGroupBox* m_group = nullptr;
    QList<QRadioButton*> m_buttons;
    HelpBrowser* m_view = nullptr;
};

} // namespace tavrik
