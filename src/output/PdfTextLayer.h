#pragma once

#include <QByteArray>
#include <QFont>
#include <QHash>

namespace tavrik {

// Characters of a font that share their glyph with a CJK ideograph (the radicals "⺠", "⻅" and
// the like), each with that ideograph.
QHash<char16_t, char16_t> ideographsSharingGlyphs(const QFont& font);

// The PDF writer names each glyph of an embedded font in the file's ToUnicode maps by the first
// character the font gives it, so the text of "民" or "见" is read, copied and searched as the
// radical that shares its glyph. This renames such glyphs to their ideograph. Names keep their
// length, so the file's offsets stay valid; anything the maps do not hold stays as it is.
QByteArray withIdeographNames(QByteArray pdf, const QHash<char16_t, char16_t>& ideographOf);

} // namespace tavrik
