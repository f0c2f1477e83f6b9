#include "templates/findings/FindingsBuilders.h"
#include "templates/findings/GynaecologyPhrases.h"

namespace tavrik {

namespace {

using namespace gynaecology;

enum VeryEarlySlot
{
    Size,
    Shape,
    Myometrium,
    Sac,
    Ring,
    Pouch,
};

enum VeryEarlyDisease
{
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
        u"子宫增大，大小mmXmmXmm，",
        u"",
        u"子宫肌壁回声均匀，",
        u"宫腔内见一囊状暗区，大小mmXmmXmm，囊壁厚呈高回声，其内未见胎芽及卵黄囊。",
        u"",
        u"",
    };
    recipe.rules = {
        {DoubleUterus, {{Shape, SlotOp::Set, {kDoubleUterus}}}},
        {BicornuateUterus, {{Shape, SlotOp::Set, {kBicornuateUterus}}}},
        {SeptateUterus, {{Shape, SlotOp::Set, {kSeptateUterus}}}},
        {SubserosalFibroid,
         {{Shape, SlotOp::Append, {kSubserosalBulge}}, {Myometrium, SlotOp::Append, kSubserosalFibroid}},
         Cdfi::Flag},
        {IntramuralFibroid, {{Myometrium, SlotOp::Append, kIntramuralFibroid}}, Cdfi::Flag},
        {CervicalCyst, {{Myometrium, SlotOp::Append, {kCervicalCyst}}}},
        {TwinSacs,
         {{Sac,
           SlotOp::Set,
           {u"宫腔内见两个囊状暗区，大小分别为mmXmmXmm、mmXmmXmm，囊壁厚呈高回声，其内均未见胎芽及卵黄囊"
            u"。"}}}},
        {FluidBesideSac, {{Sac, SlotOp::Append, {u"囊状暗区旁可见无回声区，范围mmXmm。"}}}},
        // One ring: a displaced ring's sentence replaces the plain one.
        {Iud, {{Ring, SlotOp::Set, {u"囊状暗区旁可见节育环强回声。"}}}},
        {IudDisplaced, {{Ring, SlotOp::Set, {u"子宫处探及节育环强回声。"}}}},
        {PouchFluid, {{Pouch, SlotOp::Set, {kPouchFluid}}}},
    };
    return recipe;
}

} // namespace

const OrganFindingsBuilder& veryEarlyPregnancyFindingsBuilder()
{
    static const RecipeFindingsBuilder builder(veryEarlyPregnancyRecipe());
    return builder;
}

} // namespace tavrik
