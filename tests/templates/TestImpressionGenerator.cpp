/*
 * Checks the complete impression text that generateImpression builds from an OrganSelection, which
 * applySelectionScript fills from a space-separated script of organ names, each optionally
 * followed by "=" and markers or "~" and markers. In the expected strings, abnormal organs become
 * numbered lines ending with CRLF, and normal organs merge into one list in a fixed order followed
 * by a shared normal phrase. Remarks, pregnancy, ovulation, pouch fluid and paired organs change
 * how those parts are joined. The last slots check numbering past nine and withQuickImpression
 * appending to text already in the box.
 */
#include "SelectionScript.h"

#include "templates/ImpressionGenerator.h"
#include "templates/QuickTexts.h"

#include <QTest>

using namespace tavrik;
using tavrik::test::applySelectionScript;

namespace {

// Each call starts from a fresh selection, so no row depends on another.
QString generated(const QString& script)
{
    OrganSelection selection;
    applySelectionScript(selection, script);
    return generateImpression(selection);
}

} // namespace

class TestImpressionGenerator : public QObject
{
    Q_OBJECT
private:
    static void row(const char* name, const char* script, const char* expected)
    {
        QTest::newRow(name) << QString::fromUtf8(script) << QString::fromUtf8(expected);
    }

private Q_SLOTS:
    // When only abnormal lines exist, every line ends with CRLF; when a normal list follows, it
    // becomes the last numbered line without a trailing CRLF.
    void impression_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");

        // Nothing ticked yields an empty string, not a lone full stop.
        row("nothing ticked", "", "");
        row("upper abdomen normal", "Liver Gallbladder Pancreas Spleen RightKidney LeftKidney",
            "肝胆胰脾双肾双输尿管未见明显异常声像。");
        row("two lines then the normal list", "Liver=b Gallbladder=f Spleen",
            "1、脂肪肝。\r\n2、胆囊结石。\r\n3、脾未见明显异常声像。");
        row("a single abnormal organ", "Liver=b", "1、脂肪肝。\r\n");
        // Unclear remarks follow the normal list after a comma on the same line rather than
        // starting a new one.
        row("gallbladder unclear remark", "Gallbladder=n Liver", "肝未见明显异常声像，餐后胆囊显示不清。");
        row("appendix normal alone", "Appendix", "右下腹未见典型阑尾肿大声像。");
        // A kidney stone alone keeps the right ureter normal, so both ureters remain in the normal
        // list next to the left kidney.
        row("right kidney stone", "RightKidney=g LeftKidney",
            "1、右肾结石。\r\n2、左肾双输尿管未见明显异常声像。");
        row("both breasts alike", "RightBreast=a LeftBreast=a", "1、双乳腺小叶增生。\r\n");
        row("mid-late alone", "MidLatePregnancy", "单活胎头位中晚孕。");
        // With a pregnancy, the normal list is prefixed by the mother word and placed after the
        // pregnancy sentence.
        row("mid-late with the mother", "MidLatePregnancy Liver",
            "单活胎头位中晚孕。母体肝未见明显异常声像。");
        // The pouch fluid line comes first and the pregnancy sentence becomes the last numbered
        // line.
        row("early with pouch fluid only", "EarlyPregnancy=i", "1、子宫直肠窝积液。\r\n2、宫内早孕。");
        row("both adnexa alike", "RightAdnexa=ae LeftAdnexa=ae",
            "1、双附件囊性回声（卵泡囊肿可能）伴囊性占位（巧克力囊肿可能）。\r\n");
        row("ovulation alone", "Ovulation", "侧卵巢见发展/优势/成熟卵泡。");
        row("ovulation after the list", "Liver Ovulation",
            "肝未见明显异常声像。侧卵巢见发展/优势/成熟卵泡。");
        row("primordial uterus leaves out ovulation", "Ovulation Uterus=w", "1、始基子宫。\r\n");

        // The script lists organs in reverse, yet the expected normal list follows its own fixed
        // order.
        row("every normal name in order",
            "Uterus RightTestis LeftTestis SeminalVesicles Prostate Bladder RightKidney LeftKidney Spleen "
            "Pancreas "
            "Gallbladder Liver Stomach RightBreast LeftBreast Thyroid RightEye LeftEye Carotid Heart",
            "心脏双侧颈动脉双眼甲状腺双侧乳房胃肝胆胰脾双肾双输尿管膀胱前列腺双侧精囊双侧睾丸子宫未见明显异常"
            "声像。");
        row("heart template", "Heart=a Liver", "1、心。\r\n2、肝未见明显异常声像。");
        // The carotid's normal side part is written at the head of the normal list, directly
        // joined to the following names.
        row("carotid with its normal side", "Carotid=a Liver",
            "1、右颈动脉内中膜增厚。\r\n2、左侧颈动脉肝未见明显异常声像。");
        row("seminal vesicles with their normal side", "SeminalVesicles=b",
            "1、右侧精囊慢性精囊炎。\r\n2、左侧精囊未见明显异常声像。");
        row("remarks alone", "Pancreas=j Spleen=l Bladder=j Prostate=i",
            "胰腺因胃肠气干扰显示不清，脾因肺下界掩盖显示不清，膀胱无尿显示不清，因膀胱不充盈，前列腺显示不清"
            "。");
        row("intestine remark after a comma", "Intestine Liver",
            "肝未见明显异常声像，肠区扫查未发现明显异常声像。");
        row("intestine remark alone", "Intestine", "肠区扫查未见明显异常声像。");
        row("appendix then intestine", "Appendix Intestine",
            "右下腹未见典型阑尾肿大声像，肠区扫查未发现明显异常声像。");
        row("intestine abnormal", "Intestine=a", "1、考虑空肠梗阻可能。\r\n");
        row("appendix abnormal", "Appendix=a Liver",
            "1、阑尾区腊肠样盲管——考虑单纯性阑尾炎。\r\n2、肝未见明显异常声像。");

