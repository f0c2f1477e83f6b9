// The appendix, intestine, body-surface and leg vessel builders: the sentence chosen by
// priority, the fixed orders of the sentence lists, and the indented leg lines.

#include "FindingsChecks.h"

#include <QTest>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// The appendicitis sentence that the other appendix cases extend; it has no closing mark of its
// own, so colour mode finishes it with kSimpleCdfi and B-mode with a bare "。".
const QString kSimpleAppendicitis = QStringLiteral("右下腹探及肿大阑尾，外径mm，管壁增厚约mm，层次尚清，腔内"
                                                   "可见少量液性暗区，探头加压不可压缩，局部压痛明显");
// It starts with a comma so it joins the still open sentence, between the chosen sentence and its
// closing.
const QString kFecalith = QStringLiteral("，腔内见一强回声团伴声影，大小mmXmm");
const QString kSimpleCdfi = QStringLiteral("，CDFI阑尾壁内可见点状/短条状血流信号。");

// Each leg line opens with four spaces and the side word; this normal-artery line stands first
// when only vein entries are ticked.
const QString kRightNormalArteries = QStringLiteral(
    "    "
    "右股总、股深、股浅、腘、胫前、胫后、足背动脉走行正常，血管管壁不厚，管腔内径正常，内膜连续性完整光滑，"
    "血管腔内透声好，CDFI管腔内血流信号充盈完整，PW频谱形态、流速等在正常范围。");
// Closes the vein group after a vein finding, as kLeftOtherArteries closes the artery group.
const QString kRightOtherVeins = QStringLiteral(
    "    右下肢其他静脉走行正常，内膜显示清晰，深静脉瓣膜显示清晰，开启自然，血管腔内无异常回声，"
    "探头加压后管腔能被完全压瘪，血流信号充盈良好。CDFI示血流回流通畅，瓦氏试验、远端肢体挤压试验未见异常反流"
    "。");
// Written whole after the artery lines when no vein entry is ticked.
const QString kLeftNormalVeins = QStringLiteral(
    "    "
    "左股总、股深、股浅、腘、胫前、胫后、大隐、小隐静脉走行正常，内膜显示清晰，深静脉瓣膜显示清晰，开启自然，"
    "血管腔内无异常回声，探头加压后管腔能被完全压瘪，血流信号充盈良好。CDFI示血流回流通畅，"
    "瓦氏试验、远端肢体挤压试验未见异常反流。");
const QString kLeftOtherArteries = QStringLiteral(
    "    左下肢其他动脉走行正常，血管管壁不厚，管腔内径正常，内膜连续性完整光滑，血管腔内透声好，"
    "CDFI管腔内血流信号充盈完整，PW频谱形态、流速等在正常范围。");

} // namespace

