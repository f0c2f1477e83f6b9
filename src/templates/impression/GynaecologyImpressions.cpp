/*
 * Conclusion builders for the uterus, the adnexa and the two early pregnancy stages. The uterus
 * and adnexa builders wrap PhraseListImpressionBuilder and set one extra field on its result,
 * pouchFluid or bothOvaries. The pregnancy builders collect phrases in a QStringList: shared
 * uterus findings, then the pregnancy phrase, then a cervical cyst. These are joined by '伴' and
 * closed with '。'. Every accessor returns a function-local static.
 */
#include "templates/impression/ImpressionBuilders.h"

#include <QStringList>

namespace tavrik {

namespace {

// Only the positions used by name are listed; 24 and 25 feed the pouchFluid flag in
// UterusImpressionBuilder.
enum Uterus
{
    CervicalStump = 20,
    Hysterectomy = 21,
    PouchFluid = 24,
    AdnexaUnclear = 25,
};

// Per the third field, endometrial thickening (13) is dropped when any of 15 to 18, the cervical
// stump or the hysterectomy is chosen.
ConclusionRecipe uterusRecipe()
{
    // "子宫直肠窝积液" (24) writes no phrase; it is reported as pouch fluid.
    return {.phrases = {{1, u"双子宫"},
                        {2, u"双角子宫"},
                        {3, u"纵隔子宫"},
                        {4, u"带环子宫"},
                        {5, u"宫内节育环下移"},
                        {6, u"宫内节育环嵌顿"},
                        {8, u"子宫浆膜下肌瘤"},
                        {9, u"子宫肌壁间肌瘤"},
                        {10, u"子宫粘膜下肌瘤"},
                        {11, u"子宫多发肌瘤"},
                        {12, u"子宫腺肌症"},
                        {13, u"子宫内膜增厚", {15, 16, 17, 18, CervicalStump, Hysterectomy}},
                        {14, u"子宫内膜高回声团（子宫内膜息肉可能）"},
                        {15, u"子宫实质性占位（子宫内膜Ca可能）"},
                        {16, u"完全性葡萄胎"},
                        {17, u"子宫壁不均质占位（侵袭性葡萄胎可能）"},
                        {18, u"子宫壁不均质占位（绒毛膜Ca可能）"},
                        {CervicalStump, u"宫颈残端", {}, true},
                        {7, u"宫颈囊肿"},
                        {19, u"宫颈实质性占位（宫颈Ca可能）"},
                        {22, u"幼稚子宫", {}, true},
                        {23, u"始基子宫", {}, true},
                        {Hysterectomy, u"子宫全切术后，仅见阴道闭合气线回声", {}, true}},
            .overrides = {{AdnexaUnclear, u"膀胱不充盈，子宫附件图象模糊难辨。", true}}};
}

class UterusImpressionBuilder : public PhraseListImpressionBuilder
{
public:
    UterusImpressionBuilder() : PhraseListImpressionBuilder(uterusRecipe()) {}

