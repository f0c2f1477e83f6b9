#include "ReportTextSamples.h"
#include "output/ReportFont.h"
#include "output/ReportImageExport.h"
#include "output/ReportImagePainter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <functional>

using namespace tavrik;

namespace {

using Runs = QList<QPair<int, int>>;

QImage filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A page with nothing but what a test puts on it: no captions' values, no logo, no picture.
ReportPage emptyPage()
{
    ReportPage page;
    page.addressCaption = QStringLiteral("地址");
    return page;
}

bool isInk(QColor c)
{
    return c.lightness() < 128;
}

bool isRed(QColor c)
{
    return c.red() > 200 && c.green() < 70 && c.blue() < 70;
}

// The smallest rectangle holding every pixel of region that matches.
QRect boxOf(const QImage& image, const QRect& region, const std::function<bool(QColor)>& matches)
{
    QRect box;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            if (matches(image.pixelColor(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The runs of dark pixels along row y, as [first, last] pairs.
Runs darkRuns(const QImage& image, int y)
{
    Runs runs;
    for (int x = 0; x < image.width(); ++x) {
        if (!isInk(image.pixelColor(x, y)))
            continue;
        if (!runs.isEmpty() && runs.last().second == x - 1)
            runs.last().second = x;
        else
            runs.append({x, x});
    }
    return runs;
}

// The quantisation tables of a JPEG file, every value of every table.
QList<int> quantisationValues(const QByteArray& jpeg)
{
    QList<int> values;
    const auto* bytes = reinterpret_cast<const uchar*>(jpeg.constData());
    for (qsizetype i = 2; i + 4 <= jpeg.size();) {
        if (bytes[i] != 0xFF)
            break;
        const uchar marker = bytes[i + 1];
        const int length = qFromBigEndian<quint16>(bytes + i + 2);
        if (marker == 0xDA) // the scan follows; no table after it in a baseline file
            break;
        if (marker == 0xDB) {
            for (qsizetype t = i + 4; t < i + 2 + length;) {
                const bool sixteenBit = bytes[t] >> 4;
                for (int k = 0; k < 64; ++k)
                    values.append(sixteenBit ? qFromBigEndian<quint16>(bytes + t + 1 + 2 * k)
                                             : bytes[t + 1 + k]);
                t += 1 + (sixteenBit ? 128 : 64);
            }
        }
        i += 2 + length;
    }
    return values;
}

} // namespace

class TestReportImage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // 13 characters (26 bytes) take 19 points (25 pixels) from x = 285 − 26 × 6; 14 characters
    // take 16 points (21 pixels) from ⌊285 − 28 × 4.75⌋.
    void titleSize_data()
    {
        QTest::addColumn<int>("characters");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("em");
        QTest::newRow("13 characters") << 13 << 129 << 25;
        QTest::newRow("14 characters") << 14 << 152 << 21;
        QTest::newRow("a short title") << 4 << 237 << 25;
    }
    void titleSize()
    {
        QFETCH(int, characters);
        QFETCH(int, left);
        QFETCH(int, em);
        ReportPage page = emptyPage();
        page.title = QString(characters, QChar(u'国'));
        const QImage image = paintReportImage(page);
        const QRect title = boxOf(image, QRect(0, 0, 570, 85), isInk);
        QVERIFY2(title.left() >= left && title.left() <= left + 3, qPrintable(QString::number(title.left())));
        // The ink of n full-width characters spans n ems less the outer bearings.
        QVERIFY2(qAbs(title.width() - characters * em) <= em / 4 + 1,
                 qPrintable(QString::number(title.width())));
        QVERIFY2(title.height() >= em * 3 / 4 && title.height() <= em,
                 qPrintable(QString::number(title.height())));
        QVERIFY(title.top() >= 40);
    }

    void logoPlace_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("shift");
        QTest::addColumn<int>("extra");
        QTest::addColumn<QRect>("box"); // empty: no logo
        QTest::newRow("默认") << int(LogoMode::BuiltIn) << 1500 << 1500 << QRect(48, 29, 43, 43);
        QTest::newRow("自选 without offsets") << int(LogoMode::Chosen) << 0 << 0 << QRect(48, 29, 43, 43);
        QTest::newRow("自选 offsets 1500") << int(LogoMode::Chosen) << 1500 << 1500 << QRect(91, 72, 86, 86);
        // 750 × 43 ÷ 1500 = 21.5 rounds away from zero.
        QTest::newRow("自选 halves") << int(LogoMode::Chosen) << -750 << 750 << QRect(26, 7, 65, 65);
        QTest::newRow("自选 shrunk to nothing") << int(LogoMode::Chosen) << 0 << -1500 << QRect();
        QTest::newRow("不显") << int(LogoMode::None) << 0 << 0 << QRect();
    }
    void logoPlace()
    {
        QFETCH(int, mode);
        QFETCH(int, shift);
        QFETCH(int, extra);
        QFETCH(QRect, box);
        ReportPage page = emptyPage();
        page.logoMode = LogoMode(mode);
        page.logo = filled({30, 30}, Qt::red);
        page.logoShiftX = page.logoShiftY = shift;
        page.logoExtraWidth = page.logoExtraHeight = extra;
        QCOMPARE(boxOf(paintReportImage(page), QRect(0, 0, 570, 300), isRed), box);
    }

    // The header rules follow the address caption's width; the footer rules stay.
    void rules_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<Runs>("header");
        const Runs always{{78, 159}, {191, 230}, {262, 301}};
        QTest::newRow("4 bytes") << QStringLiteral("地址") << always + Runs{{335, 414}, {449, 520}};
        QTest::newRow("6 bytes") << QStringLiteral("住院号") << always + Runs{{351, 431}, {465, 520}};
        QTest::newRow("8 bytes") << QStringLiteral("病案号码") << always;
    }
    void rules()
    {
        QFETCH(QString, caption);
        QFETCH(Runs, header);
        ReportPage page = emptyPage();
        page.addressCaption = caption;
        page.address = QStringLiteral("12");
        page.department = QStringLiteral("内科");
        const QImage image = paintReportImage(page);
        const auto close = [](const Runs& runs, const Runs& expected) {
            if (runs.size() != expected.size())
                return false;
            for (int i = 0; i < runs.size(); ++i) {
                if (qAbs(runs[i].first - expected[i].first) > 1 ||
                    qAbs(runs[i].second - expected[i].second) > 1)
                    return false;
            }
            return true;
        };
        QVERIFY2(close(darkRuns(image, 104), header), qPrintable(QDebug::toString(darkRuns(image, 104))));
        const Runs footer{{108, 201}, {264, 358}, {420, 520}};
        QVERIFY2(close(darkRuns(image, 711), footer), qPrintable(QDebug::toString(darkRuns(image, 711))));
        // Without their columns neither the address nor "科室" nor the department is drawn.
        const bool rightOfCaptionShown = !boxOf(image, QRect(366, 80, 204, 23), isInk).isEmpty();
        QCOMPARE(rightOfCaptionShown, header.size() == 5);
    }

    // The canvas picture fills the box of 472 x 184 at (48, 109), whatever its own size.
    void pictureBox_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("compact canvas") << QSize(472, 184);
        QTest::newRow("large canvas") << QSize(592, 231);
    }
    void pictureBox()
    {
        QFETCH(QSize, size);
        ReportPage page = emptyPage();
        page.picture = filled(size, Qt::blue);
        const QImage image = paintReportImage(page);
        QCOMPARE(image.size(), QSize(570, 770));
        const auto isBlue = [](QColor c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; };
        QCOMPARE(boxOf(image, QRect(0, 105, 570, 195), isBlue), QRect(48, 109, 472, 184));
    }

