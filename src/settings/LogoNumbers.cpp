/*
 * Converts between the millimetre text of the logo boxes, the doubles used for stepping and the
 * stored integer hundredths. Values are rounded through a 15-digit decimal text, so binary
 * fractions show and store as typed.
 */
#include "settings/LogoNumbers.h"

#include "app/TextCodec.h"

#include <cmath>
#include <limits>

namespace tavrik {

namespace {

// Rounds to the 15 significant digits a decimal text of the value carries.
double asWritten(double value)
{
    return QString::number(value, 'g', 15).toDouble();
}

} // namespace

double millimetresOf(const QString& text)
{
    bool ok = false;
    const double value = removeBlanks(text).toDouble(&ok);
    // A non-finite result reads as 0, just like unparsable text.
    return ok && std::isfinite(value) ? value : 0.0;
}

QString millimetreText(double millimetres)
{
    const double value = asWritten(millimetres);
    // No "-0" in a box.
    return QString::number(value == 0.0 ? 0.0 : value, 'g', 15);
}

QString steppedMillimetreText(const QString& text, double delta)
{
    return millimetreText(millimetresOf(text) + delta);
}

int hundredthsOf(const QString& text)
{
    // Scaling in binary gives 229.99999999999997 for 2.3; the decimal value is 230.
    const double hundredths = std::trunc(asWritten(millimetresOf(text) * 100.0));
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // The comparisons are made on doubles before the conversion, because converting an
    // out-of-range double to int is undefined. Example: "1e8" gives 1e10 hundredths, which is
    // clamped to the int maximum.
    if (!(hundredths > lowest))
        return std::numeric_limits<int>::min();
    if (!(hundredths < highest))
        return std::numeric_limits<int>::max();
    return int(hundredths);
}

QString millimetreTextOfHundredths(int hundredths)
{
    // Widened to 64 bits so that negating the int minimum does not overflow.
    const qint64 value = hundredths;
    const qint64 magnitude = value < 0 ? -value : value;
    QString text = QString::number(magnitude / 100);
    if (const qint64 fraction = magnitude % 100) {
        text += u'.' + QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
        while (text.endsWith(u'0'))
            text.chop(1);
    }
    return value < 0 ? u'-' + text : text;
}

} // namespace tavrik
