#include "templates/findings/FindingsBuilders.h"

namespace tavrik {

namespace {

enum EyeSlot
{
    Biometry, // written after the side word
    Iris,
    Lens,
    Vitreous,
    Fundus,
    OpticNerve,
};

// Positions in either eye's list.
enum EyeDisease
{
    Cataract = 1,
    LensSubluxation = 2,
    LensDislocation = 3,
    VitreousHaemorrhage = 4,
    VitreousMembrane = 5,
    PartialVitreousDetachment = 6,
    CompleteVitreousDetachment = 7,
    VitreousAbscess = 8,
    PartialRetinalDetachment = 9,
    CompleteRetinalDetachment = 10,
    ChoroidalDetachment = 11,
    Retinoblastoma = 12,
    ChoroidalMelanoma = 13,
};

// The lens and vitreous slots start empty and take these normal phrases only when no disease
// wrote them, so a finding never follows a sentence that calls the same part normal.
constexpr QStringView kNormalLens = u"晶状体呈凸透镜样无回声，";
constexpr QStringView kNormalVitreous = u"玻璃体呈无回声，";
constexpr QStringView kNormalFundus = u"眼底呈光滑带状回声，";
constexpr QStringView kColourLine = u"CDFI眼球壁无血流信号，视网膜中央动静脉可见。";

FindingsRecipe eyeRecipe()
{
    FindingsRecipe recipe;
    recipe.defaults = {
        u"眼轴长mm，晶状体厚mm，", u"虹膜对称，", u"", u"", u"", u"视神经位于眼底中央后方，呈带状低回声，"};
    recipe.rules = {
        {LensSubluxation, {{Lens, SlotOp::Set, {u"晶状体位置偏移，部分离开瞳孔区，可随眼球运动而颤动，"}}}},
        {LensDislocation,
         {{Lens,
           SlotOp::Set,
           {u"瞳孔区未见晶状体回声，晶状体脱入玻璃体腔/前房，呈椭圆形环状强回声，可随体位移动，"}}}},
        {Cataract, {{Lens, SlotOp::Append, {u"晶状体回声增强，内见点状/片状/团状强回声，"}}}},
        {PartialVitreousDetachment,
         {{Vitreous, SlotOp::Set, {u"玻璃体内见连续带状弱回声，与眼球后壁部分相连，运动试验阳性，"}}}},
        {CompleteVitreousDetachment,
         {{Vitreous, SlotOp::Set, {u"玻璃体内见连续带状弱回声，与眼球壁不相连，运动及后运动试验阳性，"}}}},
        {VitreousHaemorrhage,
         {{Vitreous, SlotOp::Append, {u"玻璃体内见点状/絮状/团块状弱回声，分布不均，运动试验阳性，"}}}},
        {VitreousMembrane,
         {{Vitreous, SlotOp::Append, {u"玻璃体内见条带状中强回声膜，与眼球壁相连，运动试验阳性/阴性，"}}}},
        {VitreousAbscess,
         {{Vitreous,
           SlotOp::Append,
           {u"玻璃体内见不规则团块状中低回声，大小mmXmm，边界欠清，内部回声不均，"}}}},
        {PartialRetinalDetachment,
         {{Vitreous,
           SlotOp::Append,
           {u"玻璃体内见带状强回声，一端与视乳头相连，另一端与周边球壁相连，表面光滑，后运动试验阴性，"}}}},
        {CompleteRetinalDetachment,
         {{Vitreous,
           SlotOp::Append,
           {u"玻璃体内见“V”形带状强回声，尖端与视乳头相连，两端与周边球壁相连，后运动试验阴性，"}}}},
        {ChoroidalDetachment,
         {{Vitreous,
           SlotOp::Append,
           {u"玻璃体内见弧形带状强回声凸向玻璃体腔，与周边球壁相连，不与视乳头相连，其下为无回声区，"}}}},
        {Retinoblastoma,
         {{Fundus,
           SlotOp::Set,
           {u"眼底见一不规则形实性团块突向玻璃体腔，大小mmXmm，内见斑块状强回声伴声影，"}}}},
        {ChoroidalMelanoma,
         {{Fundus,
           SlotOp::Set,
           {u"眼底见一蘑菇状/半球形实性团块突向玻璃体腔，大小mmXmm，前部回声强，后部回声低，"
            u"可见挖空征及脉络膜凹陷，"}}}},
    };
    return recipe;
}

// Eyes are always described with their colour Doppler picture, so the flag is always set.
class EyeFindingsBuilder : public OrganFindingsBuilder
{
public:
    OrganFindings build(const QString& selectionText, const QString& side, bool colour) const override
    {
        FindingSlots filled(m_recipe.defaults);
        applyRules(filled, m_recipe.rules, selectionText, colour);

        const QString& vitreous = filled[Vitreous];
        QString text = side + filled.joined(Biometry, Iris);
        text += filled[Lens].isEmpty() ? kNormalLens : QStringView(filled[Lens]);
        text += vitreous.isEmpty() ? kNormalVitreous : QStringView(vitreous);
        // A tumour is written wherever it is chosen (a chosen disease never vanishes from the
        // text); otherwise the fundus reads normal only while the vitreous does too.
        if (!filled[Fundus].isEmpty())
            text += filled[Fundus];
        else if (vitreous.isEmpty())
            text += kNormalFundus;
        text += filled[OpticNerve];
        if (colour)
            text += kColourLine;
        return {punctuationPass(text), true, false};
    }

private:
    FindingsRecipe m_recipe = eyeRecipe();
};

} // namespace

const OrganFindingsBuilder& eyeFindingsBuilder()
{
    static const EyeFindingsBuilder builder;
    return builder;
}

} // namespace tavrik
