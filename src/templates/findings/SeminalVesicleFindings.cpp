/*
 * Describes the right and left seminal vesicles one after the other, using one rule list per side;
 * the two lists differ only in the offset added to each position. build first checks the two
 * not-found markers and returns one fixed sentence when neither vesicle was found. Otherwise each
 * found side fills its own five slots from defaults and rules, found sides are written right then
 * left, and the not-found sentence of a missing side comes after them. The CDFI flag is set when
 * either side's rules report it, and the whole text goes through one punctuation pass.
 */
#include "templates/findings/FindingsBuilders.h"

namespace tavrik {

namespace {

// Indexes the five slots that describe() fills. Cyst and Tumour start empty and stay out of the
// text unless a cyst or a tumour is chosen.
enum VesicleSlot
{
    Size,
    Shape,
    Content,
    Cyst,
    Tumour,
};

// Positions within one side's half of the list: the right side uses them as they are, the
// left side seven places further on.
enum VesicleDisease
{
    AcuteVesiculitis = 1,
    ChronicVesiculitis = 2,
    Stone = 3,
    CystKey = 4,
    TumourKey = 5,
    Hypoplasia = 6,
    NotFound = 7,
};

// Example: the left stone is tested at 7 + 3 = 10, and the left not-found at 7 + 7 = 14.
constexpr int kLeftOffset = 7;
constexpr QStringView kStoneInside = u"囊内呈低回声，内见一强回声团伴声影，大小mmXmm。";

struct VesicleSide
{
    int offset;
    QStringView size;
    QStringView notFound; // written when only the other side was found
};

const VesicleSide kRight{0, u"右精囊大小mmXmm，", u"右侧精囊未探及。"};
const VesicleSide kLeft{kLeftOffset, u"左精囊大小mmXmm，", u"左侧精囊未探及。"};

constexpr QStringView kNeitherFound = u"前列腺基底部后外侧、膀胱后方扫查未探及精囊声像。";

// The same rules serve both sides; only the positions move.
std::vector<DiseaseRule> sideRules(int offset)
{
    const int acute = offset + AcuteVesiculitis;
    const int chronic = offset + ChronicVesiculitis;
    const int hypoplasia = offset + Hypoplasia;
    // These are the three pictures that Set the content slot. Both stone rules take this list, in
    // different fields, so that the stone fills the content when none of these is chosen and
    // follows the picture as its own sentence otherwise.
    const std::vector<int> rewritten = {acute, chronic, hypoplasia};
    return {
        {offset + Stone, {{Content, SlotOp::Set, {kStoneInside}}}, Cdfi::None, rewritten},
        {acute,
         {{Shape, SlotOp::Set, {u"体积增大，呈椭圆形，囊壁增厚毛糙，"}},
          {Content, SlotOp::Set, {u"囊内透声差，见细密点状低回声", u"，CDFI囊壁血流信号增多。", u"。"}}},
         Cdfi::Flag},
        {chronic,
         {{Shape, SlotOp::Set, {u"形态饱满/正常，囊壁增厚毛糙，"}},
          {Content,
           SlotOp::Set,
           {u"囊内回声增强不均，可见点状强回声", u"，CDFI囊壁血流信号未见明显增多。", u"。"}}},
         Cdfi::Flag},
        {hypoplasia,
         {{Shape, SlotOp::Set, {u"体积明显缩小，形态细小，"}},
          {Content,
           SlotOp::Set,
           {u"囊壁结构显示欠清，囊内未见明显液性回声", u"，CDFI其内未见明显血流信号。", u"。"}}},
         Cdfi::Flag},
        // A stone chosen with a picture that rewrote the content follows it as its own sentence.
        {offset + Stone,
         {{Content, SlotOp::Append, {u"囊内见一强回声团伴声影，大小mmXmm。"}}},
         Cdfi::None,
         {},
         rewritten},
        {offset + CystKey,
         {{Cyst, SlotOp::Set, {u"囊内见一类圆形无回声区，大小mmXmm，壁薄光滑，后方回声增强。"}}}},
        {offset + TumourKey,
         {{Tumour,
           SlotOp::Set,
           {u"囊内见一不规则实性低回声团块，大小mmXmm，边界欠清", u"，CDFI团块内见点条状血流信号。", u"。"}}},
         Cdfi::Flag},
    };
}

class SeminalVesicleFindingsBuilder : public OrganFindingsBuilder
{
public:
    OrganFindings build(const QString& selectionText, const QString&, bool colour) const override
    {
        // Each side counts as found when its own not-found marker is absent.
        const bool rightFound = !hasDisease(selectionText, kRight.offset + NotFound);
        const bool leftFound = !hasDisease(selectionText, kLeft.offset + NotFound);
        if (!rightFound && !leftFound)
            return {kNeitherFound.toString(), false, false};

        OrganFindings findings;
        if (rightFound)
            findings.text += describe(kRight, m_rightRules, selectionText, colour, findings.cdfiAttached);
        if (leftFound)
            findings.text += describe(kLeft, m_leftRules, selectionText, colour, findings.cdfiAttached);
        if (!rightFound)
            findings.text += kRight.notFound;
        if (!leftFound)
            findings.text += kLeft.notFound;
        findings.text = punctuationPass(findings.text);
        return findings;
    }

private:
    static QString describe(const VesicleSide& side, const std::vector<DiseaseRule>& rules,
                            const QString& selectionText, bool colour, bool& flagged)
    {
        FindingSlots filled({side.size, u"呈梭形囊样结构，囊壁光滑完整，", u"囊内呈低回声。", u"", u""});
        // applyRules is evaluated before the OR, so it still runs for the second side when the
        // first side has already set the flag.
        flagged = applyRules(filled, rules, selectionText, colour) || flagged;
        return filled.joined();
    }

    // These lists are built once, with the builder, which itself is one static instance.
    std::vector<DiseaseRule> m_rightRules = sideRules(kRight.offset);
    std::vector<DiseaseRule> m_leftRules = sideRules(kLeft.offset);
};

} // namespace

const OrganFindingsBuilder& seminalVesicleFindingsBuilder()
{
    static const SeminalVesicleFindingsBuilder builder;
    return builder;
}

} // namespace tavrik
