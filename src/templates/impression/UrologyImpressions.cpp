/*
 * Builds the impression sentences for the kidney, bladder, prostate, seminal vesicles and testis
 * from a selection string, tested position by position with hasDisease. The kidney builder writes
 * the kidney phrases that come before the hydronephrosis, then one combined hydronephrosis or
 * ureter phrase, then the remaining kidney phrases, and reports whether the ureter was involved.
 * The seminal vesicle builder reads both sides from one selection and names a side with no
 * findings. Bladder, prostate and testis are phrase-list recipes. Each accessor returns a
 * function-local static builder.
 */
#include "templates/impression/ImpressionBuilders.h"

#include <QStringList>

namespace tavrik {

using namespace Qt::StringLiterals;

namespace {

// Kidney positions (the same on both sides).
enum Kidney
{
    // Positions in the kidney selection; the bare numbers 8 to 23 in the phrase tables below use
    // the same numbering.
    UreterStone = 1,
    UreterEndStone = 2,
    UreterDilatation = 3,
    MildHydronephrosis = 4,
    ModerateHydronephrosis = 5,
    SevereHydronephrosis = 6,
    KidneyStone = 7,
    // Overrides everything else: build returns at once when it is selected.
    NotFound = 24,
};

struct Grade
{
    int position;
    QStringView word; // "轻", "中", "重"
};

// Ordered from mild to severe, so every loop in hydronephrosisCase takes the mildest selected
// grade first.
const Grade kGrades[] = {
    {MildHydronephrosis, u"轻"}, {ModerateHydronephrosis, u"中"}, {SevereHydronephrosis, u"重"}};

// Phrases written before the hydronephrosis and after it; each starts with the side word.
const std::vector<ConclusionPhrase> kKidneyBefore = {
    {21, u"肾重复肾"},  {23, u"肾萎缩"},   {22, u"肾急性肾衰竭可能"}, {8, u"肾囊肿"},
    {9, u"肾盂旁囊肿"}, {10, u"肾多囊肾"}, {13, u"肾髓质海绵肾"},
};
const std::vector<ConclusionPhrase> kKidneyAfter = {
    {11, u"肾皮质内钙化灶"},
    {12, u"肾钙乳症"},
    {KidneyStone, u"肾结石"},
    {14, u"肾实质性占位（肾错构瘤可能）"},
    {15, u"肾实质性占位（肾细胞Ca可能）"},
    {16, u"肾实质性占位（肾盂Ca）"},
    {17, u"肾结核"},
    {18, u"肾挫伤"},
    {19, u"肾部分裂伤"},
    {20, u"肾全层裂伤"},
};

// The hydronephrosis and ureter phrase: the first matching case only.
struct HydronephrosisCase
{
    QString phrase;
    bool ureterInvolved = false;
    bool stoneUsed = false;
};

// Returns the first case that applies, in this priority: a ureter stone with a grade (end stone
// before segment stone), then ureter dilatation with a grade, then kidney stone with a grade, then
// a grade alone, then ureter findings without a grade. For example, positions 2 and 5 give s +
// "输尿管末端结石伴" + s + "肾中度积液" with ureterInvolved set. If nothing applies, the phrase is empty and
// both flags are false.
HydronephrosisCase hydronephrosisCase(const QString& sel, const QString& s)
{
    // Builds side word + "肾" + grade word + "度积液".
    auto hydro = [&s](const Grade& grade) { return s + u"肾"_s + grade.word.toString() + u"度积液"_s; };
    for (const Grade& grade : kGrades) {
        if (!hasDisease(sel, grade.position))
            continue;
        if (hasDisease(sel, UreterEndStone))
            return {s + u"输尿管末端结石伴"_s + hydro(grade), true};
        if (hasDisease(sel, UreterStone))
            return {s + u"输尿管段结石伴"_s + hydro(grade), true};
    }
    for (const Grade& grade : kGrades) {
        if (hasDisease(sel, grade.position) && hasDisease(sel, UreterDilatation))
            return {s + u"输尿管近段扩张伴"_s + hydro(grade) + u"(考虑"_s + s + u"输尿管远段结石可能)"_s,
                    true};
    }
    for (const Grade& grade : kGrades) {
        if (hasDisease(sel, grade.position) && hasDisease(sel, KidneyStone))
            return {s + u"肾结石伴"_s + hydro(grade), false, true};
    }
    for (const Grade& grade : kGrades) {
        if (hasDisease(sel, grade.position))
            return {hydro(grade)};
    }
    if (hasDisease(sel, UreterEndStone))
        return {s + u"输尿管膀胱壁内段结石"_s, true};
    if (hasDisease(sel, UreterStone))
        return {s + u"输尿管段结石"_s, true};
    if (hasDisease(sel, UreterDilatation))
        return {s + u"输尿管段扩张"_s, true};
    return {};
}

class KidneyImpressionBuilder : public OrganImpressionBuilder
{
public:
    // Every phrase gets the side word in front. The order is: kKidneyBefore phrases, the single
    // hydronephrosis or ureter phrase, then kKidneyAfter phrases in table order, joined with '伴'
    // and closed with '。'. The not-found case ignores every other position and returns flagged,
    // with the ureter marked not normal.
    OrganImpression build(const QString& sel, const QString& side) const override
    {
        if (hasDisease(sel, NotFound))
            return {.text = side + u"肾未探及。"_s, .flag = true, .ureterNormal = false};
        QStringList phrases;
        for (const QString& phrase : chosenPhrases(kKidneyBefore, sel))
            phrases << side + phrase;
        const HydronephrosisCase hydronephrosis = hydronephrosisCase(sel, side);
        if (!hydronephrosis.phrase.isEmpty())
            phrases << hydronephrosis.phrase;
        for (const ConclusionPhrase& phrase : kKidneyAfter) {
            // Stops the kidney stone from appearing twice after hydronephrosisCase has already put
            // it in the "肾结石伴…积液" phrase.
            const bool usedAbove = phrase.position == KidneyStone && hydronephrosis.stoneUsed;
            if (hasDisease(sel, phrase.position) && !usedAbove)
                phrases << side + phrase.phrase.toString();
        }
        OrganImpression impression;
        // Set even when no phrase was written; with no phrases, text and flag keep their default
        // values.
        impression.ureterNormal = !hydronephrosis.ureterInvolved;
        if (!phrases.isEmpty()) {
            impression.text = phrases.join(u'伴') + u'。';
            impression.flag = true;
        }
        return impression;
    }
};

// The entries are not in position order (3 comes before 2, 6 comes last); position 10 has an
// override text.
ConclusionRecipe bladderRecipe()
{
    return {.phrases = {{1, u"膀胱高度充盈"},
                        {3, u"输尿管末端囊肿"},
                        {2, u"膀胱结石"},
                        {4, u"膀胱憩室"},
                        {5, u"膀胱血凝块"},
                        {7, u"膀胱颈肥厚"},
                        {8, u"腺性膀胱炎"},
                        {9, u"膀胱Ca"},
                        {6, u"膀胱小梁形成"}},
            .overrides = {{10, u"膀胱无尿显示不清。", false}}};
}

ConclusionRecipe prostateRecipe()
{
    // The doctor writes the grade of the hyperplasia before "度".
    return {.phrases = {{1, u"急性前列腺炎"},
                        {2, u"慢性前列腺炎可能"},
                        {3, u"前列腺度良性增生"},
                        {7, u"前列腺囊肿"},
                        {8, u"前列腺Ca"},
                        {4, u"前列腺钙化灶"},
                        {5, u"前列腺内外腺间结石"},
                        {6, u"尿道前列腺部结石"}},
            .overrides = {{9, u"因膀胱无尿，前列腺显示不清。", false}}};
}

// One kind of seminal vesicle finding: right and left positions, bilateral / right / left phrase.
struct VesicleKind
{
    int right;
    int left;
    QStringView both;
    QStringView rightPhrase;
    QStringView leftPhrase;
};

// Right positions are 1 to 6 and left positions are 8 to 13; the list starts with the 6/13 pair.
const VesicleKind kVesicleFindings[] = {
    {6, 13, u"双侧精囊发育不良", u"右精囊发育不良", u"左精囊发育不良"},
    {1, 8, u"双侧精囊急性精囊炎", u"右侧精囊急性精囊炎", u"左侧精囊急性精囊炎"},
    {2, 9, u"双侧精囊慢性精囊炎", u"右侧精囊慢性精囊炎", u"左侧精囊慢性精囊炎"},
    {3, 10, u"双侧精囊结石", u"右精囊结石", u"左精囊结石"},
    {4, 11, u"双侧精囊囊肿", u"右精囊囊肿", u"左精囊囊肿"},
    {5, 12, u"双侧精囊实性占位（考虑精囊肿瘤）", u"右精囊实性占位（考虑精囊肿瘤）",
     u"左精囊实性占位（考虑精囊肿瘤）"},
};
// Positions 7 (right) and 14 (left); its phrases are appended after all finding phrases.
const VesicleKind kVesicleNotFound{7, 14, u"双侧精囊未探及", u"右精囊未探及", u"左精囊未探及"};

class SeminalVesicleImpressionBuilder : public OrganImpressionBuilder
{
public:
    // Ignores the side argument, because one selection holds both sides. A kind selected on both
    // found sides gives the bilateral phrase. A kind selected on one side gives that side's
    // phrase. Phrases are joined with '，'.
    OrganImpression build(const QString& sel, const QString&) const override
    {
        const bool rightFound = !hasDisease(sel, kVesicleNotFound.right);
        const bool leftFound = !hasDisease(sel, kVesicleNotFound.left);
        QStringList phrases;
        bool rightFinding = false;
        bool leftFinding = false;
        for (const VesicleKind& kind : kVesicleFindings) {
            const bool right = hasDisease(sel, kind.right);
            const bool left = hasDisease(sel, kind.left);
            // These accumulate even for phrases that were not written, so a side with a
            // contradictory finding is never named as normal.
            rightFinding = rightFinding || right;
            leftFinding = leftFinding || left;
            // A kind on a side that was not found is contradictory: nothing is written for it.
            if (rightFound && leftFound && right && left)
                phrases << kind.both.toString();
            else if (rightFound && right && !left)
                phrases << kind.rightPhrase.toString();
            else if (leftFound && left && !right)
                phrases << kind.leftPhrase.toString();
        }
        if (!rightFound && !leftFound)
            phrases << kVesicleNotFound.both.toString();
        else if (!rightFound)
            phrases << kVesicleNotFound.rightPhrase.toString();
        else if (!leftFound)
            phrases << kVesicleNotFound.leftPhrase.toString();

        OrganImpression impression;
        if (!phrases.isEmpty()) {
            impression.text = phrases.join(u'，') + u'。';
            impression.flag = true;
        }
        // At most one side is named, and the right side is preferred. For example, selecting only
        // 3 gives "右精囊结石。" with the left side named. An empty selection writes no text and names
        // the right side.
        if (rightFound && !rightFinding)
            impression.normalSidePart = QStringLiteral("右侧精囊");
        else if (leftFound && !leftFinding)
            impression.normalSidePart = QStringLiteral("左侧精囊");
        return impression;
    }
};

ConclusionRecipe testisRecipe()
{
    // The side word stands only before the first phrase.
    return {
        .phrases = {
            {1, u"睾丸炎"}, {3, u"睾丸扭转"}, {4, u"附睾炎"}, {2, u"睾丸鞘膜积液"}, {5, u"精索静脉曲张"}}};
}

} // namespace

const OrganImpressionBuilder& kidneyImpressionBuilder()
{
    // Constructed once on first call and kept until exit, so every call returns the same object
    // and the registry's address stays valid.
    static const KidneyImpressionBuilder builder;
    return builder;
}

const OrganImpressionBuilder& bladderImpressionBuilder()
{
    // The recipe is built once, on the first call.
    static const PhraseListImpressionBuilder builder(bladderRecipe());
    return builder;
}

const OrganImpressionBuilder& prostateImpressionBuilder()
{
    static const PhraseListImpressionBuilder builder(prostateRecipe());
    return builder;
}

const OrganImpressionBuilder& seminalVesicleImpressionBuilder()
{
    static const SeminalVesicleImpressionBuilder builder;
    return builder;
}

const OrganImpressionBuilder& testisImpressionBuilder()
{
    static const PhraseListImpressionBuilder builder(testisRecipe());
    return builder;
}

} // namespace tavrik
