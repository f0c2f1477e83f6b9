#include "templates/findings/FindingsBuilders.h"

namespace tavrik {

namespace {

enum LegDisease
{
    Atherosclerosis = 1,
    ThromboangiitisObliterans = 2,
    AcuteEmbolism = 3,
    TrueAneurysm = 4,
    Pseudoaneurysm = 5,
    DissectingAneurysm = 6,
    ArteriovenousFistula = 7,
    DeepValveInsufficiency = 8,
    PerforatorInsufficiency = 9,
    SuperficialValveInsufficiency = 10,
    DeepVeinThrombosis = 11,
    Thrombophlebitis = 12,
};

struct VesselLine
{
    int position;
    Phrase phrase; // read after "    " + side word; ends with its CDFI/PW clause or "。"
};

// Arterial lines in list order.
const VesselLine kArteries[] = {
    {Atherosclerosis,
     {u"下肢股总、股浅、腘动脉管壁增厚，内膜毛糙，可见多个强回声斑块，较大者mmXmm，股浅动脉管腔狭窄/闭塞，"
      u"狭窄处内径mm",
      u"，CDFI狭窄处血流束变细，呈五彩镶嵌状，PW峰值流速cm/s，远端呈单相低速频谱。//"
      u"CDFI闭塞段内未见血流信号，远端可见侧支血流。",
      u"。"}},
    {ThromboangiitisObliterans,
     {u"下肢胫前、胫后、足背动脉管壁不规则增厚，回声减低，管腔节段性狭窄/闭塞，内径mm",
      u"，CDFI病变段血流束纤细，呈断续状。//CDFI闭塞段内未见血流信号，PW远端呈低速单相频谱。", u"。"}},
    {AcuteEmbolism,
     {u"下肢股浅/腘动脉管腔内见低/等回声充填，长约mm，栓塞处管壁结构正常",
      u"，CDFI栓塞段及远端动脉内未见血流信号。//CDFI栓塞处血流充盈缺损，仅见细线样血流通过。", u"。"}},
    {TrueAneurysm,
     {u"下肢股总/腘动脉局限性梭形/囊状扩张，最宽处内径mm，长mm，壁内可见/未见附壁血栓，厚mm",
      u"，CDFI瘤腔内见涡流，PW呈紊乱频谱。", u"。"}},
    {Pseudoaneurysm,
     {u"下肢股总动脉旁探及一无回声区，大小mmXmmXmm，内见附壁低回声血栓，经一瘘口与动脉相通，瘘口宽mm",
      u"，CDFI瘤腔内见红蓝相间涡流，瘘口处PW呈双向往返频谱。", u"。"}},
    {DissectingAneurysm,
     {u"下肢股总/股浅动脉管腔内见一线状内膜片回声，随心动周期摆动，将管腔分为真、假两腔，假腔内径mm",
      u"，CDFI真假腔内血流色彩不同，破口处可见血流交通。//CDFI假腔内血栓形成，未见血流信号。", u"。"}},
    {ArteriovenousFistula,
     {u"下肢股总动脉与股总静脉之间见一异常通道，宽mm，瘘口近端静脉扩张，内径mm",
      u"，CDFI瘘口处见五彩镶嵌高速血流，PW呈高速低阻频谱，Vmaxcm/s，瘘口近端静脉内探及动脉样频谱。", u"。"}},
};

// Venous lines in their own order: thrombosis first, then the valves.
const VesselLine kVeins[] = {
    {DeepVeinThrombosis,
     {u"下肢股总、股浅、腘静脉管腔增宽，内见低/等/不均质回声充填，探头加压管腔不能被压瘪",
      u"，CDFI管腔内未见血流信号。//CDFI血栓周边见细条状血流通过，远端肢体挤压试验血流增强不明显。", u"。"}},
    {Thrombophlebitis,
     {u"下肢大隐静脉走行区皮下组织增厚，静脉管壁增厚毛糙，管腔内见低回声充填，长约mm，探头加压管腔不能被压瘪",
      u"，CDFI病变段管腔内未见血流信号，周围组织血流信号增多。", u"。"}},
    {DeepValveInsufficiency,
     {u"下肢股总、股浅、腘静脉内径增宽，内径mm，静脉瓣膜增厚，关闭不全",
      u"，CDFI瓦氏试验时瓣膜处见反向血流，反流时间s，PW反流峰速cm/s。", u"。"}},
    {PerforatorInsufficiency,
     {u"小腿内侧穿静脉增宽，内径mm，走行迂曲，与浅静脉相通",
      u"，CDFI远端肢体挤压试验后穿静脉内见由深至浅的反向血流，反流时间s。", u"。"}},
    {SuperficialValveInsufficiency,
     {u"下肢大隐静脉/小隐静脉迂曲扩张，内径mm，隐股静脉瓣关闭不全",
      u"，CDFI瓦氏试验时隐股静脉交界处见反向血流，反流时间s。", u"。"}},
};

constexpr QStringView kIndent = u"    ";
constexpr QStringView kLineBreak = u"\r\n";

constexpr QStringView kOtherArteries =
    u"下肢其他动脉走行正常，血管管壁不厚，管腔内径正常，内膜连续性完整光滑，血管腔内透声好，"
    u"CDFI管腔内血流信号充盈完整，PW频谱形态、流速等在正常范围。";
constexpr QStringView kNormalArteries =
    u"股总、股深、股浅、腘、胫前、胫后、足背动脉走行正常，血管管壁不厚，管腔内径正常，内膜连续性完整光滑，"
    u"血管腔内透声好，CDFI管腔内血流信号充盈完整，PW频谱形态、流速等在正常范围。";
constexpr QStringView kOtherVeins =
    u"下肢其他静脉走行正常，内膜显示清晰，深静脉瓣膜显示清晰，开启自然，血管腔内无异常回声，"
    u"探头加压后管腔能被完全压瘪，血流信号充盈良好。CDFI示血流回流通畅，瓦氏试验、远端肢体挤压试验未见异常反"
    u"流。";
constexpr QStringView kNormalVeins =
    u"股总、股深、股浅、腘、胫前、胫后、大隐、小隐静脉走行正常，内膜显示清晰，深静脉瓣膜显示清晰，开启自然，"
    u"血管腔内无异常回声，探头加压后管腔能被完全压瘪，血流信号充盈良好。CDFI示血流回流通畅，"
    u"瓦氏试验、远端肢体挤压试验未见异常反流。";

// One part (arteries or veins): a line per chosen entry closed by the "other vessels" line, or
// the single normal line when nothing of this part is chosen.
template <std::size_t N>
QString vesselPart(const VesselLine (&lines)[N], QStringView otherLine, QStringView normalLine,
                   const QString& selectionText, const QString& side, bool colour)
{
    QStringList written;
    for (const VesselLine& line : lines) {
        if (hasDisease(selectionText, line.position))
            written.append(kIndent.toString() + side + line.phrase.render(colour));
    }
    written.append(kIndent.toString() + side + (written.isEmpty() ? normalLine : otherLine).toString());
    return written.join(kLineBreak);
}

// The vessels of one leg: arteries, then veins, each line indented, the text ending with a line
// break. Every line carries its CDFI wording, so the flag is always set.
class LegFindingsBuilder : public OrganFindingsBuilder
{
public:
    OrganFindings build(const QString& selectionText, const QString& side, bool colour) const override
    {
        const QString lineBreak = kLineBreak.toString();
        const QString text =
            vesselPart(kArteries, kOtherArteries, kNormalArteries, selectionText, side, colour) + lineBreak +
            vesselPart(kVeins, kOtherVeins, kNormalVeins, selectionText, side, colour) + lineBreak;
        return {text, true, false};
    }
};

} // namespace

const OrganFindingsBuilder& legFindingsBuilder()
{
    static const LegFindingsBuilder builder;
    return builder;
}

} // namespace tavrik
