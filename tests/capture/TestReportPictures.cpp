/*
 * Tests for ReportPictures, which holds at most two pictures and composes them side by side, or
 * one centred, into a composite of fixed size, with a scaled copy shown on a canvas. Each case
 * builds a Pictures fixture, adds solid-colour pictures at drop positions, and checks arrangement,
 * slot colours, sizes and painted rectangles. The signal spies show that additions and
 * setSinglePicture emit changed, while removals and additions flagged true also emit edited. Sizes
 * come from computeCanvasSizes and apply only when a picture is next added.
 */
#include "capture/CaptureArea.h"
#include "capture/PictureCanvas.h"
#include "capture/ReportPictures.h"

#include <QSignalSpy>
#include <QTest>

using namespace tavrik;

namespace {

// Canvas size used both for the ReportPictures under test and for computing slot and composite
// sizes; its middle column is 236.
constexpr QSize kCompactCanvas(472, 184);
const QColor kRed(Qt::red);
const QColor kGreen(Qt::green);
const QColor kBlue(Qt::blue);
const QColor kWhite(Qt::white);

// Solid pictures make any pixel inside a slot identify which picture landed there.
QImage filled(QSize size, const QColor& colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// The bounding rectangle of the pixels that are not white.
QRect paintedRect(const QImage& image)
{
    // An empty QRect when every pixel is white, which the clearing test relies on; each non-white
    // pixel is united into the result.
    QRect painted;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                painted |= QRect(x, y, 1, 1);
        }
    }
    return painted;
}

// The report pictures of the compact canvas, composed for a 720 x 576 capture card.
struct Pictures
{
    Pictures()
    {
        // A 720 x 576 card with a 458 x 343 capture area gives, per the tests below, a composite
        // of 1477 x 576 and slots 735 wide.
        const CanvasSizes sizes = computeCanvasSizes(QSize(720, 576), QRect(0, 0, 458, 343), kCompactCanvas);
        pictures.setCanvasSizes(sizes.slot, sizes.composite);
    }

    // The colour in the middle of the left or right slot of the composite.
    QColor slotColour(bool left) const
    {
        const QImage composite = pictures.composedPicture();
        const QSize slot = pictures.slotSize();
        // The right slot starts at composite width minus slot width plus one, so with 1477 and 735
        // its middle is 743 + 367 = 1110.
        const int x = left ? slot.width() / 2 : composite.width() - slot.width() + 1 + slot.width() / 2;
        return composite.pixelColor(x, slot.height() / 2);
    }

    ReportPictures pictures{kCompactCanvas};
};

} // namespace