    // Findings wrap at 72 bytes from x = 48, remarks at 86 bytes in smaller type.
    void wrappedTexts_data()
    {
        QTest::addColumn<int>("field"); // 0 findings, 1 remarks
        QTest::addColumn<QRect>("band");
        QTest::addColumn<int>("perLine");
        QTest::addColumn<int>("em");
        QTest::newRow("findings") << 0 << QRect(0, 313, 570, 40) << 36 << 13;
        QTest::newRow("remarks") << 1 << QRect(0, 633, 570, 40) << 43 << 11;
    }
    void wrappedTexts()
    {
        QFETCH(int, field);
        QFETCH(QRect, band);
        QFETCH(int, perLine);
        QFETCH(int, em);
        ReportPage page = emptyPage();
        const QString text(perLine + 3, QChar(u'国'));
        (field == 0 ? page.findings : page.remarks) = text;
        const QImage image = paintReportImage(page);
        const QRect ink = boxOf(image, band, isInk);
        QVERIFY(ink.left() >= 48 && ink.left() <= 50);
        QVERIFY2(qAbs(ink.right() - (48 + perLine * em)) <= 3, qPrintable(QString::number(ink.right())));
        // Two lines, one em apart: the second holds the three characters left over.
        const QRect second = boxOf(image, QRect(0, ink.top() + em, 570, em), isInk);
        QVERIFY2(qAbs(second.right() - (48 + 3 * em)) <= 3, qPrintable(QString::number(second.right())));
    }

