/*
 * Draws ReportPage values into a one-page PDF with writeReportPdf and reads the file back through
 * the poppler command-line tools, as word boxes, plain text, a raster and page info. The tests
 * check text positions, font sizes, wrapping, picture and logo boxes, paper size and text
 * fidelity, and how export failures are reported. RenderedPage owns a temporary folder holding the
 * PDF and the words read from it. It turns layout coordinates (page units from the paper's margin)
 * into the points the reader reports, while raster checks turn units into pixels at kRasterDpi.
 * initTestCase must pass first, because every later test needs the tools and the report font.
 */
#include "ReportTextSamples.h"
#include "output/LogoPicture.h"
#include "output/PdfTextLayer.h"
#include "output/ReportPagePainter.h"
#include "output/ReportPrinter.h"
#include "support/PdfTools.h"
#include "support/WriteLimits.h"

#include <QDir>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QTest>

using namespace tavrik;
using namespace tavrik::test;

// PaperSize is used as a QTest data column and with QFETCH, which both need it registered as a
// metatype.
Q_DECLARE_METATYPE(tavrik::PaperSize)

namespace {

// Where the layout's origin lies on each paper (page units from the paper's corner).
QPointF marginOf(PaperSize paper)
{
    // Any paper other than A4 takes the 16K origin. The tests that render only 16K write 1700 and
    // 1000 out by hand instead of calling this.
    return paper == PaperSize::A4 ? QPointF(1800, 2100) : QPointF(1700, 1000);
}

// Every text differs from the others, so word() finds each one by its text. Only "45岁" and the
// date contain ASCII characters, and verifyText skips its size check for those.
ReportPage samplePage()
{
    ReportPage page;
    page.title = QStringLiteral("某市人民医院超声影像报告单");
    page.name = QStringLiteral("张三");
    page.sex = QStringLiteral("男");
    page.age = QStringLiteral("45岁");
    page.addressCaption = QStringLiteral("地址");
    page.address = QStringLiteral("东城区");
    page.department = QStringLiteral("内科");
    page.findings = QStringLiteral("肝脏大小正常，包膜光滑。");
    page.impression = QStringLiteral("肝胆未见异常。");
    page.remarks = QStringLiteral("请一周后复查。");
    page.date = QStringLiteral("2024年5月6日");
    page.referringDoctor = QStringLiteral("李四");
    page.examiningDoctor = QStringLiteral("王五");
    return page;
}

// Solid colours let boxOf find each picture on the raster by colour thresholds alone.
QImage filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The page drawn into a PDF file and read back.
struct RenderedPage
{
    // folder is declared before path, so it already exists when path is built. qFatal ends the
    // whole run, because no later check on a missing file could mean anything.
    RenderedPage(const ReportPage& page, PaperSize paper) : paper(paper)
    {
        path = folder.filePath(QStringLiteral("page.pdf"));
        const PrintResult result = writeReportPdf(page, paper, path);
        if (!result.ok)
            qFatal("the page was not written");
        words = pdfWords(path);
    }

    // The stored words are in the reader's spelling, so the search text goes through readerText
    // first. The first match wins, and the pointer stays valid only while this RenderedPage lives.
    const PdfWord* word(const QString& text) const
    {
        for (const PdfWord& w : words) {
            if (w.text == readerText(text))
                return &w;
        }
        return nullptr;
    }

    // Where the reader's box of a text begins for a text drawn with its top-left corner at
    // (x, y): the reader measures the box from the font's own ascent, the page places texts by
    // the em box.
    QPointF expectedCorner(int x, int y, int points, bool bold) const
    {
        // The layout places a text by its em box, while the reader's box starts at the face's own
        // ascent. The difference of the two ascents moves the expected top down (or up) by that
        // much before the margin is added and pointsOf converts to points.
        const QFont font = reportFont(points, bold);
        const double shift = reportTextMetrics(font).ascent - QFontMetricsF(font).ascent();
        const QPointF margin = marginOf(paper);
        return QPointF(pointsOf(margin.x() + x), pointsOf(margin.y() + y + shift));
    }

