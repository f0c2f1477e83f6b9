// The fetal parts of the early-mid and mid-late pregnancy: fixed frames, the cord texts of
// each report type, fetal death overriding its slots, and the closing sentence written once.

#include "FindingsChecks.h"

#include <QTest>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// Every fetal text starts with this phrase; midLateClosesOnce checks it for each mid-late
// selection.
const QString kFetus = QStringLiteral("宫内可见1个胎儿，胎方位位，");
// The early-mid frame up to the placenta; it ends with a comma so the amniotic and cord texts
// continue the same sentence.
const QString kEarlyMidBody = QStringLiteral(
    "颅骨光环完整，双顶径mm，头围mm，脊柱排列规整，头臀长mm，股骨长mm，可见胎心博动及胎动，心率次/分，"
    "律齐，腹部未见明显异常回声，胎盘0级附着于壁，厚mm，");
// The mid-late frame up to the abdominal circumference; kMidLatePlacenta and kMidLateAmniotic
// follow it when no entry replaces them.
const QString kMidLateBody = QStringLiteral(
    "颅骨光环完整，双顶径mm，头围mm，脑中线居中，侧脑室未见扩张，后颅窝池未见增宽，无脐带绕颈，脊柱连续整齐，"
    "股骨长mm，四腔心切面可见，心率次/分，律齐，双侧胎肺呈均匀中等回声，腹壁完整，肝脏、胃泡、肾、膀胱可见，"
    "腹围mm，");
const QString kMidLatePlacenta = QStringLiteral("胎盘位于子宫壁，厚mm，成熟度级，下缘距宫颈内口mm，");
const QString kMidLateAmniotic = QStringLiteral("羊水深径mm，羊水指数mm，");
// The fixed last sentence of every mid-late text, whatever is ticked.
const QString kClosing = QStringLiteral("受胎儿体位所限，部分颜面部、四肢及腹壁脐带入口处显示不清。");

} // namespace

