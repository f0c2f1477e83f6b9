/*
 * Checks CaptureArea and computeCanvasSizes without any video device. It covers how a raw frame
 * size, a selection inside the 458 x 343 video box and a report canvas give the grab, slot and
 * composite sizes, and how the selection maps to a grab region of the frame. It also covers how
 * dragging the four bars moves and clamps the selection. The Area fixture gives each test its own
 * temporary settings file, fills AppSettings with a start rectangle, and only then builds the
 * CaptureArea over the store and settings. A drag runs pressBar, then any number of moveBar calls,
 * then releaseBar; before the release nothing reaches the store and canvasSizesChanged is not
 * emitted.
 */
#include "app/AppSettings.h"
#include "app/SettingsStore.h"
#include "capture/CaptureArea.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tavrik;

// Registers CaptureBar so it can serve as a QTest data column and be fetched with QFETCH in
// barsDragAndClamp.
Q_DECLARE_METATYPE(tavrik::CaptureBar)

namespace {

// Settings group that Area::key reads every area key from.
const QString kSet = QStringLiteral("set");
// Store keys of the area, in the order barsDragAndClamp pairs them with x, width, y and height
// when it checks what a release wrote.
const QStringList kAreaKeys = {QStringLiteral("jtqzb"), QStringLiteral("jtqkd"), QStringLiteral("jtqdb"),
                               QStringLiteral("jtqgd")};
// Report canvas used by most rows; the "large" rows pass 592 x 231 instead.
constexpr QSize kCompactCanvas(472, 184);

// A capture area over a fresh settings file, starting from the given rectangle.
struct Area
{
    // Defaults to the whole 458 x 343 video box. home must stay declared before store: members are
    // built in declaration order, and the store's path comes from the temporary directory.
    explicit Area(QRect start = QRect(0, 0, 458, 343)) : store(home.filePath(QStringLiteral("set.dll")))
    {
        settings.captureLeft = start.x();
        settings.captureTop = start.y();
        settings.captureWidth = start.width();
        settings.captureHeight = start.height();
        // The area is made only after settings holds the start rectangle, and it keeps working on
        // this same object: barsDragAndClamp reads the released width and height back from
        // a.settings.
        area = std::make_unique<CaptureArea>(store, settings, kCompactCanvas);
    }

    // Returns an empty string for a key never written, which the drag tests use to tell "not
    // written yet" apart from a stored value.
    QString key(const QString& name) const { return store.readValue(kSet, name); }

    QTemporaryDir home;
    SettingsStore store;
    AppSettings settings;
    std::unique_ptr<CaptureArea> area;
};

} // namespace

