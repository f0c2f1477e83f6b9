/*
 * Tests generateFindings and withQuickFindings end to end. Each case writes a selection as a
 * script, applies it to a fresh OrganSelection through applySelectionScript, and compares the
 * whole findings text. The constants are each organ's normal sentence and the closing CDFI line.
 * Rows with abnormal organs build their expected text by calling the registered builder through
 * built, so they check how the generator joins, orders and punctuates sections rather than the
 * builder wording. Cases that need builders which may not be registered yet skip through
 * REQUIRE_BUILDERS.
 */
#include "SelectionScript.h"

#include "templates/FindingsGenerator.h"
#include "templates/OrganFindingsBuilder.h"
#include "templates/QuickTexts.h"

#include <QTest>

using namespace tavrik;
using tavrik::test::applySelectionScript;

namespace {

// Rows show this line appended after the organ sections in colour reports, except when a section
// carries its own CDFI clause, as the heart, eyes, liver cyst and mid-late pregnancy do.
const QString kClosing = QStringLiteral("CDFI：上述脏器未探及异常血流信号。");
const QString kLiver = QStringLiteral("肝脏形态大小正常，被膜光滑连续，实质回声均匀，肝脏管状结构无扩张。");
const QString kGallbladder = QStringLiteral("胆囊形态大小正常，壁薄光滑，胆汁透声性好，囊腔内未见异常回声。");
const QString kPancreas =
    QStringLiteral("胰腺形态大小正常，轮廓规整，实质回声均匀，主胰管无扩张，胰周动静脉走行正常。");
const QString kSpleen = QStringLiteral("脾脏形态大小正常，实质回声均匀，脾门处脾静脉内径未见增宽。");
const QString kThyroid = QStringLiteral(
    "甲状腺大小形态正常，右侧叶mmXmmXmm，甲状腺左侧叶mmXmmXmm，峡部mm，腺体组织回声均匀，未见占位性病变。");
const QString kStomach = QStringLiteral(
    "胃饮水600ml扫查，贲门形态规整，液体通过顺利，胃内未见潴留食物，胃壁层次均匀清晰连续，胃壁厚度正常，"
    "粘膜皱襞无明显增粗，未见明显肿块和溃疡灶，胃小弯高于脐，胃蠕动正常，幽门开放自然，"
    "十二指肠球形态大小及内部回声未见异常。");
const QString kBladder = QStringLiteral("膀胱充盈，壁光滑连续，腔内未见异常回声。");
const QString kProstate =
    QStringLiteral("前列腺形态规则，大小mmXmmXmm，包膜连续，实质回声均匀，内外腺比例正常。");
const QString kSeminal =
    QStringLiteral("精囊位于前列腺基底部后外侧膀胱后方，呈梭形低回声囊样结构，大小正常，囊壁光滑完整。");
const QString kAppendix = QStringLiteral("右下腹扫查未见典型阑尾肿大声像，肠管未见扩张，肠蠕动可。");
const QString kIntestine = QStringLiteral("肠区扫查未见明显异常声像。");
const QString kUterus =
    QStringLiteral("子宫前位，大小mmXmmXmm，轮廓规整，前后壁对称，子宫肌壁回声均匀，宫腔线居中，内膜厚mm。");
const QString kVeryEarly = QStringLiteral(
    "子宫增大，大小mmXmmXmm，宫内见一mmXmmXmm囊状暗区，囊壁厚呈高回声，其内未见胎芽及卵黄囊。");
const QString kEarly =
    QStringLiteral("子宫增大，大小mmXmmXmm，宫内见一孕囊，大小mmXmmXmm，孕囊内可见胚胎及卵黄囊，"
                   "顶臀长mm（相当于孕周天），可见胎心搏动。");
// Has no closing punctuation; the generator adds either the heart's CDFI clause or a plain full
// stop, depending on the report type.
const QString kHeartBody = QStringLiteral(
    "心脏各房室不大，心室壁不厚，室间隔与左室后壁运动协调，各瓣膜形态运动未见明显异常，心包腔未见异常");
const QString kCarotidBody = QStringLiteral(
    "双侧颈总动脉、颈内动脉及颈外动脉和椎动脉走行正常，管腔内径测值正常，管壁光滑，内中膜不厚，"
    "管腔内未见明显异常回声");
// Starts with the full stop because kCarotidBody has no ending punctuation; in B-mode only "。\r\n"
// follows the body.
const QString kCarotidCdfi = QStringLiteral(
    "。CDFI双侧颈动脉、椎动脉彩色血流充盈良好，频谱形态正常，血流速度、阻力指数、搏动指数等在正常范围。");
// Follows the both-eyes word when both eyes are normal; a single normal eye also repeats its side
// word inside the sentence, as the left-eye row shows.
const QString kEyeBody =
    QStringLiteral("大小形态及结构正常，层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰");
const QString kEyeTail = QStringLiteral("，CDFI眼球壁无血流信号，视网膜中央动静脉可见。");
// kBreastRest, kKidneyRest and kTestisRest begin after the side wording, which the generator
// prefixes.
const QString kBreastRest = QStringLiteral(
    "形态正常，结构层次清晰，Cooper氏韧带走行正常，腺体回声规整，乳头下导管不宽，未见明确囊、实性占位。");
const QString kKidneyRest =
    QStringLiteral("形态大小正常，轮廓光滑规整，皮质髓质结构清晰，实质回声分布均匀，肾窦未见分离。");
const QString kTestisRest =
    QStringLiteral("睾丸大小形态正常，包膜完整，实质回声细密，分布均匀，内未见明显异常回声，"
                   "附睾头大小形态正常，内未见明显占位性回声。");
// Effusion sections come after the closing line, not before it.
const QString kPleural = QStringLiteral(
    "胸腔/肺底/肋膈角探及片状无回声区，范围mmXmmXmm，内部透声好。标记穿刺点进针深度不宜超过皮下mm。");
const QString kAscites = QStringLiteral(
    "腹部探及片状无回声区，范围mmXmmXmm，内部透声好，可见肠管飘浮其间。标记穿刺点进针深度不宜超过皮下mm。");
const QString kSuperficialBody =
    QStringLiteral("肿胀处扫查见皮下各层组织层次清晰规整，未探及明显囊、实性占位");
const QString kOvulation = QStringLiteral(
    "右侧卵巢大小mmXmmXmm，左侧卵巢大小mmXmmXmm，双侧卵巢可见大小不等的卵泡回声，右侧卵巢最大卵泡mmXmm，"
    "左侧卵巢最大卵泡mmXmm。");
const QString kEarlyMid = QStringLiteral(
    "宫内可见1个胎儿，胎方位位，颅骨光环完整，双顶径mm，头围mm，脊柱排列规整，顶臀长mm，股骨长mm，"
    "可见胎心博动及胎动，心率次/分，律齐，胎盘0级附着于壁，厚mm，羊水深径mm。");

// Only colour reports add the umbilical S/D clause, and that clause takes the place of the closing
// line when other organs are ticked.
QString midLate(bool colour)
{
    return QStringLiteral(
               "宫内可见1个胎儿，胎方位位，颅骨光环完整，双顶径mm，头围mm，脑中线居中，侧脑室未见扩张，"
               "后颅窝池未见增宽，无脐带绕颈，脊柱连续整齐，股骨长mm，四腔心切面可见，心率次/分，律齐，"
               "双侧胎肺呈均匀中等回声，腹壁完整，肝脏、胃泡、肾、膀胱可见，腹围mm，胎盘位于子宫壁，厚mm，"
               "成熟度级，下缘距宫颈内口mm，羊水深径mm，羊水指数mm，脐带可见2根脐动脉及1根脐静脉") +
           (colour ? QStringLiteral("，脐动脉血流S/D=。") : QStringLiteral("。")) +
           QStringLiteral("受胎儿体位所限，部分颜面部、四肢及腹壁脐带入口处显示不清。");
}

// The side word appears twice, once before the artery paragraph and once before the vein
// paragraph; the text starts with a four-space indent and ends without a line break.
QString legs(const QString& side)
{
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

// No null check; callers use it only for organs whose builder is registered, or after
// REQUIRE_BUILDERS.
QString built(OrganId organ, const QString& markers, const QString& side, bool colour)
{
    return findingsBuilderFor(organ)->build(markers, side, colour).text;
}

// Builds a fresh selection on each call, so rows share no state.
QString generated(const QString& script, bool colour)
{
    OrganSelection selection;
    applySelectionScript(selection, script);
    return generateFindings(selection, colour);
}

// The generator's abnormal paths for organs whose builder is written elsewhere run only once
// that builder is registered.
#define REQUIRE_BUILDERS(...)                                                                                \
    for (OrganId organ : {__VA_ARGS__}) {                                                                    \
        if (findingsBuilderFor(organ) == nullptr)                                                            \
            QSKIP("findings builder not written yet");                                                       \
    }

} // namespace

// Each test compares generator output with text assembled from the constants and builders above.
class TestFindingsGenerator : public QObject
{
    Q_OBJECT
private:
    // One row per report type; rows that do not depend on the report type give the same text twice.
    static void both(const char* name, const QString& script, const QString& colourText,
                     const QString& bModeText)
    {
        // Adds ", colour" and ", B-mode" to the name, so each base name must be unique; the values
        // follow the script, colour, expected column order.
        QTest::newRow(qPrintable(QStringLiteral("%1, colour").arg(QString::fromUtf8(name))))
            << script << true << colourText;
        QTest::newRow(qPrintable(QStringLiteral("%1, B-mode").arg(QString::fromUtf8(name))))
            << script << false << bModeText;
    }

private Q_SLOTS:
    void sections_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("colour");
        QTest::addColumn<QString>("expected");