    // No wrapped line's ink reaches past its width, whatever the share of Latin letters and digits.
    void wrappedLinesKeepTheirWidth_data() { test::addWideTextRows(); }
    void wrappedLinesKeepTheirWidth()
    {
        QFETCH(QString, text);
        ReportPage page = emptyPage();
        page.findings = page.impression = page.remarks = text;
        const QImage image = paintReportImage(page);
        struct Area
        {
            int top;
            int bottom; // the next caption's row
            int widthBytes;
            int points;
        };
        for (const Area& area : {Area{313, 515, 72, 10}, Area{533, 615, 72, 10}, Area{633, 695, 86, 8}}) {
            const int em = reportFont(area.points, false, kPixelsPerPoint).pixelSize();
            const double right = 48 + area.widthBytes * em / 2.0;
            const QRect ink = boxOf(image, QRect(0, area.top, image.width(), area.bottom - area.top), isInk);
            QVERIFY2(ink.right() < right + 1,
                     qPrintable(QStringLiteral("ink to x %1 at rows %2 to %3, the width ends at %4")
                                    .arg(ink.right())
                                    .arg(area.top)
                                    .arg(area.bottom)
                                    .arg(right)));
            // Some line comes near the width: no check passed by lines left short.
            QVERIFY2(ink.right() > right - 3 * em, qPrintable(QString::number(ink.right())));
        }
    }

    // The printed page's mutual-recognition mark and audit line have no place on the picture.
    void markAndAuditLineAreNotDrawn()
    {
        ReportPage page = emptyPage();
        page.title = QStringLiteral("某某医院超声影像报告单");
        const QImage plain = paintReportImage(page);
        page.mark = QStringLiteral("互认");
        page.auditLine = true;
        QCOMPARE(paintReportImage(page), plain);
    }

    // The file is the drawn page as a JPEG of quality 100: every quantisation step is 1.
    void writtenJpeg()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("张三1.jpg"));
        ReportPage page = emptyPage();
        page.title = QStringLiteral("某某医院超声影像报告单");
        page.picture = filled({472, 184}, Qt::darkGreen);
        const QImage drawn = exportReportImage(page, path);
        QCOMPARE(drawn, paintReportImage(page));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray jpeg = file.readAll();
        QVERIFY(jpeg.startsWith("\xFF\xD8"));
        const QList<int> steps = quantisationValues(jpeg);
        QVERIFY(steps.size() >= 128); // luminance and chrominance
        QCOMPARE(steps, QList<int>(steps.size(), 1));
        const QImage read = QImage::fromData(jpeg, "JPEG");
        QCOMPARE(read.size(), QSize(570, 770));
        QVERIFY(qAbs(read.pixelColor(284, 200).green() - QColor(Qt::darkGreen).green()) <= 3);
        QCOMPARE(read.pixelColor(10, 10), QColor(Qt::white));
    }

    void unwritablePathLeavesNoFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("missing/张三1.jpg"));
        QVERIFY(exportReportImage(emptyPage(), path).isNull());
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(TestReportImage)
#include "TestReportImage.moc"
