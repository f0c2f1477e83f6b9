/*
 * Builds the findings template for a very early pregnancy. A recipe holds six default slot texts,
 * in VeryEarlySlot order, and rules that change slots when diseases are chosen. The recipe is
 * handed once to a shared RecipeFindingsBuilder.
 */
#include "templates/findings/FindingsBuilders.h"
#include "templates/findings/GynaecologyPhrases.h"

namespace tavrik {

namespace {

using namespace gynaecology;

// Indexes into recipe.defaults, so the enumerators must stay in the same order as the six default
// texts.
enum VeryEarlySlot
{
    Size,
    Shape,
    Myometrium,
    Sac,
    Ring,
    Pouch,
};

// Positions 7 to 11 get their rules below; 1 to 6 get theirs from the shared early rules.
enum VeryEarlyDisease
{
    // 1-6 share their rules with the early stage (earlyPregnancyRules).
    DoubleUterus = 1,
    BicornuateUterus = 2,
    SeptateUterus = 3,
    SubserosalFibroid = 4,
    IntramuralFibroid = 5,
    CervicalCyst = 6,
    Iud = 7,
    IudDisplaced = 8,
    TwinSacs = 9,
    FluidBesideSac = 10,
    PouchFluid = 11,
};

FindingsRecipe veryEarlyPregnancyRecipe()
{
    FindingsRecipe recipe;
    recipe.defaults = {
        kEnlargedUterus,
        u"",
        kEvenMyometrium,
        u"宫腔内见一囊状暗区，大小mmXmmXmm，囊壁厚呈高回声，其内未见胎芽及卵黄囊。",
        u"",
        u"",
    };
    // The shared early rules are given the Shape and Myometrium slots and cover positions 1 to 6;
    // the list passed here adds the rules for 7 to 11.
    recipe.rules = earlyPregnancyRules(
        Shape, Myometrium,
        {
            {TwinSacs,
             {{Sac,
               SlotOp::Set,
               {u"宫腔内见两个囊状暗区，大小分别为mmXmmXmm、mmXmmXmm，"
                u"囊壁厚呈高回声，其内均未见胎芽及卵黄囊。"}}}},
            {FluidBesideSac, {{Sac, SlotOp::Append, {u"囊状暗区旁可见无回声区，范围mmXmm。"}}}},
            // One ring: a displaced ring's sentence replaces the plain one.
            {Iud, {{Ring, SlotOp::Set, {u"囊状暗区旁可见节育环强回声。"}}}},
            {IudDisplaced, {{Ring, SlotOp::Set, {kIudInUterus}}}},
            {PouchFluid, {{Pouch, SlotOp::Set, {kPouchFluid}}}},
        });
    return recipe;
}

} // namespace

const OrganFindingsBuilder& veryEarlyPregnancyFindingsBuilder()
{
    // A function-local static is built on the first call only, and C++ guarantees that this
    // initialisation is thread-safe.
    static const RecipeFindingsBuilder builder(veryEarlyPregnancyRecipe());
    return builder;
}

} // namespace tavrik