        // An empty script gives empty text in both report types, with no closing line.
        both("nothing ticked", QString(), QString(), QString());
        both("liver and gallbladder normal", QStringLiteral("Liver Gallbladder"),
             kLiver + kGallbladder + kClosing, kLiver + kGallbladder);
        // The heart's own CDFI clause removes the closing line, and the heart comes before the
        // liver although it is listed after it in the script.
        both("heart states its own CDFI", QStringLiteral("Liver Heart"),
             kHeartBody + QStringLiteral("，CDFI各瓣口未探及异常血流信号。") + kLiver,
             kHeartBody + QStringLiteral("。") + kLiver);
        both("liver cyst carries its own clause", QStringLiteral("Liver=e Gallbladder"),
             built(OrganId::Liver, QStringLiteral("e"), {}, true) + kGallbladder,
             built(OrganId::Liver, QStringLiteral("e"), {}, false) + kGallbladder);
        // Liver marker "g" adds no CDFI clause of its own, so the colour report keeps the closing
        // line.
        both("a lesion without a clause leaves the closing line", QStringLiteral("Liver=g"),
             built(OrganId::Liver, QStringLiteral("g"), {}, true) + kClosing,
             built(OrganId::Liver, QStringLiteral("g"), {}, false));
        both("appendix is not covered", QStringLiteral("Appendix"), kAppendix, kAppendix);
        // With one kidney abnormal, the normal one gets its own sentence with its own side word
        // instead of being merged.
        both("right kidney stone beside a normal left kidney", QStringLiteral("RightKidney=g LeftKidney"),
             built(OrganId::RightKidney, QStringLiteral("g"), QStringLiteral("右"), true) +
                 QStringLiteral("左肾") + kKidneyRest + QStringLiteral("左输尿管无扩张。") + kClosing,
             built(OrganId::RightKidney, QStringLiteral("g"), QStringLiteral("右"), false) +
                 QStringLiteral("左肾") + kKidneyRest + QStringLiteral("左输尿管无扩张。"));
        both("both kidneys abnormal", QStringLiteral("RightKidney=g LeftKidney=h"),
             built(OrganId::RightKidney, QStringLiteral("g"), QStringLiteral("右"), true) +
                 built(OrganId::LeftKidney, QStringLiteral("h"), QStringLiteral("左"), true),
             built(OrganId::RightKidney, QStringLiteral("g"), QStringLiteral("右"), false) +
                 built(OrganId::LeftKidney, QStringLiteral("h"), QStringLiteral("左"), false));
        both("normal left kidney beside an abnormal right", QStringLiteral("RightKidney LeftKidney=a"),
             QStringLiteral("右肾") + kKidneyRest + QStringLiteral("右输尿管无扩张。") +
                 built(OrganId::LeftKidney, QStringLiteral("a"), QStringLiteral("左"), true) + kClosing,
             QStringLiteral("右肾") + kKidneyRest + QStringLiteral("右输尿管无扩张。") +
                 built(OrganId::LeftKidney, QStringLiteral("a"), QStringLiteral("左"), false));
        // Two normal kidneys merge into one sentence with the both-sides word, whatever order they
        // are ticked in.
        both("both kidneys normal", QStringLiteral("LeftKidney RightKidney"),
             QStringLiteral("双肾") + kKidneyRest + QStringLiteral("双输尿管无扩张。") + kClosing,
             QStringLiteral("双肾") + kKidneyRest + QStringLiteral("双输尿管无扩张。"));
        both("left kidney alone", QStringLiteral("LeftKidney"),
             QStringLiteral("左肾") + kKidneyRest + QStringLiteral("左输尿管无扩张。") + kClosing,
             QStringLiteral("左肾") + kKidneyRest + QStringLiteral("左输尿管无扩张。"));
        // The heart template is separated from the next section by a blank line.
        both("heart template with the liver", QStringLiteral("Heart=a Liver"),
             built(OrganId::Heart, QStringLiteral("a"), {}, true) + QStringLiteral("\r\n\r\n") + kLiver,
             built(OrganId::Heart, QStringLiteral("a"), {}, false) + QStringLiteral("\r\n\r\n") + kLiver);
        // The carotid section ends its line with CR LF before the next organ.
        both("carotid normal ends its line", QStringLiteral("Carotid Liver"),
             kCarotidBody + kCarotidCdfi + QStringLiteral("\r\n") + kLiver,
             kCarotidBody + QStringLiteral("。\r\n") + kLiver);
        both("both eyes normal", QStringLiteral("RightEye LeftEye"),
             QStringLiteral("双眼") + kEyeBody + kEyeTail,
             QStringLiteral("双眼") + kEyeBody + QStringLiteral("。"));
        // A single normal eye repeats its side word before the layer clause and still adds its
        // CDFI tail.
        both("a normal eye alone repeats its side", QStringLiteral("LeftEye Liver"),
             QStringLiteral(
                 "左眼大小形态及结构正常，左眼层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰") +
                 kEyeTail + kLiver,
             QStringLiteral(
                 "左眼大小形态及结构正常，左眼层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰。") +
                 kLiver);
        both("both breasts normal", QStringLiteral("RightBreast LeftBreast"),
             QStringLiteral("双乳") + kBreastRest + kClosing, QStringLiteral("双乳") + kBreastRest);
        both("left breast alone", QStringLiteral("LeftBreast"),
             QStringLiteral("左乳房") + kBreastRest + kClosing, QStringLiteral("左乳房") + kBreastRest);
        both("both testes normal", QStringLiteral("RightTestis LeftTestis"),
             QStringLiteral("双侧") + kTestisRest + kClosing, QStringLiteral("双侧") + kTestisRest);
        both("right testis alone", QStringLiteral("RightTestis"),
             QStringLiteral("右侧") + kTestisRest + kClosing, QStringLiteral("右侧") + kTestisRest);
        // The script lists organs in reverse, yet the sections come out in the generator's fixed
        // order.
        both("every single section in order",
             QStringLiteral("Uterus Intestine Appendix SeminalVesicles Prostate "
                            "Bladder Spleen Pancreas Gallbladder Liver Stomach Thyroid"),
             kThyroid + kStomach + kLiver + kGallbladder + kPancreas + kSpleen + kBladder + kProstate +
                 kSeminal + kAppendix + kIntestine + kUterus + kClosing,
             kThyroid + kStomach + kLiver + kGallbladder + kPancreas + kSpleen + kBladder + kProstate +
                 kSeminal + kAppendix + kIntestine + kUterus);
        both("very early pregnancy", QStringLiteral("VeryEarlyPregnancy"), kVeryEarly + kClosing, kVeryEarly);
        both("early pregnancy", QStringLiteral("EarlyPregnancy"), kEarly + kClosing, kEarly);
        // Two normal adnexa merge into one sentence.
        both("both adnexa normal", QStringLiteral("Liver RightAdnexa LeftAdnexa"),
             kLiver + QStringLiteral("双侧附件区未见明显异常回声。") + kClosing,
             kLiver + QStringLiteral("双侧附件区未见明显异常回声。"));
        both("right adnexa alone", QStringLiteral("RightAdnexa"),
             QStringLiteral("右侧附件区未见明显异常回声。") + kClosing,
             QStringLiteral("右侧附件区未见明显异常回声。"));
        both("left adnexa alone", QStringLiteral("LeftAdnexa"),
             QStringLiteral("左侧附件区未见明显异常回声。") + kClosing,
             QStringLiteral("左侧附件区未见明显异常回声。"));
        both("ovulation alone covers nothing", QStringLiteral("Ovulation"), kOvulation, kOvulation);
        both("ovulation after the liver", QStringLiteral("Liver Ovulation"), kLiver + kOvulation + kClosing,
             kLiver + kOvulation);
        // A "~" entry sets diseases without ticking the organ (see untickedOrganIsIgnored); uterus
        // marker "y" still drops the adnexa, and the unticked uterus writes no text.
        both("adnexa left out while the uterus names them unclear",
             QStringLiteral("Liver RightAdnexa LeftAdnexa Uterus~y"), kLiver + kClosing, kLiver);
        // Uterus marker "y" drops the ovulation section too; with nothing left, even the closing
        // line is not written.
        both("ovulation left out too", QStringLiteral("Ovulation Uterus~y"), QString(), QString());
        both("effusions follow the closing line", QStringLiteral("Liver PleuralEffusion Ascites"),
             kLiver + kClosing + kPleural + kAscites, kLiver + kPleural + kAscites);
        both("superficial normal", QStringLiteral("Superficial"),
             kSuperficialBody + QStringLiteral("，CDFI未见异常血流信号。"),
             kSuperficialBody + QStringLiteral("。"));
        both("superficial after the closing line", QStringLiteral("Superficial Liver"),
             kLiver + kClosing + kSuperficialBody + QStringLiteral("，CDFI未见异常血流信号。"),
             kLiver + kSuperficialBody + QStringLiteral("。"));
        // Legs as the first section start with the indent; after other text the generator inserts
        // a line break first.
        both("both legs normal start with the indent", QStringLiteral("RightLegVessels LeftLegVessels"),
             legs(QStringLiteral("双侧")), legs(QStringLiteral("双侧")));
        both("a leg after other text starts a new line", QStringLiteral("Liver RightLegVessels"),
             kLiver + kClosing + QStringLiteral("\r\n") + legs(QStringLiteral("右侧")),
             kLiver + QStringLiteral("\r\n") + legs(QStringLiteral("右侧")));
        both("left leg alone", QStringLiteral("LeftLegVessels"), legs(QStringLiteral("左侧")),
             legs(QStringLiteral("左侧")));
        both("early-mid pregnancy alone", QStringLiteral("EarlyMidPregnancy"), kEarlyMid, kEarlyMid);
        // A pregnancy with a maternal organ splits the report under the fetus and mother headings,
        // separated by a blank line.
        both("early-mid pregnancy with the liver", QStringLiteral("EarlyMidPregnancy Liver"),
             QStringLiteral("胎儿：\r\n") + kEarlyMid + QStringLiteral("\r\n\r\n母体：\r\n") + kLiver +
                 kClosing,
             QStringLiteral("胎儿：\r\n") + kEarlyMid + QStringLiteral("\r\n\r\n母体：\r\n") + kLiver);
        both("mid-late pregnancy alone", QStringLiteral("MidLatePregnancy"), midLate(true), midLate(false));
        // With the liver ticked, no closing line is appended in either report type.
        both("the mid-late umbilical flow stands for the closing line",
             QStringLiteral("MidLatePregnancy Liver"),
             QStringLiteral("胎儿：\r\n") + midLate(true) + QStringLiteral("\r\n\r\n母体：\r\n") + kLiver,
             QStringLiteral("胎儿：\r\n") + midLate(false) + QStringLiteral("\r\n\r\n母体：\r\n") + kLiver);
    }

