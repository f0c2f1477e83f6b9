// The uterus, the two early pregnancy stages and the adnexa: whole texts where the wording is
// fixed, and the rules that interact (replace against append, later wins, overrides).

#include "FindingsChecks.h"

#include <QTest>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// Default opening of the uterus text. The cervical-stump and small-uterus rows expect it to be
// gone, while the malformation rows still expect it.
const QString kUterusStart = QStringLiteral("子宫前位，大小mmXmmXmm，");
// Default contour, wall and cavity phrases. Whole expected texts are built by joining these
// constants, so each trailing comma, or a missing stop, has to match the builder exactly.
const QString kDefaultContour = QStringLiteral("轮廓规整，");
const QString kDefaultWall = QStringLiteral("前后壁对称，子宫肌壁回声均匀，");
const QString kDefaultCavity = QStringLiteral("宫腔线居中，内膜厚mm");
// Ends without a stop so that each expected text can close it itself, as in kPouch + "。".
const QString kPouch = QStringLiteral("子宫直肠窝可见片状无回声区，范围mmXmm");
// Malformation sentences. The shape rows expect only one of them to survive.
const QString kDoubleUterus = QStringLiteral("盆腔内探及两个子宫回声");
const QString kBicornuate = QStringLiteral("宫底部凹陷");
const QString kSeptate = QStringLiteral("宫腔内见一纵行低回声带");
// Contour phrase that a subserosal fibroid puts where kDefaultContour would stand.
const QString kBulge = QStringLiteral("子宫表面局部隆起，");
const QString kVeryEarlySac =
    QStringLiteral("宫腔内见一囊状暗区，大小mmXmmXmm，囊壁厚呈高回声，其内未见胎芽及卵黄囊");
// Early-stage sac sentence, left open so that fluid or a ring can follow after a comma.
const QString kEarlySac = QStringLiteral(
    "宫内见一孕囊，大小mmXmmXmm，孕囊内可见胚胎及卵黄囊，顶臀长mm（相当于孕周天），可见胎心搏动");
// Fluid beside the early sac. Embryonic arrest keeps it, while inevitable and missed abortion drop
// it in the rows below.
const QString kSacSideFluid = QStringLiteral("孕囊旁可见无回声区，范围mmXmm");

} // namespace

