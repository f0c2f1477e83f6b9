#include "output/LogoPicture.h"

#include "app/PictureFile.h"
#include "output/ReportPage.h"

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
    case LogoMode::Chosen:
        // The file keeps the bytes of whatever picture the user chose under a ".bmp" name; one
        // that is no picture or not whole is drawn as none.
        return readPictureFile(logoFile).image;
    case LogoMode::None:
        break;
    }
    return QImage();
}

} // namespace tavrik
