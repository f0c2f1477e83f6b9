/*
 * Builds the liver and bile-duct findings. A nine-slot recipe starts from normal sentences, and
 * chosen diseases rewrite or extend slots in list order. compose joins the slots from size to
 * portal vein, then ends with the extrahepatic duct sentence, or a bare diameter sentence when no
 * disease wrote one. Duct, biliary, congestion, cirrhosis and cholangiocarcinoma findings also
 * clear the default no-dilatation sentence in the ducts slot.
 */
#include "templates/findings/FindingsBuilders.h"

namespace tavrik {

namespace {

// Slot indices, which also index recipe.defaults. compose joins Size through PortalVein and
// handles ExtrahepaticDuct alone, so ExtrahepaticDuct must stay last.
enum LiverSlot
{
    Size,
    Capsule,
    Margin,
    Parenchyma,
    Ducts,
    HepaticVeins,
    BileDuctStones,
    PortalVein,
    ExtrahepaticDuct,
};

// Disease positions in the liver list.
enum LiverDisease
{
    Enlarged = 1,
    FattyLiver = 2,
    UnevenFattyLiver = 3,
    Congestion = 4,
    Cyst = 5,
    Haemangioma = 6,
    Calcification = 7,
    IntrahepaticStones = 8,
    HepaticDuctStones = 9,
    ExtrahepaticStones = 10,
    Ascaris = 11,
    IntrahepaticDilatation = 12,
    ExtrahepaticDilatation = 13,
    AbscessEarly = 14,
    AbscessPartlyLiquefied = 15,
    AbscessLiquefied = 16,
    InflammatoryPseudotumour = 17,
    FocalHyperplasia = 18,
    ChronicLiverDisease = 19,
    Cirrhosis = 20,
    Adenoma = 21,
    HepatocellularCarcinoma = 22,
    Cholangiocarcinoma = 23,
    Metastases = 24,
    AmpullaryCarcinoma = 25,
};

// Both fatty liver entries set the ducts slot to this wording instead of clearing it.
constexpr QStringView kFattyDucts = u"肝脏管状结构无扩张/不欠清晰，";
// Closing CDFI clause shared by the three abscess stages.
constexpr QStringView kAbscessTail = u"，CDFI病灶周边血流丰富。";
// Written by compose only when the ExtrahepaticDuct slot ends up empty. Keeping it out of the
// defaults lets an unwritten slot be told apart from one a disease filled.
constexpr QStringView kDefaultExtrahepaticDuct = u"肝外胆管内径mm。";

// Removes the ducts default. For example, hepatic duct stones clear it and write their dilatation
// into BileDuctStones, so the text does not also call the ducts undilated.
const SlotEdit kClearDucts{Ducts, SlotOp::Clear};

// Each rule's edits run in their listed order, and rules run in list order.
FindingsRecipe liverRecipe()
{
    FindingsRecipe recipe;
    // One default per slot. Margin, HepaticVeins and BileDuctStones start empty and appear only
    // when cirrhosis, congestion or a duct finding sets them.
    recipe.defaults = {
        u"肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，",
        u"被膜光滑连续，",
        u"",
        u"实质回声均匀，",
        u"肝脏管状结构无扩张，",
        u"",
        u"",
        u"门静脉主干内径mm，",
        u"", // filled at the end when no disease wrote it
    };
    // Chronic liver disease sets the parenchyma before congestion and cirrhosis, whose later Sets
    // replace it when also chosen. Every mass that appends to the parenchyma comes after all the
    // parenchyma Sets, so it survives them. Fatty liver, intrahepatic dilatation and extrahepatic
    // dilatation each carry a further list naming the entries whose rules fill the same slots.
    // Those are uneven fatty liver; hepatic duct stones; and extrahepatic stones, ascaris and
    // ampullary carcinoma.
    recipe.rules = {
        {Enlarged, {{Size, SlotOp::Set, {u"肝脏增大，左叶前后径mm，右叶最大斜径mm，"}}}},
        {ChronicLiverDisease, {{Parenchyma, SlotOp::Set, {u"实质回声弥漫性增粗，"}}}},
        {UnevenFattyLiver,
         {{Ducts, SlotOp::Set, {kFattyDucts}},
          {Parenchyma,
           SlotOp::Set,
           {u"实质回声细密增强，深部肝组织回声衰减，肝叶实质内见一不规则均匀低回声区，范围mmXmm，"
            u"边缘清晰无声晕，低回声区无血管绕行或中断现象。"}}}},
        {FattyLiver,
         {{Ducts, SlotOp::Set, {kFattyDucts}},
          {Parenchyma, SlotOp::Set, {u"实质回声细密增强，深部肝组织回声衰减。"}}},
         Cdfi::None,
         {UnevenFattyLiver}},
        {Congestion,
         {{HepaticVeins, SlotOp::Set, {u"肝静脉增宽，内径mm,"}},
          kClearDucts,
          {Parenchyma, SlotOp::Set, {u"实质回声减低均匀，"}}}},
        {Cirrhosis,
         {{PortalVein, SlotOp::Set, {u"门静脉主干内径mm，"}},
          {HepaticVeins, SlotOp::Set, {u"肝静脉变细走行迂曲，"}},
          kClearDucts,
          {Parenchyma, SlotOp::Set, {u"实质回声粗糙增强，"}},
          {Margin, SlotOp::Set, {u"肝缘钝，"}},
          {Capsule, SlotOp::Set, {u"表面不光滑呈波浪状，"}}}},
        {Cyst,
         {{Parenchyma,
           SlotOp::Append,
           {u"肝叶实质内探及一类圆形薄壁囊肿，大小mmXmmXmm，内透声好，后方回声增强",
            u"，CDFI囊肿内无彩色血流信号。", u"。"}}},
         Cdfi::Flag},
        {Haemangioma,
         {{Parenchyma,
           SlotOp::Append,
           {u"肝叶实质内探及一类圆形低中高回声团块，大小mmXmmXmm，内部回声欠均匀，"
            u"边缘回声清晰略增强无声晕",
            u"，CDFI病灶内部及周边未见血流信号。", u"。"}}},
         Cdfi::Flag},
        {Calcification, {{Parenchyma, SlotOp::Append, {u"肝叶实质内探及一强回声团伴声影，大小mmXmm，"}}}},
        {IntrahepaticStones,
         {{Parenchyma, SlotOp::Append, {u"肝叶探及沿肝内胆管走行方向分布的斑点样、串珠样、条带样强回声。"}}}},
        {HepaticDuctStones,
         {{BileDuctStones,
           SlotOp::Set,
           {u"左右肝管内探及一等/高回声团伴声影，大小mmXmm，阻塞部位以上肝管扩张，"}},
          kClearDucts}},
        {IntrahepaticDilatation,
         {{BileDuctStones, SlotOp::Set, {u"肝内胆管树叉样扩张，"}}, kClearDucts},
         Cdfi::None,
         {HepaticDuctStones}},
        {ExtrahepaticStones,
         {{ExtrahepaticDuct,
           SlotOp::Set,
           {u"肝外胆管管腔增宽，内径mm，内探及一等/高回声团伴声影，大小mmXmm。"}},
          kClearDucts}},
        {Ascaris,
         {{ExtrahepaticDuct,
           SlotOp::Set,
           {u"肝外胆管内探及一条平行双线状强回声带，宽2—5mm，前端圆钝，有蠕动，近端胆管轻度扩张。"}},
          kClearDucts}},
        {ExtrahepaticDilatation,
         {{ExtrahepaticDuct, SlotOp::Set, {u"肝外胆管增宽，内径mm，远端因胃肠气体干扰未显示。"}},
          kClearDucts},
         Cdfi::None,
         {ExtrahepaticStones, Ascaris, AmpullaryCarcinoma}},
        {AbscessEarly,
         {{Parenchyma,
           SlotOp::Append,
           {u"肝叶实质内探及一不均质低回声区，大小mmXmmXmm，边缘模糊，后方回声无明显改变", kAbscessTail,
            u"。"}}},
         Cdfi::Flag},
        {AbscessPartlyLiquefied,
         {{Parenchyma,
           SlotOp::Append,
           {u"肝叶实质内探及一混合回声区，大小mmXmmXmm，边缘模糊，周围有mm宽环形低回声带，"
            u"内部不规则无回声区内散在斑片状高回声",
            kAbscessTail, u"。"}}},
         Cdfi::Flag},
        {AbscessLiquefied,
         {{Parenchyma,
           SlotOp::Append,
           {u"肝叶实质内探及一无回声区，大小mmXmmXmm，边缘模糊，周围有mm宽环形低回声带，内壁不整，"
            u"无回声区内漂浮点状低回声",
            kAbscessTail, u"。"}}},
         Cdfi::Flag},
        {InflammatoryPseudotumour,
         {{Parenchyma,
           SlotOp::Append,
           {u"肝叶见一类圆形/不规则形欠均质低回声区，大小mmXmmXmm，边界欠/清晰，无包膜无声晕，"
            u"后方回声无明显改变",
            u"，CDFI：病灶内部及周边未见明显的血流信号。", u"。"}}},
         Cdfi::Flag},
        {FocalHyperplasia,
         {{Parenchyma,
           SlotOp::Append,
           {u"肝叶见一形态欠规则高/低/等回声区，大小mmXmmXmm，边界清晰，无声晕，"
            u"病灶中央可见星芒样发出细条索样高回声向周围放射状分布",
            u"，CDFI：病灶中央有粗大动脉向四周放射，呈高速低阻动脉血流。", u"。"}}},
         Cdfi::Flag},
        {Adenoma,
         {{Parenchyma,
           SlotOp::Append,
           {u"肝叶见一类圆形低/等/高回声区，大小mmXmmXmm，内部回声均匀细密，边界清晰有包膜，"
            u"后方回声无改变",
            u"，CDFI：病灶内见丰富点条状血流信号，其周边可见彩色血流环绕或分支进入病灶内，"
            u"PW可探及持续低速静脉频谱及低速低阻动脉频谱。",
            u"。"}}},
         Cdfi::Flag},
        {HepatocellularCarcinoma,
         {{Parenchyma,
           SlotOp::Append,
           {u"肝叶实质内探及一类圆形欠均质回声团块，大小mmXmmXmm，边缘有低回声晕",
            u"，CDFI团块周边见彩色血流绕行，内部未见明显血流信号。//"
            u"CDFI团块周边见彩色血流环绕，内部血流信号丰富，呈高速高阻频谱。",
            u"。"}}},
         Cdfi::Flag},
        {Cholangiocarcinoma,
         {{Parenchyma,
           SlotOp::Append,
           {u"肝叶实质内探及一类圆形欠均质回声团块，大小mmXmmXmm，边界模糊，"
            u"团块周围肝内胆管壁增厚向管腔隆起，病灶阻塞胆管致远端小胆管扩张",
            u"，CDFI团块内部血流稀少。", u"。"}},
          kClearDucts},
         Cdfi::Flag},
        {Metastases,
         {{Parenchyma,
           SlotOp::Append,
           {u"肝叶实质内探及多个类圆形欠均质高/等/低回声团块，最大的mmXmmXmm，"
            u"边界欠清有声晕呈靶环征，内部回声不均",
            u"，CDFI团块周边见彩色血流绕行，内部未见明显血流信号。", u"。"}}},
         Cdfi::Flag},
        {AmpullaryCarcinoma,
         {{ExtrahepaticDuct,
           SlotOp::Append,
           {u"肝外胆管扩张，内径mm，胆总管末端见一不规则不均质低回声团块，大小mmXmmXmm，边缘模糊",
            u"，CDFI内部见点状血流信号。", u"。"}},
          kClearDucts},
         Cdfi::Flag},
    };
    return recipe;
}

// Recipe-driven builder whose only own step is compose.
class LiverFindingsBuilder : public RecipeFindingsBuilder
{
public:
    LiverFindingsBuilder() : RecipeFindingsBuilder(liverRecipe()) {}

protected:
    QString compose(const FindingSlots& filled, const QString&) const override
    {
        // With nothing chosen, this joins the five non-empty defaults (size, capsule, parenchyma,
        // ducts, portal vein); the empty Margin, HepaticVeins and BileDuctStones add nothing.
        QString text = filled.joined(Size, PortalVein);
        const QString& extrahepatic = filled[ExtrahepaticDuct];
        // For example, with ascaris chosen its sentence ends the text in place of
        // kDefaultExtrahepaticDuct. With no duct disease, the default closes it.
        return text + (extrahepatic.isEmpty() ? kDefaultExtrahepaticDuct.toString() : extrahepatic);
    }
};

} // namespace

// Returns one shared instance, initialised on the first call.
const OrganFindingsBuilder& liverFindingsBuilder()
{
    static const LiverFindingsBuilder builder;
    return builder;
}

} // namespace tavrik
