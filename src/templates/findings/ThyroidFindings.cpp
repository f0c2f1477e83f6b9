/*
 * Builds the thyroid paragraph from a size phrase, the lobe measurements, and a parenchyma slot
 * that starts empty. Rules fall into three groups in list order: size choices, diffuse parenchyma
 * pictures that Set the slot, and nodules that Append after them. Because the nodules come last,
 * any nodule survives whichever diffuse picture was chosen. Several diseases have more than one
 * rule, one for each slot they change.
 */
#include "templates/findings/FindingsBuilders.h"

namespace tavrik {

namespace {

enum ThyroidSlot
{
    Size,
    Lobes,
    Parenchyma,
};

enum ThyroidDisease
{
    Cyst = 1,
    ColloidCyst = 2,
    Adenoma = 3,
    CysticAdenoma = 4,
    SimpleGoitre = 5,
    NodularGoitre = 6,
    DiffuseToxicGoitre = 7,
    SubacuteThyroiditis = 8,
    LymphocyticThyroiditis = 9,
    Carcinoma = 10,
};

// Shared by three size rules, so that they read the same.
constexpr QStringView kDiffuseEnlargement = u"甲状腺呈弥漫对称增大，包膜规整，";
constexpr QStringView kNoFlowInside = u"，CDFI其内未见血流信号。";

FindingsRecipe thyroidRecipe()
{
    FindingsRecipe recipe;
    // No rule edits the lobe slot. With nothing chosen, the paragraph ends after the isthmus
    // measurement.
    recipe.defaults = {u"甲状腺大小形态正常，", u"右侧叶mmXmmXmm，左侧叶mmXmmXmm，峡部厚mm，", u""};
    // Example: with nodular and simple goitre both chosen, nodular's asymmetric size is set first
    // and simple goitre's diffuse phrase then replaces it. For the parenchyma, subacute with
    // lymphocytic thyroiditis keeps lymphocytic, and a chosen cyst is appended after it.
    recipe.rules = {
        // Size: the diffuse enlargements win over the asymmetric one.
        {NodularGoitre, {{Size, SlotOp::Set, {u"甲状腺两侧叶呈非对称性增大，表面不平，"}}}},
        {SimpleGoitre, {{Size, SlotOp::Set, {kDiffuseEnlargement}}}},
        {DiffuseToxicGoitre, {{Size, SlotOp::Set, {kDiffuseEnlargement}}}},
        {LymphocyticThyroiditis, {{Size, SlotOp::Set, {kDiffuseEnlargement}}}},
        // Parenchyma: each diffuse disease replaces the one before.
        {SimpleGoitre,
         {{Parenchyma,
           SlotOp::Set,
           {u"腺体回声均匀/稍增粗，未见明显结节", u"，CDFI腺体内血流信号未见明显增多。", u"。"}}},
         Cdfi::Flag},
        {NodularGoitre,
         {{Parenchyma,
           SlotOp::Set,
           {u"腺体回声不均，内见多个大小不等结节，较大者位于侧叶，大小mmXmm，边界尚清，部分呈囊实混合回声",
            u"，CDFI结节周边见环状/条状血流信号。", u"。"}}},
         Cdfi::Flag},
        {DiffuseToxicGoitre,
         {{Parenchyma,
           SlotOp::Set,
           {u"腺体回声弥漫性减低，分布不均，呈网络样改变",
            u"，CDFI腺体内血流信号弥漫性增多，呈“火海征”，甲状腺上动脉流速增高，Vmaxcm/s。", u"。"}}},
         Cdfi::Flag},
        {SubacuteThyroiditis,
         {{Parenchyma,
           SlotOp::Set,
           {u"腺体内见片状低回声区，范围mmXmm，边界模糊，探头加压有触痛",
            u"，CDFI低回声区内血流信号稀少，周边血流信号稍增多。", u"。"}}},
         Cdfi::Flag},
        {LymphocyticThyroiditis,
         {{Parenchyma,
           SlotOp::Set,
           {u"腺体回声弥漫性减低增粗，分布不均，内见条索状高回声分隔呈网格样改变",
            u"，CDFI腺体内血流信号增多/明显增多。", u"。"}}},
         Cdfi::Flag},
        // Nodules: the doctor writes the side in front of "侧叶内".
        {Cyst,
         {{Parenchyma,
           SlotOp::Append,
           {u"侧叶内见一类圆形无回声区，大小mmXmm，边界清晰，壁薄光滑，后方回声增强", kNoFlowInside, u"。"}}},
         Cdfi::Flag},
        {ColloidCyst,
         {{Parenchyma,
           SlotOp::Append,
           {u"侧叶内见一类圆形无回声区，大小mmXmm，边界清晰，内见点状强回声伴彗尾征", kNoFlowInside, u"。"}}},
         Cdfi::Flag},
        {Adenoma,
         {{Parenchyma,
           SlotOp::Append,
           {u"侧叶内见一类圆形等/高回声结节，大小mmXmm，边界清晰，形态规则，周边见低回声晕",
            u"，CDFI结节周边见环绕血流信号，内部见点条状血流信号。", u"。"}}},
         Cdfi::Flag},
        {CysticAdenoma,
         {{Parenchyma,
           SlotOp::Append,
           {u"侧叶内见一类圆形囊实混合回声结节，大小mmXmm，边界清晰，实性部分呈等回声，周边见低回声晕",
            u"，CDFI实性部分及周边可见血流信号。", u"。"}}},
         Cdfi::Flag},
        {Carcinoma,
         {{Parenchyma,
           SlotOp::Append,
           {u"侧叶内见一低回声结节，大小mmXmm，形态不规则，纵横比大于1，边界不清，边缘呈蟹足样，内见微小钙化",
            u"，CDFI结节内见较丰富紊乱血流信号。", u"。"}}},
         Cdfi::Flag},
    };
    return recipe;
}

} // namespace

const OrganFindingsBuilder& thyroidFindingsBuilder()
{
    // The builder is a function-local static, so the recipe is built once on the first call.
    static const RecipeFindingsBuilder builder(thyroidRecipe());
    return builder;
}

} // namespace tavrik
