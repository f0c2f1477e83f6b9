/*
 * Converts texts between their editor form and the one-line stored form, and trims names and
 * trailing spaces before they are stored or compared.
 */
#include "personal/PersonalTexts.h"

#include "app/TextCodec.h"

namespace tavrik {

QString toStoredText(const QString& text)
{
    QString stored = text;
    // CR LF is replaced first so the pair becomes one mark, not two: "a\r\nb" gives "a", one mark,
    // "b".
    stored.replace(QStringLiteral("\r\n"), kLineBreakMark);
    stored.replace(u'\r', kLineBreakMark);
    stored.replace(u'\n', kLineBreakMark);
    return stored;
}

QString fromStoredText(const QString& stored)
{
    QString text = stored;
    return text.replace(kLineBreakMark, QStringLiteral("\r\n"));
}

QString withoutTrailingSpaces(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && (text.at(end - 1) == u' ' || text.at(end - 1) == u'\u3000'))
        --end;
    return text.left(end);
}

QString cleanName(const QString& name)
{
    QString cleaned = removeBlanks(name);
    cleaned.remove(u'\r');
    cleaned.remove(u'\n');
    return cleaned;
}

bool isStorableKey(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'=') && !name.startsWith(u'[');
}

} // namespace tavrik
