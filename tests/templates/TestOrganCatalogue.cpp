/*
 * Checks the organ catalogue as fixed lookup tables: the marker character of each disease
 * position, the entry of each organ and effusion box, their grid cells in both layouts, and their
 * disease names. Positions map one-to-one onto single-character markers (letters, then digits,
 * signs and Greek letters), and positions outside the table map to an empty marker. Organ numbers
 * 1 to 32 resolve to entries and index allOrgans in order, and an entry's disease count decides
 * whether it has a chooser. No slot shares state with another; each reads the catalogue afresh.
 */
#include "templates/OrganCatalogue.h"

#include <QSet>
#include <QTest>

using namespace tavrik;

class TestOrganCatalogue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void markers_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("marker");
        // Worked mapping: 1..26 are a..z, 27..36 are 0..9, 37..53 are signs ending in the
        // backslash, and 54..63 are Greek letters.
        QTest::newRow("first letter") << 1 << QStringLiteral("a");
        QTest::newRow("last letter") << 26 << QStringLiteral("z");
        QTest::newRow("first digit") << 27 << QStringLiteral("0");
        QTest::newRow("last digit, longest list") << 36 << QStringLiteral("9");
        QTest::newRow("first sign") << 37 << QStringLiteral("~");
        QTest::newRow("backslash") << 53 << QStringLiteral("\\");
        QTest::newRow("first greek") << 54 << QStringLiteral("α");
        QTest::newRow("last greek") << 63 << QStringLiteral("μ");
        // Out-of-range positions give an empty marker, and the round trip below expects
        // positionOfMarker to answer 0 for it.
        QTest::newRow("below range") << 0 << QString();
        QTest::newRow("above range") << 64 << QString();
    }
    void markers()
    {
        QFETCH(int, position);
        QFETCH(QString, marker);
        QCOMPARE(markerOf(position), marker);
        // Checks the inverse too: each valid marker maps back to its own position.
        QCOMPARE(positionOfMarker(marker), marker.isEmpty() ? 0 : position);
    }

    void markersAreDistinctSingleCharacters()
    {
        QSet<QString> seen;
        // Each marker must be new and one character long, since a selection text is a plain string
        // of markers and a repeat would make it ambiguous.
        for (int position = 1; position <= kMarkerCount; ++position) {
            const QString marker = markerOf(position);
            QCOMPARE(marker.size(), 1);
            QVERIFY2(!seen.contains(marker), qPrintable(marker));
            seen.insert(marker);
            QCOMPARE(positionOfMarker(marker), position);
        }
        // The lookup takes exactly one character and is case-sensitive: two letters or an
        // uppercase letter both give 0.
        QCOMPARE(positionOfMarker(QStringLiteral("ab")), 0);
        QCOMPARE(positionOfMarker(QStringLiteral("A")), 0);
    }

    void hasDiseaseSearchesTheMarker_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("found");
        QTest::newRow("ab has a") << QStringLiteral("ab") << 1 << true;
        QTest::newRow("ab has b") << QStringLiteral("ab") << 2 << true;
        QTest::newRow("ab lacks c") << QStringLiteral("ab") << 3 << false;
        QTest::newRow("empty text") << QString() << 1 << false;
        // Marker 9 is position 36, the last entry of the longest list; digit 0 is position 27,
        // right after z.
        QTest::newRow("digit marker") << QStringLiteral("e9") << 36 << true;
        QTest::newRow("digit 0 is position 27") << QStringLiteral("0") << 27 << true;
        // Position 0 has no marker, so hasDisease must answer false whatever the text holds.
        QTest::newRow("position outside the table") << QStringLiteral("ab") << 0 << false;
    }
    void hasDiseaseSearchesTheMarker()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(bool, found);
        QCOMPARE(hasDisease(text, position), found);
    }

    void organs_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("enumerator");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("diseaseCount");
        // One row per organ: number, enumerator name, caption, compact page, row and column, and
        // disease count, listed in organ-number order.
        struct Row
        {
            int number;
            const char* enumerator;
            const char* caption;
            int page, row, column, count;
        };
        // Only Ovulation has 0 diseases, which makes it the one organ without a chooser.
        const Row rows[] = {
            {1, "RightEye", "右眼", 2, 1, 5, 13},
            {2, "LeftEye", "左眼", 2, 1, 6, 13},
            {3, "Carotid", "颈动脉", 2, 2, 1, 18},
            {4, "Thyroid", "甲状腺", 1, 2, 5, 10},
            {5, "RightBreast", "右乳房", 1, 3, 5, 14},
            {6, "LeftBreast", "左乳房", 1, 3, 6, 14},
            {7, "Heart", "心脏", 1, 2, 6, 1},
            {8, "Liver", "肝脏", 1, 1, 1, 25},
            {9, "Gallbladder", "胆囊", 1, 1, 2, 15},
            {10, "Pancreas", "胰腺", 1, 1, 3, 10},
            {11, "Spleen", "脾脏", 1, 1, 4, 13},
            {12, "RightKidney", "右肾", 1, 1, 5, 24},
            {13, "LeftKidney", "左肾", 1, 1, 6, 24},
            {14, "Bladder", "膀胱", 1, 2, 1, 10},
            {15, "Prostate", "前列腺", 1, 2, 2, 9},
            {16, "SeminalVesicles", "精囊", 2, 1, 2, 14},
            {17, "RightTestis", "右睾丸", 2, 1, 3, 5},
            {18, "LeftTestis", "左睾丸", 2, 1, 4, 5},
            {19, "Stomach", "胃", 1, 2, 3, 14},
            {20, "Intestine", "肠", 2, 1, 1, 6},
            {21, "Appendix", "阑尾", 1, 2, 4, 5},
            {22, "Uterus", "子宫", 1, 3, 1, 25},
            {23, "RightAdnexa", "右附件", 1, 3, 2, 16},
            {24, "LeftAdnexa", "左附件", 1, 3, 3, 16},
            {25, "Ovulation", "测排卵", 1, 3, 4, 0},
            {26, "VeryEarlyPregnancy", "早早孕", 1, 4, 1, 11},
            {27, "EarlyPregnancy", "早孕", 1, 4, 2, 16},
            {28, "EarlyMidPregnancy", "早中孕", 1, 4, 3, 11},
            {29, "MidLatePregnancy", "中晚孕", 1, 4, 4, 23},
            {30, "RightLegVessels", "右腿血管", 2, 2, 2, 12},
            {31, "LeftLegVessels", "左腿血管", 2, 2, 3, 12},
            {32, "Superficial", "体表检查", 2, 2, 4, 36},
        };
        for (const Row& r : rows)
            QTest::newRow(r.enumerator)
                << r.number << QString::fromUtf8(r.enumerator) << QString::fromUtf8(r.caption) << r.page
                << r.row << r.column << r.count;
    }
    void organs()
    {
        QFETCH(int, number);
        QFETCH(QString, enumerator);
        QFETCH(QString, caption);
        QFETCH(int, page);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, diseaseCount);
        // The number resolves through organFromNumber, and the entry must point back to the same
        // id and carry no effusion.
        const std::optional<OrganId> id = organFromNumber(number);
        QVERIFY(id.has_value());
        const OrganEntry& entry = organEntry(*id);
        QCOMPARE(entry.id, id);
        QVERIFY(!entry.effusion.has_value());
        QCOMPARE(entry.enumerator, enumerator);
        QCOMPARE(entry.caption, caption);
        QCOMPARE(entry.compact.page, page);
        QCOMPARE(entry.compact.row, row);
        QCOMPARE(entry.compact.column, column);
        QCOMPARE(entry.diseases.size(), diseaseCount);
        // diseaseNames without a layout must equal the entry's own list.
        QCOMPARE(diseaseNames(*id), entry.diseases);
        // A chooser exists exactly when the list is non-empty.
        QCOMPARE(entry.hasChooser, diseaseCount > 0);
        // allOrgans is ordered by organ number, so organ 1 is element 0.
        QCOMPARE(allOrgans()[number - 1], *id);
    }

    void effusionBoxesAreTicksOnly_data()
    {
        QTest::addColumn<Effusion>("which");
        QTest::addColumn<QString>("enumerator");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("column");
        QTest::newRow("pleural") << Effusion::PleuralEffusion << QStringLiteral("PleuralEffusion")
                                 << QStringLiteral("胸腔积液") << 5;
        QTest::newRow("ascites") << Effusion::Ascites << QStringLiteral("Ascites")
                                 << QStringLiteral("腹腔积液") << 6;
    }
    void effusionBoxesAreTicksOnly()
    {
        QFETCH(Effusion, which);
        QFETCH(QString, enumerator);
        QFETCH(QString, caption);
        QFETCH(int, column);
        // Effusion entries are the opposite kind: effusion set, id empty, no diseases and no
        // chooser.
        const OrganEntry& entry = effusionEntry(which);
        QVERIFY(!entry.id.has_value());
        QCOMPARE(entry.effusion, std::optional<Effusion>(which));
        QCOMPARE(entry.enumerator, enumerator);
        QCOMPARE(entry.caption, caption);
        QVERIFY(entry.diseases.isEmpty());
        QVERIFY(!entry.hasChooser);
        // Both effusion boxes share compact page 2, row 2, in columns 5 and 6.
        QCOMPARE(entry.compact.page, 2);
        QCOMPARE(entry.compact.row, 2);
        QCOMPARE(entry.compact.column, column);
    }

    void organNumbersOutsideTheTableHaveNoOrgan()
    {
        // Valid organ numbers run from 1 to 32, so both neighbours fall outside.
        QVERIFY(!organFromNumber(0).has_value());
        QVERIFY(!organFromNumber(33).has_value());
    }

    // No two boxes share a cell, in either layout; the large page holds all 34.
    void everyBoxHasItsOwnCell()
    {
        // 34 boxes are the 32 organs and the 2 effusions; the compact grid has 4 plus 2 rows of 6
        // columns, 36 cells, so two stay free. Cells go into sets as text keys, so a shared cell
        // would leave the set smaller than 34.
        QCOMPARE(int(quickBoxes().size()), 34);
        QSet<QString> compactCells, largeCells;
        for (const OrganEntry& box : quickBoxes()) {
            const GridPlace c = box.compact;
            const GridPlace l = box.large;
            QVERIFY(c.column >= 1 && c.column <= 6);
            QVERIFY((c.page == 1 && c.row >= 1 && c.row <= 4) || (c.page == 2 && c.row >= 1 && c.row <= 2));
            compactCells.insert(QStringLiteral("%1/%2/%3").arg(c.page).arg(c.row).arg(c.column));
            // The large layout is one page, so row and column alone identify a cell.
            QCOMPARE(l.page, 1);
            largeCells.insert(QStringLiteral("%1/%2").arg(l.row).arg(l.column));
        }
        QCOMPARE(compactCells.size(), 34);
        QCOMPARE(largeCells.size(), 34);
    }

    void diseaseListsKeepTheirExactTexts_data()
    {
        QTest::addColumn<OrganId>("organ");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("compactName");
        QTest::addColumn<QString>("largeName");
        // QChar(0xFF0D) is the full-width hyphen-minus, built separately so the exact code point
        // is compared rather than an ASCII dash.
        const QString dandy = QStringLiteral("Dandy") + QChar(0xFF0D) + QStringLiteral("Walker综合征");
        QTest::newRow("full-width dash") << OrganId::MidLatePregnancy << 14 << dandy << dandy;
        // Layouts may differ per side: the large layout prefixes the left breast's name with its
        // side, while the right breast keeps the compact wording.
        QTest::newRow("left breast in large layout")
            << OrganId::LeftBreast << 4 << QStringLiteral("乳腺囊性增生") << QStringLiteral("左乳腺囊性增生");
        QTest::newRow("right breast unchanged")
            << OrganId::RightBreast << 4 << QStringLiteral("乳腺囊性增生") << QStringLiteral("乳腺囊性增生");
        // Superficial positions 36 and 27 carry markers 9 and 0.
        QTest::newRow("superficial last, marker 9")
            << OrganId::Superficial << 36 << QStringLiteral("慢性颌下腺炎") << QStringLiteral("慢性颌下腺炎");
        QTest::newRow("superficial 27, marker 0")
            << OrganId::Superficial << 27 << QStringLiteral("腹股沟斜疝") << QStringLiteral("腹股沟斜疝");
        QTest::newRow("left kidney keeps shared name")
            << OrganId::LeftKidney << 22 << QStringLiteral("急性肾衰竭") << QStringLiteral("急性肾衰竭");
        QTest::newRow("left kidney side word")
            << OrganId::LeftKidney << 24 << QStringLiteral("左肾未探及") << QStringLiteral("左肾未探及");
        QTest::newRow("liver fatty") << OrganId::Liver << 2 << QStringLiteral("脂肪肝")
                                     << QStringLiteral("脂肪肝");
        QTest::newRow("liver cyst") << OrganId::Liver << 5 << QStringLiteral("肝囊肿")
                                    << QStringLiteral("肝囊肿");
        // The same wording may appear in several organs' lists; uniqueness holds only within one
        // list.
        QTest::newRow("uterus pouch fluid")
            << OrganId::Uterus << 24 << QStringLiteral("子宫直肠窝积液") << QStringLiteral("子宫直肠窝积液");
        QTest::newRow("early pregnancy pouch fluid")
            << OrganId::EarlyPregnancy << 9 << QStringLiteral("子宫直肠窝积液")
            << QStringLiteral("子宫直肠窝积液");
        QTest::newRow("superficial slash") << OrganId::Superficial << 11 << QStringLiteral("滑膜/腱鞘囊肿")
                                           << QStringLiteral("滑膜/腱鞘囊肿");
    }
    void diseaseListsKeepTheirExactTexts()
    {
        QFETCH(OrganId, organ);
        QFETCH(int, position);
        QFETCH(QString, compactName);
        QFETCH(QString, largeName);
        // Positions are 1-based, hence at(position - 1); the entry's list always matches the
        // compact names.
        QCOMPARE(diseaseNames(organ, LayoutKind::Compact).at(position - 1), compactName);
        QCOMPARE(diseaseNames(organ, LayoutKind::Large).at(position - 1), largeName);
        QCOMPARE(organEntry(organ).diseases.at(position - 1), compactName);
    }

    void noDiseaseListHasDuplicates()
    {
        for (OrganId id : allOrgans()) {
            const QStringList names = diseaseNames(id);
            // A set of the names has the list's size only when no name repeats;
            // kLongestDiseaseList bounds every list.
            QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
            QVERIFY(names.size() <= kLongestDiseaseList);
        }
    }
};

QTEST_MAIN(TestOrganCatalogue)
#include "TestOrganCatalogue.moc"
