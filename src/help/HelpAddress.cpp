#include "help/HelpAddress.h"

namespace tavrik {

namespace {

const QString kScheme = QStringLiteral("its");
const QString kSeparator = QStringLiteral("::");

} // namespace

// The path goes in decoded, so "#", "?" or "%" in a folder name stay part of the path.
QUrl helpAddress(const QString& helpFile, const QString& page)
{
    QUrl address;
    address.setScheme(kScheme);
    address.setPath(helpFile + kSeparator + page, QUrl::DecodedMode);
    return address;
}

HelpLocation helpLocation(const QUrl& address)
{
    if (address.scheme() != kScheme)
        return {};
    const QString path = address.path(QUrl::FullyDecoded);
    const qsizetype separator = path.lastIndexOf(kSeparator);
    if (separator <= 0)
        return {};
    return {path.left(separator), path.mid(separator + kSeparator.size())};
}

} // namespace tavrik
