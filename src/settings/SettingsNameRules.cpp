/*
 * Removes blanks through removeBlanks, then every character in Unicode category Cc (control).
 */
#include "settings/SettingsNameRules.h"

#include "app/TextCodec.h"

namespace tavrik {

QString singleLineSetting(const QString& typed)
{
    QString text = removeBlanks(typed);
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return text;
}

} // namespace tavrik
