#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tavrik {

// Why a file gives no picture.
enum class PictureFault
{
    None,
    Unreadable, // missing, no ordinary file, or not allowed to be read
    NotPicture, // its first bytes are none of the accepted formats
    TooLarge,   // the file or the decoded picture is beyond kMaxPictureBytes
    Damaged     // cut short or damaged: the decoder could not fill every pixel
};

struct LoadedPicture
{
    QImage image; // null unless fault is None
    PictureFault fault = PictureFault::None;
};

// The largest picture file, and the largest picture in memory at four bytes a pixel: a grab of a
// capture card is a few MB, a camera photo some tens.
inline constexpr qint64 kMaxPictureBytes = 256LL * 1024 * 1024;

// Every picture that comes from a file is decoded here: dropped files, picture list entries, the
// viewer, the medical logo. The format (BMP, JPEG, GIF, PNG) is told from the first bytes,
// whatever the name says. A picture the decoder cannot fill completely (a file cut short, damaged
// data) is refused rather than shown with undefined rows, which would hold fragments of whatever
// picture was decoded before. A file is read only once its kind and size are accepted.
LoadedPicture readPictureFile(const QString& path);
LoadedPicture decodePicture(const QByteArray& bytes);

// The hint line's text for a file refused for fault (empty for None).
QString pictureFaultHint(PictureFault fault, const QString& path);

} // namespace tavrik
