#pragma once

#include <QString>

namespace tavrik {

// The text editors show plain line feeds; reports and stored texts keep CR LF between lines.
inline QString toEditorText(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

inline QString fromEditorText(QString text)
{
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

} // namespace tavrik
