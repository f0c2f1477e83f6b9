#include "output/ReportFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QRawFont>
#include <QtEndian>
#include <cmath>

namespace tavrik {

QFont reportFont(int points, bool bold, double unitsPerPoint)
{
    QFont font(reportFontFamily());
    font.setPixelSize(int(std::lround(points * unitsPerPoint)));
    font.setBold(bold);
    return font;
}

ReportTextMetrics reportTextMetrics(const QFont& font)
{
    // OS/2 table: sTypoAscender at byte 68, sTypoDescender at 70, sTypoLineGap at 72.
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray os2 = raw.fontTable("OS/2");
    const double size = font.pixelSize() > 0 ? font.pixelSize() : QFontMetricsF(font).height();
    if (os2.size() >= 74 && raw.unitsPerEm() > 0) {
        const auto* table = reinterpret_cast<const uchar*>(os2.constData());
        const double ascender = qFromBigEndian<qint16>(table + 68);
        const double descender = qFromBigEndian<qint16>(table + 70);
        const double gap = qFromBigEndian<qint16>(table + 72);
        if (ascender > 0 && ascender - descender > 0)
            return {ascender / raw.unitsPerEm() * size,
                    (ascender - descender + gap) / raw.unitsPerEm() * size};
    }
    const QFontMetricsF metrics(font);
    return {metrics.ascent(), metrics.lineSpacing()};
}

QStringList reportFontFamilies()
{
    // wrapText counts an ASCII character as half a Chinese one: each of these faces draws Latin
    // letters and digits at half the width of an ideograph, so a wrapped line keeps its width.
    return {QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN"),
            QStringLiteral("Noto Sans Mono CJK SC")};
}

QString reportFontFamily()
{
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const QString& candidate : reportFontFamilies()) {
            if (installed.contains(candidate, Qt::CaseInsensitive))
                return candidate;
        }
        return QFont().family();
    }();
    return family;
}

} // namespace tavrik
