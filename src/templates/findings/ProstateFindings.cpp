/*
 * Builds the prostate paragraph from three slots: size, capsule and parenchyma. The four diffuse
 * pictures each set all three slots, so the last chosen in rule order decides them. Cyst,
 * calcification and stone phrases are appended to the parenchyma afterwards. Each phrase that has
 * a CDFI clause carries Cdfi::Flag.
 */
#include "templates/findings/FindingsBuilders.h"

namespace tavrik {

namespace {

// Indexes the three default phrases, in the same order.
enum ProstateSlot
{
    Size,
    Capsule,
    Parenchyma,
};

// Rule order, not these numbers, decides which phrase wins. For example, carcinoma is number 8 yet
// is applied fourth.
enum ProstateDisease
{
    AcuteProstatitis = 1,
    ChronicProstatitis = 2,
    Hyperplasia = 3,
    Calcification = 4,
    Stone = 5,
    UrethralStone = 6,
    Cyst = 7,
    Carcinoma = 8,
    NotShown = 9,
};

FindingsRecipe prostateRecipe()
{
    FindingsRecipe recipe;
    recipe.defaults = {u"前列腺形态规则，大小mmXmmXmm，", u"包膜连续，", u"实质回声均匀，内外腺比例正常。"};
    // Example: hyperplasia chosen with carcinoma gives the carcinoma's size, capsule and nodule. A
    // calcification chosen as well is appended after the nodule sentence, and a cyst is appended
    // after it in the same way.
    recipe.rules = {
        // Each diffuse picture replaces all three slots; the carcinoma comes last and wins.
        {AcuteProstatitis,
         {{Size, SlotOp::Set, {u"前列腺增大，形态饱满，大小mmXmmXmm，"}},
          {Capsule, SlotOp::Set, {u"包膜尚完整，"}},
          {Parenchyma,
           SlotOp::Set,
           {u"实质回声减低不均，内见片状低回声区", u"，CDFI实质内血流信号明显增多。", u"。"}}},
         Cdfi::Flag},
        {ChronicProstatitis,
         {{Size, SlotOp::Set, {u"前列腺形态尚规则，大小mmXmmXmm，"}},
          {Capsule, SlotOp::Set, {u"包膜欠光整，"}},
          {Parenchyma,
           SlotOp::Set,
           {u"实质回声增粗不均，内见散在斑点状强回声", u"，CDFI实质内血流信号未见明显增多。", u"。"}}},
         Cdfi::Flag},
        {Hyperplasia,
         {{Size, SlotOp::Set, {u"前列腺增大，形态饱满，大小mmXmmXmm，向膀胱内突出mm，"}},
          {Capsule, SlotOp::Set, {u"包膜完整光滑，"}},
          {Parenchyma,
           SlotOp::Set,
           {u"内腺增大，回声不均，可见增生结节，外腺受压变薄，内外腺比例增大",
            u"，CDFI内腺血流信号增多，呈放射状分布。", u"。"}}},
         Cdfi::Flag},
        {Carcinoma,
         {{Size, SlotOp::Set, {u"前列腺形态不规则，大小mmXmmXmm，"}},
          {Capsule, SlotOp::Set, {u"包膜不完整，局部连续性中断，"}},
          {Parenchyma,
           SlotOp::Set,
           {u"外腺区见一低回声结节，大小mmXmm，形态不规则，边界不清", u"，CDFI结节内见较丰富血流信号。",
            u"。"}}},
         Cdfi::Flag},
        {Cyst,
         {{Parenchyma,
           SlotOp::Append,
           {u"实质内见一类圆形无回声区，大小mmXmm，壁薄光滑，后方回声增强", u"，CDFI其内未见血流信号。",
            u"。"}}},
         Cdfi::Flag},
        {Calcification,
         {{Parenchyma, SlotOp::Append, {u"实质内见一斑点状强回声，大小mmXmm，后方无明显声影，"}}}},
        {Stone, {{Parenchyma, SlotOp::Append, {u"内外腺交界处见多个强回声团伴声影，最大mmXmm，"}}}},
        {UrethralStone,
         {{Parenchyma,
           SlotOp::Append,
           {u"尿道前列腺部见一强回声团伴声影，大小mmXmm", u"，CDFI其后方见快闪伪像。", u"。"}}},
         Cdfi::Flag},
    };
    // Nothing else can be seen without urine, so no chosen lesion (nor its flow clause) stays.
    recipe.overrides = {{NotShown, u"因膀胱无尿，前列腺显示不清。"}};
    return recipe;
}

} // namespace

const OrganFindingsBuilder& prostateFindingsBuilder()
{
    // The builder is a function-local static, so the recipe is built once on the first call.
    static const RecipeFindingsBuilder builder(prostateRecipe());
    return builder;
}

} // namespace tavrik
