/*
 * Owns one help file and the two tab pages built over it. When the main window switches to the
 * knowledge or help tab, it makes sure the file is present. It then lets the page reload if the
 * file was rewritten.
 */
#include "ui/help/HelpViewer.h"

#include "help/BuiltInHelp.h"
#include "ui/window/MainWindow.h"

namespace tavrik {

// The pages get their parent when the window adds them as tabs.
HelpViewer::HelpViewer(const AppContext& context, QObject* parent)
    : QObject(parent), m_helpFile(helpFilePath(context.files), builtInHelpFile(context.layout)),
      m_knowledgePage(new HelpTabPage(HelpTab::Knowledge, m_helpFile)),
      m_helpPage(new HelpTabPage(HelpTab::Help, m_helpFile))
{
}

void HelpViewer::attachTo(MainWindow& window)
{
    connect(&window, &MainWindow::pageSelected, this, &HelpViewer::onPageSelected);
}

void HelpViewer::onPageSelected(int index)
{
    HelpTabPage* page = index == MainWindow::KnowledgeIndex ? m_knowledgePage
                        : index == MainWindow::HelpIndex    ? m_helpPage
                                                            : nullptr;
    if (!page)
        return;
    // The file is checked only on switches to these two tabs, not when a radio button is clicked.
    const bool rewritten = m_helpFile.ensure() == HelpFileState::Written;
    page->showSelectedPage(rewritten);
}

} // namespace tavrik
