#pragma once

#include "help/HelpFile.h"

#include <QTextBrowser>

namespace tavrik {

// The HTML view of the "知识" and "帮助" tabs: shows pages of the help file, with their pictures
// and style sheet read from the same file, and follows links between them.
class HelpBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit HelpBrowser(HelpFile helpFile, QWidget* parent = nullptr);

    // Points the view at the page's address in the help file. The view keeps what it shows
    // (and where it is scrolled) when it already shows that page, unless fileRewritten says
    // the file under it has changed.
    void showHelpPage(const QString& page, bool fileRewritten);

    QVariant loadResource(int type, const QUrl& name) override;

private:
    HelpFile m_helpFile;
    bool m_pageLoaded = false;
};

} // namespace tavrik