// Uses QtTest data-driven slots: each _data slot adds rows, and the slot of the same name without
// _data runs once per row, using the helpers from FindingsChecks.h.
class TestPelvicFindingsBuilders : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Rows that pin the full text. Each row gives an organ, the ticked marker numbers, whether
    // colour mode is on, the expected text and a final bool.
    void exactTexts_data()
    {
        // The columns must exist before any row is added, as QTest requires.
        addExactColumns();
        // Marker 4 puts the ring clause after the default cavity line, which then takes a comma
        // instead of ending the text.
        addExact("uterus: ring after the default cavity line", OrganId::Uterus, {4}, true,
                 kUterusStart + kDefaultContour + kDefaultWall + kDefaultCavity +
                     "，宫腔内见节育环强回声，上缘距宫底浆膜层mm。",
                 false);
        addExact("uterus: pouch fluid, B-mode", OrganId::Uterus, {24}, false,
                 kUterusStart + kDefaultContour + kDefaultWall + kDefaultCavity + "，" + kPouch + "。",
                 false);
        // Runs in both modes because the not-shown sentence must not change with colour.
        for (bool colour : {true, false}) {
            // Marker 25 is the not-shown entry here: with 9 (the intramural fibroid) and 24 (pouch
            // fluid) also ticked, only its bladder sentence remains.
            addExact(colour ? "uterus: not shown overrides, colour" : "uterus: not shown overrides, B-mode",
                     OrganId::Uterus, {9, 25, 24}, colour,
                     QStringLiteral("膀胱不充盈，子宫及双附件图象模糊难辨，建议充盈膀胱后复查。"), false);
        }
        // Hysterectomy (21) drops the subserosal fibroid (8) but keeps the pouch fluid (24), which
        // is joined straight after the comma of its own sentence.
        addExact("uterus: hysterectomy leaves only its sentence and the pouch", OrganId::Uterus, {8, 21, 24},
                 true,
                 QStringLiteral("子宫全切术后，盆腔内未探及子宫回声，阴道残端形态规整，未见明显异常回声，") +
                     kPouch + "。",
                 false);
        // Three very early findings follow the sac sentence in a fixed sequence, and only the
        // pouch, which comes last, takes the stop.
        addExact("very early: fluid beside the sac, displaced ring, pouch", OrganId::VeryEarlyPregnancy,
                 {11, 8, 10}, true,
                 QStringLiteral("子宫增大，大小mmXmmXmm，子宫肌壁回声均匀，") + kVeryEarlySac +
                     "，囊状暗区旁可见无回声区，范围mmXmm，子宫处探及节育环强回声，" + kPouch + "。",
                 false);
        // Marker 7 places the ring beside the sac; the displaced-ring row below shows that 8
        // replaces this clause.
        addExact("very early: ring beside the sac", OrganId::VeryEarlyPregnancy, {7}, false,
                 QStringLiteral("子宫增大，大小mmXmmXmm，子宫肌壁回声均匀，") + kVeryEarlySac +
                     "，囊状暗区旁可见节育环强回声。",
                 false);
        // In the early stage the ring (7) comes after the sac-side fluid (12), even though 7 is
        // the lower number.
        addExact("early: fluid beside the sac and a ring", OrganId::EarlyPregnancy, {7, 12}, true,
                 QStringLiteral("子宫增大，大小mmXmmXmm，子宫肌壁回声均匀，") + kEarlySac + "，" +
                     kSacSideFluid + "，孕囊旁可见节育环强回声。",
                 false);
        // Marker 16 is the adnexa not-shown entry: with the cyst (1) also ticked, only its short
        // sentence is left.
        addExact("adnexa: not shown overrides", OrganId::RightAdnexa, {1, 16}, true,
                 QStringLiteral("附件显示不清。"), false);
        // The solid tumour (13) gets no CDFI sentence even in colour mode, and its final bool is
        // false.
        addExact(
            "adnexa: solid tumour has no CDFI clause", OrganId::LeftAdnexa, {13}, true,
            QStringLiteral("侧附件区探及一实性低回声包块，大小mmXmmXmm，边界清/不清，内部回声均匀/不均匀。"),
            false);
        addExact("adnexa: B-mode keeps the stop", OrganId::RightAdnexa, {1}, false,
                 QStringLiteral("侧卵巢内探及一无回声区，大小mmXmm，壁薄光滑，内透声好，后方回声增强。"),
                 true);
        // An empty selection must give the nothing-found sentence.
        addExact("adnexa: unknown marker reads as nothing found", OrganId::RightAdnexa, {}, true,
                 QStringLiteral("侧附件区未见明显异常回声。"), false);
    }
    void exactTexts() { verifyExact(); }

    // Fragment rows: the first list must appear and the second must not, so wording outside the
    // fragments can change without breaking them.
    void uterusRules_data()
    {
        addCombinationColumns();
        // Read with the next row: ticking 1 then 3, or 3 then 1, gives the septate sentence both
        // times, so "later" means later in the builder's sequence, not in the ticking order.
        addCombination("shape: later malformation wins", OrganId::Uterus, {1, 3}, true,
                       {kUterusStart, kSeptate}, {kDoubleUterus, kDefaultContour}, false);
        addCombination("shape: ticking order does not matter", OrganId::Uterus, {3, 1}, true, {kSeptate},
                       {kDoubleUterus}, false);
        // The subserosal fibroid (8) swaps the default contour for the bulge and puts its sentence
        // between the wall and the cavity line.
        addCombination("subserosal fibroid describes the contour", OrganId::Uterus, {8}, true,
                       {kUterusStart + kBulge + kDefaultWall + "浆膜下探及一低回声团",
                        "，CDFI团块周边可见半环状血流信号，" + kDefaultCavity + "。"},
                       {kDefaultContour}, true);
        // Same marker in B-mode: the CDFI clause disappears, yet the final bool is still true.
        addCombination("subserosal fibroid, B-mode: flag without clause", OrganId::Uterus, {8}, false,
                       {"内部回声呈漩涡状，" + kDefaultCavity + "。"}, {"CDFI"}, true);
        // Bicornuate (2) and the fibroid bulge edit different slots, so both are kept.
        addCombination("malformation and fibroid contour both kept", OrganId::Uterus, {8, 2}, true,
                       {kBicornuate, kBulge}, {kDefaultContour}, true);
        addCombination(
            "adenomyosis replaces the uniform wall", OrganId::Uterus, {12}, true,
            {"子宫呈球形增大，前后壁不对称", "CDFI病变区内可见星点状/放射状血流信号，" + kDefaultCavity},
            {"子宫肌壁回声均匀"}, true);
        // Ticked as 18, 9, 8, 17, but expected with subserosal (8) first and intramural (9)
        // second, so the text follows the builder's order rather than the selection.
        addCombination("fibroids keep their order in the wall", OrganId::Uterus, {18, 9, 8, 17}, true,
                       {"浆膜下探及", "肌壁间探及", "肌层内探及一不规则蜂窝状", "肌层内探及一不规则不均质"},
                       {}, true);
        addCombination("intramural fibroid adds its cavity line", OrganId::Uterus, {9}, true,
                       {"肌壁间探及一低回声团", "宫腔线居中/偏离中心，内膜厚mm。"}, {kDefaultCavity}, true);
        // Multiple fibroids (11) and intramural (9) each have a cavity-line variant, yet only the
        // multiple one's variant appears, and only once.
        addCombination(
            "multiple and intramural fibroids: one cavity line", OrganId::Uterus, {9, 11}, true,
            {"肌壁间/浆膜下探及多个低回声团", "肌壁间探及一低回声团", "宫腔线偏离中心/居中，内膜厚mm。"},
            {"宫腔线居中/偏离中心", kDefaultCavity}, true);
        addCombination("a cavity lesion leaves out the default line", OrganId::Uterus, {14}, true,
                       {"内膜厚mm，宫腔内探及一高回声团"}, {kDefaultCavity}, true);
        // Ticked as 16, 15, 14, 10, the four cavity findings come out in the builder's fixed
        // sequence.
        addCombination("cavity lesions append in their order", OrganId::Uterus, {16, 15, 14, 10}, true,
                       {"宫腔内探及一低回声团", "宫腔内探及一高回声团", "内膜不规则增厚", "蜂窝状无回声区"},
                       {}, true);
        // Marker 13 removes the default cavity line together with the comma that follows it.
        addCombination("thickened endometrium takes the default's place", OrganId::Uterus, {13}, true,
                       {"宫腔线居中，内膜增厚，厚mm", "CDFI内膜内未见明显血流信号。"},
                       {kDefaultCavity + "，"}, true);
        addCombination("thickened endometrium yields to a polyp", OrganId::Uterus, {13, 14}, true,
                       {"宫腔内探及一高回声团"}, {"内膜增厚"}, true);
        // All three ring entries survive, each one after the cavity line.
        addCombination(
            "rings follow the cavity line", OrganId::Uterus, {6, 5, 4}, true,
            {kDefaultCavity + "，宫腔内见节育环强回声", "节育环位置下移", "节育环部分嵌入子宫肌层"}, {},
            false);
        // The cervical stump (20) strips the body text, including the intramural fibroid (9) and
        // the cavity lesion (14), while the cervical entries remain.
        addCombination("cervical stump keeps only cervical lesions", OrganId::Uterus, {9, 20, 19, 7, 14},
                       true,
                       {"子宫次全切除术后，盆腔内见宫颈残端回声", "宫颈处见一/数个无回声区", "宫颈增大"},
                       {kUterusStart, kDefaultContour, "肌壁间", "宫腔", "子宫肌壁回声均匀"}, true);
        // The stump also drops the CDFI text that marker 10 brings, so the final bool is false.
        addCombination("cervical stump drops the body's flags", OrganId::Uterus, {10, 20}, true,
                       {"子宫次全切除术后"}, {"CDFI", kDefaultCavity}, false);
        // Primordial (23) wins over infantile (22) even when it is ticked first.
        addCombination("small uterus: primordial applied after infantile", OrganId::Uterus, {23, 22}, true,
                       {"盆腔内见一条索状低回声结构"}, {"子宫体积小", kUterusStart}, false);
        // Hysterectomy (21) removes every other body finding in this selection, the ring (4)
        // included.
        addCombination("hysterectomy wins over every body finding", OrganId::Uterus, {21, 22, 23, 15, 4},
                       true, {"子宫全切术后"}, {"条索状", "内膜不规则增厚", "节育环", kDefaultContour},
                       false);
    }
    void uterusRules() { verifyCombination(); }

    void pregnancyRules_data()
    {
        addCombinationColumns();
        addCombination("very early: later malformation wins", OrganId::VeryEarlyPregnancy, {1, 2}, true,
                       {kBicornuate}, {kDoubleUterus}, false);
        // Very early fibroids and the cervical cyst are all placed before the sac sentence.
        addCombination("very early: fibroids and cervical cyst", OrganId::VeryEarlyPregnancy, {6, 5, 4}, true,
                       {QStringLiteral("子宫增大，大小mmXmmXmm，") + kBulge + "子宫肌壁回声均匀，浆膜下探及",
                        "肌壁间探及", "宫颈处见", kVeryEarlySac},
                       {}, true);
        addCombination("very early: twin sacs replace the sac", OrganId::VeryEarlyPregnancy, {10, 9}, true,
                       {"宫腔内见两个囊状暗区", "囊状暗区旁可见无回声区"}, {kVeryEarlySac}, false);
        addCombination("very early: displaced ring replaces the ring", OrganId::VeryEarlyPregnancy, {8, 7},
                       true, {"子宫处探及节育环强回声"}, {"囊状暗区旁可见节育环"}, false);
        // With inevitable abortion (13) ticked, the sac-side fluid (12) and the normal sac
        // sentence both disappear.
        addCombination("early: inevitable abortion suppresses sac-side fluid", OrganId::EarlyPregnancy,
                       {12, 13}, true, {"孕囊变形", "CDFI孕囊周边可见/未见血流信号"},
                       {kSacSideFluid, kEarlySac}, true);
        addCombination("early: embryonic arrest keeps sac-side fluid", OrganId::EarlyPregnancy, {12, 15},
                       true, {"未见胎心搏动", kSacSideFluid}, {}, true);
        addCombination("early: later pregnancy sentence wins", OrganId::EarlyPregnancy, {11, 10}, true,
                       {"孕囊内可见两个胚胎"}, {"两个孕囊", kEarlySac}, false);
        // Missed abortion (14) rewrites the uterus size and also drops the sac-side fluid (12).
        addCombination("early: missed abortion changes the size and wins", OrganId::EarlyPregnancy,
                       {14, 16, 12}, true, {"子宫小于停经孕周，子宫肌壁回声均匀，宫腔内见一变形孕囊"},
                       {"子宫增大", "宫腔内未见完整孕囊", kSacSideFluid}, true);
        // B-mode removes the CDFI wording, but the final bool stays true.
        addCombination("early: abortion, B-mode", OrganId::EarlyPregnancy, {15}, false, {"未见胎心搏动。"},
                       {"CDFI"}, true);
        addCombination("early: fibroid and pouch around the sac", OrganId::EarlyPregnancy, {9, 5, 3}, true,
                       {kSeptate, "肌壁间探及", kEarlySac, kPouch}, {}, true);
    }
    void pregnancyRules() { verifyCombination(); }

    // Columns are declared here directly, because these rows also check the side word and the
    // bothOvaries result.
    void adnexa_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("bothOvaries");

        // The cyst (1) goes first and entry 5 then refers back to the same side, whatever the
        // ticking order.
        QTest::newRow("one side: later sentences say the same side")
            << markers({5, 1}) << QString()
            << QStringList{"侧卵巢内探及一无回声区", "。同侧附件区探及一无回声区"} << true << false;
        QTest::newRow("polycystic ovaries stand alone")
            << markers({3}) << QString() << QStringList{"双侧卵巢增大，右侧卵巢大小"} << true << true;
        QTest::newRow("both bilateral entries in list order")
            << markers({4, 3}) << QString()
            << QStringList{"双侧卵巢增大，右侧卵巢大小", "双侧卵巢增大，内见多房性"} << true << true;
        // A bilateral entry (3) leads, and entry 5 then takes the side word passed in, here 左.
        QTest::newRow("bilateral first, then the named side")
            << markers({5, 3}) << QStringLiteral("左")
            << QStringList{"双侧卵巢增大", "左侧附件区探及一无回声区"} << true << true;
        // With no side given, entry 5 falls back to a generic side.
        QTest::newRow("bilateral first, side not given")
            << markers({5, 4}) << QString() << QStringList{"双侧卵巢增大", "一侧附件区探及一无回声区"} << true
            << true;
        QTest::newRow("not shown still reports both ovaries")
            << markers({3, 16}) << QString() << QStringList{"附件显示不清。"} << false << true;
        QTest::newRow("solid tumour with a flagged entry")
            << markers({13, 14}) << QString()
            << QStringList{"侧附件区探及一实性低回声包块", "。同侧附件区卵巢旁"} << true << false;
    }

    void adnexa()
    {
        QFETCH(QString, selection);
        QFETCH(QString, side);
        QFETCH(QStringList, parts);
        QFETCH(bool, flag);
        QFETCH(bool, bothOvaries);
        // Every row builds the left adnexa in colour mode; only the selection and the side word
        // vary.
        const OrganFindings findings = buildFindings(OrganId::LeftAdnexa, selection, true, side);
        // missingInOrder must return an empty result for a pass; on failure the whole text is
        // printed, so the missing fragment can be found.
        QVERIFY2(missingInOrder(findings.text, parts).isEmpty(), qPrintable(findings.text));
        // Every adnexa text must close with the full stop.
        QVERIFY(findings.text.endsWith(u'。'));
        QCOMPARE(findings.cdfiAttached, flag);
        QCOMPARE(findings.bothOvaries, bothOvaries);
        // The not-shown row reports both ovaries without the flag, so this check skips it, since
        // its text starts differently.
        if (bothOvaries && flag) // used without a side word in front
            QVERIFY(findings.text.startsWith(QStringLiteral("双侧卵巢")));
    }

    void singleEntryFlags_data()
    {
        addFlagColumns();
        // Marker lists per organ, handed to the single-entry flag check.
        QTest::newRow("uterus") << organNumber(OrganId::Uterus)
                                << QList<int>{8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
        QTest::newRow("very early pregnancy") << organNumber(OrganId::VeryEarlyPregnancy) << QList<int>{4, 5};
        QTest::newRow("early pregnancy")
            << organNumber(OrganId::EarlyPregnancy) << QList<int>{4, 5, 13, 14, 15, 16};
        // Marker 13 is left out, matching the solid-tumour row above, which expects no flag.
        QTest::newRow("right adnexa")
            << organNumber(OrganId::RightAdnexa) << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15};
    }
    void singleEntryFlags() { verifySingleEntryFlags(); }
};

// QTEST_GUILESS_MAIN gives the tests a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestPelvicFindingsBuilders)
#include "TestPelvicFindingsBuilders.moc"
