#include "app/PictureFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace tavrik;

Q_DECLARE_METATYPE(tavrik::PictureFault)

namespace {

constexpr QSize kSize(640, 480);

QImage filled(QSize size, const QColor& colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

QByteArray encoded(const QImage& picture, const char* format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(picture);
    return bytes;
}

void append32(QByteArray& bytes, quint32 value)
{
    bytes.append(4, '\0');
    qToLittleEndian(value, bytes.data() + bytes.size() - 4);
}

// An 8-bit run-length bitmap of one colour (palette entry 1), as few programs still write them:
// one run and an end-of-row mark per row, then the end-of-bitmap mark.
QByteArray rle8Bitmap(QSize size, const QColor& colour)
{
    QByteArray pixels;
    for (int row = 0; row < size.height(); ++row)
        pixels.append(char(size.width())).append('\1').append(2, '\0');
    pixels.append('\0').append('\1');
    const quint32 offset = 14 + 40 + 256 * 4;
    QByteArray bytes("BM");
    append32(bytes, offset + pixels.size());
    append32(bytes, 0);
    append32(bytes, offset);
    for (quint32 value : {40u, quint32(size.width()), quint32(size.height()), 1u | 8u << 16, 1u,
                          quint32(pixels.size()), 2835u, 2835u, 256u, 0u})
        append32(bytes, value);
    for (int i = 0; i < 256; ++i)
        append32(bytes, i == 1 ? colour.rgb() & 0xFFFFFF : 0);
    return bytes + pixels;
}

// A 1 x 1 GIF (Qt reads GIF but does not write it): header, screen, two colours, the image with
// its one data block, the block chain's end and the trailer.
const QByteArray kGif = QByteArray::fromHex("47494638396101000100800000ff0000000000"
                                            "2c000000000100010000"
                                            "02024401"
                                            "00"
                                            "3b");

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return file.fileName();
}

// A file of the given size that takes no disk space, beginning with head.
QString writeSparseFile(const QTemporaryDir& dir, const QString& name, const QByteArray& head, qint64 size)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(head) != head.size() || !file.resize(size))
        return {};
    return file.fileName();
}

// Equal but for the small differences of lossy compression.
bool near(const QColor& colour, const QColor& expected, bool tell = true)
{
    const bool close = qAbs(colour.red() - expected.red()) <= 3 &&
                       qAbs(colour.green() - expected.green()) <= 3 &&
                       qAbs(colour.blue() - expected.blue()) <= 3;
    if (!close && tell)
        qWarning("%s instead of %s", qPrintable(colour.name()), qPrintable(expected.name()));
    return close;
}

// The bytes this process has read from files so far (Linux), or -1.
qint64 bytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

} // namespace

