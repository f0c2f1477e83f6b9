#pragma once

// Phrases the uterus and the two early pregnancy builders share: the same malformations,
// fibroids and pouch fluid are described alike whether or not the uterus holds a pregnancy.
// The two early pregnancy stages also share their size and wall sentences and wall rules.

#include "templates/OrganFindingsBuilder.h"

#include <initializer_list>
#include <vector>

namespace tavrik::gynaecology {

// Shape of the uterus (double, bicornuate and septate uterus replace each other).
inline constexpr QStringView kDoubleUterus = u"盆腔内探及两个子宫回声，左右并列，各有独立的宫腔及宫颈，";
inline constexpr QStringView kBicornuateUterus = u"宫底部凹陷呈“Y”形/马鞍形，横切面可见两个宫角内膜回声，";
inline constexpr QStringView kSeptateUterus = u"宫底外形正常，宫腔内见一纵行低回声带将宫腔分为两部分，";
inline constexpr QStringView kSubserosalBulge = u"子宫表面局部隆起，";

// Fibroids and cervical cysts, added to the myometrium.
inline constexpr Phrase kSubserosalFibroid{
    u"浆膜下探及一低回声团向外突出，大小mmXmmXmm，边界清，内部回声呈漩涡状",
    u"，CDFI团块周边可见半环状血流信号。", u"，"};
inline constexpr Phrase kIntramuralFibroid{u"肌壁间探及一低回声团，大小mmXmmXmm，边界清，内部回声呈漩涡状",
                                           u"，CDFI团块周边可见环状/半环状血流信号。", u"，"};
inline constexpr QStringView kCervicalCyst = u"宫颈处见一/数个无回声区，大/最大mmXmm，壁薄，后方回声增强，";

inline constexpr QStringView kPouchFluid = u"子宫直肠窝可见片状无回声区，范围mmXmm。";

// The early pregnancy stages: an enlarged uterus with an even wall by default, and a ring
// found outside its place.
inline constexpr QStringView kEnlargedUterus = u"子宫增大，大小mmXmmXmm，";
inline constexpr QStringView kEvenMyometrium = u"子宫肌壁回声均匀，";
inline constexpr QStringView kIudInUterus = u"子宫处探及节育环强回声。";

// Both early pregnancy stages list the uterus's shape and wall diseases first, in the same
// order (positions 1-6): their rules, in the stage's own `shape` and `myometrium` slots, come
// before the stage's own `stageRules`.
inline std::vector<DiseaseRule> earlyPregnancyRules(int shape, int myometrium,
                                                    std::initializer_list<DiseaseRule> stageRules)
{
    enum
    {
        DoubleUterus = 1,
        BicornuateUterus,
        SeptateUterus,
        SubserosalFibroid,
        IntramuralFibroid,
        CervicalCyst,
    };
    std::vector<DiseaseRule> rules = {
        {DoubleUterus, {{shape, SlotOp::Set, {kDoubleUterus}}}},
        {BicornuateUterus, {{shape, SlotOp::Set, {kBicornuateUterus}}}},
        {SeptateUterus, {{shape, SlotOp::Set, {kSeptateUterus}}}},
        {SubserosalFibroid,
         {{shape, SlotOp::Append, {kSubserosalBulge}}, {myometrium, SlotOp::Append, kSubserosalFibroid}},
         Cdfi::Flag},
        {IntramuralFibroid, {{myometrium, SlotOp::Append, kIntramuralFibroid}}, Cdfi::Flag},
        {CervicalCyst, {{myometrium, SlotOp::Append, {kCervicalCyst}}}},
    };
    rules.insert(rules.end(), stageRules);
    return rules;
}

} // namespace tavrik::gynaecology