// Each _data slot fills a table whose rows the matching slot checks through the helpers of
// FindingsChecks.h.
class TestBodyFindingsBuilders : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void exactTexts_data()
    {
        addExactColumns();
        addExact("appendix: simple appendicitis, colour", OrganId::Appendix, {1}, true,
                 kSimpleAppendicitis + kSimpleCdfi, true);
        // Same entry in B-mode: the CDFI clause is dropped but cdfiAttached stays true, so the
        // flag does not follow the report mode.
        addExact("appendix: simple appendicitis, B-mode keeps the flag", OrganId::Appendix, {1}, false,
                 kSimpleAppendicitis + "。", true);
        // Position 5 has no sentence of its own, so it is expected to bring the simple
        // appendicitis sentence and add kFecalith to it.
        addExact("appendix: fecalith alone is simple appendicitis with it", OrganId::Appendix, {5}, true,
                 kSimpleAppendicitis + kFecalith + kSimpleCdfi, true);
        addExact("appendix: fecalith variant of the chosen sentence", OrganId::Appendix, {5, 1}, false,
                 kSimpleAppendicitis + kFecalith + "。", true);
        // Ticked 2 then 1, the two texts come out as 1 then 2, joined by a comma into one
        // sentence; neither entry is flagged, so the flag stays false.
        addExact(
            "intestine: obstructions joined into one sentence", OrganId::Intestine, {2, 1}, false,
            QStringLiteral("左上腹部空肠肠管扩张，内径mm，肠腔内积液积气，肠壁黏膜皱襞呈“琴键征”，"
                           "肠蠕动增强/减弱，可见液体往返流动，中下腹部回肠肠管扩张，内径mm，肠腔内积液积气，"
                           "肠壁黏膜皱襞稀少，肠蠕动增强/减弱，可见液体往返流动。"),
            false);
        // Entry 8 is the one superficial entry without a CDFI clause, which is why
        // singleEntryFlags_data leaves it out.
        addExact("superficial: knee joint has no CDFI clause", OrganId::Superficial, {8}, true,
                 QStringLiteral("膝关节腔内见少量液性暗区，深mm，滑膜增厚，厚mm，关节软骨面欠光滑，厚度mm。"),
                 false);
        addExact(
            "superficial: B-mode stop", OrganId::Superficial, {10}, false,
            QStringLiteral("腘窝内侧探及一无回声区，大小mmXmmXmm，壁薄光滑，内透声好，颈部与关节腔相通。"),
            true);
        // Normal arteries, then the vein line, then the other veins; every line ends with "\r\n",
        // the last one too.
        addExact("legs: venous line with the normal arteries", OrganId::RightLegVessels, {12}, true,
                 kRightNormalArteries +
                     "\r\n    右下肢大隐静脉走行区皮下组织增厚，静脉管壁增厚毛糙，管腔内见低回声充填，"
                     "长约mm，探头加压管腔不能被压瘪，CDFI病变段管腔内未见血流信号，"
                     "周围组织血流信号增多。\r\n" +
                     kRightOtherVeins + "\r\n",
                 true, QStringLiteral("右"));
        // An artery entry in B-mode gives the artery line, the other-arteries line and the full
        // normal-vein line, and still sets the flag.
        addExact(
            "legs: arterial line in B-mode, normal veins", OrganId::LeftLegVessels, {3}, false,
            QStringLiteral("    左下肢股浅/腘动脉管腔内见低/等回声充填，长约mm，栓塞处管壁结构正常。\r\n") +
                kLeftOtherArteries + "\r\n" + kLeftNormalVeins + "\r\n",
            true, QStringLiteral("左"));
    }
    void exactTexts() { verifyExact(); }

    void combinations_data()
    {
        addCombinationColumns();
        // Ticked 3 then 2, the entry at position 2 is chosen: its wall phrase and CDFI clause
        // appear, while the phrase of entry 3 and kFecalith must not.
        addCombination("appendix: first entry in priority order wins", OrganId::Appendix, {3, 2}, true,
                       {"管壁明显增厚", "CDFI阑尾壁内血流信号明显增多。"}, {"厚薄不均", kFecalith}, true);
        addCombination("appendix: gangrenous with fecalith", OrganId::Appendix, {5, 3}, true,
                       {"厚薄不均", kFecalith, "CDFI阑尾壁内血流信号减少或消失。"}, {}, true);
        // With the abscess entry the fecalith phrase differs from kFecalith and closes the
        // sentence; in B-mode no CDFI text appears though the flag is set.
        addCombination("appendix: abscess with its fecalith phrase", OrganId::Appendix, {5, 4}, false,
                       {"不规则混合回声包块", "包块内见一强回声团伴声影，大小mmXmm。"}, {"CDFI"}, true);
        // missingInOrder needs each part after the end of the one before, so these texts must come
        // out in list order although ticked 6, 4, 1.
        addCombination("intestine: list order, not ticking order", OrganId::Intestine, {6, 4, 1}, true,
                       {"空肠肠管扩张", "“同心圆”征", "肠系膜区探及", "CDFI结节内可见门型血流信号。"}, {},
                       true);
        addCombination("intestine: carcinoma, B-mode", OrganId::Intestine, {5}, false, {"管腔狭窄。"},
                       {"CDFI"}, true);
        addCombination(
            "superficial: glands, then joints, then lymph nodes", OrganId::Superficial, {1, 8, 31}, true,
            {"腮腺弥漫性增大", "CDFI腺体内血流信号明显增多。膝关节腔内", "厚度mm。颈部/腋窝/腹股沟区"}, {},
            true);
        addCombination("superficial: neck, breast, hernia, joint, soft tissue", OrganId::Superficial,
                       {12, 9, 29, 25, 30}, true,
                       {"颈前正中舌骨下方", "乳头后方探及盘状", "股静脉内侧", "髌上囊", "皮下脂肪层内"}, {},
                       true);
        addCombination("superficial: soft tissue in list order before lymph nodes", OrganId::Superficial,
                       {7, 24, 20, 13}, true,
                       {"网格状/管状无回声", "动脉旁", "皮下组织明显增厚", "肿大淋巴结"}, {}, true);
        // Position 36 is the last superficial entry, the same bound used in singleEntryFlags_data.
        addCombination("superficial: the last list position is reachable", OrganId::Superficial, {36}, false,
                       {"颌下腺大小正常/缩小", "导管可见/未见扩张。"}, {"CDFI"}, true);
        // Entries 7 and 1 give lines in list order, then the other-arteries line and the
        // normal-vein line; the absent part shows that the normal-artery line is left out once an
        // artery entry is ticked.
        addCombination("legs: arteries in list order, closed by the other arteries", OrganId::RightLegVessels,
                       {7, 1}, true,
                       {"    右下肢股总、股浅、腘动脉管壁增厚", "\r\n    右下肢股总动脉与股总静脉之间",
                        "\r\n    右下肢其他动脉走行正常", "\r\n    右股总、股深、股浅、腘、胫前、胫后、大隐"},
                       {"足背动脉走行正常"}, true, QStringLiteral("右"));
        // The vein lines follow an order the builder sets, not the ticking order; the absent
        // "\r\n\r\n" rules out an empty line between them.
        addCombination("legs: veins in their own order", OrganId::LeftLegVessels, {8, 12, 10, 11, 9}, true,
                       {"    左股总、股深、股浅、腘、胫前、胫后、足背动脉走行正常",
                        "\r\n    左下肢股总、股浅、腘静脉管腔增宽", "\r\n    左下肢大隐静脉走行区",
                        "\r\n    左下肢股总、股浅、腘静脉内径增宽", "\r\n    左小腿内侧穿静脉",
                        "\r\n    左下肢大隐静脉/小隐静脉", "\r\n    左下肢其他静脉走行正常"},
                       {"\r\n\r\n"}, true, QStringLiteral("左"));
    }
    void combinations() { verifyCombination(); }

    // Each leg line starts with four spaces and the side word; the text ends with one line break.
    void legLinesCarryTheSide()
    {
        // The organ stays RightLegVessels for both sides, so the side word in each line can only
        // come from the side argument.
        for (const QString& side : {QStringLiteral("右"), QStringLiteral("左")}) {
            const QString text =
                buildFindings(OrganId::RightLegVessels, markers({2, 5, 11}), true, side).text;
            QVERIFY(text.endsWith(QStringLiteral("。\r\n")));
            // Chopping the final "\r\n" before splitting keeps an empty last element out of the
            // list.
            const QStringList lines = text.chopped(2).split(QStringLiteral("\r\n"));
            // Entries 2, 5 and 11 are expected to yield five lines in all.
            QCOMPARE(lines.size(), 5);
            for (const QString& line : lines)
                QVERIFY2(line.startsWith(QStringLiteral("    ") + side), qPrintable(line));
        }
    }

    void singleEntryFlags_data()
    {
        addFlagColumns();
        QTest::newRow("appendix: always") << organNumber(OrganId::Appendix) << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("intestine") << organNumber(OrganId::Intestine) << QList<int>{4, 5, 6};
        QList<int> superficial;
        // verifySingleEntryFlags walks every position up to the size of diseaseNames, so any entry
        // past 36 would be expected to stay unflagged.
        for (int position = 1; position <= 36; ++position) {
            if (position != 8)
                superficial << position;
        }
        QTest::newRow("superficial: all but the knee joint")
            << organNumber(OrganId::Superficial) << superficial;
        // verifySingleEntryFlags passes side "右" for every organ, this left-leg one included.
        QTest::newRow("legs: always")
            << organNumber(OrganId::LeftLegVessels) << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    }
    void singleEntryFlags() { verifySingleEntryFlags(); }
};

// The moc include below is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestBodyFindingsBuilders)
#include "TestBodyFindingsBuilders.moc"