    // Checks the text's box corner and, for a text of Chinese characters only, its size.
    void verifyText(const QString& text, int x, int y, int points, bool bold = false) const
    {
        // A missing word fails with every word on the page listed, so a spelling difference shows
        // at once.
        const PdfWord* w = word(text);
        QVERIFY2(w, qPrintable(QStringLiteral("no word %1 among: %2").arg(text, allText())));
        const QPointF corner = expectedCorner(x, y, points, bold);
        // Both corner coordinates must lie within one point of the expected ones, which is about
        // 35 page units at 2540 units per inch.
        QVERIFY2(
            qAbs(w->box.left() - corner.x()) < 1.0,
            qPrintable(QStringLiteral("%1: x %2, expected %3").arg(text).arg(w->box.left()).arg(corner.x())));
        QVERIFY2(
            qAbs(w->box.top() - corner.y()) < 1.0,
            qPrintable(QStringLiteral("%1: y %2, expected %3").arg(text).arg(w->box.top()).arg(corner.y())));
        // "Chinese" here means no ASCII character at all. Texts such as "45岁" skip the size check,
        // because ASCII glyphs are narrower than an em.
        const bool allChinese =
            std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x80; });
        if (allChinese) {
            // Each ideograph is one em wide, so width divided by character count gives the size in
            // points. "张三" at 13 points should be about 26 points wide.
            const double size = w->box.width() / text.size();
            QVERIFY2(qAbs(size - points) < 0.5,
                     qPrintable(QStringLiteral("%1: %2 points").arg(text).arg(size)));
        }
    }

    // Used only in failure messages, to show what the reader actually found.
    QString allText() const
    {
        QStringList texts;
        for (const PdfWord& w : words)
            texts.append(w.text);
        return texts.join(u' ');
    }

    // The temporary folder deletes the PDF when the RenderedPage is destroyed.
    QTemporaryDir folder;
    QString path;
    PaperSize paper;
    QList<PdfWord> words;
};

// Pixel columns of the dark runs along one row of the rendered page.
QList<std::pair<int, int>> darkRuns(const QImage& page, int y)
{
    // Each run is an inclusive pair of pixel columns, start and end.
    QList<std::pair<int, int>> runs;
    int start = -1;
    // x runs up to and including width(). At x == width() the inner loop is skipped, so dark is
    // false and a run reaching the right edge is still closed.
    for (int x = 0; x <= page.width(); ++x) {
        bool dark = false;
        // A pixel counts as dark if any of rows y-1, y and y+1 is dark, so a thin rule that falls
        // between raster rows is still found. y must therefore lie between 1 and height()-2.
        for (int dy = -1; dy <= 1 && x < page.width(); ++dy)
            dark = dark || QColor(page.pixel(x, y + dy)).lightness() < 128;
        if (dark && start < 0)
            start = x;
        if (!dark && start >= 0) {
            runs.append({start, x - 1});
            start = -1;
        }
    }
    return runs;
}

// The bounding box (pixels) of the pixels that match.
template <typename Match> QRect boxOf(const QImage& page, Match match)
{
    // The default QRect is null, and uniting it with the first matching pixel gives that pixel. If
    // nothing matches the box stays empty, which pictureAndLogoBoxes reads as nothing drawn. Every
    // pixel is visited on each call.
    QRect box;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (match(QColor(page.pixel(x, y))))
                box = box.united(QRect(x, y, 1, 1));
        }
    }
    return box;
}

// At 100 dpi one pixel is about 25.4 page units, so the two-pixel tolerances below allow about 51
// units.
constexpr int kRasterDpi = 100;

double pixelsOf(double units)
{
    // The formula takes 2540 page units per inch. For example 1000 + 2430 = 3430 units gives
    // 135.04 pixels, so the rule row in headerVariants is pixel row 135.
    return units / 2540.0 * kRasterDpi;
}

} // namespace

