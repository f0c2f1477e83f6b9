#include "app/PictureFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

#include <turbojpeg.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace tavrik {

namespace {

enum class PictureKind
{
    Bmp,
    Jpeg,
    Gif,
    Png
};

struct Signature
{
    QByteArrayView magic;
    PictureKind kind;
};

const Signature kSignatures[] = {
    {"BM", PictureKind::Bmp},     {"\xFF\xD8\xFF", PictureKind::Jpeg},     {"GIF87a", PictureKind::Gif},
    {"GIF89a", PictureKind::Gif}, {"\x89PNG\r\n\x1A\n", PictureKind::Png},
};

constexpr qsizetype kLongestSignature = 8;

std::optional<PictureKind> kindOf(const QByteArray& head)
{
    for (const Signature& signature : kSignatures) {
        if (head.startsWith(signature.magic))
            return signature.kind;
    }
    return std::nullopt;
}

LoadedPicture refused(PictureFault fault)
{
    return {QImage(), fault};
}

bool tooManyPixels(qint64 width, qint64 height)
{
    return width * height > kMaxPictureBytes / 4;
}

LoadedPicture decodeWithQt(QIODevice& device, const char* format)
{
    QImageReader reader(&device, format);
    const QSize size = reader.size();
    if (size.isValid() && tooManyPixels(size.width(), size.height()))
        return refused(PictureFault::TooLarge);
    QImage image = reader.read();
    if (image.isNull())
        return refused(PictureFault::Damaged);
    return {image, PictureFault::None};
}

LoadedPicture decodeWithQt(const QByteArray& bytes, const char* format)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decodeWithQt(buffer, format);
}

// --- BMP: Qt's reader stops at the end of the file and leaves the rows it did not reach as the
// memory held them, so completeness is checked here before it decodes.

struct BmpLayout
{
    qint64 dataOffset = 0;
    qint64 width = 0;
    qint64 height = 0; // rows, whichever way they run
    int bitsPerPixel = 0;
    quint32 compression = 0;
};

enum BmpCompression : quint32
{
    BmpRgb = 0,
    BmpRle8 = 1,
    BmpRle4 = 2,
    BmpBitFields = 3,
    BmpAlphaBitFields = 6
};

std::optional<BmpLayout> bmpLayout(const QByteArray& head)
{
    constexpr int kFileHeader = 14;
    if (head.size() < kFileHeader + 12)
        return std::nullopt;
    const auto at32 = [&head](int offset) { return qFromLittleEndian<quint32>(head.constData() + offset); };
    const auto at16 = [&head](int offset) { return qFromLittleEndian<quint16>(head.constData() + offset); };
    BmpLayout layout;
    const quint32 infoSize = at32(14);
    // Rows never start inside the headers, whatever the offset says.
    layout.dataOffset = std::max<qint64>(at32(10), kFileHeader + qint64(infoSize));
    if (infoSize == 12) { // the old OS/2 header: 16-bit sizes, never compressed
        layout.width = at16(18);
        layout.height = at16(20);
        layout.bitsPerPixel = at16(24);
        return layout;
    }
    if (infoSize < 16 || head.size() < kFileHeader + 20)
        return std::nullopt;
    layout.width = qint32(at32(18));
    layout.height = qAbs(qint64(qint32(at32(22))));
    layout.bitsPerPixel = at16(28);
    layout.compression = infoSize >= 20 && head.size() >= kFileHeader + 20 ? at32(30) : BmpRgb;
    return layout;
}

// Walks a run-length stream until its end-of-bitmap mark or its last row; false when the bytes
// end before either.
bool rleStreamComplete(const QByteArray& data, qint64 rows, bool fourBits)
{
    const auto byte = [&data](qsizetype i) { return quint8(data[i]); };
    qsizetype i = 0;
    qint64 row = 0;
    while (row < rows) {
        if (i + 2 > data.size())
            return false;
        const int count = byte(i);
        const int code = byte(i + 1);
        i += 2;
        if (count > 0 || code == 0) { // a run, or the end of a row
            row += count == 0;
        } else if (code == 1) { // end of bitmap: the rest stays blank
            return true;
        } else if (code == 2) { // a jump right and down
            if (i + 2 > data.size())
                return false;
            row += byte(i + 1);
            i += 2;
        } else { // code pixels given one by one, padded to a 16-bit boundary
            const qsizetype bytes = fourBits ? (code + 1) / 2 : code;
            i += (bytes + 1) / 2 * 2;
        }
    }
    return i <= data.size();
}

PictureFault bmpFault(QIODevice& device)
{
    const std::optional<BmpLayout> layout = bmpLayout(device.peek(64));
    if (!layout || layout->width <= 0 || layout->height <= 0)
        return PictureFault::Damaged;
    if (tooManyPixels(layout->width, layout->height))
        return PictureFault::TooLarge;
    switch (layout->compression) {
    case BmpRgb:
    case BmpBitFields:
    case BmpAlphaBitFields: {
        const qint64 rowBytes = (layout->width * layout->bitsPerPixel + 31) / 32 * 4;
        return device.size() < layout->dataOffset + rowBytes * layout->height ? PictureFault::Damaged
                                                                              : PictureFault::None;
    }
    case BmpRle8:
    case BmpRle4: {
        if (!device.seek(layout->dataOffset))
            return PictureFault::Damaged;
        const bool complete =
            rleStreamComplete(device.readAll(), layout->height, layout->compression == BmpRle4);
        return complete && device.seek(0) ? PictureFault::None : PictureFault::Damaged;
    }
    default: // embedded JPEG or PNG and the like: Qt's reader refuses them itself
        return PictureFault::None;
    }
}

