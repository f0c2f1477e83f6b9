#include "ui/help/HelpBrowser.h"

#include "help/HelpAddress.h"

namespace tavrik {

namespace {

// What the view shows when a page cannot be read: nothing (no error page, no warning).
const QString kEmptyPage = QStringLiteral("<html><body></body></html>");

QUrl withoutFragment(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveFragment);
}

} // namespace

HelpBrowser::HelpBrowser(HelpFile helpFile, QWidget* parent)
    : QTextBrowser(parent), m_helpFile(std::move(helpFile))
{
    setOpenLinks(true);
    setOpenExternalLinks(false);
}

void HelpBrowser::showHelpPage(const QString& page, bool fileRewritten)
{
    const QUrl address = helpAddress(m_helpFile.path(), page);
    if (withoutFragment(source()) != address)
        setSource(address);
    else if (fileRewritten || !m_pageLoaded)
        reload();
}

// Only objects of our own help file are loaded: a link elsewhere (another file, the web, the
// local disk) shows nothing.
QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    const QUrl address = name.isRelative() ? source().resolved(name) : name;
    const HelpLocation location = helpLocation(withoutFragment(address));
    std::optional<QByteArray> bytes;
    if (location.isValid() && location.helpFile == m_helpFile.path())
        bytes = m_helpFile.read(location.object);
    if (type == QTextDocument::HtmlResource) {
        m_pageLoaded = bytes.has_value();
        if (!bytes)
            return kEmptyPage;
    }
    return bytes ? QVariant(*bytes) : QVariant();
}

} // namespace tavrik
