#include "output/PdfTextLayer.h"

#include <QRawFont>
#include <QRegularExpression>

namespace tavrik {

namespace {

constexpr char16_t kFirstRadical = 0x2E80; // CJK Radicals Supplement and Kangxi Radicals
constexpr char16_t kLastRadical = 0x2FDF;

QList<quint32> glyphsOf(const QRawFont& font, char16_t first, char16_t last)
{
    QList<QChar> characters;
    for (char32_t c = first; c <= last; ++c)
        characters.append(QChar(char16_t(c)));
    QList<quint32> glyphs(characters.size());
    int count = int(glyphs.size());
    font.glyphIndexesForChars(characters.constData(), int(characters.size()), glyphs.data(), &count);
    return glyphs;
}

// Rewrites one 4-digit hexadecimal name "<XXXX>" at position at, when it names a radical.
void rename(QByteArray& pdf, qsizetype at, const QHash<char16_t, char16_t>& ideographOf)
{
    bool ok = false;
    const char16_t code = char16_t(pdf.mid(at + 1, 4).toUInt(&ok, 16));
    if (!ok || !ideographOf.contains(code))
        return;
    const QByteArray name = QByteArray::number(ideographOf.value(code), 16).toUpper().rightJustified(4, '0');
    pdf.replace(at + 1, 4, name);
}

} // namespace

QHash<char16_t, char16_t> ideographsSharingGlyphs(const QFont& font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    QHash<quint32, char16_t> ideographOfGlyph;
    const QList<quint32> ideographs = glyphsOf(raw, 0x4E00, 0x9FFF);
    for (int i = 0; i < ideographs.size(); ++i) {
        if (ideographs[i] && !ideographOfGlyph.contains(ideographs[i]))
            ideographOfGlyph.insert(ideographs[i], char16_t(0x4E00 + i));
    }
    QHash<char16_t, char16_t> result;
    const QList<quint32> radicals = glyphsOf(raw, kFirstRadical, kLastRadical);
    for (int i = 0; i < radicals.size(); ++i) {
        if (radicals[i] && ideographOfGlyph.contains(radicals[i]))
            result.insert(char16_t(kFirstRadical + i), ideographOfGlyph.value(radicals[i]));
    }
    return result;
}

QByteArray withIdeographNames(QByteArray pdf, const QHash<char16_t, char16_t>& ideographOf)
{
    // Entries of a ToUnicode map: "<glyph> <name>" (bfchar), "<first> <last> <name>" and
    // "<first> <last> [<name> ...]" (bfrange). A range given by its first name only is renamed
    // when it holds one glyph; a longer one would change length and stays as it is.
    static const QRegularExpression entry(QStringLiteral(
        R"(<([0-9A-Fa-f]{4})> (?:<([0-9A-Fa-f]{4})> )?(?:<[0-9A-Fa-f]{4}>|\[(?:\s*<[0-9A-Fa-f]{4}>)*\s*\]))"));
    qsizetype from = 0;
    while ((from = pdf.indexOf("begincmap", from)) >= 0) {
        const qsizetype end = pdf.indexOf("endcmap", from);
        if (end < 0)
            break;
        const QString map = QString::fromLatin1(pdf.mid(from, end - from));
        for (const QRegularExpressionMatch& m : entry.globalMatch(map)) {
            const QString text = m.captured(0);
            const bool range = m.capturedLength(2) > 0;
            const bool array = text.endsWith(u']');
            if (range && !array && m.captured(1) != m.captured(2))
                continue;
            // The names follow the one or two glyph numbers.
            qsizetype at = m.capturedEnd(range ? 2 : 1) + 1;
            while ((at = map.indexOf(u'<', at)) >= 0 && at < m.capturedEnd(0)) {
                rename(pdf, from + at, ideographOf);
                at += 6;
            }
        }
        from = end;
    }
    return pdf;
}

} // namespace tavrik