// --- GIF: Qt's reader shows a first frame cut short with its missing part blank; it is refused
// all the same, as a picture that is not whole.

// Skips a chain of sub-blocks ending in an empty one; false when the bytes end first.
bool skipSubBlocks(const QByteArray& data, qsizetype& i)
{
    while (i < data.size()) {
        const int length = quint8(data[i++]);
        if (length == 0)
            return true;
        i += length;
    }
    return false;
}

qsizetype colourTableBytes(quint8 flags)
{
    return flags & 0x80 ? 3 * (qsizetype(2) << (flags & 7)) : 0;
}

bool gifFirstFrameComplete(const QByteArray& data)
{
    constexpr qsizetype kScreenDescriptorEnd = 13;
    if (data.size() < kScreenDescriptorEnd)
        return false;
    qsizetype i = kScreenDescriptorEnd + colourTableBytes(quint8(data[10]));
    while (i < data.size()) {
        const quint8 block = quint8(data[i++]);
        if (block == 0x21) { // extension: its label, then sub-blocks
            ++i;
            if (!skipSubBlocks(data, i))
                return false;
        } else if (block == 0x2C) { // image: descriptor, colour table, code size, sub-blocks
            if (i + 9 > data.size())
                return false;
            i += 9 + colourTableBytes(quint8(data[i + 8])) + 1;
            return skipSubBlocks(data, i) && i <= data.size();
        } else {
            return false;
        }
    }
    return false;
}

// --- JPEG: libjpeg-turbo says when data was missing or damaged (Qt's reader only logs it and
// fills the rest grey), so JPEG pictures are decoded with it directly.

struct DecompressorDeleter
{
    void operator()(void* handle) const { tjDestroy(handle); }
};

LoadedPicture decodeJpeg(const QByteArray& bytes)
{
    std::unique_ptr<void, DecompressorDeleter> decompressor(tjInitDecompress());
    if (!decompressor)
        return refused(PictureFault::Damaged);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto size = static_cast<unsigned long>(bytes.size());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourSpace = 0;
    const int header =
        tjDecompressHeader3(decompressor.get(), data, size, &width, &height, &subsampling, &colourSpace);
    if (header != 0 || width <= 0 || height <= 0)
        return refused(PictureFault::Damaged);
    if (tooManyPixels(width, height))
        return refused(PictureFault::TooLarge);
    const bool cmyk = colourSpace == TJCS_CMYK || colourSpace == TJCS_YCCK;
    const bool grey = colourSpace == TJCS_GRAY;
    QImage image(width, height, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (image.isNull())
        return refused(PictureFault::TooLarge);
    const bool littleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    const int pixelFormat = cmyk ? TJPF_CMYK : grey ? TJPF_GRAY : littleEndian ? TJPF_BGRX : TJPF_XRGB;
    // A warning (data missing at the end, a damaged segment) fails the call as an error does.
    if (tjDecompress2(decompressor.get(), data, size, image.bits(), width, int(image.bytesPerLine()), height,
                      pixelFormat, TJFLAG_LIMITSCANS) != 0)
        return refused(PictureFault::Damaged);
    if (cmyk) // whole, as just checked; Qt knows the inverted CMYK that Adobe programs write
        return decodeWithQt(bytes, "jpeg");
    return {image, PictureFault::None};
}

LoadedPicture decodeDevice(QIODevice& device)
{
    const std::optional<PictureKind> kind = kindOf(device.peek(kLongestSignature));
    if (!kind)
        return refused(PictureFault::NotPicture);
    if (device.size() > kMaxPictureBytes)
        return refused(PictureFault::TooLarge);
    switch (*kind) {
    case PictureKind::Jpeg:
        return decodeJpeg(device.readAll());
    case PictureKind::Bmp:
        if (const PictureFault fault = bmpFault(device); fault != PictureFault::None)
            return refused(fault);
        return decodeWithQt(device, "bmp");
    case PictureKind::Gif: {
        const QByteArray bytes = device.readAll();
        if (!gifFirstFrameComplete(bytes))
            return refused(PictureFault::Damaged);
        return decodeWithQt(bytes, "gif");
    }
    case PictureKind::Png: // libpng fails a file cut short itself
        return decodeWithQt(device, "png");
    }
    return refused(PictureFault::NotPicture);
}

} // namespace

LoadedPicture readPictureFile(const QString& path)
{
    // A folder, a pipe or a device is never opened: reading a pipe could wait for ever.
    if (!QFileInfo(path).isFile())
        return refused(PictureFault::Unreadable);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(PictureFault::Unreadable);
    return decodeDevice(file);
}

LoadedPicture decodePicture(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decodeDevice(buffer);
}

QString pictureFaultHint(PictureFault fault, const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    switch (fault) {
    case PictureFault::None:
        break;
    case PictureFault::Unreadable:
        return QStringLiteral("无法读取文件“%1”。").arg(name);
    case PictureFault::NotPicture:
        return QStringLiteral("文件“%1”不是图片，可用的图片格式为BMP、JPG、GIF、PNG。").arg(name);
    case PictureFault::TooLarge:
        return QStringLiteral("文件“%1”超过%2MB，不能作为图片使用。")
            .arg(name, QString::number(kMaxPictureBytes >> 20));
    case PictureFault::Damaged:
        return QStringLiteral("图片文件“%1”不完整或已损坏，请重新复制该图片后再用。").arg(name);
    }
    return {};
}

} // namespace tavrik