// Pictures from files: told by their first bytes, refused when not whole, too large or no
// picture at all, and never read further than needed to tell.
class TestPictureFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void picturesAreRecognisedByContent_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<PictureFault>("fault");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QColor>("colour");
        const QImage picture = filled(QSize(12, 8), Qt::red);
        const QImage grey =
            filled(QSize(12, 8), QColor(128, 128, 128)).convertToFormat(QImage::Format_Grayscale8);
        const auto none = PictureFault::None;
        const QColor red(Qt::red);
        QTest::newRow("BMP") << encoded(picture, "BMP") << none << QSize(12, 8) << red;
        QTest::newRow("JPEG") << encoded(picture, "JPEG") << none << QSize(12, 8) << red;
        QTest::newRow("grey JPEG") << encoded(grey, "JPEG") << none << QSize(12, 8) << QColor(128, 128, 128);
        QTest::newRow("PNG") << encoded(picture, "PNG") << none << QSize(12, 8) << red;
        QTest::newRow("GIF") << kGif << none << QSize(1, 1) << red;
        QTest::newRow("GIF without its trailer") << kGif.chopped(1) << none << QSize(1, 1) << red;
        QTest::newRow("run-length BMP") << rle8Bitmap(QSize(12, 8), Qt::red) << none << QSize(12, 8) << red;
        QTest::newRow("TIFF is no report picture")
            << encoded(picture, "TIFF") << PictureFault::NotPicture << QSize() << QColor();
        QTest::newRow("empty") << QByteArray() << PictureFault::NotPicture << QSize() << QColor();
        QTest::newRow("text after BM")
            << QByteArray("BM but not a bitmap") << PictureFault::Damaged << QSize() << QColor();
        QTest::newRow("JPEG header only")
            << encoded(picture, "JPEG").left(20) << PictureFault::Damaged << QSize() << QColor();
        QTest::newRow("GIF cut in its image")
            << kGif.chopped(2) << PictureFault::Damaged << QSize() << QColor();
    }
    void picturesAreRecognisedByContent()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(PictureFault, fault);
        QFETCH(QSize, size);
        QFETCH(QColor, colour);
        const LoadedPicture loaded = decodePicture(bytes);
        QCOMPARE(loaded.fault, fault);
        QCOMPARE(loaded.image.size(), size.isValid() ? size : QSize(0, 0));
        if (colour.isValid())
            QVERIFY(near(loaded.image.pixelColor(0, 0), colour));
    }

    // An interrupted copy: the decoders would give a full-size picture whose missing rows hold
    // what memory held before, here the red picture decoded just before.
    void aPictureCutShortIsRefused_data()
    {
        QTest::addColumn<QByteArray>("whole");
        const QImage blue = filled(kSize, Qt::blue);
        QTest::newRow("BMP") << encoded(blue, "BMP");
        QTest::newRow("JPEG") << encoded(blue, "JPEG");
        QTest::newRow("progressive JPEG") << encoded(blue, "JPEG", true);
        QTest::newRow("PNG") << encoded(blue, "PNG");
        QTest::newRow("run-length BMP") << rle8Bitmap(kSize.boundedTo(QSize(255, 480)), Qt::blue);
    }
    void aPictureCutShortIsRefused()
    {
        QFETCH(QByteArray, whole);
        QTemporaryDir dir;
        {
            const LoadedPicture wholePicture =
                readPictureFile(writeFile(dir, QStringLiteral("whole"), whole));
            QCOMPARE(wholePicture.fault, PictureFault::None);
            QVERIFY(near(wholePicture.image.pixelColor(wholePicture.image.width() / 2, 0), Qt::blue));
        }
        // The memory a decoder is given next held a red picture of the same size.
        const QByteArray red = encoded(filled(kSize, Qt::red), "BMP");
        for (int i = 0; i < 3; ++i)
            QCOMPARE(readPictureFile(writeFile(dir, QStringLiteral("red.bmp"), red)).fault,
                     PictureFault::None);

        const QString half = writeFile(dir, QStringLiteral("half"), whole.left(whole.size() / 2));
        const LoadedPicture loaded = readPictureFile(half);
        int staleRows = 0;
        for (int y = 0; y < loaded.image.height(); ++y)
            staleRows += near(loaded.image.pixelColor(loaded.image.width() / 2, y), Qt::red, false);
        QVERIFY2(loaded.image.isNull(),
                 qPrintable(QStringLiteral("shown, %1 rows of the red picture").arg(staleRows)));
        QCOMPARE(loaded.fault, PictureFault::Damaged);
    }

    // A video dropped by mistake, or a huge file behind a picture's first bytes: refused from those
    // bytes and the file's size, with next to nothing read (it was read whole before).
    void largeAndForeignFilesAreRefusedUnread_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<PictureFault>("fault");
        const qint64 big = 400LL << 20;
        const QImage small = filled(QSize(12, 8), Qt::red);
        QByteArray manyPixelsBmp = encoded(small, "BMP");
        qToLittleEndian<quint32>(30000, manyPixelsBmp.data() + 18);
        qToLittleEndian<quint32>(30000, manyPixelsBmp.data() + 22);
        QByteArray manyPixelsJpeg = encoded(small, "JPEG");
        const qsizetype frame = manyPixelsJpeg.indexOf("\xFF\xC0");
        QVERIFY(frame > 0);
        qToBigEndian<quint16>(60000, manyPixelsJpeg.data() + frame + 5);
        qToBigEndian<quint16>(60000, manyPixelsJpeg.data() + frame + 7);
        QTest::newRow("MP4 video") << QByteArray::fromHex("000000206674797069736f6d") << big
                                   << PictureFault::NotPicture;
        QTest::newRow("JPEG of 400 MB") << encoded(small, "JPEG") << big << PictureFault::TooLarge;
        QTest::newRow("BMP of 400 MB") << encoded(small, "BMP") << big << PictureFault::TooLarge;
        QTest::newRow("BMP of 30000 x 30000")
            << manyPixelsBmp << qint64(manyPixelsBmp.size()) << PictureFault::TooLarge;
        QTest::newRow("JPEG of 60000 x 60000")
            << manyPixelsJpeg << qint64(manyPixelsJpeg.size()) << PictureFault::TooLarge;
    }
    void largeAndForeignFilesAreRefusedUnread()
    {
        QFETCH(QByteArray, head);
        QFETCH(qint64, size);
        QFETCH(PictureFault, fault);
        QTemporaryDir dir;
        const QString path = writeSparseFile(dir, QStringLiteral("dropped"), head, size);
        QVERIFY(!path.isEmpty());
        const qint64 before = bytesRead();
        const LoadedPicture loaded = readPictureFile(path);
        const qint64 read = bytesRead() - before;
        if (before >= 0)
            QVERIFY2(read < (1 << 20), qPrintable(QStringLiteral("%1 bytes read").arg(read)));
        QCOMPARE(loaded.fault, fault);
        QVERIFY(loaded.image.isNull());
    }

    // A folder, or a pipe that would keep the reader waiting for ever, is never opened.
    void whatIsNoOrdinaryFileIsNotOpened()
    {
        QTemporaryDir dir;
        QCOMPARE(readPictureFile(dir.path()).fault, PictureFault::Unreadable);
        QCOMPARE(readPictureFile(dir.filePath(QStringLiteral("missing.bmp"))).fault,
                 PictureFault::Unreadable);
#ifdef Q_OS_UNIX
        const QString pipe = dir.filePath(QStringLiteral("pipe.jpg"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QCOMPARE(readPictureFile(pipe).fault, PictureFault::Unreadable);
#endif
    }
};

QTEST_GUILESS_MAIN(TestPictureFile)
#include "TestPictureFile.moc"
