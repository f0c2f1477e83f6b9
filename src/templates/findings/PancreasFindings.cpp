/*
 * Builds the pancreas paragraph of the report from a recipe. Five default phrases fill the slots
 * named by PancreasSlot. Each rule is keyed by a PancreasDisease position and, when that position
 * is chosen, sets or appends phrases in those slots. A not-shown override gives the pancreas a
 * fixed sentence of its own. Rule order matters: a later Set replaces an earlier one in the same
 * slot, while Append adds to whatever is already there.
 */
#include "templates/findings/FindingsBuilders.h"

namespace tavrik {

namespace {

// The values index the slots in order, so they must follow the order of the five default phrases.
enum PancreasSlot
{
    Size,
    Contour,
    Parenchyma,
    Duct,
    Surroundings,
};

// These are positions tested in the selection, starting at 1. The rules do not apply in this
// numeric order.
enum PancreasDisease
{
    OedematousPancreatitis = 1,
    NecrotisingPancreatitis = 2,
    ChronicPancreatitis = 3,
    FocalPancreatitis = 4,
    Stones = 5,
    TrueCyst = 6,
    Pseudocyst = 7,
    Carcinoma = 8,
    Insulinoma = 9,
    NotShown = 10,
};

FindingsRecipe pancreasRecipe()
{
    FindingsRecipe recipe;
    recipe.defaults = {u"胰腺形态大小正常，", u"轮廓规整，", u"实质回声均匀，", u"主胰管无扩张，",
                       u"胰周动静脉走行正常。"};
    // Example: with chronic and focal pancreatitis both chosen, focal's size, contour and
    // parenchyma replace chronic's, while chronic's duct phrase stays. Adding carcinoma replaces
    // all five slots. Insulinoma, stones and the cysts are listed after carcinoma and append, so
    // they survive any diffuse picture.
    recipe.rules = {
        // The diffuse pictures replace whole sets of slots; the carcinoma comes last and wins.
        {OedematousPancreatitis,
         {{Size, SlotOp::Set, {u"胰腺弥漫性增大，"}},
          {Contour, SlotOp::Set, {u"轮廓尚清晰，"}},
          {Parenchyma, SlotOp::Set, {u"实质回声减低，呈均匀低回声，"}},
          {Duct, SlotOp::Set, {u"主胰管无扩张/轻度扩张，"}},
          {Surroundings, SlotOp::Set, {u"胰周可见少量无回声区。"}}}},
        {NecrotisingPancreatitis,
         {{Size, SlotOp::Set, {u"胰腺明显增大，"}},
          {Contour, SlotOp::Set, {u"轮廓不清，边缘模糊，"}},
          {Parenchyma, SlotOp::Set, {u"实质回声不均匀，内见片状低回声及无回声区，"}},
          {Duct, SlotOp::Set, {u"主胰管显示不清，"}},
          {Surroundings, SlotOp::Set, {u"胰周及小网膜囊可见无回声区，范围mmXmm。"}}}},
        {ChronicPancreatitis,
         {{Size, SlotOp::Set, {u"胰腺缩小/局部增大，"}},
          {Contour, SlotOp::Set, {u"轮廓不规整，"}},
          {Parenchyma, SlotOp::Set, {u"实质回声增粗增强，分布不均，"}},
          {Duct, SlotOp::Set, {u"主胰管不规则扩张，内径mm，"}}}},
        {FocalPancreatitis,
         {{Size, SlotOp::Set, {u"胰腺头/体/尾部局限性增大，"}},
          {Contour, SlotOp::Set, {u"轮廓尚规整，"}},
          {Parenchyma, SlotOp::Set, {u"局部实质回声减低，范围mmXmm，边界欠清，"}}}},
        {Carcinoma,
         {{Size, SlotOp::Set, {u"胰腺头/体/尾部局限性增大，"}},
          {Contour, SlotOp::Set, {u"轮廓不规整，"}},
          {Parenchyma,
           SlotOp::Set,
           {u"局部见一不规则低回声团块，大小mmXmmXmm，边界不清，呈蟹足样浸润，内部回声不均",
            u"，CDFI团块内血流信号稀少。", u"。"}},
          {Duct, SlotOp::Set, {u"主胰管扩张，内径mm，"}},
          {Surroundings, SlotOp::Set, {u"胰周动静脉受压/走行正常。"}}},
         Cdfi::Flag},
        {Insulinoma,
         {{Parenchyma,
           SlotOp::Append,
           {u"胰腺体/尾部实质内见一类圆形低回声结节，大小mmXmm，边界清晰，内部回声均匀",
            u"，CDFI结节内见较丰富血流信号。", u"。"}}},
         Cdfi::Flag},
        {Stones, {{Duct, SlotOp::Append, {u"胰管内见数个强回声团，"}}}},
        {TrueCyst,
         {{Parenchyma, SlotOp::Append, {u"实质内见一类圆形无回声区，大小mmXmm，壁薄光滑，后方回声增强，"}}}},
        {Pseudocyst,
         {{Parenchyma,
           SlotOp::Append,
           {u"胰腺周围/实质内见一无回声区，大小mmXmmXmm，壁较厚，后方回声增强", u"，CDFI其内未见血流信号。",
            u"。"}}},
         Cdfi::Flag},
    };
    // When not-shown is chosen, this one sentence is written in place of the slot text.
    recipe.overrides = {{NotShown, u"胰腺因胃肠气干扰显示不清。"}};
    return recipe;
}

} // namespace

const OrganFindingsBuilder& pancreasFindingsBuilder()
{
    // The builder is a function-local static, so the recipe is built on the first call and the
    // same builder is returned afterwards.
    static const RecipeFindingsBuilder builder(pancreasRecipe());
    return builder;
}

} // namespace tavrik
