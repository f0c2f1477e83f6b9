/*
 * Builds either breast's findings from a recipe alone, joined by the stock RecipeFindingsBuilder.
 * The Base slot holds the overall gland picture, Lesions the masses placed by clock position, and
 * Duct the subareolar ducts. Rules write these slots in list order, so a later Set replaces an
 * earlier one and an Append adds to it. The hyperplasia pictures rise in priority, and the
 * inflammatory lesions further down reset the base to a swollen picture.
 */
#include "templates/findings/FindingsBuilders.h"

namespace tavrik {

namespace {

enum BreastSlot
{
    Base,
    Lesions,
    Duct,
};

// Positions in either breast's list.
enum BreastDisease
{
    LobularHyperplasia = 1,
    FibroadenosisHyperplasia = 2,
    SclerosingAdenosis = 3,
    CysticHyperplasia = 4,
    SolidNodule = 5,
    Mastitis = 6,
    PlasmaCellMastitis = 7,
    Abscess = 8,
    Cyst = 9,
    Galactocele = 10,
    Fibroadenoma = 11,
    Lymphoma = 12,
    Carcinoma = 13,
    InflammatoryCarcinoma = 14,
};

// The side is written by the generator in front of the text, so every base starts "乳房".
constexpr QStringView kSwollenBase = u"乳房饱满，腺体层增厚，回声增粗，";
constexpr QStringView kNoFlowInside = u"，CDFI其内未见血流信号。";

FindingsRecipe breastRecipe()
{
    // These are the base pictures that cystic hyperplasia can join. The inflammatory carcinoma
    // picture counts among them, so its base gains the small cysts too.
    const std::vector<int> hyperplasiaBases = {LobularHyperplasia, FibroadenosisHyperplasia,
                                               SclerosingAdenosis, InflammatoryCarcinoma};
    FindingsRecipe recipe;
    // Lesions defaults to empty, so a breast without masses writes nothing between the base and
    // the ducts.
    recipe.defaults = {u"乳房大体形态正常，层次清晰，腺体层腺体分布均匀，", u"", u"乳头下导管无增宽，"};
    // Example: with lobular and cystic hyperplasia chosen, the cystic Append rule, which needs one
    // of hyperplasiaBases, adds the small cysts to the lobular picture. The cystic Set rule is
    // kept out by those same bases. With cystic hyperplasia alone, the Set rule writes the whole
    // base. Mastitis, plasma cell mastitis and abscess come later and replace the base, which
    // drops any hyperplasia picture. Mastitis sets Lesions, but no earlier rule writes that slot,
    // so its Set only replaces the empty default.
    recipe.rules = {
        // The base by rising priority: each later one wins.
        {LobularHyperplasia,
         {{Base, SlotOp::Set, {u"乳房大体形态正常，腺体层增厚，腺体回声增粗紊乱，呈斑片状/条索状分布，"}}}},
        {FibroadenosisHyperplasia,
         {{Base,
           SlotOp::Set,
           {u"乳房大体形态正常，腺体层增厚，回声增粗不均，内见散在低回声结节样区，边界不清，"}}}},
        {SclerosingAdenosis,
         {{Base,
           SlotOp::Set,
           {u"乳房大体形态正常，腺体层增厚，结构紊乱，内见低回声区，范围mmXmm，形态欠规则，边界欠清，"
            u"后方回声轻度衰减",
            u"，CDFI低回声区内见少许点状血流信号。", u"。"}}},
         Cdfi::Flag},
        {InflammatoryCarcinoma,
         {{Base,
           SlotOp::Set,
           {u"乳房弥漫性增大，皮肤增厚水肿，皮下脂肪层回声增强，内见网状无回声，腺体层结构紊乱，回声减低不均"
            u"，"
            u"未见明确肿块边界",
            u"，CDFI腺体内血流信号明显增多，PW呈高速高阻动脉频谱。", u"。"}}},
         Cdfi::Flag},
        // Cystic hyperplasia joins another hyperplasia picture, or is the picture itself.
        {CysticHyperplasia,
         {{Base, SlotOp::Append, {u"腺体层内见多个小无回声区，最大mmXmm，"}}},
         Cdfi::None,
         {},
         hyperplasiaBases},
        {CysticHyperplasia,
         {{Base, SlotOp::Set, {u"乳房大体形态正常，腺体层增厚，结构紊乱，内见多个小无回声区，最大mmXmm，"}}},
         Cdfi::None,
         hyperplasiaBases},
        // Lesions are placed by clock position: the doctor writes the hour in front of "点钟".
        {Mastitis,
         {{Lesions,
           SlotOp::Set,
           {u"点钟方向距乳头约mm皮下mm处腺体内见片状低回声区，范围mmXmm，边界模糊，内部回声不均，探头加压有压"
            u"痛",
            u"，CDFI病灶内及周边血流信号增多。", u"。"}},
          {Base, SlotOp::Set, {u"乳房饱满，皮下脂肪层增厚回声增强，腺体层增厚回声增粗，"}}},
         Cdfi::Flag},
        {PlasmaCellMastitis,
         {{Duct,
           SlotOp::Set,
           {u"乳晕后方导管扩张，内径mm，管腔内见点状/絮状低回声充填，周围见不规则低回声区，边界不清",
            u"，CDFI低回声区周边见点条状血流信号。", u"。"}},
          {Base, SlotOp::Set, {kSwollenBase}}},
         Cdfi::Flag},
        {Abscess,
         {{Lesions,
           SlotOp::Append,
           {u"点钟方向距乳头约mm皮下mm处见一不规则无回声/"
            u"混合回声区，大小mmXmmXmm，壁厚不光整，内见点状回声漂浮",
            u"，CDFI病灶周边血流信号丰富，内部未见血流信号。", u"。"}},
          {Base, SlotOp::Set, {kSwollenBase}}},
         Cdfi::Flag},
        {Cyst,
         {{Lesions,
           SlotOp::Append,
           {u"点钟方向距乳头约mm皮下mm处见一类圆形无回声区，大小mmXmm，边界清晰，壁薄光滑，后方回声增强",
            kNoFlowInside, u"。"}}},
         Cdfi::Flag},
        {Galactocele,
         {{Lesions,
           SlotOp::Append,
           {u"点钟方向距乳头约mm皮下mm处见一类圆形无回声区，大小mmXmm，边界清晰，内见细密点状回声/脂液分层",
            kNoFlowInside, u"。"}}},
         Cdfi::Flag},
        {SolidNodule,
         {{Lesions,
           SlotOp::Append,
           {u"点钟方向距乳头约mm皮下mm处见一实性低回声结节，大小mmXmm，形态规则/欠规则，边界清晰/"
            u"欠清晰，内部回声均匀/不均",
            u"，CDFI结节内未见/可见点状血流信号。", u"。"}}},
         Cdfi::Flag},
        {Fibroadenoma,
         {{Lesions,
           SlotOp::Append,
           {u"点钟方向距乳头约mm皮下mm处见一椭圆形低回声结节，大小mmXmm，长轴与皮肤平行，边界清晰，有包膜，内"
            u"部回声均匀，"
            u"后方回声稍增强",
            u"，CDFI结节周边见少许血流信号。", u"。"}}},
         Cdfi::Flag},
        {Lymphoma,
         {{Lesions,
           SlotOp::Append,
           {u"点钟方向距乳头约mm皮下mm处见一类圆形/"
            u"分叶状极低回声团块，大小mmXmm，边界清晰，内部回声均匀，后方回声增强",
            u"，CDFI团块内血流信号丰富。", u"。"}}},
         Cdfi::Flag},
        {Carcinoma,
         {{Lesions,
           SlotOp::Append,
           {u"点钟方向距乳头约mm皮下mm处见一不规则低回声团块，大小mmXmm，纵横比大于1，边界不清，边缘呈毛刺/"
            u"蟹足样，"
            u"内见沙粒样钙化，后方回声衰减",
            u"，CDFI团块内见较丰富血流信号，PW呈高速高阻动脉频谱，RI。", u"。"}}},
         Cdfi::Flag},
    };
    return recipe;
}

} // namespace

const OrganFindingsBuilder& breastFindingsBuilder()
{
    // A plain recipe builder, made on the first call and shared by both breasts.
    static const RecipeFindingsBuilder builder(breastRecipe());
    return builder;
}

} // namespace tavrik
