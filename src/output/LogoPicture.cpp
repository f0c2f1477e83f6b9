#include "output/LogoPicture.h"

#include "output/ReportPage.h"

#include <QImageReader>

namespace tavrik {

QImage builtInLogo()
{
    static const QImage logo(QStringLiteral(":/logo/red-cross-logo.jpg"));
    return logo;
}

QImage loadLogoPicture(const QString& storedMode, const QString& logoFile)
{
    switch (logoModeOf(storedMode)) {
    case LogoMode::BuiltIn:
        return builtInLogo();
    case LogoMode::Chosen: {
        // The file keeps the bytes of whatever picture the user chose under a ".bmp" name.
        QImageReader reader(logoFile);
        reader.setDecideFormatFromContent(true);
        return reader.read();
    }
    case LogoMode::None:
        break;
    }
    return QImage();
}

} // namespace tavrik
