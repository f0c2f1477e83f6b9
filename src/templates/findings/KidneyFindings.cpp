/*
 * Builds one kidney's findings for a given side word. A six-slot recipe starts from normal
 * sentences, and each chosen disease sets, appends to, prepends to or clears slots, in the order
 * the rules are listed. compose writes the side word before the kidney sentences and again before
 * the ureter sentence. When two chosen diseases write the same slot, rule order decides the
 * outcome.
 */
#include "templates/findings/FindingsBuilders.h"

namespace tavrik {

namespace {

// Slot indices, which also index recipe.defaults in this order. compose joins Size through
// CapsuleOutside as one range and writes Ureter alone, so Ureter must stay last.
enum KidneySlot
{
    Size,
    Contour,
    Parenchyma,
    Sinus,
    CapsuleOutside,
    Ureter, // written after a second side word
};

// Positions in either kidney list (the names differ only in the side).
enum KidneyDisease
{
    UreterStone = 1,
    UreterEndStone = 2,
    UreterDilatation = 3,
    MildHydronephrosis = 4,
    ModerateHydronephrosis = 5,
    SevereHydronephrosis = 6,
    KidneyStone = 7,
    Cyst = 8,
    ParapelvicCyst = 9,
    PolycysticKidney = 10,
    Calcification = 11,
    MilkOfCalcium = 12,
    SpongeKidney = 13,
    Angiomyolipoma = 14,
    CellCarcinoma = 15,
    PelvisCarcinoma = 16,
    Tuberculosis = 17,
    Contusion = 18,
    PartialLaceration = 19,
    FullLaceration = 20,
    DuplexKidney = 21,
    AcuteRenalFailure = 22,
    Atrophy = 23,
    NotFound = 24,
};

// CDFI clause shared by the cyst and parapelvic cyst phrases.
constexpr QStringView kCystTail = u"，CDFI其内未见血流信号，";
// Both lacerations append this band and set the broken-capsule contour; they differ only in the
// capsule-outside and sinus sentences.
constexpr QStringView kBandLowEcho = u"局部肾实质见带状低回声区，";
constexpr QStringView kCapsuleBroken = u"包膜局部连续性中断，";

// Rules run in the order listed here, not in position order. Where two chosen diseases Set one
// slot, the entry lower in this list wins.
FindingsRecipe kidneyRecipe()
{
    FindingsRecipe recipe;
    // One default per slot, in KidneySlot order. CapsuleOutside starts empty, so it appears only
    // when a laceration fills it.
    recipe.defaults = {u"肾大小正常，",  u"轮廓光滑规整，", u"皮质髓质结构清晰，", u"肾窦未见分离。", u"",
                       u"输尿管无扩张。"};
    // Examples of order at work. With moderate and severe hydronephrosis both chosen, severe's
    // Sets on Sinus, Parenchyma and Size come later and replace moderate's. Sponge kidney sets the
    // parenchyma before cysts, calcifications and tumours append to it, so those findings stay.
    // Duplex kidney prepends to whatever sinus sentence the earlier rules left. Within polycystic
    // kidney, the Set must come before the Append on the same slot.
    recipe.rules = {
        // Acute renal failure only changes the starting picture, so it comes first.
        {AcuteRenalFailure,
         {{Size, SlotOp::Set, {u"肾增明显大，大小mmXmm，"}},
          {Contour, SlotOp::Set, {u"轮廓尚规整，"}},
          {Parenchyma, SlotOp::Set, {u"肾实质增厚，回声增高，肾锥体肿大，回声极低，"}},
          {Sinus, SlotOp::Set, {u"肾窦面积缩小。"}}}},
        {Atrophy,
         {{Sinus, SlotOp::Set, {u"肾窦未见分离", u"，CDFI肾内血流信号稀少。", u"。"}},
          {Parenchyma, SlotOp::Set, {u"皮质回声增强，皮质髓质结构不清晰，"}},
          {Contour, SlotOp::Set, {u"轮廓尚规整，"}},
          {Size, SlotOp::Set, {u"肾缩小，长径mm，厚径mm，"}}},
         Cdfi::Flag},
        {MildHydronephrosis, {{Sinus, SlotOp::Set, {u"肾窦分离mm呈带状/鹿角状/菱角状无回声区，"}}}},
        {ModerateHydronephrosis,
         {{Sinus, SlotOp::Set, {u"肾窦分离mm呈手套状/花朵状/烟斗状无回声区，"}},
          {Parenchyma, SlotOp::Set, {u"肾实质轻度变薄/厚度尚正常，"}},
          {Contour, SlotOp::Set, {u"轮廓饱满，"}},
          {Size, SlotOp::Set, {u"肾稍增大，大小mmXmmXmm，"}}}},
        {SevereHydronephrosis,
         {{Sinus,
           SlotOp::Set,
           {u"肾窦分离mm呈巨大囊腔，内见残存肾柱形成的不完全分隔", u"，CDFI见沿分隔走行的血流信号。", u"。"}},
          {Parenchyma, SlotOp::Set, {u"肾实质明显变薄/菲薄，"}},
          {Contour, SlotOp::Clear},
          {Size, SlotOp::Set, {u"肾增大，大小mmXmmXmm，"}}},
         Cdfi::Flag},
        {SpongeKidney,
         {{Parenchyma,
           SlotOp::Set,
           {u"肾髓质轮廓增大，肾锥体呈均匀一致高回声，呈花瓣样放射状排列，肾锥体内可见成簇点状强回声，"}}}},
        {Cyst,
         {{Parenchyma,
           SlotOp::Append,
           {u"实质内见一类圆形无回声区凸出肾表面，大小mmXmmXmm，壁薄光滑，后方回声增强", kCystTail, u"，"}},
          {Contour, SlotOp::Clear}},
         Cdfi::Flag},
        {ParapelvicCyst,
         {{Parenchyma,
           SlotOp::Append,
           {u"肾窦边缘见一类圆形无回声区，大小mmXmmXmm，内壁光滑，后方回声增强", kCystTail, u"，"}}},
         Cdfi::Flag},
        {PolycysticKidney,
         {{Parenchyma,
           SlotOp::Set,
           {u"肾结构紊乱，内见许多大小不等互不连通的囊泡样无回声区，壁薄光滑，后方回声增强，"
            u"最大的无回声区大小mmXmm",
            u"，CDFI无回声区边缘可见血流信号。", u"，"}},
          {Parenchyma, SlotOp::Append, {u"肾窦回声受挤压变形，"}},
          {Contour, SlotOp::Set, {u"表面凹凸不平，"}},
          {Size, SlotOp::Set, {u"肾增大，大小mmXmmXmm，"}}},
         Cdfi::Flag},
        {Calcification, {{Parenchyma, SlotOp::Append, {u"肾皮质内见一强回声团伴声影，大小mmXmm，"}}}},
        {MilkOfCalcium,
         {{Parenchyma,
           SlotOp::Append,
           {u"实质内见一类圆形无回声区，大小mmXmm，内壁光滑，后方回声增强，内见一mmXmm强回声团伴声影",
            u"，CDFI无回声区未见血流信号，", u"，"}}},
         Cdfi::Flag},
        {Contusion,
         {{Parenchyma, SlotOp::Append, {u"局部肾实质回声不规则增强，内见小片回声减低区，"}},
          {Contour, SlotOp::Set, {u"包膜连续，局部见包膜下与肾实质之间有一梭形低回声区，大小mmXmm，"}}}},
        {PartialLaceration,
         {{Parenchyma, SlotOp::Append, {kBandLowEcho}},
          {CapsuleOutside, SlotOp::Set, {u"局部肾包膜外见无/低回声区包绕。"}},
          {Contour, SlotOp::Set, {kCapsuleBroken}}}},
        {FullLaceration,
         {{Parenchyma, SlotOp::Append, {kBandLowEcho}},
          {CapsuleOutside, SlotOp::Set, {u"肾包膜外见无/低回声区包绕。"}},
          {Sinus, SlotOp::Set, {u"肾窦分离，内见不规则低回声。"}},
          {Contour, SlotOp::Set, {kCapsuleBroken}}}},
        {KidneyStone, {{Sinus, SlotOp::Append, {u"肾窦见一强回声团伴声影，大小mmXmm。"}}}},
        {Angiomyolipoma,
         {{Parenchyma,
           SlotOp::Append,
           {u"实质内见一类圆形欠均质高回声区，大小mmXmmXmm，边缘光整", u"，CDFI病灶内未见明显血流信号，",
            u"，"}}},
         Cdfi::Flag},
        {CellCarcinoma,
         {{Parenchyma,
           SlotOp::Append,
           {u"实质内见一类圆形欠均质高/低回声区，大小mmXmmXmm，边界欠清",
            u"，CDFI其周边及内部见较多血流信号，PW呈高速低阻动脉血流，Vmaxcm/s，", u"，"}}},
         Cdfi::Flag},
        {PelvisCarcinoma,
         {{Sinus,
           SlotOp::Append,
           {u"肾窦内见一不规则形不均质低回声区，大小mmXmmXmm，边界欠清，后方无声衰减",
            u"，CDFI其内见较多血流信号。", u"。"}}},
         Cdfi::Flag},
        {Tuberculosis,
         {{Sinus, SlotOp::Set, {u"肾窦扩张，内壁增厚粗糙，内见多个形态不规则高回声伴声影。"}},
          {Parenchyma,
           SlotOp::Set,
           {u"实质回声不均，内见一形态不规则无回声区，大小mmXmmXmm，无回声区内可见点状高回声，"}},
          {Contour, SlotOp::Set, {u"肾包膜不规则，"}}}},
        {DuplexKidney, {{Sinus, SlotOp::Prepend, {u"内部见两组肾窦回声，两者互不相通，上位肾窦较小，"}}}},
        // The ureter sentence: the later rule wins, so the end stone beats the stone, which
        // beats the dilatation.
        {UreterDilatation, {{Ureter, SlotOp::Set, {u"输尿管近段扩张mm，远段因肠气干扰未显示。"}}}},
        {UreterStone,
         {{Ureter,
           SlotOp::Set,
           {u"输尿管段探及一强回声团伴声影，大小mmXmm，距肾盂口mm，强回声团以上输尿管扩张，内径mm。"}}}},
        {UreterEndStone,
         {{Ureter,
           SlotOp::Set,
           {u"输尿管膀胱入口处见一强回声团伴声影，大小mmXmm，不随体位移动，强回声团以上输尿管扩张，内径mm"
            u"。"}}}},
    };
    // Not-found has no slot edits; it is kept apart as an override carrying its own sentence.
    recipe.overrides = {{NotFound, u"肾未探及。", true}};
    return recipe;
}

class KidneyFindingsBuilder : public RecipeFindingsBuilder
{
public:
    KidneyFindingsBuilder() : RecipeFindingsBuilder(kidneyRecipe()) {}

protected:
    // With side word S and no disease chosen, the result is S, then the four kidney defaults (the
    // empty CapsuleOutside adds nothing), then S again, then the ureter default. The second side
    // word is why Ureter is left out of the joined range.
    QString compose(const FindingSlots& filled, const QString& side) const override
    {
        return side + filled.joined(Size, CapsuleOutside) + side + filled[Ureter];
    }
};

} // namespace

// Returns one shared instance, initialised on the first call.
const OrganFindingsBuilder& kidneyFindingsBuilder()
{
    static const KidneyFindingsBuilder builder;
    return builder;
}

} // namespace tavrik