    OrganImpression build(const QString& sel, const QString& side) const override
    {
        OrganImpression impression = PhraseListImpressionBuilder::build(sel, side);
        // Pouch fluid is reported only while the adnexa are not marked unclear. Choosing 25
        // suppresses it even when 24 is chosen.
        impression.pouchFluid = hasDisease(sel, PouchFluid) && !hasDisease(sel, AdnexaUnclear);
        return impression;
    }
};

// The uterus findings both early stages share (positions 1 to 8 of their lists).
const std::vector<ConclusionPhrase> kEarlyUterusPhrases = {
    {1, u"双子宫"},         {2, u"双角子宫"},   {3, u"纵隔子宫"},       {4, u"子宫浆膜下肌瘤"},
    {5, u"子宫肌壁间肌瘤"}, {7, u"宫内节育环"}, {8, u"宫内节育环下移"},
};
// Position 6 is kept out of kEarlyUterusPhrases so that the cervical cyst is written after the
// pregnancy phrase instead of before it.
constexpr int kEarlyCervicalCyst = 6;

// For example, {"纵隔子宫", "宫内早早孕"} becomes "纵隔子宫伴宫内早早孕。", and a single phrase gets no '伴'.
OrganImpression joinedConclusion(const QStringList& phrases)
{
    OrganImpression impression;
    impression.text = phrases.join(u'伴') + u'。';
    impression.flag = true;
    return impression;
}

// Returns the chosen shared uterus phrases in vector order. The list may be empty, in which case
// the pregnancy phrase starts the conclusion.
QStringList earlyUterusPhrases(const QString& sel)
{
    QStringList phrases;
    for (const QString& phrase : chosenPhrases(kEarlyUterusPhrases, sel))
        phrases << phrase;
    return phrases;
}

// These numbers overlap the Early enum with different meanings: 9 here is twin sacs, while in
// Early it is pouch fluid. Each builder must therefore test its own enum.
enum VeryEarly
{
    TwinSacs = 9,
    SacSideFluid = 10,
    VeryEarlyPouchFluid = 11,
};

class VeryEarlyPregnancyImpressionBuilder : public OrganImpressionBuilder
{
public:
    OrganImpression build(const QString& sel, const QString&) const override
    {
        QStringList phrases = earlyUterusPhrases(sel);
        // A pregnancy phrase is always added, so joinedConclusion never receives an empty list
        // here.
        phrases << (hasDisease(sel, TwinSacs) ? QStringLiteral("宫内双孕囊早早孕（双胎？）")
                                              : QStringLiteral("宫内早早孕"));
        if (hasDisease(sel, SacSideFluid))
            phrases << QStringLiteral("孕囊旁积液");
        if (hasDisease(sel, kEarlyCervicalCyst))
            phrases << QStringLiteral("宫颈囊肿");
        OrganImpression impression = joinedConclusion(phrases);
        impression.pouchFluid = hasDisease(sel, VeryEarlyPouchFluid);
        return impression;
    }
};

enum Early
{
    EarlyPouchFluid = 9,
    TwinSacTwins = 10,
    OneSacTwins = 11,
    SacFluid = 12,
    InevitableAbortion = 13,
    IncompleteAbortion = 14,
    ArrestedDevelopment = 15,
    MissedAbortion = 16,
};

// Returns one phrase by priority. Twins come first, then sac fluid without any abortion sign, then
// the four abortion kinds in order, and otherwise plain early pregnancy. For example, 12 with 15
// gives the arrested-development phrase plus the sac fluid tail, while 12 with 13 gives the
// inevitable-abortion phrase and drops the fluid.
QString earlyPregnancyPhrase(const QString& sel)
{
    if (hasDisease(sel, TwinSacTwins))
        return QStringLiteral("宫内双孕囊双胎早孕");
    if (hasDisease(sel, OneSacTwins))
        return QStringLiteral("宫内单孕囊双胎早孕");
    const bool sacFluid = hasDisease(sel, SacFluid);
    const bool abortion = hasDisease(sel, InevitableAbortion) || hasDisease(sel, IncompleteAbortion) ||
                          hasDisease(sel, ArrestedDevelopment) || hasDisease(sel, MissedAbortion);
    if (sacFluid && !abortion)
        return QStringLiteral("宫内早孕伴孕囊旁少量积液");
    if (hasDisease(sel, InevitableAbortion))
        return QStringLiteral("孕囊皱缩变形下移无胎心（考虑难免流产）");
    if (hasDisease(sel, IncompleteAbortion))
        return QStringLiteral("宫腔不规则性高回声组织（考虑不全流产可能）");
    if (hasDisease(sel, ArrestedDevelopment))
        return QStringLiteral("胚胎萎小未见胎心（考虑胚胎停止发育）") +
               (sacFluid ? QStringLiteral("伴孕囊旁少量积液") : QString());
    if (hasDisease(sel, MissedAbortion))
        return QStringLiteral("子宫小于停经孕周，孕囊变形/结构不清无胎心（考虑过期流产可能）");
    return QStringLiteral("宫内早孕");
}

class EarlyPregnancyImpressionBuilder : public OrganImpressionBuilder
{
public:
    OrganImpression build(const QString& sel, const QString&) const override
    {
        QStringList phrases = earlyUterusPhrases(sel);
        phrases << earlyPregnancyPhrase(sel);
        if (hasDisease(sel, kEarlyCervicalCyst))
            phrases << QStringLiteral("宫颈囊肿");
        OrganImpression impression = joinedConclusion(phrases);
        // Here pouch fluid is position 9 and is not gated by any other position, unlike in the
        // uterus builder.
        impression.pouchFluid = hasDisease(sel, EarlyPouchFluid);
        return impression;
    }
};

// Positions 3 and 4 also set bothOvaries, on top of the phrase each one writes.
enum Adnexa
{
    PolycysticOvaries = 3,
    ThecaLuteinCysts = 4,
    AdnexaNotShown = 16,
};

ConclusionRecipe adnexaRecipe()
{
    return {.phrases = {{1, u"囊性回声（卵泡囊肿可能）"},
                        {2, u"囊性回声（黄体囊肿可能）"},
                        {PolycysticOvaries, u"多囊卵巢"},
                        {ThecaLuteinCysts, u"黄素囊肿"},
                        {5, u"囊性占位（巧克力囊肿可能）"},
                        {6, u"囊性占位（卵巢冠囊肿可能）"},
                        {7, u"囊性占位（浆液性囊腺瘤可能）"},
                        {8, u"囊性占位（浆液性乳头状囊腺瘤可能）"},
                        {9, u"囊性占位（浆液性囊腺Ca可能）"},
                        {10, u"囊性占位（粘液性囊腺瘤可能）"},
                        {11, u"囊性占位（粘液性囊腺Ca可能）"},
                        {12, u"囊性占位（囊性畸胎瘤可能）"},
                        {13, u"实质性占位"},
                        {14, u"厚壁囊样包块（宫外孕待排，请结合临床，进一步检查。）"},
                        {15, u"混合性包块（宫外孕破裂可能，请结合临床，进一步检查。）"}},
            .overrides = {{AdnexaNotShown, u"附件显示不清。", false}}};
}

class AdnexaImpressionBuilder : public PhraseListImpressionBuilder
{
public:
    AdnexaImpressionBuilder() : PhraseListImpressionBuilder(adnexaRecipe()) {}

    OrganImpression build(const QString& sel, const QString& side) const override
    {
        OrganImpression impression = PhraseListImpressionBuilder::build(sel, side);
        impression.bothOvaries = hasDisease(sel, PolycysticOvaries) || hasDisease(sel, ThecaLuteinCysts);
        return impression;
    }
};

} // namespace

// Each accessor builds its builder once on first use and hands back the same static object
// afterwards.
const OrganImpressionBuilder& uterusImpressionBuilder()
{
    static const UterusImpressionBuilder builder;
    return builder;
}

const OrganImpressionBuilder& veryEarlyPregnancyImpressionBuilder()
{
    static const VeryEarlyPregnancyImpressionBuilder builder;
    return builder;
}

const OrganImpressionBuilder& earlyPregnancyImpressionBuilder()
{
    static const EarlyPregnancyImpressionBuilder builder;
    return builder;
}

const OrganImpressionBuilder& adnexaImpressionBuilder()
{
    static const AdnexaImpressionBuilder builder;
    return builder;
}

} // namespace tavrik
