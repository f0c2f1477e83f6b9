/*
 * Writes the fetal findings of a mid or late pregnancy without a recipe. Ten slots start from
 * normal sentences, the cord-vessel slot is then filled according to colour, and the chosen
 * diseases are applied in rule order. The text opens with a fixed fetus sentence and joins the
 * slots from head to abdomen. It then inserts the abdominal circumference, joins placenta through
 * cord vessels, and ends with a fixed sentence.
 */
#include "templates/findings/FindingsBuilders.h"

namespace tavrik {

namespace {

// Slot indices into kDefaults. build splits them between Abdomen and Placenta to insert the
// circumference, so this order fixes the order of the report.
enum MidLateSlot
{
    Head,
    Lip,
    Cord,
    Spine,
    Femur,
    Heart,
    Abdomen, // followed by the abdominal circumference
    Placenta,
    Amniotic,
    Umbilical,
};

enum MidLateDisease
{
    NuchalCord = 1,
    SingleUmbilicalArtery = 2,
    RightPyelectasis = 3,
    LeftPyelectasis = 4,
    LowLyingPlacenta = 5, // the default placenta sentence already asks for the distance to the os
    MarginalPraevia = 6,
    PartialPraevia = 7,
    CompletePraevia = 8,
    CircumvallatePlacenta = 9,
    PlacentaAccreta = 10,
    PlacentalAbruption = 11,
    CleftLip = 12,
    Ventriculomegaly = 13,
    DandyWalker = 14,
    Encephalocele = 15,
    Anencephaly = 16,
    SingleVentricle = 17,
    SpinaBifida = 18,
    Gastroschisis = 19,
    DuodenalAtresia = 20,
    ColonDilatation = 21,
    LethalDysplasia = 22,
    FetalDeath = 23,
};

constexpr QStringView kFetus = u"宫内可见1个胎儿，胎方位位，";
constexpr QStringView kAbdominalCircumference = u"腹围mm，";
constexpr QStringView kClosing = u"受胎儿体位所限，部分颜面部、四肢及腹壁脐带入口处显示不清。";
constexpr QStringView kTwoArteries = u"脐带可见2根脐动脉及1根脐静脉";

// One entry per MidLateSlot, in order. Lip starts empty, so only cleft lip writes it.
const std::vector<QStringView> kDefaults = {
    u"颅骨光环完整，双顶径mm，头围mm，脑中线居中，侧脑室未见扩张，后颅窝池未见增宽，",
    u"",
    u"无脐带绕颈，",
    u"脊柱连续整齐，",
    u"股骨长mm，",
    u"四腔心切面可见，心率次/分，律齐，双侧胎肺呈均匀中等回声，",
    u"腹壁完整，肝脏、胃泡、肾、膀胱可见，",
    u"胎盘位于子宫壁，厚mm，成熟度级，下缘距宫颈内口mm，",
    u"羊水深径mm，羊水指数mm，",
    u"", // the cord vessels depend on the report type, see kDefaultUmbilical
};

// Kept out of kDefaults because it is rendered with the colour flag. Its second part adds the S/D
// clause; its third closes the two-arteries sentence with a bare stop.
const SlotEdit kDefaultUmbilical{Umbilical, SlotOp::Set, {kTwoArteries, u"，脐动脉血流S/D=。", u"。"}};

// Built once on first call and shared. A later Set replaces an earlier one, so lethal dysplasia
// and fetal death, placed last, override head, femur, heart, placenta, amniotic and cord sentences
// set before them. Their Prepends to the abdomen keep earlier abdomen findings.
const std::vector<DiseaseRule>& midLateRules()
{
    // Gastroschisis sets the abdomen before the atresia, colon and pyelectasis entries append to
    // it. The praevia entries set the placenta before circumvallate, accreta and abruption append.
    // Combined choices therefore accumulate rather than overwrite.
    static const std::vector<DiseaseRule> rules = {
        {Ventriculomegaly,
         {{Head,
           SlotOp::Set,
           {u"颅骨光环完整，双顶径mm，头围mm，脑中线居中，双侧侧脑室扩张，宽约mm，脉络丛呈悬挂征，"
            u"后颅窝池未见增宽，"}}}},
        {DandyWalker,
         {{Head,
           SlotOp::Set,
           {u"颅骨光环完整，双顶径mm，头围mm，脑中线居中，小脑蚓部缺如/部分缺如，两侧小脑半球分开，"
            u"后颅窝池增宽，宽约mm，与第四脑室相通，"}}}},
        {Encephalocele,
         {{Head,
           SlotOp::Set,
           {u"颅骨光环局部连续性中断，缺损处见一囊性/混合性包块膨出，大小mmXmm，双顶径mm，头围mm，"}}}},
        {Anencephaly,
         {{Head, SlotOp::Set, {u"胎头颅骨光环未显示，仅见颜面部及颅底结构，双眼球突出呈“青蛙眼”征，"}}}},
        {CleftLip, {{Lip, SlotOp::Set, {u"上唇皮肤连续性中断，可见一/两处裂隙，宽约mm，"}}}},
        {NuchalCord, {{Cord, SlotOp::Set, {u"脐带绕颈圈，"}}}},
        {SpinaBifida,
         {{Spine,
           SlotOp::Set,
           {u"脊柱颈/胸/腰/骶段椎弓骨化中心连续性中断，呈“U”/“V”形，局部可见/未见囊性包块膨出，"
            u"大小mmXmm，"}}}},
        {SingleVentricle,
         {{Heart,
           SlotOp::Set,
           {u"四腔心切面仅见一个心室腔，未见室间隔回声，心率次/分，双侧胎肺呈均匀中等回声，"}}}},
        {Gastroschisis,
         {{Abdomen,
           SlotOp::Set,
           {u"腹壁回声连续性中断，缺损约mm，肠管等腹腔内容物经缺损处漂浮于羊水中，表面无包膜覆盖，"
            u"肝脏、胃泡、肾、膀胱可见，"}}}},
        {DuodenalAtresia, {{Abdomen, SlotOp::Append, {u"上腹部见“双泡征”，胃泡及十二指肠近端扩张，"}}}},
        {ColonDilatation, {{Abdomen, SlotOp::Append, {u"下腹部结肠扩张，内径mm，"}}}},
        {RightPyelectasis, {{Abdomen, SlotOp::Append, {u"右肾窦分离mm，"}}}},
        {LeftPyelectasis, {{Abdomen, SlotOp::Append, {u"左肾窦分离mm，"}}}},
        {MarginalPraevia,
         {{Placenta, SlotOp::Set, {u"胎盘位于子宫壁，厚mm，成熟度级，下缘达宫颈内口边缘，"}}}},
        {PartialPraevia,
         {{Placenta, SlotOp::Set, {u"胎盘位于子宫壁，厚mm，成熟度级，下缘部分覆盖宫颈内口，"}}}},
        {CompletePraevia, {{Placenta, SlotOp::Set, {u"胎盘位于子宫壁，厚mm，成熟度级，完全覆盖宫颈内口，"}}}},
        {CircumvallatePlacenta, {{Placenta, SlotOp::Append, {u"胎盘边缘增厚向内卷曲，呈轮状隆起，"}}}},
        {PlacentaAccreta,
         {{Placenta,
           SlotOp::Append,
           {u"胎盘后方低回声带消失/变薄，胎盘内见多个不规则无回声腔隙，与子宫肌层分界不清，"}}}},
        {PlacentalAbruption,
         {{Placenta, SlotOp::Append, {u"胎盘与子宫壁之间见一不规则低回声/混合回声区，范围mmXmm，"}},
          {Amniotic, SlotOp::Set, {u"羊水深径mm，羊水指数mm，羊水内见细密点状回声，"}}}},
        {SingleUmbilicalArtery,
         {{Umbilical,
           SlotOp::Set,
           {u"脐带横切面呈“吕”字形，", u"CDFI仅见一条脐动脉一条脐静脉，脐动脉血流S/D=，", u""}}}},
        {LethalDysplasia,
         {{Head, SlotOp::Set, {u"颅骨光环完整，头颅相对较大，前额突出，双顶径mm，头围mm，"}},
          {Femur, SlotOp::Set, {u"四肢长骨明显短小，股骨长mm，弯曲呈“电话听筒”状，胸廓狭窄，"}},
          {Abdomen, SlotOp::Prepend, {u"腹部明显膨隆，"}}}},
        {FetalDeath,
         {{Head, SlotOp::Set, {u"颅骨光环变形，颅骨重叠，双顶径mm，头围mm，"}},
          {Heart, SlotOp::Set, {u"未见胎心搏动及胎动，"}},
          {Placenta, SlotOp::Set, {u"胎盘位于子宫壁，厚mm，回声不均，"}},
          {Amniotic, SlotOp::Set, {u"羊水深径mm，羊水指数mm，羊水透声差，"}},
          {Umbilical, SlotOp::Set, {u"", u"脐带未探及血流信号。", u"脐带可见2根脐动脉及1根脐静脉。"}},
          {Abdomen, SlotOp::Prepend, {u"胸腹部及肢体皮下组织层呈双层回声，"}}}},
    };
    return rules;
}

// The fetal part of a mid-late pregnancy: no punctuation pass, and the closing sentence about
// what the fetal position hides is written exactly once, whatever is chosen.
class MidLatePregnancyFindingsBuilder : public OrganFindingsBuilder
{
public:
    OrganFindings build(const QString& selectionText, const QString&, bool colour) const override
    {
        // Working slots start as a copy of the plain defaults.
        FindingSlots filled(kDefaults);
        // Must run before applyRules so that single umbilical artery or fetal death can replace
        // the default cord sentence.
        filled.apply(kDefaultUmbilical, colour);
        applyRules(filled, midLateRules(), selectionText, colour);
        // With nothing chosen, this gives kFetus, the head-to-abdomen defaults (the empty Lip adds
        // nothing), the circumference sentence, then the placenta, amniotic and cord-vessel
        // sentences, then kClosing.
        const QString text = kFetus.toString() + filled.joined(Head, Abdomen) +
                             kAbdominalCircumference.toString() + filled.joined(Placenta, Umbilical) +
                             kClosing.toString();
        return {text, false, false};
    }
};

} // namespace

// Returns one shared instance, initialised on the first call.
const OrganFindingsBuilder& midLatePregnancyFindingsBuilder()
{
    static const MidLatePregnancyFindingsBuilder builder;
    return builder;
}

} // namespace tavrik
