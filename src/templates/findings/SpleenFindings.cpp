/*
 * Builds the spleen paragraph from four slots: size, parenchyma, splenic vein, and an extra
 * sentence that starts empty. Rules run in list order. Lesions append to the parenchyma, an
 * ectopic spleen clears the other three slots and rewrites the size, and the ruptures then set the
 * parenchyma. Two overrides give fixed sentences for a spleen that is hidden or not found.
 */
#include "templates/findings/FindingsBuilders.h"

namespace tavrik {

namespace {

// The order must match the four default phrases.
enum SpleenSlot
{
    Size,
    Parenchyma,
    SplenicVein,
    Extra,
};

enum SpleenDisease
{
    Splenomegaly = 1,
    SplenicVeinDilatation = 2,
    Calcification = 3,
    Cyst = 4,
    SolidMass = 5,
    AccessorySpleen = 6,
    EctopicSpleen = 7,
    Infarction = 8,
    SubcapsularRupture = 9,
    CentralRupture = 10,
    TrueRupture = 11,
    NotShown = 12,
    NotFound = 13,
};

constexpr QStringView kNoFlowInside = u"，CDFI其内未见血流信号。";

FindingsRecipe spleenRecipe()
{
    FindingsRecipe recipe;
    // Extra starts empty, so the paragraph ends at the splenic vein unless an accessory spleen or
    // a true rupture writes it.
    recipe.defaults = {u"脾脏形态大小正常，厚径mm,长径mm，", u"实质回声均匀，", u"脾门处脾静脉内径未见增宽。",
                       u""};
    // Example: a cyst plus a calcification puts both phrases in the parenchyma, calcification
    // first. Adding a subcapsular rupture replaces both, because the ruptures Set the slot instead
    // of appending. A true rupture also Sets the extra slot, which replaces an accessory spleen
    // sentence.
    recipe.rules = {
        {Splenomegaly, {{Size, SlotOp::Set, {u"脾脏增大，厚径mm，长径mm，肋下mm，"}}}},
        {SplenicVeinDilatation, {{SplenicVein, SlotOp::Set, {u"脾门处脾静脉内径mm。"}}}},
        {Calcification, {{Parenchyma, SlotOp::Append, {u"实质内见一强回声团伴声影，大小mmXmm，"}}}},
        {Cyst,
         {{Parenchyma,
           SlotOp::Append,
           {u"实质内见一类圆形无回声区，大小mmXmm，壁薄光滑，后方回声增强", kNoFlowInside, u"。"}}},
         Cdfi::Flag},
        {SolidMass,
         {{Parenchyma,
           SlotOp::Append,
           {u"实质内见一类圆形低/等/高回声团块，大小mmXmmXmm，边界清晰/欠清，内部回声欠均匀",
            u"，CDFI团块内见点状/未见血流信号。", u"。"}}},
         Cdfi::Flag},
        {Infarction,
         {{Parenchyma,
           SlotOp::Append,
           {u"实质内见一楔形低回声区，基底朝向脾包膜，尖端指向脾门，范围mmXmm", kNoFlowInside, u"。"}}},
         Cdfi::Flag},
        {AccessorySpleen,
         {{Extra,
           SlotOp::Set,
           {u"脾门处见一类圆形实性结节，大小mmXmm，边界清晰，回声与脾实质相同",
            u"，CDFI可见脾动静脉分支进入结节。", u"。"}}},
         Cdfi::Flag},
        {EctopicSpleen,
         {{Size,
           SlotOp::Set,
           {u"左上腹脾区未探及脾脏回声，于下腹部/盆腔探及一实性团块，大小mmXmmXmm，形态及回声与脾脏相似",
            u"，CDFI团块内见条状血流信号，血管蒂与脾动静脉相连。", u"。"}},
          {SplenicVein, SlotOp::Clear},
          {Extra, SlotOp::Clear},
          {Parenchyma, SlotOp::Clear}},
         Cdfi::Flag},
        // The ruptures each replace the parenchyma; the last chosen wins.
        {SubcapsularRupture,
         {{Parenchyma,
           SlotOp::Set,
           {u"实质回声尚均匀，脾包膜下见一新月形无回声/低回声区，厚mm，包膜完整", kNoFlowInside, u"。"}}},
         Cdfi::Flag},
        {CentralRupture,
         {{Parenchyma,
           SlotOp::Set,
           {u"实质内见一不规则低回声/无回声区，范围mmXmm，边界不清，包膜完整", kNoFlowInside, u"。"}}},
         Cdfi::Flag},
        {TrueRupture,
         {{Parenchyma,
           SlotOp::Set,
           {u"脾包膜连续性中断，实质内见不规则低回声裂隙，范围mmXmm", kNoFlowInside, u"。"}},
          {Extra, SlotOp::Set, {u"脾周可见无回声区。"}}},
         Cdfi::Flag},
    };
    recipe.overrides = {{NotShown, u"脾被肺下界掩盖显示不清。"}, {NotFound, u"脾未探及。"}};
    return recipe;
}

} // namespace

const OrganFindingsBuilder& spleenFindingsBuilder()
{
    // The builder is a function-local static, built on the first call.
    static const RecipeFindingsBuilder builder(spleenRecipe());
    return builder;
}

} // namespace tavrik
