#include "store/JpegEncoder.h"

#include <QPainter>

#include <turbojpeg.h>

#include <algorithm>
#include <memory>

namespace tavrik {

namespace {

struct CompressorDeleter
{
    void operator()(void* handle) const { tjDestroy(handle); }
};

struct BufferDeleter
{
    void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

// QImage's 32-bit pixels are 0xAARRGGBB words, that is B, G, R, A bytes in memory on a
// little-endian machine; other formats are converted once to packed RGB.
struct PixelSource
{
    QImage image;
    int format = TJPF_RGB;
};

PixelSource pixelsOf(const QImage& picture)
{
    const bool littleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    if (picture.format() == QImage::Format_RGB32)
        return {picture, littleEndian ? TJPF_BGRX : TJPF_XRGB};
    if (picture.format() == QImage::Format_RGB888)
        return {picture, TJPF_RGB};
    if (!picture.hasAlphaChannel())
        return {picture.convertToFormat(QImage::Format_RGB888), TJPF_RGB};
    // Transparent parts become white, as they look on the white report canvas.
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, picture);
    painter.end();
    return {opaque, littleEndian ? TJPF_BGRX : TJPF_XRGB};
}

} // namespace

QByteArray encodeJpeg(const QImage& picture, int quality)
{
    if (picture.isNull())
        return {};
    const PixelSource source = pixelsOf(picture);
    std::unique_ptr<void, CompressorDeleter> compressor(tjInitCompress());
    if (!compressor)
        return {};
    unsigned char* output = nullptr;
    unsigned long size = 0;
    const int result = tjCompress2(compressor.get(), source.image.constBits(), source.image.width(),
                                   int(source.image.bytesPerLine()), source.image.height(), source.format,
                                   &output, &size, TJSAMP_420, std::clamp(quality, 1, 100), 0);
    std::unique_ptr<unsigned char, BufferDeleter> buffer(output);
    if (result != 0 || !output)
        return {};
    return QByteArray(reinterpret_cast<const char*>(output), qsizetype(size));
}

} // namespace tavrik