// The report pictures: adding, arranging, removing, letterboxing into the composite.
class TestReportPictures : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void letterboxingTruncatesAndCentres_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("canvas");
        QTest::addColumn<QRect>("painted");
        // 200 x 100 into 100 x 100 scales by one half to 100 x 50, centred at y = (100 - 50) / 2 =
        // 25.
        QTest::newRow("wider: full width") << QSize(200, 100) << QSize(100, 100) << QRect(0, 25, 100, 50);
        QTest::newRow("taller: full height") << QSize(100, 200) << QSize(100, 100) << QRect(25, 0, 50, 100);
        QTest::newRow("same proportions") << QSize(300, 150) << QSize(200, 100) << QRect(0, 0, 200, 100);
        // 3 x 1 scaled by 10/3 is 10 x 3.33, truncated to 3 rows, and centred at y = (10 - 3) / 2
        // = 3 with integer division.
        QTest::newRow("height truncated") << QSize(3, 1) << QSize(10, 10) << QRect(0, 3, 10, 3);
        // Pictures smaller than the canvas are enlarged: 10 x 10 becomes 50 x 50, centred at x =
        // 25.
        QTest::newRow("enlarged") << QSize(10, 10) << QSize(100, 50) << QRect(25, 0, 50, 50);
    }
    void letterboxingTruncatesAndCentres()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, canvas);
        QFETCH(QRect, painted);
        // Red on a white background, so paintedRect measures exactly where the picture was placed.
        const QImage result = letterboxed(filled(picture, kRed), canvas);
        QCOMPARE(result.size(), canvas);
        QCOMPARE(paintedRect(result), painted);
    }

    void aThirdPicturePushesOutTheOldest()
    {
        Pictures p;
        // addPicture returns true when the picture is taken; 300 is the drop position on the
        // canvas.
        QVERIFY(p.pictures.addPicture(filled(QSize(720, 576), kRed), 300, true));
        QCOMPARE(p.pictures.arrangement(), PictureArrangement::Single);
        QCOMPARE(p.pictures.pictureCount(), 1);

        // B dropped right of the middle (236): A left, B right.
        p.pictures.addPicture(filled(QSize(720, 576), kGreen), 300, true);
        QCOMPARE(p.pictures.arrangement(), PictureArrangement::OlderLeft);
        QCOMPARE(p.slotColour(true), kRed);
        QCOMPARE(p.slotColour(false), kGreen);
        // The composite stays 1477 wide, one column short of two 735 slots plus the gap, as the
        // next test shows.
        QCOMPARE(p.pictures.composedPicture().size(), QSize(1477, 576));
        // On screen the composite fills the canvas exactly.
        QCOMPARE(p.pictures.screenPicture(), p.pictures.composedPicture());
        // The displayed picture is the composite scaled to the 472 x 184 canvas, filling its full
        // height of 184.
        QCOMPARE(paintedRect(p.pictures.displayedPicture()).height(), kCompactCanvas.height());

        // C dropped left: C left, B right, A gone.
        p.pictures.addPicture(filled(QSize(720, 576), kBlue), 100, true);
        // A drop at 100 is left of 236, so the new picture takes the left slot; the oldest, red,
        // is dropped and green becomes the older one.
        QCOMPARE(p.pictures.arrangement(), PictureArrangement::NewerLeft);
        QCOMPARE(p.slotColour(true), kBlue);
        QCOMPARE(p.slotColour(false), kGreen);
        QCOMPARE(p.pictures.olderPicture().pixelColor(0, 0), kGreen);
    }

    void theRightSlotsLastColumnFallsOutside()
    {
        Pictures p;
        // 735 wide pictures scale to exactly the slot width, so columns can be checked one by one.
        p.pictures.addPicture(filled(QSize(735, 576), kRed), 0, false);
        p.pictures.addPicture(filled(QSize(735, 576), kGreen), 400, false);
        const QImage composite = p.pictures.composedPicture();
        // Slot 735 wide, composite 1477: the right slot starts at 743 and loses its last column.
        QCOMPARE(composite.pixelColor(734, 0), kRed);
        // Columns 735 to 742 between the slots stay white; 743 + 735 = 1478 exceeds 1477, so
        // column 1477 of the right slot is lost.
        QCOMPARE(composite.pixelColor(742, 0), kWhite);
        QCOMPARE(composite.pixelColor(743, 0), kGreen);
        QCOMPARE(composite.pixelColor(1476, 575), kGreen);
    }

    void aDoubleClickRemovesThePictureUnderTheMouse_data()
    {
        QTest::addColumn<int>("dropB");
        QTest::addColumn<int>("clickX");
        QTest::addColumn<QColor>("remaining");
        // A red, then B green dropped right: A left, B right.
        QTest::newRow("A left, click left") << 300 << 10 << kGreen;
        QTest::newRow("A left, click right") << 300 << 400 << kRed;
        // A click at exactly 236 counts as the left slot, so red, on the left, is removed.
        QTest::newRow("A left, click on the middle line") << 300 << 236 << kGreen;
        // B dropped left: B left, A right.
        QTest::newRow("B left, click left") << 100 << 10 << kRed;
        QTest::newRow("B left, click right") << 100 << 400 << kGreen;
    }
    void aDoubleClickRemovesThePictureUnderTheMouse()
    {
        QFETCH(int, dropB);
        QFETCH(int, clickX);
        QFETCH(QColor, remaining);
        Pictures p;
        p.pictures.addPicture(filled(QSize(720, 576), kRed), 0, false);
        p.pictures.addPicture(filled(QSize(720, 576), kGreen), dropB, false);
        // The spy is created after both additions so it only counts what removeAt emits.
        QSignalSpy edited(&p.pictures, &ReportPictures::edited);

        p.pictures.removeAt(clickX);
        QCOMPARE(edited.count(), 1);
        QCOMPARE(p.pictures.pictureCount(), 1);
        QCOMPARE(p.pictures.screenPicture().pixelColor(0, 0), remaining);
        // The one left fills the composite's height, centred.
        const QImage composite = p.pictures.composedPicture();
        // The remaining picture is scaled to 576 high and 720 wide and centred: (1477 - 720) / 2 =
        // 378 with integer division.
        QCOMPARE(paintedRect(composite), QRect(378, 0, 720, 576));
        QCOMPARE(composite.pixelColor(738, 288), remaining);

        // A double click anywhere on the last one empties the canvas.
        p.pictures.removeAt(clickX);
        QCOMPARE(p.pictures.pictureCount(), 0);
        QVERIFY(p.pictures.screenPicture().isNull());
        QVERIFY(p.pictures.composedPicture().isNull());
    }

    void aSmallPictureIsNotEnlargedOnScreenButFillsTheCompositeHeight()
    {
        Pictures p;
        p.pictures.addPicture(filled(QSize(100, 80), kBlue), 0, true);
        const QImage shown = p.pictures.displayedPicture();
        QCOMPARE(shown.size(), kCompactCanvas);
        // On screen it keeps its 100 x 80 size, centred: (472 - 100) / 2 = 186 and (184 - 80) / 2
        // = 52.
        QCOMPARE(paintedRect(shown), QRect(186, 52, 100, 80));
        // In the composite it is still scaled up by 7.2 to 720 x 576, like a full-size picture.
        QCOMPARE(paintedRect(p.pictures.composedPicture()), QRect(378, 0, 720, 576));
    }

    void forgettingSettingAndClearing()
    {
        Pictures p;
        p.pictures.addPicture(filled(QSize(720, 576), kRed), 0, false);
        p.pictures.addPicture(filled(QSize(720, 576), kGreen), 400, false);
        const QImage pair = p.pictures.composedPicture();
        QSignalSpy changed(&p.pictures, &ReportPictures::changed);

        // Forgetting redraws nothing.
        p.pictures.forgetOlderPicture();
        // forgetOlderPicture lowers the count to one without recomposing, so the pair stays in the
        // composite.
        QCOMPARE(changed.count(), 0);
        QCOMPARE(p.pictures.pictureCount(), 1);
        QCOMPARE(p.pictures.composedPicture(), pair);

        p.pictures.setSinglePicture(filled(QSize(720, 576), kBlue));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(p.pictures.screenPicture().pixelColor(0, 0), kBlue);
        QCOMPARE(paintedRect(p.pictures.composedPicture()), QRect(378, 0, 720, 576));
        // Replacing the pictures does not reset the arrangement set by the earlier drop at 400.
        QCOMPARE(p.pictures.arrangement(), PictureArrangement::OlderLeft); // left as it was

        p.pictures.clearPictures();
        QCOMPARE(p.pictures.pictureCount(), 0);
        QVERIFY(p.pictures.composedPicture().isNull());
        QVERIFY(paintedRect(p.pictures.displayedPicture()).isEmpty());
    }

    void whatIsNoPictureIsRefusedAndOnlyDragsAreEdits()
    {
        Pictures p;
        p.pictures.addPicture(filled(QSize(720, 576), kRed), 0, false);
        QSignalSpy changed(&p.pictures, &ReportPictures::changed);
        QSignalSpy edited(&p.pictures, &ReportPictures::edited);
        // A null image is refused with false and leaves the count and both signals untouched.
        QVERIFY(!p.pictures.addPicture(QImage(), 0, true));
        QCOMPARE(p.pictures.pictureCount(), 1);
        QCOMPARE(changed.count() + edited.count(), 0);

        p.pictures.addPicture(filled(QSize(720, 576), kGreen), 0, false);
        QCOMPARE(edited.count(), 0);
        // Only an addition with the last argument true emits edited; both additions emit changed,
        // giving 2.
        p.pictures.addPicture(filled(QSize(720, 576), kBlue), 0, true);
        QCOMPARE(edited.count(), 1);
        QCOMPARE(changed.count(), 2);
    }

    void newCanvasSizesApplyFromTheNextAdd()
    {
        Pictures p;
        p.pictures.addPicture(filled(QSize(720, 576), kRed), 0, false);
        const CanvasSizes narrow = computeCanvasSizes(QSize(720, 576), QRect(0, 0, 229, 343), kCompactCanvas);
        const CanvasSizes wide = computeCanvasSizes(QSize(1920, 1080), QRect(0, 0, 458, 343), kCompactCanvas);
        p.pictures.setCanvasSizes(wide.slot, wide.composite);
        // The composite made before setCanvasSizes is kept, and its size equals what
        // computeCanvasSizes gives for an area of 229 x 343.
        QCOMPARE(p.pictures.composedPicture().size(), narrow.composite);
        p.pictures.addPicture(filled(QSize(1920, 1080), kGreen), 400, false);
        QCOMPARE(p.pictures.composedPicture().size(), wide.composite);
    }
};

QTEST_GUILESS_MAIN(TestReportPictures)
#include "TestReportPictures.moc"
