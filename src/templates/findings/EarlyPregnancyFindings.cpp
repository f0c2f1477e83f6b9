/*
 * Builds the early pregnancy findings from a recipe whose defaults describe a single live
 * intrauterine pregnancy. The rule list comes from earlyPregnancyRules in the gynaecology phrases.
 * That function is given the Shape and Myometrium slots for the uterine findings shared with the
 * very early stage, along with this stage's own rules for size, pregnancy, sac-side fluid, ring
 * and pouch.
 */
#include "templates/findings/FindingsBuilders.h"
#include "templates/findings/GynaecologyPhrases.h"

namespace tavrik {

namespace {

using namespace gynaecology;

enum EarlySlot
{
    Size,
    Shape,
    Myometrium,
    Pregnancy,
    FluidBesideSac,
    Ring,
    Pouch,
};

enum EarlyDisease
{
    // 1-6 share their rules with the very early stage (earlyPregnancyRules).
    DoubleUterus = 1,
    BicornuateUterus = 2,
    SeptateUterus = 3,
    SubserosalFibroid = 4,
    IntramuralFibroid = 5,
    CervicalCyst = 6,
    Iud = 7,
    IudDisplaced = 8,
    PouchFluid = 9,
    TwinsTwoSacs = 10,
    TwinsOneSac = 11,
    SacSideFluid = 12,
    InevitableAbortion = 13,
    IncompleteAbortion = 14,
    EmbryonicArrest = 15,
    MissedAbortion = 16,
};

FindingsRecipe earlyPregnancyRecipe()
{
    FindingsRecipe recipe;
    // Seven entries, one per EarlySlot in order. Shape and the last three slots start empty.
    recipe.defaults = {
        kEnlargedUterus,
        u"",
        kEvenMyometrium,
        u"宫内见一孕囊，大小mmXmmXmm，孕囊内可见胚胎及卵黄囊，顶臀长mm（相当于孕周天），可见胎心搏动。",
        u"",
        u"",
        u"",
    };
    // Missed abortion is listed twice: once to shrink the size phrase and once to replace the
    // pregnancy sentence. Among the pregnancy rules the last one chosen wins, so twins chosen with
    // embryonic arrest read as the arrest sentence. Sac-side fluid is left out when an inevitable,
    // incomplete or missed abortion is chosen.
    recipe.rules = earlyPregnancyRules(
        Shape, Myometrium,
        {
            {MissedAbortion, {{Size, SlotOp::Set, {u"子宫小于停经孕周，"}}}},
            // The pregnancy sentence: a later entry replaces an earlier one.
            {TwinsTwoSacs,
             {{Pregnancy,
               SlotOp::Set,
               {u"宫内见两个孕囊，大小分别为mmXmmXmm、mmXmmXmm，"
                u"两孕囊内均可见胚胎及卵黄囊，顶臀长分别为mm、mm，均可见胎心搏动。"}}}},
            {TwinsOneSac,
             {{Pregnancy,
               SlotOp::Set,
               {u"宫内见一孕囊，大小mmXmmXmm，"
                u"孕囊内可见两个胚胎及卵黄囊，顶臀长分别为mm、mm，均可见胎心搏动。"}}}},
            {InevitableAbortion,
             {{Pregnancy,
               SlotOp::Set,
               {u"孕囊变形，位置下移至宫颈内口/宫颈管内，宫颈内口开放，孕囊内可见/未见胚胎，未见胎心搏动",
                u"，CDFI孕囊周边可见/未见血流信号。", u"。"}}},
             Cdfi::Flag},
            {IncompleteAbortion,
             {{Pregnancy,
               SlotOp::Set,
               {u"宫腔内未见完整孕囊，可见不规则混合回声团，大小mmXmmXmm，与肌层分界尚清",
                u"，CDFI团块与肌层附着处可见条状血流信号。", u"。"}}},
             Cdfi::Flag},
            {EmbryonicArrest,
             {{Pregnancy,
               SlotOp::Set,
               {u"宫内见一孕囊，大小mmXmmXmm，形态欠规则，孕囊内可见胚胎，顶臀长mm，未见胎心搏动",
                u"，CDFI胚胎内未见血流信号。", u"。"}}},
             Cdfi::Flag},
            {MissedAbortion,
             {{Pregnancy,
               SlotOp::Set,
               {u"宫腔内见一变形孕囊，大小mmXmmXmm，囊壁回声减弱，孕囊内未见明显胚胎及胎心搏动",
                u"，CDFI孕囊周边未见明显血流信号。", u"。"}}},
             Cdfi::Flag},
            {SacSideFluid,
             {{FluidBesideSac, SlotOp::Set, {u"孕囊旁可见无回声区，范围mmXmm。"}}},
             Cdfi::None,
             {InevitableAbortion, IncompleteAbortion, MissedAbortion}},
            // One ring: a displaced ring's sentence replaces the plain one.
            {Iud, {{Ring, SlotOp::Set, {u"孕囊旁可见节育环强回声。"}}}},
            {IudDisplaced, {{Ring, SlotOp::Set, {kIudInUterus}}}},
            {PouchFluid, {{Pouch, SlotOp::Set, {kPouchFluid}}}},
        });
    return recipe;
}

} // namespace

const OrganFindingsBuilder& earlyPregnancyFindingsBuilder()
{
    // A plain recipe builder, made on the first call and shared afterwards.
    static const RecipeFindingsBuilder builder(earlyPregnancyRecipe());
    return builder;
}

} // namespace tavrik
