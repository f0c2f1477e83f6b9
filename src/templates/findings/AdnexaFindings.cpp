#include "templates/findings/FindingsBuilders.h"

namespace tavrik {

namespace {

enum AdnexaDisease
{
    FollicularCyst = 1,
    CorpusLuteumCyst = 2,
    PolycysticOvaries = 3,
    ThecaLuteinCysts = 4,
    ChocolateCyst = 5,
    ParaovarianCyst = 6,
    SerousCystadenoma = 7,
    SerousPapillaryCystadenoma = 8,
    SerousCystadenocarcinoma = 9,
    MucinousCystadenoma = 10,
    MucinousCystadenocarcinoma = 11,
    CysticTeratoma = 12,
    SolidTumour = 13,
    UnrupturedEctopic = 14,
    RupturedEctopic = 15,
    NotShown = 16,
};

struct AdnexaSentence
{
    int position;
    Phrase phrase;
    bool bothOvaries; // describes both ovaries, so it stands without a side word
};

// One sentence per entry, in list order. A one-sided sentence starts with "侧" so that it reads
// on after the side word the generator writes in front; the bilateral ones name both ovaries.
// Every sentence carries its CDFI clause except the solid tumour's.
const AdnexaSentence kSentences[] = {
    {FollicularCyst,
     {u"侧卵巢内探及一无回声区，大小mmXmm，壁薄光滑，内透声好，后方回声增强",
      u"，CDFI无回声区内未见血流信号。", u"。"},
     false},
    {CorpusLuteumCyst,
     {u"侧卵巢内探及一无回声区，大小mmXmm，壁稍厚，内见细密点状/网状回声",
      u"，CDFI囊壁周边可见环状血流信号，PW呈低阻频谱，RI。", u"。"},
     false},
    {PolycysticOvaries,
     {u"双侧卵巢增大，右侧卵巢大小mmXmmXmm，左侧卵巢大小mmXmmXmm，包膜回声增强，"
      u"包膜下可见多个小卵泡呈车轮状排列，每侧均在12个以上，直径2—9mm，髓质回声增强",
      u"，CDFI卵巢髓质内可见条状血流信号。", u"。"},
     true},
    {ThecaLuteinCysts,
     {u"双侧卵巢增大，内见多房性无回声区，右侧大小mmXmm，左侧大小mmXmm，壁薄光滑，内见纤细分隔",
      u"，CDFI分隔上可见少许血流信号。", u"。"},
     true},
    {ChocolateCyst,
     {u"侧附件区探及一无回声区，大小mmXmmXmm，壁稍厚，内见密集细点状回声",
      u"，CDFI囊内未见血流信号，囊壁可见少许血流信号。", u"。"},
     false},
    {ParaovarianCyst,
     {u"侧附件区探及一无回声区，大小mmXmm，壁薄光滑，内透声好，其旁可见正常卵巢回声",
      u"，CDFI无回声区内未见血流信号。", u"。"},
     false},
    {SerousCystadenoma,
     {u"侧附件区探及一无回声区，大小mmXmmXmm，壁薄光滑，内透声好，可见/未见纤细分隔",
      u"，CDFI囊壁及分隔上可见少许血流信号。", u"。"},
     false},
    {SerousPapillaryCystadenoma,
     {u"侧附件区探及一无回声区，大小mmXmmXmm，囊壁内见乳头状中等回声突起，大小mmXmm",
      u"，CDFI乳头状突起内可见点状血流信号。", u"。"},
     false},
    {SerousCystadenocarcinoma,
     {u"侧附件区探及一囊实性混合回声包块，大小mmXmmXmm，形态不规则，壁厚不均，内见较多乳头状实性回声",
      u"，CDFI实性部分内可见丰富血流信号，PW呈低阻动脉频谱，RI。", u"。"},
     false},
    {MucinousCystadenoma,
     {u"侧附件区探及一多房性无回声区，大小mmXmmXmm，壁薄光滑，内见多条分隔，内透声欠佳",
      u"，CDFI分隔上可见少许血流信号。", u"。"},
     false},
    {MucinousCystadenocarcinoma,
     {u"侧附件区探及一多房性囊实性包块，大小mmXmmXmm，分隔厚薄不均，内见不规则实性回声",
      u"，CDFI分隔及实性部分内可见较丰富血流信号，PW呈低阻动脉频谱，RI。", u"。"},
     false},
    {CysticTeratoma,
     {u"侧附件区探及一混合回声包块，大小mmXmmXmm，边界清，内见强回声团伴声影/脂液分层征/面团征",
      u"，CDFI包块内未见明显血流信号。", u"。"},
     false},
    {SolidTumour, {u"侧附件区探及一实性低回声包块，大小mmXmmXmm，边界清/不清，内部回声均匀/不均匀。"}, false},
    {UnrupturedEctopic,
     {u"侧附件区卵巢旁探及一混合回声包块，大小mmXmm，内见类孕囊样环状高回声，环内可见/未见胚芽及胎心搏动",
      u"，CDFI环状回声周边可见环状血流信号，PW呈低阻频谱。", u"。"},
     false},
    {RupturedEctopic,
     {u"侧附件区探及一不规则混合回声包块，大小mmXmmXmm，边界不清，子宫直肠窝及盆腔内可见液性暗区，深mm，"
      u"内见细密点状回声",
      u"，CDFI包块周边可见少许血流信号。", u"。"},
     false},
};

constexpr QStringView kNotShown = u"附件显示不清。";
// Read after the side word; used only for markers this builder does not know.
constexpr QStringView kNothingFound = u"侧附件区未见明显异常回声。";

bool isFlagged(const AdnexaSentence& sentence)
{
    return !sentence.phrase.colourTail.isEmpty();
}

// The adnexa of one side. The generator writes the side word in front of the text, except when
// the text describes both ovaries: it then stands alone, so it opens with the bilateral
// sentences and names the side (when given, else "一侧") before each one-sided sentence.
class AdnexaFindingsBuilder : public OrganFindingsBuilder
{
public:
    OrganFindings build(const QString& selectionText, const QString& side, bool colour) const override
    {
        OrganFindings findings;
        findings.bothOvaries =
            hasDisease(selectionText, PolycysticOvaries) || hasDisease(selectionText, ThecaLuteinCysts);
        if (hasDisease(selectionText, NotShown)) {
            findings.text = kNotShown.toString();
            return findings;
        }
        QString bilateral;
        QStringList oneSided;
        for (const AdnexaSentence& sentence : kSentences) {
            if (!hasDisease(selectionText, sentence.position))
                continue;
            findings.cdfiAttached = findings.cdfiAttached || isFlagged(sentence);
            if (sentence.bothOvaries)
                bilateral += sentence.phrase.render(colour);
            else
                oneSided.append(sentence.phrase.render(colour));
        }
        if (findings.bothOvaries) {
            const QString sideWord = side.isEmpty() ? QStringLiteral("一") : side;
            findings.text = bilateral;
            for (const QString& sentence : oneSided)
                findings.text += sideWord + sentence;
            return findings;
        }
        if (oneSided.isEmpty())
            oneSided.append(kNothingFound.toString());
        // Only the first sentence follows the side word; the others say "同侧".
        findings.text = oneSided.join(QStringLiteral("同"));
        return findings;
    }
};

} // namespace

const OrganFindingsBuilder& adnexaFindingsBuilder()
{
    static const AdnexaFindingsBuilder builder;
    return builder;
}

} // namespace tavrik