    void sections()
    {
        QFETCH(QString, script);
        QFETCH(bool, colour);
        QFETCH(QString, expected);
        QCOMPARE(generated(script, colour), expected);
    }

    // An organ whose builder is not written yet is described by its normal sentence.
    void organsWithoutBuilderKeepTheirNormalSentence()
    {
        // Organs with no diseases are skipped, since the "=a" entry would select nothing for them.
        for (OrganId organ : allOrgans()) {
            if (findingsBuilderFor(organ) != nullptr || diseaseNames(organ).isEmpty())
                continue;
            const QString name = organEntry(organ).enumerator;
            for (bool colour : {true, false}) {
                // Ticking the first disease of an organ without a builder must give the same text
                // as ticking the organ alone.
                QCOMPARE(generated(name + QStringLiteral("=a"), colour), generated(name, colour));
            }
        }
    }

    void untickedOrganIsIgnored()
    {
        // Liver gets a disease through "~" but is not ticked, so it writes nothing; the closing
        // line still follows the gallbladder.
        QCOMPARE(generated(QStringLiteral("Gallbladder Liver~e"), true), kGallbladder + kClosing);
    }

    // withQuickFindings appends to the existing text with no separator, and does so again on each
    // call; nothing stops the second copy.
    void pressingTwiceAppendsTwice()
    {
        OrganSelection selection;
        applySelectionScript(selection, QStringLiteral("Liver Gallbladder"));
        const QString once = withQuickFindings(QStringLiteral("已有文字"), selection, true);
        QCOMPARE(once, QStringLiteral("已有文字") + kLiver + kGallbladder + kClosing);
        QCOMPARE(withQuickFindings(once, selection, true), QStringLiteral("已有文字") + kLiver +
                                                               kGallbladder + kClosing + kLiver +
                                                               kGallbladder + kClosing);
    }

