#include "app/TextCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace tavrik {

namespace {
constexpr char16_t kIdeographicSpace = 0x3000;

int charBytes(QChar c)
{
    return c.unicode() < 0x80 ? 1 : 2;
}
} // namespace

int gbkLength(const QString& text)
{
    int length = 0;
    for (int i = 0; i < text.size(); ++i) {
        // A surrogate pair is one character.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        length += charBytes(text.at(i));
    }
    return length;
}

QString gbkLeft(const QString& text, int maxBytes)
{
    int used = 0;
    int i = 0;
    while (i < text.size()) {
        const int width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const int bytes = charBytes(text.at(i));
        if (used + bytes > maxBytes)
            break;
        used += bytes;
        i += width;
    }
    return text.left(i);
}

// Looking a codec up by name costs more than converting a line, so each thread keeps one of each;
// resetting the state makes every call stand alone, as a fresh codec would.
QByteArray encodeGb18030(const QString& text)
{
    thread_local QStringEncoder encoder("GB18030");
    encoder.resetState();
    return encoder.encode(text);
}

QString decodeGb18030(const QByteArray& bytes)
{
    thread_local QStringDecoder decoder("GB18030");
    decoder.resetState();
    return decoder.decode(bytes);
}

QString removeBlanks(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (c != u' ' && c != QChar(kIdeographicSpace))
            result.append(c);
    }
    return result;
}

QString toHalfWidth(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        const char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(char16_t(u - 0xFEE0));
        else if (u == kIdeographicSpace)
            c = QChar(u' ');
    }
    return result;
}

} // namespace tavrik