        row("eyes normal", "RightEye LeftEye", "双眼未见明显异常声像。");
        row("right eye abnormal", "RightEye=a LeftEye", "1、右眼白内障。\r\n2、左眼未见明显异常声像。");
        row("eyes alike", "RightEye=a LeftEye=a", "1、双眼白内障。\r\n");
        // Paired organs with different conclusions share one numbered line with the two sentences
        // back to back, while identical ones merge under a "both" label.
        row("eyes different", "RightEye=a LeftEye=d", "1、右眼白内障。左眼玻璃体出血。\r\n");
        row("left eye alone", "LeftEye", "左眼未见明显异常声像。");
        row("breasts normal", "RightBreast LeftBreast", "双侧乳房未见明显异常声像。");
        row("left breast abnormal", "LeftBreast=a RightBreast",
            "1、左乳腺小叶增生。\r\n2、右侧乳房未见明显异常声像。");
        row("breasts different", "RightBreast=a LeftBreast=d", "1、右乳腺小叶增生。左乳腺囊性增生。\r\n");
        row("right breast alone", "RightBreast", "右乳房未见明显异常声像。");
        row("left kidney not found", "RightKidney LeftKidney=x",
            "1、左肾未探及。\r\n2、右肾右输尿管未见明显异常声像。");
        row("kidneys alike", "RightKidney=g LeftKidney=g", "1、双肾结石。\r\n2、双输尿管未见明显异常声像。");
        // A right ureter stone takes the right ureter out of the normal list, and the stone on the
        // left kidney removes that kidney, leaving only the left ureter.
        row("kidneys different", "RightKidney=a LeftKidney=g",
            "1、右输尿管段结石。左肾结石。\r\n2、左输尿管未见明显异常声像。");
        row("right kidney alone", "RightKidney", "右肾右输尿管未见明显异常声像。");
        row("left ureter dilated alone", "LeftKidney=c", "1、左输尿管段扩张。\r\n");
        row("testes normal", "RightTestis LeftTestis", "双侧睾丸未见明显异常声像。");
        row("right testis abnormal", "RightTestis=a LeftTestis",
            "1、右睾丸炎。\r\n2、左睾丸未见明显异常声像。");
        row("testes ticked in a different order", "RightTestis=ab LeftTestis=ba",
            "1、右睾丸炎伴睾丸鞘膜积液。左睾丸炎伴睾丸鞘膜积液。\r\n");
        row("testes alike", "RightTestis=ab LeftTestis=ab", "1、双睾丸炎伴睾丸鞘膜积液。\r\n");

        // Pouch fluid alone gets its own line while the uterus itself still counts as normal.
        row("uterus with pouch fluid only counts as normal", "Uterus=x",
            "1、子宫直肠窝积液。\r\n2、子宫未见明显异常声像。");
        row("uterus conclusion reports pouch fluid", "Uterus=ix",
            "1、子宫肌壁间肌瘤。\r\n2、子宫直肠窝积液。\r\n");
        // An unclear uterus and adnexa conclusion drops both adnexa from the output.
        row("uterus and adnexa unclear skip the adnexa", "Uterus=y RightAdnexa LeftAdnexa",
            "1、膀胱不充盈，子宫附件图象模糊难辨。\r\n");
        row("very early alone", "VeryEarlyPregnancy", "宫内早早孕。");
        row("very early with the mother", "VeryEarlyPregnancy Liver", "宫内早早孕。肝未见明显异常声像。");
        row("very early pouch fluid with the mother", "VeryEarlyPregnancy=k Liver",
            "1、子宫直肠窝积液。\r\n2、宫内早早孕。肝未见明显异常声像。");
        row("very early abnormal", "VeryEarlyPregnancy=i", "1、宫内双孕囊早早孕（双胎？）。\r\n");
        row("early-mid alone", "EarlyMidPregnancy", "单活胎头位中孕（相当于孕周天）。");
        row("early-mid abnormal", "EarlyMidPregnancy=a",
            "1、单活胎头位中孕（相当于孕周天），脐带绕颈圈。\r\n");
        row("early-mid after a line", "EarlyMidPregnancy Liver=b",
            "1、脂肪肝。\r\n2、单活胎头位中孕（相当于孕周天）。");
        row("early-mid after a line and the list", "EarlyMidPregnancy Liver=b Spleen",
            "1、脂肪肝。\r\n2、单活胎头位中孕（相当于孕周天）。母体脾未见明显异常声像。");