    void emptySelectionLeavesTheBoxUnchanged()
    {
        OrganSelection selection;
        // An empty selection returns the box text as it was.
        QCOMPARE(withQuickFindings(QStringLiteral("医生写的"), selection, true), QStringLiteral("医生写的"));
        applySelectionScript(selection, QStringLiteral("Liver=b"));
        // After clearSelection the selection counts as empty again, even though a disease had been
        // set.
        selection.clearSelection();
        QCOMPARE(withQuickFindings(QStringLiteral("医生写的"), selection, false), QStringLiteral("医生写的"));
    }

    // --- Paths that need builders written elsewhere ---

    void pancreasAndBladderNotShownLeaveTheClosingLine()
    {
        // A not-shown text alone writes no closing line; beside a normal liver the closing line is
        // still written.
        REQUIRE_BUILDERS(OrganId::Pancreas, OrganId::Bladder);
        QCOMPARE(generated(QStringLiteral("Pancreas=j"), true), QStringLiteral("胰腺因胃肠气干扰显示不清。"));
        QCOMPARE(generated(QStringLiteral("Bladder=j"), true), QStringLiteral("膀胱无尿显示不清。"));
        QCOMPARE(generated(QStringLiteral("Bladder=j Liver"), true),
                 kLiver + QStringLiteral("膀胱无尿显示不清。") + kClosing);
    }

