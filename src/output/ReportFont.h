#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace tavrik {

// Page units of the printed page: hundredths of a millimetre.
inline constexpr double kPageUnitsPerInch = 2540.0;
inline constexpr double kPointsPerInch = 72.0;
inline constexpr double kPageUnitsPerPoint = kPageUnitsPerInch / kPointsPerInch;
// The exported page picture is drawn like a screen canvas, at 96 pixels per inch.
inline constexpr double kPixelsPerPoint = 96.0 / kPointsPerInch;

// The faces the report texts may be drawn in, best first: the Song faces the layout was made
// for, then free faces whose Latin letters and digits are half as wide as an ideograph.
QStringList reportFontFamilies();

// The first installed of reportFontFamilies(); the default family when none is.
QString reportFontFamily();

// A report font of the given size in points, sized in the units of the surface it is drawn
// on (page units for the printed page, pixels for the exported picture), rounded to whole units.
QFont reportFont(int points, bool bold, double unitsPerPoint = kPageUnitsPerPoint);

// Where a text stands: from its top to its baseline, and from one wrapped line to the next.
// Taken from the font's typographic em box, so a Chinese face with tall ascenders sits on the
// page like the Song face the layout was made for (line height one em, text above the rules).
struct ReportTextMetrics
{
    double ascent = 0;
    double lineHeight = 0;
};
ReportTextMetrics reportTextMetrics(const QFont& font);

} // namespace tavrik
