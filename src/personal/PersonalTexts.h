#pragma once

#include <QString>

// How the texts of the personal files are written on their one line each.
namespace tavrik {

// Between the description and the conclusion of a stored template.
inline const QString kPartSeparator = QStringLiteral("★◎◆");
// Stands for one line break inside a stored text.
inline const QString kLineBreakMark = QStringLiteral("△▲");

// Every line break (CR LF, and a lone CR or LF, which would otherwise split the entry and could
// forge another one) becomes the mark.
QString toStoredText(const QString& text);
// Every mark becomes CR LF.
QString fromStoredText(const QString& stored);

// Drops half-width and full-width spaces from the end; line breaks stay.
QString withoutTrailingSpaces(const QString& text);

// A name as it is stored and compared: without half-width and full-width spaces, and without
// line breaks, which cannot be part of a one-line name.
QString cleanName(const QString& name);

// Whether a cleaned name can be the key of an entry: not empty, no "=" (the first one ends the
// key) and no leading "[" (with a value ending in "]" the line would read as a header).
bool isStorableKey(const QString& name);

} // namespace tavrik
