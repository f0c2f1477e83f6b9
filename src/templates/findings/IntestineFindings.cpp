/*
 * Builds the intestine findings text from a selection. A recipe with a single sentence slot goes
 * to the recipe base class, and each chosen disease appends its own sentence to that slot. compose
 * returns the joined slot, or the normal-scan sentence when nothing was appended. One
 * function-local static builder serves every call.
 */
#include "templates/findings/FindingsBuilders.h"

namespace tavrik {

namespace {

// Values are the 1-based positions of the entries in the intestine list; no entry uses 0.
enum IntestineDisease
{
    JejunalObstruction = 1,
    IlealObstruction = 2,
    ColonicObstruction = 3,
    Intussusception = 4,
    ColorectalCarcinoma = 5,
    MesentericLymphNodes = 6,
};

// Read when the selection holds no marker this builder tests.
constexpr QStringView kNormal = u"肠区扫查未见明显异常声像。";

// One sentence per chosen entry, in list order; the obstructions carry no CDFI clause.
FindingsRecipe intestineRecipe()
{
    // The only slot index. Every rule appends here, so the finished text is the rules' sentences
    // one after another.
    constexpr int Sentences = 0;
    FindingsRecipe recipe;
    // A single empty default, so with no disease chosen the slot stays empty and compose falls
    // back to kNormal.
    recipe.defaults = {u""};
    recipe.rules = {
        {JejunalObstruction,
         {{Sentences,
           SlotOp::Append,
           {u"左上腹部空肠肠管扩张，内径mm，肠腔内积液积气，肠壁黏膜皱襞呈“琴键征”，"
            u"肠蠕动增强/减弱，可见液体往返流动。"}}}},
        {IlealObstruction,
         {{Sentences,
           SlotOp::Append,
           {u"中下腹部回肠肠管扩张，内径mm，肠腔内积液积气，肠壁黏膜皱襞稀少，肠蠕动增强/减弱，"
            u"可见液体往返流动。"}}}},
        {ColonicObstruction,
         {{Sentences,
           SlotOp::Append,
           {u"结肠肠管扩张，内径mm，肠腔内积液积气，可见结肠袋，肠蠕动减弱，梗阻远端肠管空虚。"}}}},
        {Intussusception,
         {{Sentences,
           SlotOp::Append,
           {u"腹部探及一包块，横切面呈“同心圆”征，大小mmXmm，纵切面呈“套筒”征，长约mm",
            u"，CDFI套入部肠壁内可见血流信号。", u"。"}}},
         Cdfi::Flag},
        {ColorectalCarcinoma,
         {{Sentences,
           SlotOp::Append,
           {u"肠区探及一不规则低回声包块，大小mmXmmXmm，肠壁不规则增厚，最厚处mm，横切面呈“假肾征”，管腔狭窄",
            u"，CDFI包块内可见点条状血流信号，PW呈动脉频谱，Vmaxcm/s，RI。", u"。"}}},
         Cdfi::Flag},
        {MesentericLymphNodes,
         {{Sentences,
           SlotOp::Append,
           {u"肠系膜区探及数个低回声结节，最大的mmXmm，呈椭圆形，边界清，皮髓质分界清",
            u"，CDFI结节内可见门型血流信号。", u"。"}}},
         Cdfi::Flag},
    };
    return recipe;
}

class IntestineFindingsBuilder : public RecipeFindingsBuilder
{
public:
    // Hands the recipe to the base class at construction; through the singleton below this happens
    // once.
    IntestineFindingsBuilder() : RecipeFindingsBuilder(intestineRecipe()) {}

protected:
    QString compose(const FindingSlots& filled, const QString&) const override
    {
        const QString text = filled.joined();
        // An empty join means no rule appended anything. For example, a selection holding only
        // position 4 yields the intussusception sentence instead of kNormal.
        return text.isEmpty() ? kNormal.toString() : text;
    }
};

} // namespace

// Returns one shared instance, initialised on the first call.
const OrganFindingsBuilder& intestineFindingsBuilder()
{
    static const IntestineFindingsBuilder builder;
    return builder;
}

} // namespace tavrik
