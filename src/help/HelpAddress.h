#pragma once

#include <QString>
#include <QUrl>

namespace tavrik {

// Where one page or picture of a help file is: the help file on disk and the name of the object
// inside it ("/参考值.htm", "/images/connection.png").
struct HelpLocation
{
    QString helpFile;
    QString object;

    bool isValid() const { return !helpFile.isEmpty() && object.startsWith(u'/'); }
};

// The view's address of a page: "its:" + help file path + "::" + page. Relative links and
// picture names in the page resolve against it to other objects of the same file.
QUrl helpAddress(const QString& helpFile, const QString& page);

// The help file and object an address names; invalid for any other address.
HelpLocation helpLocation(const QUrl& address);

} // namespace tavrik
