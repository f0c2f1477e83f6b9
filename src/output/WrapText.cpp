#include "output/WrapText.h"

#include "app/TextCodec.h"

namespace tavrik {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");
const QString kOpeningMarks = QStringLiteral("《（“〈‘");
const QString kClosingMarks = QStringLiteral("》）”〉，。？：’；、");

bool isTwoByte(QChar c)
{
    return c.unicode() >= 0x80;
}

bool isLineBreakAt(const QString& text, int i)
{
    return i + 1 < text.size() && text.at(i) == u'\r' && text.at(i + 1) == u'\n';
}

// Code units of the character at i: a surrogate pair is one character.
int unitsAt(const QString& text, int i)
{
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
}

int charStartBefore(const QString& text, int end)
{
    return end >= 2 && text.at(end - 1).isLowSurrogate() && text.at(end - 2).isHighSurrogate() ? end - 2
                                                                                               : end - 1;
}

// Where the width rules end the line that starts at start (indices into the text).
struct LineWalk
{
    int end = 0;
    bool atLineBreak = false; // ended by the text's own CR LF, which the line includes
    int widthEnd = 0;         // where the width ran out, before the word rule
};

// The rest of the text from start is longer than width bytes, so the walk always ends inside it.
LineWalk walkLine(const QString& text, int start, int width)
{
    int bytes = 0;
    int wordStart = -1; // the ASCII word in progress
    int i = start;
    while (true) {
        if (isLineBreakAt(text, i))
            return {i + 2, true, i + 2};
        if (bytes >= width) {
            if (wordStart > start && !isTwoByte(text.at(i)))
                return {wordStart, false, i};
            return {i, false, i};
        }
        const QChar c = text.at(i);
        if (isTwoByte(c)) {
            if (bytes == width - 1)
                return {i, false, i};
            bytes += 2;
            i += unitsAt(text, i);
            wordStart = -1;
        } else {
            if (c == u' ')
                wordStart = -1;
            else if (wordStart < 0)
                wordStart = i;
            ++bytes;
            ++i;
        }
    }
}

// The punctuation rules for a line broken by width, and the guard against an empty line.
int adjustedEnd(const QString& text, int start, const LineWalk& walk)
{
    int end = walk.end;
    if (end > start) {
        const int last = charStartBefore(text, end);
        if (kOpeningMarks.contains(text.at(last)) || kClosingMarks.contains(text.at(end)))
            end = last;
    }
    if (end == start)
        end = walk.widthEnd;
    if (end == start)
        end = start + unitsAt(text, start); // not even one character fits: it gets a line of its own
    return end;
}

} // namespace

QString wrapText(const QString& text, int width)
{
    if (width <= 0)
        return text;
    QString result;
    int start = 0;
    int restBytes = gbkLength(text);
    while (restBytes > width) {
        const LineWalk walk = walkLine(text, start, width);
        const int end = walk.atLineBreak ? walk.end : adjustedEnd(text, start, walk);
        const QString line = text.mid(start, end - start);
        result += line;
        if (!line.endsWith(kLineBreak))
            result += kLineBreak;
        restBytes -= gbkLength(line);
        start = end;
    }
    return result + text.mid(start);
}

} // namespace tavrik