class TestReportPdf : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Word boxes, text, rasters and page info all come from these tools, so without them every
        // test would fail for the same reason.
        if (!popplerInstalled())
            QFAIL("pdftotext, pdfinfo and pdftoppm are needed (package poppler-utils, scripts/setup.sh)");
        // Font metrics in the expected corners assume the report face is installed. The message
        // names the missing family.
        QVERIFY2(reportFontFamilies().contains(reportFontFamily()), qPrintable(reportFontFamily()));
    }

    void titleSize_data()
    {
        QTest::addColumn<PaperSize>("paper");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("points");
        const QString chars13 = QStringLiteral("某市人民医院超声影像报告单");
        const QString chars14 = QStringLiteral("某某市人民医院超声影像报告单");
        QTest::newRow("26 bytes: 24 points, 16K") << PaperSize::Sheet16K << chars13 << 2825 << 180 << 24;
        QTest::newRow("28 bytes: 19 points, 16K") << PaperSize::Sheet16K << chars14 << 3730 << 180 << 19;
        QTest::newRow("26 bytes: 24 points, A4") << PaperSize::A4 << chars13 << 2825 << 0 << 24;
        QTest::newRow("28 bytes: 19 points, A4") << PaperSize::A4 << chars14 << 3730 << 0 << 19;
        QTest::newRow("odd byte count rounds down")
            << PaperSize::Sheet16K << QStringLiteral("X医院超声影像报告单") << 4312 << 180 << 24;
    }
    void titleSize()
    {
        QFETCH(PaperSize, paper);
        QFETCH(QString, title);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, points);
        ReportPage page = samplePage();
        page.title = title;
        // Titles are drawn bold, so the expected ascent shift uses the bold face.
        RenderedPage(page, paper).verifyText(title, x, y, points, true);
    }

    void markAndAudit_data()
    {
        QTest::addColumn<PaperSize>("paper");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<bool>("audit");
        QTest::newRow("16K with mark and audit") << PaperSize::Sheet16K << QStringLiteral("沪互认") << true;
        QTest::newRow("A4 with mark and audit") << PaperSize::A4 << QStringLiteral("沪互认") << true;
        QTest::newRow("neither") << PaperSize::Sheet16K << QString() << false;
    }
    void markAndAudit()
    {
        QFETCH(PaperSize, paper);
        QFETCH(QString, mark);
        QFETCH(bool, audit);
        ReportPage page = samplePage();
        page.mark = mark;
        page.auditLine = audit;
        const RenderedPage rendered(page, paper);
        // Note rows are 23680 on 16K and 24680 on A4, matching the note row in rowsOfEachPaper.
        const int titleY = paper == PaperSize::A4 ? 0 : 180;
        const int noteY = paper == PaperSize::A4 ? 24680 : 23680;
        if (!mark.isEmpty())
            rendered.verifyText(mark, 16630 - 6 * 270, titleY, 16, true);
        if (audit)
            rendered.verifyText(QStringLiteral("审核："), 12100, noteY, 12);
        // The audit caption must be present exactly when auditLine is set.
        QCOMPARE(rendered.word(QStringLiteral("审核：")) != nullptr, audit);
        // The title and the note are the only other words on their rows.
        const QStringList expected = {page.title, QStringLiteral("(仅供疾病诊断参考，不作证明用）")};
        for (const PdfWord& w : rendered.words) {
            // Any word within three points of the title row, other than the title itself, must be
            // the mark. With an empty mark this means the row holds nothing else.
            const bool onTitleRow = qAbs(w.box.top() - rendered.expectedCorner(0, titleY, 24, true).y()) < 3;
            if (onTitleRow && w.text != readerText(page.title))
                QCOMPARE(w.text, readerText(mark));
        }
        QVERIFY(rendered.word(expected[1]));
    }

    // The address caption's width decides the header columns; any other width drops the
    // address, the department and their rules.
    void headerVariants_data()
    {
        // The two-character captions put the address value at 10250 and "科室" at 13000. The
        // three-character ones move both, and the first three ends of the last two rules, by 564
        // units, while the last rule still ends at 16630. ruleEnds holds start and end pairs:
        // three pairs are common to every row, and two more appear with a caption.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("addressX");
        QTest::addColumn<int>("departmentCaptionX");
        QTest::addColumn<QList<int>>("ruleEnds");
        const QList<int> common = {1050, 3900, 5050, 6400, 7550, 8900};
        QTest::newRow("地址") << QStringLiteral("地址") << 10250 << 13000
                              << common + QList<int>{10100, 12900, 14100, 16630};
        QTest::newRow("部位") << QStringLiteral("部位") << 10250 << 13000
                              << common + QList<int>{10100, 12900, 14100, 16630};
        QTest::newRow("住院号") << QStringLiteral("住院号") << 10814 << 13564
                                << common + QList<int>{10664, 13464, 14664, 16630};
        QTest::newRow("门诊号") << QStringLiteral("门诊号") << 10814 << 13564
                                << common + QList<int>{10664, 13464, 14664, 16630};
        QTest::newRow("no caption") << QString() << -1 << -1 << common;
    }
    void headerVariants()
    {
        QFETCH(QString, caption);
        QFETCH(int, addressX);
        QFETCH(int, departmentCaptionX);
        QFETCH(QList<int>, ruleEnds);
        ReportPage page = samplePage();
        page.addressCaption = caption;
        const RenderedPage rendered(page, PaperSize::Sheet16K);
        // The captions are bold at 16 points and the values regular at 13 points, all on the row
        // at y 1880.
        rendered.verifyText(QStringLiteral("姓名"), 0, 1880, 16, true);
        rendered.verifyText(QStringLiteral("性别"), 4000, 1880, 16, true);
        rendered.verifyText(QStringLiteral("年龄"), 6500, 1880, 16, true);
        rendered.verifyText(QStringLiteral("张三"), 1250, 1880, 13);
        rendered.verifyText(QStringLiteral("男"), 5250, 1880, 13);
        rendered.verifyText(QStringLiteral("45岁"), 7750, 1880, 13);
        if (addressX < 0) {
            for (const QString& absent :
                 {QStringLiteral("东城区"), QStringLiteral("内科"), QStringLiteral("科室")})
                QVERIFY2(!rendered.word(absent), qPrintable(absent));
        } else {
            rendered.verifyText(caption, 9000, 1880, 16, true);
            rendered.verifyText(QStringLiteral("科室"), departmentCaptionX, 1880, 16, true);
            rendered.verifyText(QStringLiteral("东城区"), addressX, 1880, 13);
            // The department value sits 4000 units right of the address value.
            rendered.verifyText(QStringLiteral("内科"), addressX + 4000, 1880, 13);
        }

        const QImage raster = pdfRaster(rendered.path, kRasterDpi);
        // The header rules are sampled on the raster row 2430 units below the 16K origin, at y
        // 1000. The x ends add the 16K margin of 1700, so 1050 becomes 2750 units, about 108.3
        // pixels, within two pixels.
        const QList<std::pair<int, int>> runs = darkRuns(raster, int(pixelsOf(1000 + 2430)));
        // One dark run per start and end pair: three runs without a caption, five with one.
        QCOMPARE(runs.size(), ruleEnds.size() / 2);
        for (int i = 0; i < runs.size(); ++i) {
            QVERIFY(qAbs(runs[i].first - pixelsOf(1700 + ruleEnds[2 * i])) <= 2);
            QVERIFY(qAbs(runs[i].second - pixelsOf(1700 + ruleEnds[2 * i + 1])) <= 2);
        }
    }

    // The rows below the picture move down on A4; the header and the findings do not.
    void rowsOfEachPaper_data()
    {
        // In the expected values, the impression and remarks rows move down by 500 units on A4,
        // and the date, doctors and note rows by 1000.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y16K");
        QTest::addColumn<int>("yA4");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("bold");
        QTest::newRow("name caption") << QStringLiteral("姓名") << 0 << 1880 << 1880 << 16 << true;
        QTest::newRow("findings caption") << QStringLiteral("超声所见：") << 0 << 9150 << 9150 << 16 << false;
        QTest::newRow("findings") << QStringLiteral("肝脏大小正常，包膜光滑。") << 0 << 9750 << 9750 << 13
                                  << false;
        QTest::newRow("impression caption")
            << QStringLiteral("超声提示：") << 0 << 16900 << 17400 << 16 << false;
        QTest::newRow("impression") << QStringLiteral("肝胆未见异常。") << 0 << 17500 << 18000 << 13 << false;
        QTest::newRow("remarks caption") << QStringLiteral("备注：") << 0 << 20410 << 20910 << 16 << false;
        QTest::newRow("remarks") << QStringLiteral("请一周后复查。") << 0 << 21010 << 21510 << 10 << false;
        QTest::newRow("date caption") << QStringLiteral("检查日期") << 0 << 22860 << 23860 << 16 << false;
        QTest::newRow("referring caption")
            << QStringLiteral("送检医师") << 5500 << 22860 << 23860 << 16 << false;
        QTest::newRow("examining caption")
            << QStringLiteral("检查医师") << 11000 << 22860 << 23860 << 16 << false;
        QTest::newRow("date") << QStringLiteral("2024年5月6日") << 2300 << 22860 << 23860 << 13 << false;
        QTest::newRow("referring doctor") << QStringLiteral("李四") << 7800 << 22860 << 23860 << 13 << false;
        QTest::newRow("examining doctor") << QStringLiteral("王五") << 13300 << 22860 << 23860 << 13 << false;
        QTest::newRow("note") << QStringLiteral("(仅供疾病诊断参考，不作证明用）") << 1500 << 23680 << 24680
                              << 12 << false;
    }
    void rowsOfEachPaper()
    {
        QFETCH(QString, text);
        QFETCH(int, x);
        QFETCH(int, y16K);
        QFETCH(int, yA4);
        QFETCH(int, points);
        QFETCH(bool, bold);
        // One rendering per paper serves every row.
        static const RenderedPage sheet16K(samplePage(), PaperSize::Sheet16K);
        static const RenderedPage a4(samplePage(), PaperSize::A4);
        sheet16K.verifyText(text, x, y16K, points, bold);
        a4.verifyText(text, x, yA4, points, bold);
    }

    // Wrapped lines start at x = 0, one em apart; a long findings text runs on over the page.
    void wrappedLines()
    {
        ReportPage page = samplePage();
        // The findings area is 74 bytes wide (see wrappedLinesKeepTheirWidth), which is 37
        // ideographs. So 40 ideographs should wrap as 37 then 3, and the explicit line break then
        // puts "胆囊" on a third line.
        page.findings = QString(40, u'肝') + QStringLiteral("\r\n") + QStringLiteral("胆囊");
        const RenderedPage rendered(page, PaperSize::Sheet16K);
        const double lineHeight = reportTextMetrics(reportFont(13, false)).lineHeight;
        rendered.verifyText(QString(37, u'肝'), 0, 9750, 13);
        // int() drops less than one page unit, far inside verifyText's one-point tolerance.
        rendered.verifyText(QString(3, u'肝'), 0, int(9750 + lineHeight), 13);
        rendered.verifyText(QStringLiteral("胆囊"), 0, int(9750 + 2 * lineHeight), 13);
    }

    // Pictures drawn as solid colours, found again on the rendered page.
    void pictureAndLogoBoxes_data()
    {
        QTest::addColumn<PaperSize>("paper");
        QTest::addColumn<int>("logoMode");
        QTest::addColumn<QList<int>>("logoSettings"); // shift x, shift y, extra width, extra height
        QTest::addColumn<QRect>("logoBox");           // page units from the margins; empty: no logo
        QTest::newRow("默认 16K") << PaperSize::Sheet16K << int(LogoMode::BuiltIn)
                                  << QList<int>{900, 900, 900, 900} << QRect(0, -200, 1500, 1500);
        QTest::newRow("默认 A4") << PaperSize::A4 << int(LogoMode::BuiltIn) << QList<int>{0, 0, 0, 0}
                                 << QRect(0, -300, 1500, 1500);
        QTest::newRow("自选 without offsets is placed like 默认")
            << PaperSize::Sheet16K << int(LogoMode::Chosen) << QList<int>{0, 0, 0, 0}
            << QRect(0, -200, 1500, 1500);
        QTest::newRow("自选 moved and resized")
            << PaperSize::A4 << int(LogoMode::Chosen) << QList<int>{2000, 280, 1500, -500}
            << QRect(2000, -20, 3000, 1000);
        QTest::newRow("自选 shrunk to nothing")
            << PaperSize::Sheet16K << int(LogoMode::Chosen) << QList<int>{0, 0, -1500, 0} << QRect();
        QTest::newRow("不显") << PaperSize::Sheet16K << int(LogoMode::None) << QList<int>{0, 0, 0, 0}
                              << QRect();
    }
    void pictureAndLogoBoxes()
    {
        QFETCH(PaperSize, paper);
        QFETCH(int, logoMode);
        QFETCH(QList<int>, logoSettings);
        QFETCH(QRect, logoBox);
        ReportPage page = samplePage();
        page.picture = filled({472, 184}, Qt::blue);
        page.logoMode = LogoMode(logoMode);
        // Every mode but the built-in one gets a plain green image, which is found by colour apart
        // from the blue picture and the red cross. With LogoMode::None it is set but must not
        // appear.
        page.logo = page.logoMode == LogoMode::BuiltIn ? builtInLogo() : filled({50, 50}, Qt::green);
        page.logoShiftX = logoSettings[0];
        page.logoShiftY = logoSettings[1];
        page.logoExtraWidth = logoSettings[2];
        page.logoExtraHeight = logoSettings[3];
        const RenderedPage rendered(page, paper);
        const QImage raster = pdfRaster(rendered.path, kRasterDpi);
        const QPointF margin = marginOf(paper);
        // The expected box is moved by the paper's margin and converted to pixels. QRect's right()
        // and bottom() are inclusive, hence the +1 before comparing edges within two pixels.
        const auto expectPixels = [&](const QRect& found, QRectF units) {
            units.translate(margin);
            const QRectF expected(pixelsOf(units.left()), pixelsOf(units.top()), pixelsOf(units.width()),
                                  pixelsOf(units.height()));
            QVERIFY2(qAbs(found.left() - expected.left()) <= 2 && qAbs(found.top() - expected.top()) <= 2 &&
                         qAbs(found.right() + 1 - expected.right()) <= 2 &&
                         qAbs(found.bottom() + 1 - expected.bottom()) <= 2,
                     qPrintable(QStringLiteral("found %1,%2 %3x%4")
                                    .arg(found.x())
                                    .arg(found.y())
                                    .arg(found.width())
                                    .arg(found.height())));
        };
        // The 472 by 184 picture must fill 16614 by 6476 units at (30, 2590) from the origin on
        // both papers, which is the same aspect ratio of about 2.565.
        expectPixels(boxOf(raster, [](QColor c) { return c.blue() > 200 && c.red() < 80 && c.green() < 80; }),
                     QRectF(30, 2590, 16614, 6476));

        const QRect red =
            boxOf(raster, [](QColor c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; });
        const QRect green =
            boxOf(raster, [](QColor c) { return c.green() > 200 && c.red() < 80 && c.blue() < 80; });
        if (logoBox.isEmpty()) {
            QVERIFY(red.isEmpty() && green.isEmpty());
        } else if (page.logoMode == LogoMode::BuiltIn) {
            // The cross stands 10 of 106 pixels inside the logo picture.
            const double inset = logoBox.width() * 10.0 / 106.0;
            expectPixels(red, QRectF(logoBox).adjusted(inset, inset, -inset, -inset));
        } else {
            expectPixels(green, logoBox);
        }
    }

    void pdfIsOnePageOfThePaper_data()
    {
        QTest::addColumn<PaperSize>("paper");
        QTest::addColumn<QSizeF>("millimetres");
        // Expected sizes in points are millimetres × 72 / 25.4: 16K is about 558.4 by 768.2, and
        // A4 about 595.3 by 841.9.
        QTest::newRow("16K") << PaperSize::Sheet16K << QSizeF(197, 271);
        QTest::newRow("A4") << PaperSize::A4 << QSizeF(210, 297);
    }
    void pdfIsOnePageOfThePaper()
    {
        QFETCH(PaperSize, paper);
        QFETCH(QSizeF, millimetres);
        ReportPage page = samplePage();
        // A findings text far longer than its area still gives one page.
        page.findings = QString(3000, u'肝');
        const RenderedPage rendered(page, paper);
        const PdfInfo info = pdfInfo(rendered.path);
        QCOMPARE(info.pages, 1);
        QVERIFY(qAbs(info.pageSize.width() - millimetres.width() * 72 / 25.4) < 1);
        QVERIFY(qAbs(info.pageSize.height() - millimetres.height() * 72 / 25.4) < 1);
    }

    // Every character reads back as itself: digits after Latin letters, and the ideographs a
    // face may draw with a radical's glyph.
    void textLayerReadsEveryCharacter()
    {
        const ReportPage page = textLayerPage(QStringLiteral("李建民"));
        const QString text = pdfText(RenderedPage(page, PaperSize::Sheet16K).path);
        QVERIFY2(text.contains(QStringLiteral("李建民")), qPrintable(text));
        // Every entry textLayerFaults returns counts as a failure, and they are printed one per
        // line.
        const QStringList faults = textLayerFaults(page, text);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // No wrapped line of the findings, the impression or the remarks reaches past its width:
    // wrapText counts an ASCII character as half an em of the face.
    void wrappedLinesKeepTheirWidth_data() { addWideTextRows(); }
    // The same text fills all three areas, so every area wraps it under its own width and size.
    void wrappedLinesKeepTheirWidth()
    {
        QFETCH(QString, text);
        ReportPage page = samplePage();
        page.findings = page.impression = page.remarks = text;
        const RenderedPage rendered(page, PaperSize::Sheet16K);
        struct Area
        {
            int top;
            int bottom; // the next caption's row
            int widthBytes;
            int points;
        };
        for (const Area& area :
             {Area{9750, 16900, 74, 13}, Area{17500, 20410, 74, 13}, Area{21010, 22860, 97, 10}}) {
            const double right =
                pointsOf(1700 + area.widthBytes * reportFont(area.points, false).pixelSize() / 2.0);
            int words = 0;
            for (const PdfWord& w : rendered.words) {
                // Words are assigned to an area by their top edge, over the half-open range from
                // top to the next caption's row.
                if (w.box.top() < pointsOf(1000 + area.top) || w.box.top() >= pointsOf(1000 + area.bottom))
                    continue;
                ++words;
                QVERIFY2(w.box.right() <= right + 0.5,
                         qPrintable(QStringLiteral("“%1” ends at %2, the width at %3")
                                        .arg(w.text)
                                        .arg(w.box.right())
                                        .arg(right)));
            }
            // At least two words per area, so the width check cannot pass on an empty area.
            QVERIFY2(words >= 2, qPrintable(rendered.allText()));
        }
    }

    void ideographNamesInToUnicodeMaps()
    {
        // The pairs map radical code points to ideographs, as the loop below names them.
        const QHash<char16_t, char16_t> ideographOf{{0x2EA0, 0x6C11}, {0x2EC5, 0x89C1}};
        // The input mixes a value outside any cmap, bfchar entries, a bfrange with an array, a
        // one-code range and a two-code range.
        const QByteArray pdf = "stream\n<2EC5> outside a map stays\n"
                               "begincmap\n1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"
                               "2 beginbfchar\n<0003> <2EC5>\n<2EC5> <0041>\nendbfchar\n"
                               "3 beginbfrange\n<0001> <0003> [<0058> <2EA0>\n <2EC5> ]\n"
                               "<0004> <0004> <2EA0>\n<0005> <0006> <2EC5>\nendbfrange\nendcmap\n";
        // Only destination values of mapped radicals change: the bfchar destination, both array
        // entries and the one-code range's destination. The text before the cmap, the bfchar
        // source code <2EC5> and the two-code range <0005> <0006> must stay as they were.
        const QByteArray expected = "stream\n<2EC5> outside a map stays\n"
                                    "begincmap\n1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"
                                    "2 beginbfchar\n<0003> <89C1>\n<2EC5> <0041>\nendbfchar\n"
                                    "3 beginbfrange\n<0001> <0003> [<0058> <6C11>\n <89C1> ]\n"
                                    "<0004> <0004> <6C11>\n<0005> <0006> <2EC5>\nendbfrange\nendcmap\n";
        QCOMPARE(withIdeographNames(pdf, ideographOf), expected);

        // What the report font shares, it shares with the right ideograph.
        const QHash<char16_t, char16_t> shared = ideographsSharingGlyphs(reportFont(13, false));
        // Only radicals the font actually reports are checked, so a face that shares none passes.
        for (auto [radical, ideograph] : {std::pair<char16_t, char16_t>{0x2EA0, 0x6C11}, {0x2EC5, 0x89C1}}) {
            if (shared.contains(radical))
                QCOMPARE(shared.value(radical), ideograph);
        }
    }

    void unwritablePdfIsReported()
    {
        QTemporaryDir folder;
        // The intermediate folders are never created, so the write must fail.
        const QString path = folder.filePath(QStringLiteral("missing/folder/page.pdf"));
        const PrintResult result = writeReportPdf(samplePage(), PaperSize::Sheet16K, path);
        QVERIFY(!result.ok);
        // The problem text must name the path, and no partial file may be left behind.
        QVERIFY(result.problem.contains(path));
        QVERIFY(!QFile::exists(path));
    }

    // The disk fills up while an export replaces an earlier file: reported, the earlier file kept.
    void fullDiskKeepsTheEarlierPdf()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("page.pdf"));
        QVERIFY(writeReportPdf(samplePage(), PaperSize::Sheet16K, path).ok);
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        const QByteArray before = earlier.readAll();
        earlier.close();
        // result is declared outside the block so it outlives the limit's scope.
        PrintResult result;
        {
            // A quarter of the earlier file's size is too small for the new PDF to be written in
            // full. The limit applies only inside this block, so the checks below read files
            // without it.
            test::FileSizeLimit limit(before.size() / 4);
            // Without an active limit the write would succeed, and the test would prove nothing.
            QVERIFY(limit.active());
            result = writeReportPdf(samplePage(), PaperSize::Sheet16K, path);
        }
        QVERIFY(!result.ok);
        // The message is expected to show the path with native separators.
        QVERIFY(result.problem.contains(QDir::toNativeSeparators(path)));
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), before);
        // Only page.pdf may remain in the folder, with no extra files left by the failed write.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("page.pdf")});
    }
};

// The moc include after QTEST_MAIN registers the slots of a Q_OBJECT class declared in this .cpp.
QTEST_MAIN(TestReportPdf)
#include "TestReportPdf.moc"
