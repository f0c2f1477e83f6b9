/*
 * Writes body-surface findings without slots. kSentences holds one fixed sentence per position,
 * and build tests each entry in array order, appending the rendered phrase of every chosen one.
 * The array order, not the positions or the order of picking, sets the output order. When no
 * tested position is chosen, the single normal sentence is written instead. The text is returned
 * as the phrases render it, with no further pass.
 */
#include "templates/findings/FindingsBuilders.h"

namespace tavrik {

namespace {

// Only positions that appear in kSentences are ever tested. A new value here needs an entry there
// before it can be read.
enum SuperficialDisease
{
    ReactiveLymphNodes = 1,
    AcuteLymphadenitis = 2,
    ChronicLymphNodeHyperplasia = 3,
    LymphNodeTuberculosis = 4,
    Hodgkin = 5,
    NonHodgkin = 6,
    LymphNodeMetastases = 7,
    KneeJoint = 8,
    SuprapatellarEffusion = 9,
    BakerCyst = 10,
    SynovialCyst = 11,
    Lipoma = 12,
    Haemangioma = 13,
    Fibroma = 14,
    Elastofibroma = 15,
    Neurofibroma = 16,
    Schwannoma = 17,
    SebaceousCyst = 18,
    EpidermoidCyst = 19,
    Pseudoaneurysm = 20,
    Cellulitis = 21,
    Abscess = 22,
    Haematoma = 23,
    Lymphoedema = 24,
    Gynaecomastia = 25,
    GirlBreastBud = 26,
    IndirectInguinalHernia = 27,
    DirectInguinalHernia = 28,
    FemoralHernia = 29,
    ThyroglossalCyst = 30,
    AcuteParotitis = 31,
    SuppurativeParotitis = 32,
    ObstructiveParotitis = 33,
    RecoveringParotitis = 34,
    AcuteSubmandibularitis = 35,
    ChronicSubmandibularitis = 36,
};

struct SuperficialSentence
{
    // The selection position that hasDisease tests for this sentence.
    int position;
    Phrase phrase; // finding + CDFI clause / "。"
};

constexpr QStringView kNoFlow = u"，CDFI其内未见血流信号。";
// Shared by the three hernia sentences.
constexpr QStringView kHerniaFlow = u"，CDFI疝内容物内可见血流信号。";

// In the fixed output order: salivary glands, neck, breast buds, hernias, joints and soft
// tissue, then the lymph nodes. Every sentence but the knee joint's carries a CDFI clause.
const SuperficialSentence kSentences[] = {
    {AcuteParotitis,
     {u"腮腺弥漫性增大，厚mm，实质回声减低不均，边界模糊", u"，CDFI腺体内血流信号明显增多。", u"。"}},
    {SuppurativeParotitis,
     {u"腮腺增大，厚mm，实质回声不均，内见不规则液性暗区，大小mmXmm，内见细密点状回声",
      u"，CDFI液性暗区周边血流信号丰富。", u"。"}},
    {ObstructiveParotitis,
     {u"腮腺增大，实质回声不均，腮腺导管扩张，内径mm，导管内见/未见强回声团伴声影",
      u"，CDFI腺体内血流信号稍增多。", u"。"}},
    {RecoveringParotitis,
     {u"腮腺大小基本正常，厚mm，实质回声稍粗欠均匀", u"，CDFI腺体内血流信号未见明显增多。", u"。"}},
    {AcuteSubmandibularitis,
     {u"颌下腺增大，大小mmXmm，实质回声减低不均，边界模糊", u"，CDFI腺体内血流信号明显增多。", u"。"}},
    {ChronicSubmandibularitis,
     {u"颌下腺大小正常/缩小，大小mmXmm，实质回声增粗不均，导管可见/未见扩张",
      u"，CDFI腺体内血流信号未见明显增多。", u"。"}},
    {ThyroglossalCyst,
     {u"颈前正中舌骨下方探及一类圆形无回声区，大小mmXmmXmm，壁薄光滑，内透声好/欠佳，随吞咽上下移动", kNoFlow,
      u"。"}},
    {Gynaecomastia,
     {u"乳头后方探及盘状/扇形低回声腺体组织，范围mmXmmXmm，边界清，内部回声欠均匀",
      u"，CDFI其内可见少许点状血流信号。", u"。"}},
    {GirlBreastBud,
     {u"乳头后方探及一盘状低回声团，大小mmXmmXmm，边界清，内部回声均匀", u"，CDFI其内未见明显血流信号。",
      u"。"}},
    {IndirectInguinalHernia,
     {u"腹股沟区探及一混合回声包块，大小mmXmm，内见肠管/网膜回声，经内环口进入腹股沟管，"
      u"疝囊颈位于腹壁下动脉外侧，宽mm，腹压增加时包块增大",
      kHerniaFlow, u"。"}},
    {DirectInguinalHernia,
     {u"腹股沟区探及一混合回声包块，大小mmXmm，内见肠管/网膜回声，于腹壁下动脉内侧直接向前突出，"
      u"疝囊颈宽mm，腹压增加时包块增大",
      kHerniaFlow, u"。"}},
    {FemoralHernia,
     {u"腹股沟韧带下方股静脉内侧探及一混合回声包块，大小mmXmm，经股环突出，内见网膜/肠管回声，"
      u"腹压增加时包块增大",
      kHerniaFlow, u"。"}},
    {KneeJoint, {u"膝关节腔内见少量液性暗区，深mm，滑膜增厚，厚mm，关节软骨面欠光滑，厚度mm。"}},
    {SuprapatellarEffusion,
     {u"髌上囊内见液性暗区，范围mmXmm，透声好/欠佳，滑膜无/轻度增厚", u"，CDFI滑膜内未见明显血流信号。",
      u"。"}},
    {BakerCyst,
     {u"腘窝内侧探及一无回声区，大小mmXmmXmm，壁薄光滑，内透声好，颈部与关节腔相通", kNoFlow, u"。"}},
    {SynovialCyst,
     {u"关节旁/腱鞘旁探及一无回声区，大小mmXmm，边界清，壁薄光滑，内透声好，与关节囊/腱鞘相连", kNoFlow,
      u"。"}},
    {Lipoma,
     {u"皮下脂肪层内探及一椭圆形稍高/等回声团，大小mmXmmXmm，边界清，有包膜，内见与皮肤平行的条索状高回声，"
      u"探头加压可变形",
      u"，CDFI其内未见明显血流信号。", u"。"}},
    {Haemangioma,
     {u"皮下软组织内探及一不规则混合回声区，大小mmXmmXmm，边界欠清，内见网格状/管状无回声，探头加压可变形",
      u"，CDFI其内可见丰富低速血流信号，挤压远端后血流信号增多。", u"。"}},
    {Fibroma,
     {u"皮下软组织内探及一低回声团，大小mmXmmXmm，边界清，形态规则，内部回声均匀",
      u"，CDFI其内可见少许点状血流信号。", u"。"}},
    {Elastofibroma,
     {u"肩胛下角区胸壁与肩胛骨之间探及一梭形高低相间回声团，大小mmXmmXmm，呈条纹状/层状，边界欠清，无包膜",
      u"，CDFI其内未见明显血流信号。", u"。"}},
    {Neurofibroma,
     {u"皮下软组织内探及一梭形低回声团，大小mmXmmXmm，边界清，两端与神经干相连，内部回声均匀",
      u"，CDFI其内可见少许血流信号。", u"。"}},
    {Schwannoma,
     {u"沿神经走行探及一椭圆形低回声团，大小mmXmmXmm，边界清，有包膜，神经干偏心性进出，内部可见囊性变",
      u"，CDFI其内可见点条状血流信号。", u"。"}},
    {SebaceousCyst,
     {u"皮内/皮下探及一类圆形低回声团，大小mmXmmXmm，边界清，与皮肤相连，内见细密点状回声，后方回声增强",
      kNoFlow, u"。"}},
    {EpidermoidCyst,
     {u"皮下探及一类圆形低回声团，大小mmXmmXmm，边界清，包膜完整，内见密集点状回声呈洋葱皮样改变，"
      u"后方回声增强",
      kNoFlow, u"。"}},
    {Pseudoaneurysm,
     {u"动脉旁探及一类圆形无回声区，大小mmXmmXmm，内见附壁低回声血栓，经一瘘口与动脉相通，瘘口宽mm",
      u"，CDFI瘤腔内见红蓝相间涡流，瘘口处PW呈双向往返频谱。", u"。"}},
    {Cellulitis,
     {u"皮下软组织增厚，回声增强，层次不清，内见网格状/鹅卵石样低回声带", u"，CDFI其内血流信号增多。",
      u"。"}},
    {Abscess,
     {u"皮下软组织内探及一不规则混合回声区，大小mmXmmXmm，边界欠清，内见液性暗区及细密点状回声，"
      u"探头加压可见流动",
      u"，CDFI周边可见较丰富血流信号，内部未见血流信号。", u"。"}},
    {Haematoma,
     {u"软组织内探及一不规则无回声/混合回声区，大小mmXmmXmm，边界清，内见细密点状/絮状回声", kNoFlow, u"。"}},
    {Lymphoedema,
     {u"皮下组织明显增厚，厚mm，回声增强，内见网格状/裂隙状无回声带", u"，CDFI其内未见明显血流信号。",
      u"。"}},
    {ReactiveLymphNodes,
     {u"颈部/腋窝/腹股沟区探及数个低回声淋巴结，最大的mmXmm，呈椭圆形，边界清，皮质均匀增厚，淋巴门结构清晰",
      u"，CDFI淋巴门处可见门型血流信号。", u"。"}},
    {AcuteLymphadenitis,
     {u"颈部/腋窝/腹股沟区探及数个肿大淋巴结，最大的mmXmm，呈椭圆形，皮质增厚回声减低，淋巴门结构可见，"
      u"周围软组织回声增强",
      u"，CDFI淋巴结内血流信号丰富，呈门型分布。", u"。"}},
    {ChronicLymphNodeHyperplasia,
     {u"颈部/腋窝/腹股沟区探及数个淋巴结，最大的mmXmm，呈长椭圆形，边界清，皮髓质分界清，淋巴门回声偏高",
      u"，CDFI淋巴门处可见少许点条状血流信号。", u"。"}},
    {LymphNodeTuberculosis,
     {u"颈部/腋窝/腹股沟区探及多个肿大淋巴结，最大的mmXmm，部分融合成串，内部回声不均，"
      u"可见无回声区及强回声钙化灶，淋巴门结构消失",
      u"，CDFI淋巴结内血流信号稀少，呈边缘型分布。", u"。"}},
    {Hodgkin,
     {u"颈部/腋窝/腹股沟区探及多个肿大淋巴结，最大的mmXmm，呈圆形/类圆形，边界清，内部呈均匀极低回声，"
      u"淋巴门结构消失/变窄",
      u"，CDFI淋巴结内血流信号丰富，呈门型/混合型分布。", u"。"}},
    {NonHodgkin,
     {u"颈部/腋窝/腹股沟区探及多个肿大淋巴结，最大的mmXmm，呈圆形，部分融合，内部呈极低回声，可见网格样回声，"
      u"淋巴门结构消失",
      u"，CDFI淋巴结内血流信号丰富，呈中央型/混合型分布。", u"。"}},
    {LymphNodeMetastases,
     {u"颈部/腋窝/腹股沟区探及数个肿大淋巴结，最大的mmXmm，呈圆形，边界欠清，内部回声不均，"
      u"可见微钙化/液化区，淋巴门结构消失",
      u"，CDFI淋巴结内血流信号丰富，呈周边型/混合型分布。", u"。"}},
};

// Read when the selection holds no marker this builder tests.
constexpr Phrase kNormal{u"肿胀处扫查见皮下各层组织层次清晰规整，未探及明显囊、实性占位",
                         u"，CDFI未见异常血流信号。", u"。"};

// Body-surface findings: one sentence per chosen entry, no punctuation pass. The generator
// does not use this builder's flag; it is still reported for the sentences with CDFI wording.
class SuperficialFindingsBuilder : public OrganFindingsBuilder
{
public:
    OrganFindings build(const QString& selectionText, const QString&, bool colour) const override
    {
        OrganFindings findings;
        // Each entry is tested on its own, so any number of them may be chosen together and each
        // appears at most once.
        for (const SuperficialSentence& sentence : kSentences) {
            if (!hasDisease(selectionText, sentence.position))
                continue;
            // render(colour) chooses between the phrase's two endings.
            findings.text += sentence.phrase.render(colour);
            // The flag depends on whether the phrase has a CDFI clause at all, not on colour, so
            // it is set even in B-mode. Example: knee joint plus lipoma sets it through the
            // lipoma. The knee joint alone leaves it false, because its phrase has no clause.
            findings.cdfiAttached = findings.cdfiAttached || !sentence.phrase.colourTail.isEmpty();
        }
        // Every sentence is non-empty, so empty text means nothing matched. The normal sentence
        // written then does not set the flag, although it has a CDFI clause.
        if (findings.text.isEmpty())
            findings.text = kNormal.render(colour);
        return findings;
    }
};

} // namespace

const OrganFindingsBuilder& superficialFindingsBuilder()
{
    // The builder is a function-local static, built on the first call.
    static const SuperficialFindingsBuilder builder;
    return builder;
}

} // namespace tavrik