    // Equal selections are described once with the both-sides word; the test expects "ab" and "ba"
    // to be described separately, right side first.
    void equalTestisSelectionsAreDescribedOnce()
    {
        REQUIRE_BUILDERS(OrganId::RightTestis);
        for (bool colour : {true, false}) {
            const QString both =
                built(OrganId::RightTestis, QStringLiteral("a"), QStringLiteral("双"), colour);
            QVERIFY(both.startsWith(QStringLiteral("双侧睾丸")));
            QVERIFY(generated(QStringLiteral("RightTestis=a LeftTestis=a"), colour).startsWith(both));
            QVERIFY(generated(QStringLiteral("RightTestis=ab LeftTestis=ba"), colour)
                        .startsWith(
                            built(OrganId::RightTestis, QStringLiteral("ab"), QStringLiteral("右"), colour) +
                            built(OrganId::LeftTestis, QStringLiteral("ba"), QStringLiteral("左"), colour)));
        }
    }

    // The generator writes the side word before each breast, for the abnormal builder text and for
    // the normal sentence alike.
    void breastSidesAreWrittenByTheGenerator()
    {
        REQUIRE_BUILDERS(OrganId::RightBreast);
        QVERIFY(generated(QStringLiteral("RightBreast=a LeftBreast"), false) ==
                QStringLiteral("右侧") + built(OrganId::RightBreast, QStringLiteral("a"), {}, false) +
                    QStringLiteral("左侧乳房") + kBreastRest);
        QVERIFY(generated(QStringLiteral("RightBreast LeftBreast=a"), false) ==
                QStringLiteral("右侧乳房") + kBreastRest + QStringLiteral("左侧") +
                    built(OrganId::LeftBreast, QStringLiteral("a"), {}, false));
    }

