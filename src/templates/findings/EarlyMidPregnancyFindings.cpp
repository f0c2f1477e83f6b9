/*
 * Writes the fetal part of an early-to-mid pregnancy report. A FindingSlots is filled from nine
 * defaults, one per EarlyMidSlot, and the disease rules are then applied in list order. In colour,
 * a separate cord-flow rule runs afterwards. The slots are joined behind the fixed fetus phrase,
 * and the whole text is closed with a full stop.
 */
#include "templates/findings/FindingsBuilders.h"

namespace tavrik {

namespace {

enum EarlyMidSlot
{
    Skull,
    Cord,
    Spine,
    Femur,
    Heart,
    Abdomen,
    Placenta,
    Amniotic,
    Umbilical,
};

enum EarlyMidDisease
{
    NuchalCord = 1,
    SingleUmbilicalArtery = 2,
    PlacentaPraeviaState = 3,
    PlacentalAbruption = 4,
    CircumvallatePlacenta = 5,
    Encephalocele = 6,
    Anencephaly = 7,
    SingleVentricle = 8,
    SpinaBifida = 9,
    Gastroschisis = 10,
    FetalDeath = 11,
};

constexpr QStringView kFetus = u"宫内可见1个胎儿，胎方位位，";

// Cord and Umbilical start empty, so they appear only when a nuchal cord or a single umbilical
// artery is chosen.
const std::vector<QStringView> kDefaults = {
    u"颅骨光环完整，双顶径mm，头围mm，",
    u"",
    u"脊柱排列规整，头臀长mm，",
    u"股骨长mm，",
    u"可见胎心博动及胎动，心率次/分，律齐，",
    u"腹部未见明显异常回声，",
    u"胎盘0级附着于壁，厚mm，",
    u"羊水深径mm，",
    u"",
};

const std::vector<DiseaseRule>& earlyMidRules()
{
    // Built once, on the first call. Order matters here: fetal death comes last, so its Set
    // phrases replace the skull, heart, abdomen, placenta and amniotic text of any earlier
    // finding. This includes any placental phrases appended before it.
    static const std::vector<DiseaseRule> rules = {
        {Encephalocele,
         {{Skull,
           SlotOp::Set,
           {u"颅骨光环局部连续性中断，缺损处见一囊性/混合性包块膨出，大小mmXmm，双顶径mm，头围mm，"}}}},
        {Anencephaly,
         {{Skull, SlotOp::Set, {u"胎头颅骨光环未显示，仅见颜面部及颅底结构，双眼球突出呈“青蛙眼”征，"}}}},
        {NuchalCord, {{Cord, SlotOp::Set, {u"可见脐带绕颈圈，"}}}},
        {SpinaBifida,
         {{Spine,
           SlotOp::Set,
           {u"脊柱颈/胸/腰/骶段椎弓骨化中心连续性中断，呈“U”/“V”形，局部可见/"
            u"未见囊性包块膨出，头臀长mm，"}}}},
        {SingleVentricle,
         {{Heart,
           SlotOp::Set,
           {u"可见胎心博动及胎动，心率次/分，四腔心切面仅见一个心室腔，未见室间隔回声，"}}}},
        {Gastroschisis,
         {{Abdomen,
           SlotOp::Set,
           {u"腹壁回声连续性中断，缺损约mm，肠管等腹腔内容物经缺损处漂浮于羊水中，表面无包膜覆盖，"}}}},
        {PlacentaPraeviaState, {{Placenta, SlotOp::Append, {u"胎盘下缘达到\\覆盖宫颈内口，"}}}},
        {CircumvallatePlacenta, {{Placenta, SlotOp::Append, {u"胎盘边缘增厚向内卷曲，呈轮状隆起，"}}}},
        {PlacentalAbruption,
         {{Placenta, SlotOp::Append, {u"胎盘与子宫壁之间见一不规则低回声/混合回声区，范围mmXmm，"}},
          {Amniotic, SlotOp::Set, {u"羊水深径mm，羊水内见细密点状回声，"}}}},
        {SingleUmbilicalArtery,
         {{Umbilical,
           SlotOp::Set,
           {u"", u"CDFI仅见一条脐动脉一条脐静脉。", u"脐带仅见一条脐动脉一条脐静脉。"}}}},
        {FetalDeath,
         {{Skull, SlotOp::Set, {u"颅骨光环变形，颅骨重叠，双顶径mm，"}},
          {Heart, SlotOp::Set, {u"未见胎心搏动及胎动，"}},
          {Abdomen, SlotOp::Set, {u"胎体皮下组织水肿，呈双层回声，"}},
          {Placenta, SlotOp::Set, {u"胎盘附着于壁，厚mm，回声不均，"}},
          {Amniotic, SlotOp::Set, {u"羊水深径mm，羊水透声差，"}}}},
    };
    return rules;
}

// A dead fetus has no cord flow to show; in B-mode the cord slot keeps what it had.
const DiseaseRule kNoCordFlow{FetalDeath, {{Umbilical, SlotOp::Set, {u"未探及脐带血流信号。"}}}};

// The fetal part of an early-mid pregnancy. Its phrases keep their inner stops: only the last
// mark becomes "。". The fetal part has no use for the CDFI flag.
class EarlyMidPregnancyFindingsBuilder : public OrganFindingsBuilder
{
public:
    OrganFindings build(const QString& selectionText, const QString&, bool colour) const override
    {
        FindingSlots filled(kDefaults);
        applyRules(filled, earlyMidRules(), selectionText, colour);
        // Runs after the main rules, so in colour with fetal death chosen, the no-flow sentence
        // replaces the single-umbilical-artery phrase.
        if (colour)
            applyRules(filled, {kNoCordFlow}, selectionText, colour);
        return {closeWithFullStop(kFetus.toString() + filled.joined()), false, false};
    }
};

} // namespace

const OrganFindingsBuilder& earlyMidPregnancyFindingsBuilder()
{
    // Built on the first call and shared by every later one.
    static const EarlyMidPregnancyFindingsBuilder builder;
    return builder;
}

} // namespace tavrik
