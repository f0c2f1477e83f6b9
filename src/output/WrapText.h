#pragma once

#include <QString>

namespace tavrik {

// Breaks a report text into lines of at most width GBK bytes (a Chinese character counts two)
// and joins them with CR LF, the way the printed and exported report pages lay out the
// findings, impression and remarks:
// - a Chinese character that would start at the last byte of a line goes to the next line;
// - an ASCII word reaching the end of a line moves whole to the next line, unless it began the
//   line or a Chinese character follows it directly;
// - the text's own CR LF ends a line (also when it comes right after a full line, which then
//   gets no empty line after it);
// - a line broken by width never ends with an opening mark ("《（“〈‘"), and the next line never
//   begins with a closing mark ("》）”〉，。？：’；、"): that mark or the last character moves on.
// A line those rules would empty is cut where the width ran out instead, so no line is empty
// and no text is lost.
QString wrapText(const QString& text, int width);

} // namespace tavrik