    // The normal eye beside an abnormal one uses kEyeBody without repeating its side inside the
    // sentence.
    void abnormalEyeBesideANormalOne()
    {
        REQUIRE_BUILDERS(OrganId::RightEye);
        QCOMPARE(generated(QStringLiteral("RightEye=a LeftEye"), true),
                 built(OrganId::RightEye, QStringLiteral("a"), QStringLiteral("右"), true) +
                     QStringLiteral("左眼") + kEyeBody + kEyeTail);
    }

    // A text that sets bothOvaries starts the output by itself; otherwise the right adnexa text is
    // prefixed with the right side word and the normal left sentence follows.
    void adnexaDescribingBothOvariesStandAlone()
    {
        REQUIRE_BUILDERS(OrganId::RightAdnexa);
        const OrganFindings polycystic =
            findingsBuilderFor(OrganId::RightAdnexa)->build(QStringLiteral("c"), {}, true);
        QVERIFY(polycystic.bothOvaries);
        QVERIFY(generated(QStringLiteral("RightAdnexa=c LeftAdnexa"), true).startsWith(polycystic.text));
        QVERIFY(generated(QStringLiteral("RightAdnexa=a LeftAdnexa"), true)
                    .startsWith(QStringLiteral("右") +
                                built(OrganId::RightAdnexa, QStringLiteral("a"), {}, true) +
                                QStringLiteral("左侧附件区未见明显异常回声。")));
    }

    // The abnormal leg text already ends with CR LF, and the generator adds another before the
    // normal left leg, leaving a blank line between them.
    void abnormalLegsEndWithALineBreak()
    {
        REQUIRE_BUILDERS(OrganId::RightLegVessels);
        const QString right =
            built(OrganId::RightLegVessels, QStringLiteral("a"), QStringLiteral("右"), true);
        QVERIFY(right.endsWith(QStringLiteral("\r\n")));
        QCOMPARE(generated(QStringLiteral("RightLegVessels=a LeftLegVessels"), true),
                 right + QStringLiteral("\r\n") + legs(QStringLiteral("左侧")));
    }
};

QTEST_GUILESS_MAIN(TestFindingsGenerator)
#include "TestFindingsGenerator.moc"
