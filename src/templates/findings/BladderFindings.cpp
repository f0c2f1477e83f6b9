/*
 * Builds the bladder findings from a recipe. The recipe holds one default phrase per slot in
 * BladderSlot order, rules that set, append to or clear slots when a disease is chosen, and a
 * whole-organ sentence for NotShown. The builder below changes only how the filled slots are
 * joined: it puts the smooth-wall phrase in when no rule wrote the wall. The accessor hands out
 * one shared builder.
 */
#include "templates/findings/FindingsBuilders.h"

namespace tavrik {

namespace {

enum BladderSlot
{
    Filling,
    Wall,
    Neck, // written right after the wall, whatever the wall holds
    Ureterocele,
    FloatingEchoes,
    Lumen,
};

enum BladderDisease
{
    Overdistended = 1,
    Stone = 2,
    UreteroceleCyst = 3,
    Diverticulum = 4,
    BloodClot = 5,
    Trabeculation = 6,
    NeckHypertrophy = 7,
    CystitisGlandularis = 8,
    Carcinoma = 9,
    NotShown = 10,
};

// The wall starts empty and reads normal only when no disease wrote it.
constexpr QStringView kSmoothWall = u"壁光滑连续，";
constexpr QStringView kNoFlowInside = u"，CDFI其内未见血流信号。";
// Both clot rules share this phrase, so the clot reads the same whether it stands alone or follows
// a stone. As in the other triples, the middle part is the CDFI clause and the last part is the
// plain ending.
const Phrase kClot{u"腔内见一不规则低/等回声团块，大小mmXmm，随体位改变而移动", kNoFlowInside, u"。"};

FindingsRecipe bladderRecipe()
{
    FindingsRecipe recipe;
    // Wall, Neck, Ureterocele and FloatingEchoes start empty, so nothing is written for them
    // unless a rule fills them. Only Lumen starts with a normal sentence.
    recipe.defaults = {u"膀胱充盈，", u"", u"", u"", u"", u"腔内未见异常回声。"};
    recipe.rules = {
        {Overdistended, {{Filling, SlotOp::Set, {u"膀胱高度充盈，"}}}},
        {Trabeculation, {{Wall, SlotOp::Set, {u"壁增厚毛糙，厚mm，内壁凹凸不平，呈小梁样/小房样改变，"}}}},
        {Diverticulum,
         {{Wall,
           SlotOp::Append,
           {u"左/右侧壁见一囊袋状无回声区向外突出，大小mmXmm，经一窄口与膀胱腔相通", kNoFlowInside, u"。"}}},
         Cdfi::Flag},
        {CystitisGlandularis,
         {{Wall,
           SlotOp::Append,
           {u"后壁/三角区壁局限性增厚，厚mm，表面光滑，内见小囊状无回声", u"，CDFI增厚处未见明显血流信号。",
            u"。"}}},
         Cdfi::Flag},
        {Carcinoma,
         {{Wall,
           SlotOp::Append,
           {u"左/右侧壁/三角区见一菜花状/乳头状中等回声团块突向腔内，大小mmXmmXmm，基底较宽，不随体位移动",
            u"，CDFI团块内见点条状血流信号，可见血管由基底部进入。", u"。"}},
          {Lumen, SlotOp::Clear}},
         Cdfi::Flag},
        {NeckHypertrophy,
         {{Neck,
           SlotOp::Set,
           {u"膀胱颈部增厚，厚mm，向膀胱腔内突入", u"，CDFI增厚处见少许点状血流信号。", u"。"}}},
         Cdfi::Flag},
        {UreteroceleCyst,
         {{Ureterocele,
           SlotOp::Set,
           {u"三角区左/右侧输尿管开口处见一圆形薄壁囊状无回声区，大小mmXmm，随输尿管喷尿周期性膨大与缩小",
            u"，CDFI可见输尿管口喷尿信号。", u"。"}}},
         Cdfi::Flag},
        {BloodClot, {{FloatingEchoes, SlotOp::Set, {u"尿液中见点状回声飘浮，"}}}},
        // The lumen: a stone, a clot, or both; the normal phrase stands only without them and
        // without a carcinoma.
        {Stone, {{Lumen, SlotOp::Set, {u"腔内见一强回声团伴声影，大小mmXmm，随体位移动。"}}}},
        {BloodClot, {{Lumen, SlotOp::Set, kClot}}, Cdfi::Flag, {Stone}},
        {BloodClot, {{Lumen, SlotOp::Append, kClot}}, Cdfi::Flag, {}, {Stone}},
    };
    // NotShown maps to a complete sentence of its own rather than to a slot write.
    recipe.overrides = {{NotShown, u"膀胱无尿显示不清。"}};
    return recipe;
}

class BladderFindingsBuilder : public RecipeFindingsBuilder
{
public:
    BladderFindingsBuilder() : RecipeFindingsBuilder(bladderRecipe()) {}

protected:
    QString compose(const FindingSlots& filled, const QString&) const override
    {
        QString text = filled[Filling];
        // An empty wall reads as smooth. Any wall finding, even a single appended one, takes the
        // smooth phrase's place.
        text += filled[Wall].isEmpty() ? kSmoothWall : QStringView(filled[Wall]);
        // Neck through Lumen follow the wall. With Carcinoma the lumen is cleared, so no lumen
        // sentence follows unless a stone or clot rule listed after it refilled the slot.
        return text + filled.joined(Neck, Lumen);
    }
};

} // namespace

const OrganFindingsBuilder& bladderFindingsBuilder()
{
    // Built on the first call and shared by every later one.
    static const BladderFindingsBuilder builder;
    return builder;
}

} // namespace tavrik
