/*
 * Fills in the section tables the findings generator walks: one SingleSection per organ and one
 * PairSection per left-right pair. Designated initializers set only what differs, so each unlisted
 * field keeps its header default; setsCovered and builderFlagCounts, for instance, stay true.
 * Three-part phrases hold the sentence body, a tail with a CDFI statement and a plain ending.
 * One-part phrases contain no CDFI wording. midLateNormal and legVesselsNormal build their texts
 * at call time.
 */
#include "templates/FindingsSections.h"

namespace tavrik::findings {

namespace {

// One CDFI tail is shared by all five eye phrases, each of which ends plainly with 。 as well.
constexpr QStringView kEyeTail = u"，CDFI眼球壁无血流信号，视网膜中央动静脉可见。";

} // namespace

// The heart states CDFI in its normal sentence and stays outside the closing line. An abnormal
// heart's builder text is followed by an empty line.
const SingleSection kHeart{
    .organ = OrganId::Heart,
    .normal =
        {u"心脏各房室不大，心室壁不厚，室间隔与左室后壁运动协调，各瓣膜形态运动未见明显异常，心包腔未见异常",
         u"，CDFI各瓣口未探及异常血流信号。", u"。"},
    .abnormalSuffix = u"\r\n\r\n",
    .normalStatesCdfi = true,
    .setsCovered = false,
};

// Both carotid endings finish with CR LF, so the next section starts on a fresh line. Like the
// heart, the carotid is not covered by the closing line.
const SingleSection kCarotid{
    .organ = OrganId::Carotid,
    .normal =
        {u"双侧颈总动脉、颈内动脉及颈外动脉和椎动脉走行正常，管腔内径测值正常，管壁光滑，内中膜不厚，"
         u"管腔内未见明显异常回声",
         u"。CDFI双侧颈动脉、椎动脉彩色血流充盈良好，频谱形态正常，血流速度、阻力指数、搏动指数等在正常范围。"
         u"\r\n",
         u"。\r\n"},
    .normalStatesCdfi = true,
    .setsCovered = false,
};

// Only organ and phrase are given, so the thyroid is covered by the closing line and its builder's
// CDFI flag counts. Blank measurement slots such as mmXmmXmm are part of the fixed text.
const SingleSection kThyroid{
    .organ = OrganId::Thyroid,
    .normal = {u"甲状腺大小形态正常，右侧叶mmXmmXmm，甲状腺左侧叶mmXmmXmm，峡部mm，腺体组织回声均匀，未见占位"
               u"性病变。"},
};

const SingleSection kStomach{
    .organ = OrganId::Stomach,
    .normal = {u"胃饮水600ml扫查，贲门形态规整，液体通过顺利，胃内未见潴留食物，胃壁层次均匀清晰连续，胃壁厚"
               u"度正常，"
               u"粘膜皱襞无明显增粗，未见明显肿块和溃疡灶，胃小弯高于脐，胃蠕动正常，幽门开放自然，"
               u"十二指肠球形态大小及内部回声未见异常。"},
};

const SingleSection kLiver{
    .organ = OrganId::Liver,
    .normal = {u"肝脏形态大小正常，被膜光滑连续，实质回声均匀，肝脏管状结构无扩张。"},
};

const SingleSection kGallbladder{
    .organ = OrganId::Gallbladder,
    .normal = {u"胆囊形态大小正常，壁薄光滑，胆汁透声性好，囊腔内未见异常回声。"},
};

// A pancreas builder text equal to notShownText means the section does not set coverage.
const SingleSection kPancreas{
    .organ = OrganId::Pancreas,
    .normal = {u"胰腺形态大小正常，轮廓规整，实质回声均匀，主胰管无扩张，胰周动静脉走行正常。"},
    .notShownText = u"胰腺因胃肠气干扰显示不清。",
};

const SingleSection kSpleen{
    .organ = OrganId::Spleen,
    .normal = {u"脾脏形态大小正常，实质回声均匀，脾门处脾静脉内径未见增宽。"},
};

// The bladder follows the same notShownText rule.
const SingleSection kBladder{
    .organ = OrganId::Bladder,
    .normal = {u"膀胱充盈，壁光滑连续，腔内未见异常回声。"},
    .notShownText = u"膀胱无尿显示不清。",
};

const SingleSection kProstate{
    .organ = OrganId::Prostate,
    .normal = {u"前列腺形态规则，大小mmXmmXmm，包膜连续，实质回声均匀，内外腺比例正常。"},
};

const SingleSection kSeminalVesicles{
    .organ = OrganId::SeminalVesicles,
    .normal = {u"精囊位于前列腺基底部后外侧膀胱后方，呈梭形低回声囊样结构，大小正常，囊壁光滑完整。"},
};

// The appendix is not covered by the closing CDFI line.
const SingleSection kAppendix{
    .organ = OrganId::Appendix,
    .normal = {u"右下腹扫查未见典型阑尾肿大声像，肠管未见扩张，肠蠕动可。"},
    .setsCovered = false,
};

const SingleSection kIntestine{
    .organ = OrganId::Intestine,
    .normal = {u"肠区扫查未见明显异常声像。"},
};

const SingleSection kUterus{
    .organ = OrganId::Uterus,
    .normal = {u"子宫前位，大小mmXmmXmm，轮廓规整，前后壁对称，子宫肌壁回声均匀，宫腔线居中，内膜厚mm。"},
};

// Only one of this and kEarlyPregnancy runs per generation; this one runs when its organ is
// ticked.
const SingleSection kVeryEarlyPregnancy{
    .organ = OrganId::VeryEarlyPregnancy,
    .normal = {u"子宫增大，大小mmXmmXmm，宫内见一mmXmmXmm囊状暗区，囊壁厚呈高回声，其内未见胎芽及卵黄囊。"},
};

const SingleSection kEarlyPregnancy{
    .organ = OrganId::EarlyPregnancy,
    .normal = {u"子宫增大，大小mmXmmXmm，宫内见一孕囊，大小mmXmmXmm，孕囊内可见胚胎及卵黄囊，"
               u"顶臀长mm（相当于孕周天），可见胎心搏动。"},
};

// Written after the closing CDFI line: neither covered nor counted.
const SingleSection kSuperficial{
    .organ = OrganId::Superficial,
    .normal = {u"肿胀处扫查见皮下各层组织层次清晰规整，未探及明显囊、实性占位", u"，CDFI未见异常血流信号。",
               u"。"},
    .setsCovered = false,
    .builderFlagCounts = false,
};

// The only pair whose normal phrases state CDFI. The alone phrases repeat the side word before 层次,
// while the beside ones do not.
const PairSection kEyes{
    .right = OrganId::RightEye,
    .left = OrganId::LeftEye,
    .bothNormal = {u"双眼大小形态及结构正常，层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰",
                   kEyeTail, u"。"},
    .rightNormalBeside = {u"右眼大小形态及结构正常，层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰",
                          kEyeTail, u"。"},
    .leftNormalBeside = {u"左眼大小形态及结构正常，层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰",
                         kEyeTail, u"。"},
    .rightNormalAlone =
        {u"右眼大小形态及结构正常，右眼层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰", kEyeTail,
         u"。"},
    .leftNormalAlone =
        {u"左眼大小形态及结构正常，左眼层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰", kEyeTail,
         u"。"},
    .normalStatesCdfi = true,
};

// Breast builders get an empty side; the generator writes 右侧 or 左侧 in front of their text.
const PairSection kBreasts{
    .right = OrganId::RightBreast,
    .left = OrganId::LeftBreast,
    .bothNormal = {u"双乳形态正常，结构层次清晰，Cooper氏韧带走行正常，腺体回声规整，乳头下导管不宽，未见明确"
                   u"囊、实性占位。"},
    .rightNormalBeside =
        {u"右侧乳房形态正常，结构层次清晰，Cooper氏韧带走行正常，腺体回声规整，乳头下导管不宽，"
         u"未见明确囊、实性占位。"},
    .leftNormalBeside =
        {u"左侧乳房形态正常，结构层次清晰，Cooper氏韧带走行正常，腺体回声规整，乳头下导管不宽，"
         u"未见明确囊、实性占位。"},
    .rightNormalAlone = {u"右乳房形态正常，结构层次清晰，Cooper氏韧带走行正常，腺体回声规整，乳头下导管不宽，"
                         u"未见明确囊、实性占位。"},
    .leftNormalAlone = {u"左乳房形态正常，结构层次清晰，Cooper氏韧带走行正常，腺体回声规整，乳头下导管不宽，"
                        u"未见明确囊、实性占位。"},
    .rightPrefix = u"右侧",
    .leftPrefix = u"左侧",
    .builderTakesSide = false,
};

// With the defaults, the kidney builder receives the side word and no prefix is written. A normal
// kidney's phrase names its ureter too.
const PairSection kKidneys{
    .right = OrganId::RightKidney,
    .left = OrganId::LeftKidney,
    .bothNormal = {u"双肾形态大小正常，轮廓光滑规整，皮质髓质结构清晰，实质回声分布均匀，肾窦未见分离。双输尿"
                   u"管无扩张。"},
    .rightNormalBeside =
        {u"右肾形态大小正常，轮廓光滑规整，皮质髓质结构清晰，实质回声分布均匀，肾窦未见分离。"
         u"右输尿管无扩张。"},
    .leftNormalBeside = {u"左肾形态大小正常，轮廓光滑规整，皮质髓质结构清晰，实质回声分布均匀，肾窦未见分离。"
                         u"左输尿管无扩张。"},
    .rightNormalAlone = {u"右肾形态大小正常，轮廓光滑规整，皮质髓质结构清晰，实质回声分布均匀，肾窦未见分离。"
                         u"右输尿管无扩张。"},
    .leftNormalAlone = {u"左肾形态大小正常，轮廓光滑规整，皮质髓质结构清晰，实质回声分布均匀，肾窦未见分离。"
                        u"左输尿管无扩张。"},
};

// When both testes are described with the same selection, they get one 双 description instead of
// two.
const PairSection kTestes{
    .right = OrganId::RightTestis,
    .left = OrganId::LeftTestis,
    .bothNormal = {u"双侧睾丸大小形态正常，包膜完整，实质回声细密，分布均匀，内未见明显异常回声，"
                   u"附睾头大小形态正常，内未见明显占位性回声。"},
    .rightNormalBeside = {u"右侧睾丸大小形态正常，包膜完整，实质回声细密，分布均匀，内未见明显异常回声，"
                          u"附睾头大小形态正常，内未见明显占位性回声。"},
    .leftNormalBeside = {u"左侧睾丸大小形态正常，包膜完整，实质回声细密，分布均匀，内未见明显异常回声，"
                         u"附睾头大小形态正常，内未见明显占位性回声。"},
    .rightNormalAlone = {u"右侧睾丸大小形态正常，包膜完整，实质回声细密，分布均匀，内未见明显异常回声，"
                         u"附睾头大小形态正常，内未见明显占位性回声。"},
    .leftNormalAlone = {u"左侧睾丸大小形态正常，包膜完整，实质回声细密，分布均匀，内未见明显异常回声，"
                        u"附睾头大小形态正常，内未见明显占位性回声。"},
    .mergeIdentical = true,
};

// A colour report adds the umbilical artery S/D clause; both versions end with the same closing
// sentence.
QString midLateNormal(bool colour)
{
    return QStringLiteral(
               "宫内可见1个胎儿，胎方位位，颅骨光环完整，双顶径mm，头围mm，脑中线居中，侧脑室未见扩张，"
               "后颅窝池未见增宽，无脐带绕颈，脊柱连续整齐，股骨长mm，四腔心切面可见，心率次/分，律齐，"
               "双侧胎肺呈均匀中等回声，腹壁完整，肝脏、胃泡、肾、膀胱可见，腹围mm，胎盘位于子宫壁，厚mm，"
               "成熟度级，下缘距宫颈内口mm，羊水深径mm，羊水指数mm，脐带可见2根脐动脉及1根脐静脉") +
           (colour ? QStringLiteral("，脐动脉血流S/D=。") : QStringLiteral("。")) +
           QStringLiteral("受胎儿体位所限，部分颜面部、四肢及腹壁脐带入口处显示不清。");
}

// The side word appears twice. For example, 右侧 gives four spaces, 右侧 and the artery sentence, CR
// LF, four spaces, 右侧 and the vein sentence, with no line break at the end.
QString legVesselsNormal(QStringView sideWord)
{
    const QString side = sideWord.toString();
    return QStringLiteral("    ") + side +
           QStringLiteral("股总、股深、股浅、腘、胫前、胫后、足背动脉走行正常，血管管壁不厚，管腔内径正常，"
                          "内膜连续性完整光滑，血管腔内透声好，CDFI管腔内血流信号充盈完整，"
                          "PW频谱形态、流速、阻力指数等在正常范围。\r\n    ") +
           side +
           QStringLiteral(
               "股总、股深、股浅、腘、胫前、胫后、大隐、小隐静脉走行正常，内膜显示清晰，深静脉瓣膜显示清晰，"
               "开启自然，血管腔内无异常回声，探头加压后管腔能被完全压瘪，血流信号充盈良好。"
               "CDFI示血流回流通畅，瓦氏试验、远端肢体挤压试验未见异常反流。");
}

} // namespace tavrik::findings
