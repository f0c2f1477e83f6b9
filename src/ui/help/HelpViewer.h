#pragma once

#include "app/AppContext.h"
#include "help/HelpFile.h"
#include "ui/help/HelpTabPage.h"

#include <QObject>

namespace tavrik {

class MainWindow;

// The "知识" and "帮助" tabs of one main window over the window's built-in help file, which is
// written beside the program.
class HelpViewer : public QObject
{
    Q_OBJECT
public:
    HelpViewer(const AppContext& context, QObject* parent = nullptr);

    HelpTabPage* knowledgePage() const { return m_knowledgePage; }
    HelpTabPage* helpPage() const { return m_helpPage; }
    const HelpFile& helpFile() const { return m_helpFile; }

    // Switching to either tab checks the help file (rewriting it when missing or different)
    // and shows the page of the tab's selected radio button.
    void attachTo(MainWindow& window);
    void onPageSelected(int index);

private:
    HelpFile m_helpFile;
    HelpTabPage* m_knowledgePage = nullptr;
    HelpTabPage* m_helpPage = nullptr;
};

} // namespace tavrik
