#include "templates/findings/FindingsBuilders.h"
#include "templates/findings/GynaecologyPhrases.h"

namespace tavrik {

namespace {

using namespace gynaecology;

enum UterusSlot
{
    Position,
    Shape,
    Myometrium,        // the wall as a whole: normal, adenomyosis, or a stump / small-uterus sentence
    MyometrialLesions, // fibroids, trophoblastic and cervical lesions added after it
    Cavity,
    Pouch,
};

enum UterusDisease
{
    DoubleUterus = 1,
    BicornuateUterus = 2,
    SeptateUterus = 3,
    Iud = 4,
    IudDisplaced = 5,
    IudEmbedded = 6,
    CervicalCyst = 7,
    SubserosalFibroid = 8,
    IntramuralFibroid = 9,
    SubmucosalFibroid = 10,
    MultipleFibroids = 11,
    Adenomyosis = 12,
    ThickenedEndometrium = 13,
    EndometrialPolyp = 14,
    EndometrialCarcinoma = 15,
    CompleteMole = 16,
    InvasiveMole = 17,
    Choriocarcinoma = 18,
    CervicalCarcinoma = 19,
    CervicalStump = 20,
    AfterHysterectomy = 21,
    InfantileUterus = 22,
    PrimordialUterus = 23,
    PouchFluid = 24,
    NotShown = 25,
};

constexpr QStringView kDefaultShape = u"轮廓规整，";
constexpr QStringView kDefaultCavity = u"宫腔线居中，内膜厚mm。";

const SlotEdit kClearLesions{MyometrialLesions, SlotOp::Clear};

// Shape, wall and cavity lesions, in the order the wall and the cavity list them.
const std::vector<DiseaseRule>& bodyRules()
{
    static const std::vector<DiseaseRule> rules = {
        {DoubleUterus, {{Shape, SlotOp::Set, {kDoubleUterus}}}},
        {BicornuateUterus, {{Shape, SlotOp::Set, {kBicornuateUterus}}}},
        {SeptateUterus, {{Shape, SlotOp::Set, {kSeptateUterus}}}},
        {SubserosalFibroid,
         {{Shape, SlotOp::Append, {kSubserosalBulge}},
          {MyometrialLesions, SlotOp::Append, kSubserosalFibroid}},
         Cdfi::Flag},
        {MultipleFibroids,
         {{Shape, SlotOp::Append, {u"宫体增大，形态失常，表面凹凸不平，"}},
          {MyometrialLesions,
           SlotOp::Append,
           {u"肌壁间/浆膜下探及多个低回声团，最大的mmXmmXmm，边界清，内部回声呈漩涡状",
            u"，CDFI团块周边可见环状/半环状血流信号。", u"，"}},
          {Cavity, SlotOp::Set, {u"宫腔线偏离中心/居中，内膜厚mm。"}}},
         Cdfi::Flag},
        // Adenomyosis changes the whole wall, so it replaces the normal wall description.
        {Adenomyosis,
         {{Shape, SlotOp::Append, {u"子宫呈球形增大，"}},
          {Myometrium,
           SlotOp::Set,
           {u"前后壁不对称，后壁/前壁明显增厚，肌层回声增粗不均，内见散在小无回声区及条索状高回声，"
            u"与正常肌层分界不清",
            u"，CDFI病变区内可见星点状/放射状血流信号。", u"，"}}},
         Cdfi::Flag},
        // The cavity line of multiple fibroids already says where the line lies.
        {IntramuralFibroid,
         {{MyometrialLesions, SlotOp::Append, kIntramuralFibroid},
          {Cavity, SlotOp::Append, {u"宫腔线居中/偏离中心，内膜厚mm。"}}},
         Cdfi::Flag,
         {MultipleFibroids}},
        {IntramuralFibroid,
         {{MyometrialLesions, SlotOp::Append, kIntramuralFibroid}},
         Cdfi::Flag,
         {},
         {MultipleFibroids}},
        {InvasiveMole,
         {{MyometrialLesions,
           SlotOp::Append,
           {u"肌层内探及一不规则蜂窝状混合回声区，大小mmXmmXmm，与正常肌层分界不清",
            u"，CDFI病灶内血流信号极丰富，呈五彩镶嵌状，PW呈高速低阻频谱，RI。", u"，"}}},
         Cdfi::Flag},
        {Choriocarcinoma,
         {{MyometrialLesions,
           SlotOp::Append,
           {u"肌层内探及一不规则不均质回声团，大小mmXmmXmm，边界不清，内见不规则无回声区",
            u"，CDFI团块内血流信号极丰富，PW呈高速低阻频谱，RI。", u"，"}}},
         Cdfi::Flag},
        {SubmucosalFibroid,
         {{Cavity,
           SlotOp::Append,
           {u"内膜厚mm，宫腔内探及一低回声团，大小mmXmmXmm，边界清，宫腔线受压变形",
            u"，CDFI团块蒂部可见条状血流信号。", u"。"}}},
         Cdfi::Flag},
        {EndometrialPolyp,
         {{Cavity,
           SlotOp::Append,
           {u"内膜厚mm，宫腔内探及一高回声团，大小mmXmm，边界清，形态规则，宫腔线局部消失",
            u"，CDFI蒂部可见点状/条状血流信号。", u"。"}}},
         Cdfi::Flag},
        {EndometrialCarcinoma,
         {{Cavity,
           SlotOp::Append,
           {u"内膜不规则增厚，厚mm，回声不均，与肌层分界不清",
            u"，CDFI内膜内可见较丰富血流信号，PW呈低阻动脉频谱，RI。", u"。"}}},
         Cdfi::Flag},
        {CompleteMole,
         {{Cavity,
           SlotOp::Append,
           {u"宫腔内充满密集点状及大小不等的蜂窝状无回声区，未见孕囊及胎儿回声",
            u"，CDFI宫腔内容物内未见明显血流信号。", u"。"}}},
         Cdfi::Flag},
    };
    return rules;
}

// After a subtotal hysterectomy only the cervix is left: the body's description goes.
const DiseaseRule kStumpRule{
    CervicalStump,
    {{Position, SlotOp::Clear},
     {Shape, SlotOp::Clear},
     {Cavity, SlotOp::Clear},
     kClearLesions,
     {Myometrium,
      SlotOp::Set,
      {u"子宫次全切除术后，盆腔内见宫颈残端回声，大小mmXmm，边缘规整，回声均匀，"}}}};

// Cervical lesions: they stay on a cervical stump.
const std::vector<DiseaseRule>& cervixRules()
{
    static const std::vector<DiseaseRule> rules = {
        {CervicalCyst, {{MyometrialLesions, SlotOp::Append, {kCervicalCyst}}}},
        {CervicalCarcinoma,
         {{MyometrialLesions,
           SlotOp::Append,
           {u"宫颈增大，宫颈处探及一不规则低回声团块，大小mmXmmXmm，边界不清，宫颈管结构显示不清",
            u"，CDFI团块内可见丰富血流信号，PW呈低阻动脉频谱，RI。", u"，"}}},
         Cdfi::Flag},
    };
    return rules;
}

const DiseaseRule kThickenedEndometrium{
    ThickenedEndometrium,
    {{Cavity,
      SlotOp::Set,
      {u"宫腔线居中，内膜增厚，厚mm，回声均匀/不均匀", u"，CDFI内膜内未见明显血流信号。", u"。"}}},
    Cdfi::Flag};

// The contraceptive ring, written after the cavity line, and the pouch.
const std::vector<DiseaseRule>& ringAndPouchRules()
{
    static const std::vector<DiseaseRule> rules = {
        {Iud, {{Cavity, SlotOp::Append, {u"宫腔内见节育环强回声，上缘距宫底浆膜层mm，"}}}},
        {IudDisplaced, {{Cavity, SlotOp::Append, {u"节育环位置下移，下缘接近/达宫颈内口，"}}}},
        {IudEmbedded, {{Cavity, SlotOp::Append, {u"节育环部分嵌入子宫肌层，嵌入深度mm，"}}}},
        {PouchFluid, {{Pouch, SlotOp::Set, {kPouchFluid}}}},
    };
    return rules;
}

// A uterus that is small or gone is described by one sentence in place of the body; applied
// after everything else, so the last chosen of these wins.
DiseaseRule wholeUterusRule(int position, QStringView sentence)
{
    return {position,
            {{Position, SlotOp::Clear},
             {Shape, SlotOp::Clear},
             {Cavity, SlotOp::Clear},
             kClearLesions,
             {Myometrium, SlotOp::Set, {sentence}}}};
}

const std::vector<DiseaseRule>& wholeUterusRules()
{
    static const std::vector<DiseaseRule> rules = {
        wholeUterusRule(InfantileUterus,
                        u"子宫体积小，大小mmXmmXmm，宫体与宫颈长度之比约为1:1，肌层回声均匀，内膜菲薄，"),
        wholeUterusRule(PrimordialUterus,
                        u"盆腔内见一条索状低回声结构，大小mmXmmXmm，未见宫腔线及内膜回声，"),
        wholeUterusRule(AfterHysterectomy,
                        u"子宫全切术后，盆腔内未探及子宫回声，阴道残端形态规整，未见明显异常回声，"),
    };
    return rules;
}

constexpr QStringView kNotShown = u"膀胱不充盈，子宫及双附件图象模糊难辨，建议充盈膀胱后复查。";

// Applies one rule when it fires; tells whether it did.
bool applyRule(FindingSlots& filled, const DiseaseRule& rule, const QString& selectionText, bool colour)
{
    if (!ruleApplies(rule, selectionText))
        return false;
    for (const SlotEdit& edit : rule.edits)
        filled.apply(edit, colour);
    return true;
}

// The uterus is built in stages: a stump or a missing body removes what the body rules wrote,
// and the cavity line is written only when no lesion described the cavity.
class UterusFindingsBuilder : public OrganFindingsBuilder
{
public:
    OrganFindings build(const QString& selectionText, const QString&, bool colour) const override
    {
        if (hasDisease(selectionText, NotShown))
            return {kNotShown.toString(), false, false};

        FindingSlots filled(
            {u"子宫前位，大小mmXmmXmm，", u"", u"前后壁对称，子宫肌壁回声均匀，", u"", u"", u""});
        bool flagged = applyRules(filled, bodyRules(), selectionText, colour);
        // A fibroid's contour phrase stands in for the regular contour, which would contradict it.
        if (filled[Shape].isEmpty())
            filled.apply({Shape, SlotOp::Set, {kDefaultShape}}, colour);
        if (applyRule(filled, kStumpRule, selectionText, colour))
            flagged = false; // every flagged phrase so far went with the body
        flagged = applyRules(filled, cervixRules(), selectionText, colour) || flagged;
        if (filled[Cavity].isEmpty() && !hasDisease(selectionText, CervicalStump) &&
            !hasDisease(selectionText, AfterHysterectomy)) {
            if (applyRule(filled, kThickenedEndometrium, selectionText, colour))
                flagged = true;
            else
                filled.apply({Cavity, SlotOp::Set, {kDefaultCavity}}, colour);
        }
        applyRules(filled, ringAndPouchRules(), selectionText, colour);
        bool replaced = false;
        for (const DiseaseRule& rule : wholeUterusRules())
            replaced = applyRule(filled, rule, selectionText, colour) || replaced;
        if (replaced)
            flagged = false;
        return {punctuationPass(filled.joined()), flagged, false};
    }
};

} // namespace

const OrganFindingsBuilder& uterusFindingsBuilder()
{
    static const UterusFindingsBuilder builder;
    return builder;
}

} // namespace tavrik