class TestFetalFindingsBuilders : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void exactTexts_data()
    {
        addExactColumns();
        // Position 5 replaces the placenta phrase, and the early-mid text then ends on the
        // amniotic depth with "。" because nothing follows it.
        addExact("early-mid: circumvallate placenta, only the last mark closes", OrganId::EarlyMidPregnancy,
                 {5}, true, kFetus + kEarlyMidBody + "胎盘边缘增厚向内卷曲，呈轮状隆起，羊水深径mm。", false);
        // The cord text of position 2 depends on the mode, opening with CDFI in colour and with
        // the cord in B-mode; the flag is false in both.
        addExact("early-mid: single umbilical artery, colour", OrganId::EarlyMidPregnancy, {2}, true,
                 kFetus + kEarlyMidBody + "羊水深径mm，CDFI仅见一条脐动脉一条脐静脉。", false);
        addExact("early-mid: single umbilical artery, B-mode", OrganId::EarlyMidPregnancy, {2}, false,
                 kFetus + kEarlyMidBody + "羊水深径mm，脐带仅见一条脐动脉一条脐静脉。", false);
        // Position 5 leaves the default mid-late text, and colour only adds the S/D clause to the
        // cord sentence before the closing.
        addExact("mid-late: low placenta changes nothing, colour", OrganId::MidLatePregnancy, {5}, true,
                 kFetus + kMidLateBody + kMidLatePlacenta + kMidLateAmniotic +
                     "脐带可见2根脐动脉及1根脐静脉，脐动脉血流S/D=。" + kClosing,
                 false);
        addExact("mid-late: low placenta changes nothing, B-mode", OrganId::MidLatePregnancy, {5}, false,
                 kFetus + kMidLateBody + kMidLatePlacenta + kMidLateAmniotic +
                     "脐带可见2根脐动脉及1根脐静脉。" + kClosing,
                 false);
        addExact("mid-late: single umbilical artery, colour", OrganId::MidLatePregnancy, {2}, true,
                 kFetus + kMidLateBody + kMidLatePlacenta + kMidLateAmniotic +
                     "脐带横切面呈“吕”字形，CDFI仅见一条脐动脉一条脐静脉，脐动脉血流S/D=，" + kClosing,
                 false);
        // In B-mode the single-artery text ends with a comma and runs straight into kClosing.
        addExact("mid-late: single umbilical artery, B-mode", OrganId::MidLatePregnancy, {2}, false,
                 kFetus + kMidLateBody + kMidLatePlacenta + kMidLateAmniotic + "脐带横切面呈“吕”字形，" +
                     kClosing,
                 false);
    }
    void exactTexts() { verifyExact(); }

    void combinations_data()
    {
        addCombinationColumns();
        // Death (11) ticked after 2 replaces the colour cord text with the no-flow text; the
        // absent parts show the default heart, abdomen and placenta phrases removed.
        addCombination("early-mid: death removes cord flow in colour", OrganId::EarlyMidPregnancy, {2, 11},
                       true, {"颅骨光环变形", "未见胎心搏动及胎动", "羊水透声差，未探及脐带血流信号。"},
                       {"CDFI仅见一条脐动脉", "可见胎心博动", "腹部未见明显异常回声", "胎盘0级"}, false);
        // In B-mode death keeps the cord text of entry 2 after its own fluid phrase, even when
        // ticked first.
        addCombination("early-mid: death keeps the B-mode cord text", OrganId::EarlyMidPregnancy, {11, 2},
                       false, {"未见胎心搏动及胎动", "羊水透声差，脐带仅见一条脐动脉一条脐静脉。"},
                       {"未探及脐带血流信号"}, false);
        // The skull and placenta texts of entries 6 and 3 give way to death's.
        addCombination("early-mid: death overrides the skull and placenta", OrganId::EarlyMidPregnancy,
                       {6, 3, 11}, true, {"颅骨光环变形"}, {"膨出", "宫颈内口"}, false);
        // Ticked 7 then 6, anencephaly still replaces encephalocele, so the later list entry is
        // applied last.
        addCombination("early-mid: anencephaly applied after encephalocele", OrganId::EarlyMidPregnancy,
                       {7, 6}, true, {"胎头颅骨光环未显示"}, {"膨出"}, false);
        addCombination("early-mid: placenta findings in order, abruption changes the fluid",
                       OrganId::EarlyMidPregnancy, {4, 5, 3}, true,
                       {"胎盘0级附着于壁，厚mm，胎盘下缘达到\\覆盖宫颈内口，", "轮状隆起", "胎盘与子宫壁之间",
                        "羊水内见细密点状回声。"},
                       {}, false);
        addCombination("early-mid: cord, spine, heart, abdomen in their slots", OrganId::EarlyMidPregnancy,
                       {10, 8, 9, 1}, true,
                       {"可见脐带绕颈圈，", "椎弓骨化中心连续性中断", "股骨长mm，", "仅见一个心室腔",
                        "腹壁回声连续性中断"},
                       {"脊柱排列规整", "腹部未见明显异常回声"}, false);
        // Dysplasia (22) alone changes the head and limb phrases and bulges the abdomen, keeping
        // the circumference; the default spine and femur phrase must vanish.
        addCombination("mid-late: dysplasia replaces head and femur, bulges the abdomen",
                       OrganId::MidLatePregnancy, {22}, true,
                       {"头颅相对较大", "四肢长骨明显短小", "腹部明显膨隆，腹壁完整", "腹围mm，"},
                       {"脊柱连续整齐，股骨长mm，"}, false);
        // With 23 and 22 the death head phrase wins, both put their fronts on the abdomen, and the
        // cord sentence without S/D leads into the closing.
        addCombination("mid-late: death wins the head; both fronts on the abdomen", OrganId::MidLatePregnancy,
                       {23, 22}, true,
                       {"颅骨光环变形", "四肢长骨明显短小", "未见胎心搏动及胎动",
                        "胸腹部及肢体皮下组织层呈双层回声，腹部明显膨隆，腹壁完整",
                        "脐带未探及血流信号。" + kClosing},
                       {"头颅相对较大", "S/D"}, false);
        // Unlike early-mid, mid-late death in B-mode drops the single-artery text of entry 2 and
        // keeps the normal cord text.
        addCombination("mid-late: death, B-mode cord text", OrganId::MidLatePregnancy, {23, 2}, false,
                       {"羊水透声差，脐带可见2根脐动脉及1根脐静脉。" + kClosing}, {"吕"}, false);
        // Death writes its own placenta and fluid phrases, and the abruption and fluid-echo
        // phrases stay out.
        addCombination(
            "mid-late: death replaces placenta findings", OrganId::MidLatePregnancy, {11, 23, 1}, true,
            {"脐带绕颈圈，", "胎盘位于子宫壁，厚mm，回声不均，羊水深径mm，羊水指数mm，羊水透声差，"},
            {"胎盘与子宫壁之间", "羊水内见细密点状回声"}, false);
        // The abdominal findings replace "腹壁完整" and all stand before the circumference, whatever
        // the ticking order.
        addCombination("mid-late: abdominal findings before the circumference", OrganId::MidLatePregnancy,
                       {4, 3, 21, 20, 19}, true,
                       {"腹壁回声连续性中断", "双泡征", "结肠扩张", "右肾窦分离mm，左肾窦分离mm，腹围mm，"},
                       {"腹壁完整"}, false);
        // Among the ticked praevia entries the one later in the list (11) decides the phrase; the
        // other placenta findings are then appended in turn.
        addCombination("mid-late: later praevia wins, then appended placenta findings",
                       OrganId::MidLatePregnancy, {11, 9, 8, 6}, true,
                       {"完全覆盖宫颈内口，", "轮状隆起", "胎盘与子宫壁之间", "羊水内见细密点状回声"},
                       {"下缘达宫颈内口边缘", "下缘距宫颈内口mm"}, false);
        // Entry 14 replaces entry 13's head phrase although both are ticked.
        addCombination("mid-late: later head finding wins", OrganId::MidLatePregnancy, {13, 14}, true,
                       {"小脑蚓部缺如"}, {"双侧侧脑室扩张"}, false);
        // Lip, cord, spine and heart each replace their default phrase at its own place in the
        // frame.
        addCombination("mid-late: lip, cord, spine and heart", OrganId::MidLatePregnancy, {17, 18, 1, 12},
                       true,
                       {"后颅窝池未见增宽，上唇", "脐带绕颈圈，", "椎弓骨化中心连续性中断", "股骨长mm，",
                        "仅见一个心室腔"},
                       {"无脐带绕颈", "脊柱连续整齐", "四腔心切面可见"}, false);
    }
    void combinations() { verifyCombination(); }

    // Whatever is chosen, the mid-late text closes with one fixed sentence, exactly once.
    void midLateClosesOnce()
    {
        // Every single position, then two mixes around death (23), each built in both modes with
        // the default empty side.
        QList<QString> selections;
        for (int position = 1; position <= diseaseNames(OrganId::MidLatePregnancy).size(); ++position)
            selections << markerOf(position);
        selections << markers({2, 23}) << markers({23, 11, 22, 2});
        for (const QString& selection : selections) {
            for (bool colour : {true, false}) {
                const QString text = buildFindings(OrganId::MidLatePregnancy, selection, colour).text;
                // The closing must end the text and occur exactly once, so no entry may write it
                // again or drop it.
                QVERIFY2(text.endsWith(kClosing) && text.count(kClosing) == 1, qPrintable(selection));
                QVERIFY2(text.startsWith(kFetus), qPrintable(selection));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestFetalFindingsBuilders)
#include "TestFetalFindingsBuilders.moc"
