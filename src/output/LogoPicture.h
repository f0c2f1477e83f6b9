#pragma once

#include <QImage>
#include <QString>

namespace tavrik {

// The built-in medical logo: a red cross, 106 x 106 pixels, kept as a JPEG inside the program.
QImage builtInLogo();

// The logo picture a stored logo mode selects: the built-in cross for "默认", the picture in
// logoFile for "自选" (recognised by its content, whatever its name ends with), none otherwise.
// A missing or unreadable file gives no picture.
QImage loadLogoPicture(const QString& storedMode, const QString& logoFile);

} // namespace tavrik
