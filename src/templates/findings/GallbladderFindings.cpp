/*
 * Builds the gallbladder findings from a four-slot recipe: size, wall, bile and content. Two
 * whole-organ sentences cover a gallbladder unclear after a meal and one that is not found. The
 * punctuation pass is switched off, so the phrases keep their own marks. The builder's compose
 * only joins the slots and closes a trailing comma.
 */
#include "templates/findings/FindingsBuilders.h"

namespace tavrik {

namespace {

enum GallbladderSlot
{
    Size,
    Wall,
    Bile,
    Content,
};

enum GallbladderDisease
{
    Enlarged = 1,
    WallOedema = 2,
    AcuteCholecystitis = 3,
    ChronicCholecystitis = 4,
    Sediment = 5,
    Stone = 6,
    SandStones = 7,
    FilledWithStones = 8,
    WallStone = 9,
    Polyp = 10,
    Adenomyomatosis = 11,
    Adenoma = 12,
    Carcinoma = 13,
    UnclearAfterMeal = 14,
    NotFound = 15,
};

// Shared by enlargement and acute cholecystitis, so both write the same size phrase.
constexpr QStringView kEnlargedSize = u"胆囊增大，长径mm，横径mm，";

FindingsRecipe gallbladderRecipe()
{
    FindingsRecipe recipe;
    recipe.defaults = {u"胆囊形态大小正常，", u"壁薄光滑，", u"胆汁透声性好，", u"囊腔内未见异常回声。"};
    // Rules run in list order. Chronic cholecystitis follows acute, so with both chosen the wall
    // and size come from chronic and only the bile stays from acute. Sediment clears the bile
    // phrase, since its sentence takes that place. Filling with stones clears content, bile and
    // wall, which drops any wall stone, polyp or adenoma listed before it, and it turns the size
    // slot into the closing sentence.
    recipe.rules = {
        {Enlarged, {{Size, SlotOp::Set, {kEnlargedSize}}}},
        {WallOedema, {{Wall, SlotOp::Set, {u"囊壁增厚呈双边影，厚mm，"}}}},
        {AcuteCholecystitis,
         {{Wall, SlotOp::Set, {u"囊壁增厚呈双边影，回声粗乱，厚mm", u"，CDFI囊壁有短条状血流信号，", u"，"}},
          {Bile, SlotOp::Set, {u"胆汁透声差充满细点状回声，"}},
          {Size, SlotOp::Set, {kEnlargedSize}}},
         Cdfi::Flag},
        {ChronicCholecystitis,
         {{Wall, SlotOp::Set, {u"囊壁增厚毛糙，厚mm，"}}, {Size, SlotOp::Set, {u"胆囊较正常偏小，"}}}},
        {Sediment,
         {{Content,
           SlotOp::Set,
           {u"胆囊内见结构松散的细小点状/絮状弱回声沉积于胆囊低位，所占范围mmXmm，后方无声影，"
            u"可随体位改变而移动或飘浮。"}},
          {Bile, SlotOp::Clear}}},
        {Stone, {{Content, SlotOp::Set, {u"胆囊内见一等高回声团不伴声影，大小mmXmm，随体位移动。"}}}},
        {SandStones,
         {{Content,
           SlotOp::Set,
           {u"胆囊内见少许/较多/一堆碎屑状、小颗粒状等/高回声位于胆囊低位，随体位移动，总大小mmXmm，"
            u"后方无明显/有声影。"}}}},
        // The wall stone carries no CDFI clause and sets no flag.
        {WallStone,
         {{Wall, SlotOp::Append, {u"胆囊壁内见一强回声斑伴慧尾征，大小mmXmm，不随体位改变而移动，"}}}},
        {Polyp,
         {{Wall,
           SlotOp::Append,
           {u"胆囊壁见一等回声团块向腔内突出，大小mmXmm，无声影，不随体位移动",
            u"，CDFI团块内无明显血流信号，", u"，"}}},
         Cdfi::Flag},
        {Adenoma,
         {{Wall,
           SlotOp::Append,
           {u"胆囊壁见一等回声团块向腔内突出，大小mmXmmXmm，无声影，基底部较窄",
            u"，CDFI：未见明显血流信号，", u"，"}}},
         Cdfi::Flag},
        {FilledWithStones,
         {{Content, SlotOp::Clear},
          {Bile, SlotOp::Clear},
          {Wall, SlotOp::Clear},
          {Size,
           SlotOp::Set,
           {u"胆囊窝正常无回声的胆囊腔消失，前方胆囊壁可见，囊壁后方见宽大弧形强回声伴声影。"}}}},
        {Adenomyomatosis,
         {{Wall,
           SlotOp::Append,
           {u"囊壁弥漫性/局部/节段性增厚达mm，增厚的囊壁回声不均内见多个微小无回声区，"
            u"小囊腔内有斑点状高回声伴慧尾征，"}}}},
        {Carcinoma,
         {{Wall,
           SlotOp::Append,
           {u"胆囊壁见不规则低回声团块突向囊腔内，基底宽，大小mmXmmXmm",
            u"，CDFI低回声团块内有血流信号，PW呈动脉频谱，Vmaxcm/s，RI，", u"，"}}},
         Cdfi::Flag},
    };
    recipe.overrides = {{UnclearAfterMeal, u"餐后胆囊显示不清。"}, {NotFound, u"胆囊未探及。"}};
    // Wall phrases end in "，" so they run straight into the bile and content phrases.
    recipe.punctuationPass = false;
    return recipe;
}

class GallbladderFindingsBuilder : public RecipeFindingsBuilder
{
public:
    GallbladderFindingsBuilder() : RecipeFindingsBuilder(gallbladderRecipe()) {}

protected:
    // A gallbladder filled with stones empties bile and content, so a wall phrase chosen with it
    // (adenomyomatosis, carcinoma) would end the text on "，"; close it like every other text.
    QString compose(const FindingSlots& filled, const QString&) const override
    {
        // Content is cleared only when the gallbladder is filled with stones. Any other text
        // therefore ends on a content sentence's "。" and is returned exactly as joined.
        QString text = filled.joined();
        if (text.endsWith(u'，'))
            text = closeWithFullStop(text);
        return text;
    }
};

} // namespace

const OrganFindingsBuilder& gallbladderFindingsBuilder()
{
    // Built on the first call and shared by every later one.
    static const GallbladderFindingsBuilder builder;
    return builder;
}

} // namespace tavrik