        row("adnexa both unclear", "RightAdnexa=p LeftAdnexa=p", "膀胱不充盈，双附件显示不清。");
        row("right adnexa unclear beside a normal left", "RightAdnexa=p LeftAdnexa",
            "左附件未见明显异常声像，右附件显示不清。");
        row("left adnexa unclear alone", "LeftAdnexa=p", "左附件显示不清。");
        row("right unclear, left concluded", "RightAdnexa=pa LeftAdnexa=e",
            "1、左附件囊性占位（巧克力囊肿可能）。\r\n2、右附件显示不清。");
        // bothOvaries from either side merges the two adnexa into one line under the "both" label.
        row("both ovaries from one side", "RightAdnexa=c LeftAdnexa", "1、双附件多囊卵巢。\r\n");
        row("both ovaries reported on the left", "RightAdnexa=a LeftAdnexa=c",
            "1、双附件囊性回声（卵泡囊肿可能）。\r\n");
        row("adnexa different", "RightAdnexa=a LeftAdnexa=b",
            "1、右附件囊性回声（卵泡囊肿可能）。左附件囊性回声（黄体囊肿可能）。\r\n");
        row("right adnexa alone", "RightAdnexa=a", "1、右附件囊性回声（卵泡囊肿可能）。\r\n");
        row("left adnexa alone with both ovaries", "LeftAdnexa=d", "1、双附件黄素囊肿。\r\n");
        row("left adnexa normal alone", "LeftAdnexa", "左附件未见明显异常声像。");

        row("effusions", "PleuralEffusion Ascites", "1、胸腔积液。\r\n2、腹腔积液。\r\n");
        row("effusion before the list", "Liver PleuralEffusion", "1、胸腔积液。\r\n2、肝未见明显异常声像。");
        row("superficial normal", "Superficial", "肿胀处扫查未见明显异常声像。");
        row("superficial after the closed list", "Superficial Liver",
            "肝未见明显异常声像。肿胀处扫查未见明显异常声像。");
        row("superficial abnormal", "Superficial=a", "1、皮下椭圆形结节（考虑淋巴结反应性增生）。\r\n");
        row("legs normal", "RightLegVessels LeftLegVessels", "双下肢血管扫查未见明显异常声像。");
        row("right leg abnormal", "RightLegVessels=a LeftLegVessels",
            "1、右下肢动脉硬化闭塞症。\r\n2、左下肢血管扫查未见明显异常声像。");
        // Leg vessels keep separate sentences even when both sides are identical.
        row("legs are never merged", "RightLegVessels=a LeftLegVessels=a",
            "1、右下肢动脉硬化闭塞症。左下肢动脉硬化闭塞症。\r\n");
        row("left leg alone", "LeftLegVessels", "左下肢血管扫查未见明显异常声像。");
        // A "~" entry contributes nothing, not even to the normal list, so only the gallbladder's
        // normal name remains.
        row("unconfirmed diseases are ignored", "Gallbladder Liver~b", "胆未见明显异常声像。");
    }

    void impression()
    {
        QFETCH(QString, script);
        QFETCH(QString, expected);
        QCOMPARE(generated(script), expected);
    }

    // Twelve abnormal lines plus the closing normal line give 13 entries. The split yields exactly
    // 13 only because the last line has no trailing CRLF. Indices 9 to 12 check the two-digit
    // numbers and the carotid's normal side placed before the right ureter.
    void numbersPastNine()
    {
        const QString text = generated(QStringLiteral(
            "Heart=a Carotid=a RightEye=a Thyroid=a RightBreast=a Stomach=a Liver=b Gallbladder=f Pancreas=a "
            "Spleen=a RightKidney=g Bladder=b"));
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 13);
        QCOMPARE(lines.at(9), QStringLiteral("10、脾肿大。"));
        QCOMPARE(lines.at(10), QStringLiteral("11、右肾结石。"));
        QCOMPARE(lines.at(11), QStringLiteral("12、膀胱结石。"));
        QCOMPARE(lines.at(12), QStringLiteral("13、左侧颈动脉右输尿管未见明显异常声像。"));
    }

    // The generated text is appended to the existing box text with no separator, so a second press
    // doubles it.
    void pressingTwiceAppendsTwice()
    {
        OrganSelection selection;
        applySelectionScript(selection, QStringLiteral("Liver=b Spleen"));
        const QString once = withQuickImpression(QString(), selection);
        QCOMPARE(once, QStringLiteral("1、脂肪肝。\r\n2、脾未见明显异常声像。"));
        QCOMPARE(withQuickImpression(once, selection), once + once);
    }

    // An empty selection leaves text already in the box unchanged.
    void emptySelectionLeavesTheBoxUnchanged()
    {
        OrganSelection selection;
        QCOMPARE(withQuickImpression(QStringLiteral("医生写的"), selection), QStringLiteral("医生写的"));
    }
};

QTEST_GUILESS_MAIN(TestImpressionGenerator)
#include "TestImpressionGenerator.moc"
