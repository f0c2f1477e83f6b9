/*
 * Builds the stomach paragraph from eleven slots in report order. The recipe's rules fill the
 * slots as they do for the other organs. StomachFindingsBuilder overrides compose so that the
 * lesion slot, which no default fills, gets the normal lesion phrase only when every lesion rule
 * left it empty. A rule that Sets a slot replaces what an earlier chosen rule put there, so list
 * order decides between the gastritis forms and between the body and pyloric carcinomas'
 * peristalsis phrases.
 */
#include "templates/findings/FindingsBuilders.h"

namespace tavrik {

namespace {

// The slot order is the output order. compose splits the slots at Lesions, so Lesions must stay
// between Mucosa and Peristalsis.
enum StomachSlot
{
    Method,
    Cardia,
    Retention,
    Ptosis,
    WallLayers,
    Thickness,
    Mucosa,
    Lesions,
    Peristalsis,
    Pylorus,
    Duodenum,
};

enum StomachDisease
{
    Gastroptosis = 1,
    AcuteErosiveGastritis = 2,
    SuperficialGastritis = 3,
    AtrophicGastritis = 4,
    HypertrophicGastritis = 5,
    Bulbitis = 6,
    GastricUlcer = 7,
    DuodenalUlcer = 8,
    Polyp = 9,
    CardiaCarcinoma = 10,
    BodyCarcinoma = 11,
    PyloricCarcinoma = 12,
    StromalTumour = 13,
    FundalVarices = 14,
};

// The lesion slot starts empty and reads normal only when no lesion was added to it.
constexpr QStringView kNoLesion = u"未见明显肿块和溃疡灶，";

FindingsRecipe stomachRecipe()
{
    FindingsRecipe recipe;
    // Ptosis starts empty and is written only for gastroptosis. Lesions also starts empty and is
    // handled by compose.
    recipe.defaults = {
        u"胃饮水600ml扫查，",
        u"贲门形态规整，液体通过顺利，",
        u"胃内未见潴留食物，",
        u"",
        u"胃壁层次均匀清晰连续，",
        u"胃壁厚度正常，",
        u"粘膜皱襞无明显增粗，",
        u"",
        u"胃蠕动正常，",
        u"幽门开放自然，",
        u"十二指肠球形态大小及内部回声未见异常。",
    };
    // Example: acute erosive gastritis with hypertrophic gastritis. Acute sets the wall thickness,
    // hypertrophic then clears it, and hypertrophic's mucosa phrase replaces acute's. Bulbitis
    // chosen with a duodenal ulcer keeps only the ulcer sentence, and fundal varices append after
    // a cardia carcinoma, so both stay.
    recipe.rules = {
        {Gastroptosis, {{Ptosis, SlotOp::Set, {u"胃小弯位于脐下mm，胃下界位于脐下mm，"}}}},
        {AcuteErosiveGastritis,
         {{Thickness, SlotOp::Set, {u"胃壁弥漫性增厚，厚约mm，呈低回声，"}},
          {Mucosa, SlotOp::Set, {u"粘膜面粗糙不平，可见多个点状强回声附着，"}},
          {Peristalsis, SlotOp::Set, {u"胃蠕动减弱，"}},
          {Pylorus, SlotOp::Set, {u"幽门痉挛，开放受限，"}}}},
        {SuperficialGastritis, {{Mucosa, SlotOp::Set, {u"粘膜层稍增厚，回声稍减低，粘膜皱襞稍增粗，"}}}},
        {AtrophicGastritis, {{Mucosa, SlotOp::Set, {u"粘膜层变薄，粘膜皱襞变细变平，"}}}},
        {HypertrophicGastritis,
         {{Thickness, SlotOp::Clear},
          {Mucosa, SlotOp::Set, {u"粘膜层明显增厚，厚约mm，粘膜皱襞粗大迂曲，呈脑回状，"}}}},
        {Bulbitis, {{Duodenum, SlotOp::Set, {u"十二指肠球部壁增厚，回声减低，球腔变形，排空加快。"}}}},
        {DuodenalUlcer,
         {{Duodenum,
           SlotOp::Set,
           {u"十二指肠球部壁局限性增厚，厚约mm，前/后壁见一凹陷，大小mmXmm，表面附强回声斑，球腔变形。"}}}},
        {GastricUlcer,
         {{Lesions,
           SlotOp::Append,
           {u"胃角/"
            u"胃窦小弯侧胃壁局限性增厚，厚约mm，粘膜面见一凹陷，大小mmXmm，底部平滑，表面附强回声斑，"}}}},
        {Polyp,
         {{Lesions,
           SlotOp::Append,
           {u"胃腔内见一等/稍高回声隆起，大小mmXmm，基底较窄，表面光整，附着于胃壁粘膜层，"}}}},
        // Its flow words are part of the finding, so they stay in B-mode reports too.
        {CardiaCarcinoma,
         {{Cardia,
           SlotOp::Set,
           {u"贲门部胃壁不规则增厚，厚约mm，呈低回声，管腔狭窄，液体通过受阻，CDFI增厚胃壁内见点条状血流信号"
            u"，"}}},
         Cdfi::Flag},
        {BodyCarcinoma,
         {{Lesions,
           SlotOp::Append,
           {u"胃体部胃壁不规则增厚，厚约mm，范围mmXmm，呈低回声，层次结构消失，粘膜面凹凸不平",
            u"，CDFI增厚胃壁内见较丰富血流信号。", u"。"}},
          {Peristalsis, SlotOp::Set, {u"病变处胃壁僵硬，蠕动消失，"}}},
         Cdfi::Flag},
        {PyloricCarcinoma,
         {{Lesions,
           SlotOp::Append,
           {u"幽门管壁不规则增厚，厚约mm，呈低回声，管腔狭窄，呈“假肾征”",
            u"，CDFI增厚管壁内见点条状血流信号。", u"。"}},
          {Retention, SlotOp::Set, {u"胃内见大量潴留食物，"}},
          {Peristalsis, SlotOp::Set, {u"胃蠕动亢进，可见逆蠕动，"}},
          {Pylorus, SlotOp::Clear}},
         Cdfi::Flag},
        {StromalTumour,
         {{Lesions,
           SlotOp::Append,
           {u"胃壁内见一类圆形低回声团块，大小mmXmm，边界清晰，内部回声尚均匀，起源于胃壁固有肌层",
            u"，CDFI团块内见点条状血流信号。", u"。"}}},
         Cdfi::Flag},
        {FundalVarices,
         {{Cardia,
           SlotOp::Append,
           {u"胃底贲门周围见迂曲扩张的管状/蜂窝状无回声区，内径mm",
            u"，CDFI其内充满彩色血流信号，PW呈连续性静脉频谱。", u"。"}}},
         Cdfi::Flag},
    };
    return recipe;
}

class StomachFindingsBuilder : public RecipeFindingsBuilder
{
public:
    StomachFindingsBuilder() : RecipeFindingsBuilder(stomachRecipe()) {}

protected:
    QString compose(const FindingSlots& filled, const QString&) const override
    {
        // Together, the two joined ranges leave out only the Lesions slot, which is written
        // between them.
        QString text = filled.joined(Method, Mucosa);
        // The empty-slot branch writes kNoLesion. Wrapping the slot in QStringView gives both
        // branches of the conditional one type.
        text += filled[Lesions].isEmpty() ? kNoLesion : QStringView(filled[Lesions]);
        return text + filled.joined(Peristalsis, Duodenum);
    }
};

} // namespace

const OrganFindingsBuilder& stomachFindingsBuilder()
{
    // The builder is a function-local static, built on the first call.
    static const StomachFindingsBuilder builder;
    return builder;
}

} // namespace tavrik
