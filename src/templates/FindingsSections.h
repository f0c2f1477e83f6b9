#pragma once

// The fixed sentences of the findings generator: what a normal organ (or pair) contributes and
// how each section counts towards the closing CDFI line.

#include "templates/OrganFindingsBuilder.h"

namespace tavrik::findings {

// A section of one organ: the normal sentence, or the builder's text when the organ is abnormal.
struct SingleSection
{
    OrganId organ;
    Phrase normal;                   // the normal sentence with its colour / B-mode tail
    QStringView abnormalSuffix = {}; // written after the builder text
    bool normalStatesCdfi = false;   // the normal sentence carries its own CDFI statement
    bool setsCovered = true;         // the closing CDFI line speaks for this organ
    QStringView notShownText = {};   // a builder text that leaves the closing line out of it
    bool builderFlagCounts = true;   // the builder's cdfiAttached goes into cdfiStated
};

// A left-right pair described by one rule: both normal, one side normal beside the other's
// description, both described, or one side alone.
struct PairSection
{
    OrganId right;
    OrganId left;
    Phrase bothNormal;
    Phrase rightNormalBeside; // right normal while the left is ticked too
    Phrase leftNormalBeside;
    Phrase rightNormalAlone; // right normal and the left not ticked
    Phrase leftNormalAlone;
    QStringView rightPrefix = {}; // written before the builder text (breasts: the builder writes no side)
    QStringView leftPrefix = {};
    bool builderTakesSide = true;
    bool mergeIdentical = false;   // testes: equal selections on both sides are described once with "双"
    bool normalStatesCdfi = false; // eyes
};

extern const SingleSection kHeart;
extern const SingleSection kCarotid;
extern const SingleSection kThyroid;
extern const SingleSection kStomach;
extern const SingleSection kLiver;
extern const SingleSection kGallbladder;
extern const SingleSection kPancreas;
extern const SingleSection kSpleen;
extern const SingleSection kBladder;
extern const SingleSection kProstate;
extern const SingleSection kSeminalVesicles;
extern const SingleSection kAppendix;
extern const SingleSection kIntestine;
extern const SingleSection kUterus;
extern const SingleSection kVeryEarlyPregnancy;
extern const SingleSection kEarlyPregnancy;
extern const SingleSection kSuperficial;

extern const PairSection kEyes;
extern const PairSection kBreasts;
extern const PairSection kKidneys;
extern const PairSection kTestes;

// Adnexa (pair rule with both ovaries) and ovulation.
inline constexpr QStringView kBothAdnexaNormal = u"双侧附件区未见明显异常回声。";
inline constexpr QStringView kRightAdnexaNormal = u"右侧附件区未见明显异常回声。";
inline constexpr QStringView kLeftAdnexaNormal = u"左侧附件区未见明显异常回声。";
inline constexpr QStringView kOvulation =
    u"右侧卵巢大小mmXmmXmm，左侧卵巢大小mmXmmXmm，双侧卵巢可见大小不等的卵泡回声，"
    u"右侧卵巢最大卵泡mmXmm，左侧卵巢最大卵泡mmXmm。";

inline constexpr QStringView kClosingCdfiLine = u"CDFI：上述脏器未探及异常血流信号。";
inline constexpr QStringView kPleuralEffusion =
    u"胸腔/肺底/肋膈角探及片状无回声区，范围mmXmmXmm，内部透声好。标记穿刺点进针深度不宜超过皮下mm。";
inline constexpr QStringView kAscites =
    u"腹部探及片状无回声区，范围mmXmmXmm，内部透声好，可见肠管飘浮其间。标记穿刺点进针深度不宜超过皮下mm。";

// The fetal parts of a normal early-mid and mid-late pregnancy.
inline constexpr QStringView kEarlyMidNormal =
    u"宫内可见1个胎儿，胎方位位，颅骨光环完整，双顶径mm，头围mm，脊柱排列规整，顶臀长mm，股骨长mm，"
    u"可见胎心博动及胎动，心率次/分，律齐，胎盘0级附着于壁，厚mm，羊水深径mm。";
QString midLateNormal(bool colour);

// The normal leg vessels of one side word ("右侧", "左侧", "双侧"): artery and vein sentences,
// each line indented by four spaces.
QString legVesselsNormal(QStringView sideWord);

} // namespace tavrik::findings