// The capture area's canvas sizes and bar drags, without video.
class TestCaptureArea : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void canvasSizesFollowTheFormulas_data()
    {
        QTest::addColumn<QSize>("raw");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("report");
        QTest::addColumn<QSize>("grab");
        QTest::addColumn<QSize>("slot");
        QTest::addColumn<QSize>("composite");
        const QRect whole(0, 0, 458, 343);
        // A grab taller than a slot's proportions keeps its height.
        QTest::newRow("720x576 whole") << QSize(720, 576) << whole << kCompactCanvas << QSize(720, 576)
                                       << QSize(735, 576) << QSize(1477, 576);
        // Half the box width takes half the frame, 720 * 229 / 458 = 360. Slot and composite stay
        // equal to those of the whole-area row, so in these rows they follow the frame rather than
        // the selected width.
        QTest::newRow("720x576 width 229") << QSize(720, 576) << QRect(0, 0, 229, 343) << kCompactCanvas
                                           << QSize(360, 576) << QSize(735, 576) << QSize(1477, 576);
        // A grab wider than a slot: the slot takes its width and the height follows.
        QTest::newRow("video box") << QSize(458, 343) << whole << kCompactCanvas << QSize(458, 343)
                                   << QSize(457, 358) << QSize(918, 358);
        // With the 592 x 231 report canvas, the slot is taller than the frame itself: 1503 rows
        // for a 1080-row grab.
        QTest::newRow("1920x1080 large") << QSize(1920, 1080) << whole << QSize(592, 231) << QSize(1920, 1080)
                                         << QSize(1919, 1503) << QSize(3851, 1503);
        QTest::newRow("640x480 large") << QSize(640, 480) << whole << QSize(592, 231) << QSize(640, 480)
                                       << QSize(639, 501) << QSize(1283, 501);
        // Truncation, not rounding: 139.7 x 69.97.
        QTest::newRow("small area") << QSize(640, 480) << QRect(10, 20, 100, 50) << kCompactCanvas
                                    << QSize(139, 69) << QSize(137, 108) << QSize(277, 108);
        // 15 x 15 is the smallest area the drags leave. It still grabs 720 * 15 / 458 = 23.58 → 23
        // columns and 576 * 15 / 343 = 25.19 → 25 rows.
        QTest::newRow("smallest area") << QSize(720, 576) << QRect(0, 0, 15, 15) << kCompactCanvas
                                       << QSize(23, 25) << QSize(31, 25) << QSize(64, 25);
    }
    void canvasSizesFollowTheFormulas()
    {
        QFETCH(QSize, raw);
        QFETCH(QRect, area);
        QFETCH(QSize, report);
        // sizes.raw must echo the frame size unchanged; grab, slot and composite come from the
        // expected columns through QTEST.
        const CanvasSizes sizes = computeCanvasSizes(raw, area, report);
        QCOMPARE(sizes.raw, raw);
        QTEST(sizes.grab, "grab");
        QTEST(sizes.slot, "slot");
        QTEST(sizes.composite, "composite");
    }

    void aDegenerateReportCanvasLeavesSlotAndCompositeEmpty()
    {
        // A 3 x 0 report canvas has no area, yet the grab is still worked out: the whole selection
        // of a 720 x 576 frame stays 720 x 576.
        const CanvasSizes sizes = computeCanvasSizes(QSize(720, 576), QRect(0, 0, 458, 343), QSize(3, 0));
        QCOMPARE(sizes.grab, QSize(720, 576));
        QVERIFY(sizes.slot.isEmpty() && sizes.composite.isEmpty());
    }

    void grabRegionScalesTheAreaToTheFrame()
    {
        // A stored left of 300 with the full width is never corrected: the region reaches past the frame.
        Area a(QRect(300, 100, 458, 343));
        // Each coordinate is scaled by frame over box and truncated: 300 * 720 / 458 = 471.6 → 471
        // and 100 * 576 / 343 = 167.9 → 167. The size stays the full 720 x 576 grab, so the
        // region's right edge lies at 1191.
        a.area->recomputeCanvasSizes(QSize(720, 576));
        QCOMPARE(a.area->grabRegion(), QRect(471, 167, 720, 576));
    }

    // Numbers of a damaged or hand-edited settings file are limited when they are read: the
    // rectangle made of them, its bars and its grab region stay in reach (with the limits gone,
    // "jtqzb=2147483647" overflows the rectangle's right edge).
    void aDamagedSettingsFileGivesAnAreaInReach_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("grab"); // of a 720 x 576 frame
        // A left at the maximum is held to 443, which is 458 - 15, while the width keeps its 458,
        // so the rectangle reaches 901. In the frame this left becomes 443 * 720 / 458 = 696.
        QTest::newRow("left at the maximum")
            << "jtqzb"
            << "2147483647" << QRect(443, 0, 458, 343) << QRect(696, 0, 720, 576);
        // Top is held to 343 - 15 = 328, which lands at 328 * 576 / 343 = 550 in the frame.
        QTest::newRow("top at the maximum")
            << "jtqdb"
            << "2147483647" << QRect(0, 328, 458, 343) << QRect(0, 550, 720, 576);
        // A width below the minimum becomes 15 and grabs 23 of the 720 frame columns; a height
        // below it likewise becomes 15 and grabs 25 rows.
        QTest::newRow("width at the minimum")
            << "jtqkd"
            << "-2147483648" << QRect(0, 0, 15, 343) << QRect(0, 0, 23, 576);
        QTest::newRow("height at the minimum")
            << "jtqgd"
            << "-2147483648" << QRect(0, 0, 458, 15) << QRect(0, 0, 720, 25);
    }
    void aDamagedSettingsFileGivesAnAreaInReach()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QRect, area);
        QFETCH(QRect, grab);
        QTemporaryDir home;
        SettingsStore store(home.filePath(QStringLiteral("set.dll")));
        // The value goes straight into the store before AppSettings::load, so the limits checked
        // here are the ones applied when reading, not those of the drag code.
        store.writeValue(kSet, key, stored);
        AppSettings settings = AppSettings::load(store);
        CaptureArea capture(store, settings, kCompactCanvas);
        QCOMPARE(capture.rect(), area);
        // The Right and Bottom bars sit exactly on x + width and y + height, even when that edge
        // lies beyond the box.
        QCOMPARE(capture.barPosition(CaptureBar::Right), area.x() + area.width());
        QCOMPARE(capture.barPosition(CaptureBar::Bottom), area.y() + area.height());
        capture.recomputeCanvasSizes(QSize(720, 576));
        QCOMPARE(capture.grabRegion(), grab);
    }

    void barsDragAndClamp_data()
    {
        QTest::addColumn<QRect>("start");
        QTest::addColumn<CaptureBar>("bar");
        QTest::addColumn<int>("movement");
        QTest::addColumn<QRect>("expected");
        QTest::addColumn<QStringList>("writtenKeys");
        const QRect whole(0, 0, 458, 343);
        // A Left drag writes both left and width because the right edge stays put. A Right drag
        // writes only jtqkd, Top writes top and height, and Bottom writes only jtqgd.
        const QStringList leftKeys = {QStringLiteral("jtqzb"), QStringLiteral("jtqkd")};
        const QStringList topKeys = {QStringLiteral("jtqdb"), QStringLiteral("jtqgd")};
        QTest::newRow("left a little")
            << whole << CaptureBar::Left << 10 << QRect(10, 0, 448, 343) << leftKeys;
        // Stops 20 pixels before the right bar: the area keeps a width of 15.
        QTest::newRow("left into right")
            << whole << CaptureBar::Left << 1000 << QRect(443, 0, 15, 343) << leftKeys;
        // The left edge stops at 0 while the right edge at 300 stays, so the width grows from 200
        // to 300.
        QTest::newRow("left out of the video")
            << QRect(100, 0, 200, 343) << CaptureBar::Left << -1000 << QRect(0, 0, 300, 343) << leftKeys;
        // The right edge stops at the box edge 458, so the width becomes 458 - 100 = 358.
        QTest::newRow("right out of the video")
            << QRect(100, 0, 200, 343) << CaptureBar::Right << 1000 << QRect(100, 0, 358, 343)
            << QStringList{QStringLiteral("jtqkd")};
        QTest::newRow("right into left") << QRect(100, 0, 200, 343) << CaptureBar::Right << -1000
                                         << QRect(100, 0, 15, 343) << QStringList{QStringLiteral("jtqkd")};
        QTest::newRow("top into bottom")
            << whole << CaptureBar::Top << 1000 << QRect(0, 328, 458, 15) << topKeys;
        QTest::newRow("top out of the video")
            << QRect(0, 50, 458, 200) << CaptureBar::Top << -1000 << QRect(0, 0, 458, 250) << topKeys;
        QTest::newRow("bottom into top") << QRect(0, 50, 458, 200) << CaptureBar::Bottom << -1000
                                         << QRect(0, 50, 458, 15) << QStringList{QStringLiteral("jtqgd")};
        // The bottom edge stops at 343, so the height becomes 343 - 50 = 293.
        QTest::newRow("bottom out of the video")
            << QRect(0, 50, 458, 200) << CaptureBar::Bottom << 1000 << QRect(0, 50, 458, 293)
            << QStringList{QStringLiteral("jtqgd")};
    }
    void barsDragAndClamp()
    {
        QFETCH(QRect, start);
        QFETCH(CaptureBar, bar);
        QFETCH(int, movement);
        QFETCH(QRect, expected);
        QFETCH(QStringList, writtenKeys);
        Area a(start);
        QSignalSpy sizes(a.area.get(), &CaptureArea::canvasSizesChanged);
        // Only differences from pressedAt matter, so every bar uses the same screen coordinate.
        const int pressedAt = 700; // a screen coordinate
        a.area->pressBar(bar, pressedAt);
        // The mouse overshoots and comes back: the area follows the mouse on every move.
        a.area->moveBar(pressedAt + movement / 2);
        // Three times the movement overshoots far past any clamp. Ending at the plain movement
        // proves the rectangle depends only on the last position, not on where the overshoot
        // clamped it.
        a.area->moveBar(pressedAt + movement * 3);
        // moveBar returns the bar's new position, which must agree with barPosition afterwards.
        const int position = a.area->moveBar(pressedAt + movement);
        QCOMPARE(a.area->rect(), expected);
        QCOMPARE(position, a.area->barPosition(bar));
        // During the drag no area key reaches the store and no canvas sizes are recomputed.
        for (const QString& key : kAreaKeys)
            QVERIFY2(a.key(key).isEmpty(), qPrintable(key + QStringLiteral(" written before the release")));
        QCOMPARE(sizes.count(), 0);

        // The release stores the keys named in writtenKeys, leaves the others unwritten, updates
        // settings and ends the drag.
        a.area->releaseBar();
        QVERIFY(!a.area->dragging());
        const int values[] = {expected.x(), expected.width(), expected.y(), expected.height()};
        for (int i = 0; i < kAreaKeys.size(); ++i) {
            const QString want = writtenKeys.contains(kAreaKeys[i]) ? QString::number(values[i]) : QString();
            QCOMPARE(a.key(kAreaKeys[i]), want);
        }
        QCOMPARE(a.settings.captureWidth, expected.width());
        QCOMPARE(a.settings.captureHeight, expected.height());
        // This area has seen no frame, and its sizes after the release equal those computed for a
        // 458 x 343 raw size.
        QCOMPARE(a.area->canvasSizes(), computeCanvasSizes(QSize(458, 343), expected, kCompactCanvas));
    }

    void barsStandAroundTheArea()
    {
        Area a(QRect(20, 30, 100, 200));
        // The left and top bars sit 5 pixels outside the area (20 - 5, 30 - 5), while the right
        // and bottom bars sit on x + width = 120 and y + height = 230.
        QCOMPARE(a.area->barPosition(CaptureBar::Left), 15);
        QCOMPARE(a.area->barPosition(CaptureBar::Right), 120);
        QCOMPARE(a.area->barPosition(CaptureBar::Top), 25);
        QCOMPARE(a.area->barPosition(CaptureBar::Bottom), 230);
    }

    void movesWithoutAPressChangeNothing()
    {
        Area a;
        // Without pressBar the move is ignored, and the following release writes nothing, not even
        // the width key.
        a.area->moveBar(500);
        a.area->releaseBar();
        QCOMPARE(a.area->rect(), QRect(0, 0, 458, 343));
        QVERIFY(a.key(QStringLiteral("jtqkd")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCaptureArea)
#include "TestCaptureArea.moc"
