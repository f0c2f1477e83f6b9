#pragma once

#include <QString>

namespace tavrik {

// The four number boxes of the logo window show millimetres as decimal text; the settings keep
// hundredths of a millimetre as integers.

// The number a box shows: its text without blanks, or 0 when that is not a number.
double millimetresOf(const QString& text);

// A number written back into a box: plain decimal text with at most 15 significant digits, so
// 2.7 + 0.1 shows 2.8 and not the binary neighbour of 2.8.
QString millimetreText(double millimetres);

// The box's number moved by delta (a button: 1, the spinner: 0.1), as text.
QString steppedMillimetreText(const QString& text, double delta);

// Hundredths of a millimetre the text shows, further decimals dropped toward zero on the decimal
// value (2.3 gives 230, -0.35 gives -35). Beyond the range of the stored integers the nearest
// storable value is taken.
int hundredthsOf(const QString& text);

// A stored value as the box shows it: 150 as "1.5", -35 as "-0.35", 0 as "0".
QString millimetreTextOfHundredths(int hundredths);

} // namespace tavrik
