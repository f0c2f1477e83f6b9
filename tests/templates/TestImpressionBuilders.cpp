/*
 * Checks, organ by organ, the text and flags that each OrganImpressionBuilder produces from a
 * string of marker characters and an optional side label. Every data-driven case goes through the
 * local conclude helper, which looks up the builder with impressionBuilderFor and calls build with
 * the markers and side. The conclusions, kidney and normalSidePart tables each pair a marker
 * string with its exact expected text plus one extra field of OrganImpression. The two remaining
 * table-free slots check pouch fluid and ovary flags, and sweep every organ and every single
 * disease position from allOrgans.
 */
#include "templates/OrganImpressionBuilder.h"

#include <QTest>

using namespace tavrik;

namespace {

// An organ without a builder yields a default-constructed OrganImpression instead of dereferencing
// null, so such a row compares against the default text and flags. side defaults to empty, which
// the normalSidePart rows rely on because those builders take no side label.
OrganImpression conclude(OrganId organ, const QString& markers, const QString& side = {})
{
    const OrganImpressionBuilder* builder = impressionBuilderFor(organ);
    if (builder == nullptr)
        return {};
    return builder->build(markers, side);
}

} // namespace

class TestImpressionBuilders : public QObject
{
    Q_OBJECT
private:
    // Appends values in the column order declared by conclusions_data. Markers are read as UTF-8,
    // and flag defaults to true because most rows expect it; rows expecting no conclusion or only
    // an "unclear" remark pass false explicitly.
    static void row(const char* name, OrganId organ, const char* markers, const QString& side,
                    const QString& text, bool flag = true)
    {
        QTest::newRow(name) << organ << QString::fromUtf8(markers) << side << text << flag;
    }

private Q_SLOTS:
    // Ties builder presence to the disease list in both directions: an organ with at least one
    // disease name must have a builder, and one with no names must not.
    void everyOrganWithDiseasesHasABuilder()
    {
        for (OrganId organ : allOrgans())
            QCOMPARE(impressionBuilderFor(organ) != nullptr, !diseaseNames(organ).isEmpty());
    }

    // The order of characters in a marker string is the order of ticking, and the expected text
    // shows which phrase comes first, which joins with the next, and which one another marker
    // drops. For example, the liver row "st" expects only the cirrhosis phrase, and "sb" only the
    // fatty liver phrase.
    void conclusions_data()
    {
        QTest::addColumn<OrganId>("organ");
        QTest::addColumn<QString>("markers");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("flag");
        // Builders that write a side take it from this argument rather than from the organ: the
        // LeftEye row below is given the "both" label and its expected text starts with it.
        const QString right = QStringLiteral("右");
        const QString left = QStringLiteral("左");
        const QString both = QStringLiteral("双");

        row("heart", OrganId::Heart, "a", {}, QStringLiteral("心。"));
        row("eye phrases renamed", OrganId::RightEye, "fg", right,
            QStringLiteral("右眼部分性玻璃体后脱离伴完全性玻璃体后脱离。"));
        row("eyes both sides", OrganId::LeftEye, "a", both, QStringLiteral("双眼白内障。"));
        row("thyroid in test order", OrganId::Thyroid, "af", {},
            QStringLiteral("结节性甲状腺肿伴甲状腺囊肿。"));
        row("thyroid carcinoma", OrganId::Thyroid, "j", {}, QStringLiteral("甲状腺Ca。"));
        row("inflammatory carcinoma is the only base", OrganId::RightBreast, "nca", {},
            QStringLiteral("乳腺弥漫性异常改变，不排除炎性乳癌可能。"));
        row("breast base then cystic hyperplasia", OrganId::LeftBreast, "da", {},
            QStringLiteral("乳腺小叶增生伴乳腺囊性增生。"));
        row("galactocele before cyst", OrganId::RightBreast, "ij", {},
            QStringLiteral("乳腺积乳囊肿伴乳腺囊肿。"));
        row("stomach in list order", OrganId::Stomach, "ga", {}, QStringLiteral("胃下垂伴胃溃疡声像。"));

        row("fatty liver with cyst", OrganId::Liver, "eb", {}, QStringLiteral("脂肪肝伴肝囊肿。"));
        row("cirrhosis suppresses chronic liver disease", OrganId::Liver, "st", {},
            QStringLiteral("肝硬化。"));
        row("fatty liver suppresses chronic liver disease", OrganId::Liver, "sb", {},
            QStringLiteral("脂肪肝。"));
        row("chronic liver disease alone", OrganId::Liver, "s", {},
            QStringLiteral("肝实质回声弥漫性增粗（慢性肝病可能）。"));
        row("extrahepatic stone suppresses the dilatation", OrganId::Liver, "mj", {},
            QStringLiteral("肝外胆管结石。"));
        row("uneven fatty liver replaces fatty liver", OrganId::Liver, "bc", {},
            QStringLiteral("非均匀性脂肪肝（脂肪肝中存在局部相对正常肝组织）。"));
        row("tumours come before the enlargement", OrganId::Liver, "av", {},
            QStringLiteral("肝实质性占位（肝细胞Ca可能）伴肝增大。"));
        // A lone intrahepatic dilatation marker concludes nothing, so the expected text is empty
        // and the flag false.
        row("intrahepatic dilatation alone concludes nothing", OrganId::Liver, "l", {}, QString(), false);

        row("gallbladder not found", OrganId::Gallbladder, "o", {}, QStringLiteral("胆囊未探及。"));
        // Gallbladder, pancreas and spleen "unclear" markers expect empty text even when another
        // marker is ticked with them, so unclear overrides every other finding for those organs.
        row("gallbladder unclear after a meal", OrganId::Gallbladder, "nf", {}, QString(), false);
        row("gallbladder stones before inflammation", OrganId::Gallbladder, "cf", {},
            QStringLiteral("胆囊结石伴急性胆囊炎。"));
        row("gallbladder wall oedema keeps its half-width brackets", OrganId::Gallbladder, "b", {},
            QStringLiteral("胆囊壁水肿(见于右心衰、肝硬化、急性肝炎等)。"));
        row("pancreas unclear whatever else", OrganId::Pancreas, "aj", {}, QString(), false);
        row("pancreatitis", OrganId::Pancreas, "a", {}, QStringLiteral("水肿型胰腺炎。"));
        row("spleen unclear", OrganId::Spleen, "la", {}, QString(), false);
        row("spleen not found", OrganId::Spleen, "m", {}, QStringLiteral("脾未探及。"));
        row("spleen calcification before enlargement", OrganId::Spleen, "ac", {},
            QStringLiteral("脾钙化灶伴脾肿大。"));
        row("appendicitis", OrganId::Appendix, "a", {},
            QStringLiteral("阑尾区腊肠样盲管——考虑单纯性阑尾炎。"));
        row("suppurative with fecalith", OrganId::Appendix, "eb", {},
            QStringLiteral("阑尾区腊肠样肿物伴管腔强回声团——考虑化脓性阑尾炎伴阑尾粪石。"));
        row("gangrenous beats abscess", OrganId::Appendix, "dc", {},
            QStringLiteral("阑尾区肿物——考虑坏疽性阑尾炎。"));
        row("abscess with fecalith", OrganId::Appendix, "de", {},
            QStringLiteral("阑尾区混合回声包块——考虑阑尾周围脓肿伴阑尾粪石。"));
        row("fecalith alone", OrganId::Appendix, "e", {},
            QStringLiteral("阑尾区腊肠样盲管伴管腔强回声团——考虑单纯性阑尾炎伴阑尾粪石。"));
        row("intestine", OrganId::Intestine, "fb", {},
            QStringLiteral("考虑回肠梗可能伴肠系膜间低回声结节（考虑肠系膜淋巴结肿大）。"));

        // Bladder and prostate unclear rows differ from the others: they keep a non-empty remark
        // text but still expect the flag to be false.
        row("bladder unclear", OrganId::Bladder, "ja", {}, QStringLiteral("膀胱无尿显示不清。"), false);
        row("bladder in test order", OrganId::Bladder, "fa", {},
            QStringLiteral("膀胱高度充盈伴膀胱小梁形成。"));
        row("prostate unclear", OrganId::Prostate, "ic", {}, QStringLiteral("因膀胱无尿，前列腺显示不清。"),
            false);
        // The expected text keeps the empty grade slot verbatim, with nothing inserted before the
        // grade word.
        row("prostate hyperplasia grade blank", OrganId::Prostate, "dc", {},
            QStringLiteral("前列腺度良性增生伴前列腺钙化灶。"));
        // The side label prefixes only the first phrase; the phrase after the joining word appears
        // without it.
        row("testis side before the first phrase only", OrganId::LeftTestis, "ba", left,
            QStringLiteral("左睾丸炎伴睾丸鞘膜积液。"));
        row("epididymitis renamed", OrganId::RightTestis, "ed", right,
            QStringLiteral("右附睾炎伴精索静脉曲张。"));

        row("uterus cancer suppresses thick endometrium", OrganId::Uterus, "mo", {},
            QStringLiteral("子宫实质性占位（子宫内膜Ca可能）。"));
        row("uterus myoma and cervical cyst", OrganId::Uterus, "gi", {},
            QStringLiteral("子宫肌壁间肌瘤伴宫颈囊肿。"));
        // "hta" expects only the stump phrase, so the stump drops phrases ticked before it, while
        // the next row's "tg" keeps a cervical cyst ticked after it.
        row("cervical stump replaces the phrases before it", OrganId::Uterus, "hta", {},
            QStringLiteral("宫颈残端。"));
        row("cervical cyst follows the stump", OrganId::Uterus, "tg", {},
            QStringLiteral("宫颈残端伴宫颈囊肿。"));
        row("hysterectomy replaces", OrganId::Uterus, "uix", {},
            QStringLiteral("子宫全切术后，仅见阴道闭合气线回声。"));
        row("uterus and adnexa unclear", OrganId::Uterus, "yx", {},
            QStringLiteral("膀胱不充盈，子宫附件图象模糊难辨。"));
        row("very early twin sacs", OrganId::VeryEarlyPregnancy, "i", {},
            QStringLiteral("宫内双孕囊早早孕（双胎？）。"));
        row("very early with IUD and sac fluid", OrganId::VeryEarlyPregnancy, "gjk", {},
            QStringLiteral("宫内节育环伴宫内早早孕伴孕囊旁积液。"));
        row("very early with cervical cyst", OrganId::VeryEarlyPregnancy, "f", {},
            QStringLiteral("宫内早早孕伴宫颈囊肿。"));
        row("early with sac fluid", OrganId::EarlyPregnancy, "l", {},
            QStringLiteral("宫内早孕伴孕囊旁少量积液。"));
        row("arrested development keeps the sac fluid", OrganId::EarlyPregnancy, "lo", {},
            QStringLiteral("胚胎萎小未见胎心（考虑胚胎停止发育）伴孕囊旁少量积液。"));
        row("inevitable abortion", OrganId::EarlyPregnancy, "nm", {},
            QStringLiteral("孕囊皱缩变形下移无胎心（考虑难免流产）。"));
        row("missed abortion", OrganId::EarlyPregnancy, "p", {},
            QStringLiteral("子宫小于停经孕周，孕囊变形/结构不清无胎心（考虑过期流产可能）。"));
        row("one-sac twins", OrganId::EarlyPregnancy, "km", {}, QStringLiteral("宫内单孕囊双胎早孕。"));
        row("two-sac twins win", OrganId::EarlyPregnancy, "kj", {}, QStringLiteral("宫内双孕囊双胎早孕。"));
        row("early with double uterus and cervical cyst", OrganId::EarlyPregnancy, "fia", {},
            QStringLiteral("双子宫伴宫内早孕伴宫颈囊肿。"));
        // Mid-pregnancy findings are joined to the base sentence with commas, not with the joining
        // word used by the other organs.
        row("early-mid fetal death with cord", OrganId::EarlyMidPregnancy, "ka", {},
            QStringLiteral("单胎头位中孕（相当于孕周天），胎死宫内，脐带绕颈圈。"));
        row("early-mid findings in their order", OrganId::EarlyMidPregnancy, "bf", {},
            QStringLiteral("单活胎头位中孕（相当于孕周天），脑膨出，单脐动脉。"));
        row("mid-late both renal sinuses", OrganId::MidLatePregnancy, "dc", {},
            QStringLiteral("单活胎头位晚孕，双侧肾窦分离。"));
        row("mid-late ascii hyphen", OrganId::MidLatePregnancy, "n", {},
            QStringLiteral("单活胎头位晚孕，Dandy-Walker综合征。"));
        row("mid-late death, sinus, placenta, cord", OrganId::MidLatePregnancy, "aewd", {},
            QStringLiteral("单胎头位晚孕，胎死宫内，左侧肾窦分离，低置胎盘，脐带绕颈圈。"));
        row("adnexa unclear", OrganId::RightAdnexa, "pa", {}, QStringLiteral("附件显示不清。"), false);
        row("adnexa in list order", OrganId::LeftAdnexa, "ea", {},
            QStringLiteral("囊性回声（卵泡囊肿可能）伴囊性占位（巧克力囊肿可能）。"));
        // Superficial marker strings include digits as well as letters, and the rows expect the
        // builder's own phrase order rather than the tick order.
        row("superficial in its own order", OrganId::Superficial, "a0", {},
            QStringLiteral(
                "腹股沟区囊实混合性肿物（考虑腹股沟斜疝），皮下椭圆形结节（考虑淋巴结反应性增生）。"));
        // The doubled backslashes are C++ escapes; the expected knee phrase contains single
        // literal backslashes.
        row("superficial glands first, knee keeps its backslashes", OrganId::Superficial, "h9l", {},
            QStringLiteral("慢性下颌下腺炎，膝关节退行性变\\未见异常，关节腔、内侧隐窝、外侧隐窝积液，"
                           "半月板突出\\撕裂\\囊肿，皮下实质性占位（考虑脂肪瘤）。"));
        // Each leg phrase repeats the side label, and arterial phrases precede venous ones
        // whatever the tick order.
        row("legs arteries then veins", OrganId::RightLegVessels, "ka", right,
            QStringLiteral("右下肢动脉硬化闭塞症，右下肢深静脉血栓形成。"));
        row("leg veins in their order", OrganId::LeftLegVessels, "hl", left,
            QStringLiteral("左下肢血栓性静脉炎，左下肢深静脉瓣功能不全。"));
    }

    // Text is compared exactly, so a missing full stop, a wrong bracket width or a stray separator
    // fails the row.
    void conclusions()
    {
        QFETCH(OrganId, organ);
        QFETCH(QString, markers);
        QFETCH(QString, side);
        QFETCH(QString, text);
        QFETCH(bool, flag);
        const OrganImpression impression = conclude(organ, markers, side);
        QCOMPARE(impression.text, text);
        QCOMPARE(impression.flag, flag);
    }

    // Every row goes to the RightKidney builder; only the side label decides the side word, as the
    // left rows show. ureterNormal is expected false whenever a ureter stone, ureter dilatation or
    // the not-found marker is ticked, and true for kidney-only findings.
    void kidney_data()
    {
        QTest::addColumn<QString>("markers");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ureterNormal");
        const QString right = QStringLiteral("右");
        const QString left = QStringLiteral("左");
        QTest::newRow("stone with mild hydronephrosis")
            << "gd" << right << QStringLiteral("右肾结石伴右肾轻度积液。") << true;
        QTest::newRow("ureter stone with moderate")
            << "ea" << right << QStringLiteral("右输尿管段结石伴右肾中度积液。") << false;
        // "abf" here and "afb" in the next row expect the same text, so the end stone outranks the
        // ureter stone regardless of tick order.
        QTest::newRow("end stone wins over ureter stone")
            << "abf" << left << QStringLiteral("左输尿管末端结石伴左肾重度积液。") << false;
        QTest::newRow("the ticking order does not matter")
            << "afb" << right << QStringLiteral("右输尿管末端结石伴右肾重度积液。") << false;
        QTest::newRow("ureter dilatation alone")
            << "c" << right << QStringLiteral("右输尿管段扩张。") << false;
        // Dilatation together with hydronephrosis adds a bracketed remark that repeats the side
        // label twice more.
        QTest::newRow("dilatation with hydronephrosis")
            << "dc" << left << QStringLiteral("左输尿管近段扩张伴左肾轻度积液(考虑左输尿管远段结石可能)。")
            << false;
        QTest::newRow("end stone alone")
            << "b" << left << QStringLiteral("左输尿管膀胱壁内段结石。") << false;
        QTest::newRow("hydronephrosis alone") << "f" << right << QStringLiteral("右肾重度积液。") << true;
        QTest::newRow("phrases around the hydronephrosis")
            << "kdh" << right << QStringLiteral("右肾囊肿伴右肾轻度积液伴右肾皮质内钙化灶。") << true;
        QTest::newRow("duplex and atrophy first")
            << "wu" << right << QStringLiteral("右肾重复肾伴右肾萎缩。") << true;
        // Not found discards the other ticked marker entirely.
        QTest::newRow("not found replaces everything")
            << "xg" << right << QStringLiteral("右肾未探及。") << false;
        QTest::newRow("both sides") << "g" << QStringLiteral("双") << QStringLiteral("双肾结石。") << true;
        QTest::newRow("renal failure") << "v" << left << QStringLiteral("左肾急性肾衰竭可能。") << true;
    }

    // Every kidney row expects the flag to be set, including the not-found one.
    void kidney()
    {
        QFETCH(QString, markers);
        QFETCH(QString, side);
        QFETCH(QString, text);
        QFETCH(bool, ureterNormal);
        const OrganImpression impression = conclude(OrganId::RightKidney, markers, side);
        QCOMPARE(impression.text, text);
        QVERIFY(impression.flag);
        QCOMPARE(impression.ureterNormal, ureterNormal);
    }

    // normalSidePart names the side of a paired organ that stays normal when exactly one side is
    // described. For example, "a" concludes a right-only finding and expects the left carotid
    // part, while "cj" covers both sides and expects an empty part.
    void normalSidePart_data()
    {
        QTest::addColumn<OrganId>("organ");
        QTest::addColumn<QString>("markers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalSidePart");
        QTest::newRow("both common carotid plaques")
            << OrganId::Carotid << "cj" << QStringLiteral("双侧颈总动脉附壁斑块。") << QString();
        QTest::newRow("right IMT leaves the left normal")
            << OrganId::Carotid << "a" << QStringLiteral("右颈动脉内中膜增厚。")
            << QStringLiteral("左侧颈动脉");
        QTest::newRow("left IMT leaves the right normal")
            << OrganId::Carotid << "h" << QStringLiteral("左颈动脉内中膜增厚。")
            << QStringLiteral("右侧颈动脉");
        QTest::newRow("bilateral hypoplasia first")
            << OrganId::Carotid << "fm" << QStringLiteral("双椎动脉发育细小。") << QString();
        // Once a bilateral finding is present, normalSidePart stays empty even though a right-only
        // finding is also ticked.
        QTest::newRow("bilateral hypoplasia after a comma")
            << OrganId::Carotid << "mfa" << QStringLiteral("右颈动脉内中膜增厚，双侧椎动脉发育细小。")
            << QString();
        QTest::newRow("right steal wins")
            << OrganId::Carotid << "rq" << QStringLiteral("右锁骨下动脉盗血。") << QString();
        // Left-side steal and vertebral findings leave the right carotid as the normal part.
        QTest::newRow("left vertebral entries after the steal")
            << OrganId::Carotid << "prn"
            << QStringLiteral("左锁骨下动脉盗血，左椎动脉走行扭曲，左椎动脉附壁斑块。")
            << QStringLiteral("右侧颈动脉");
        QTest::newRow("both stones") << OrganId::SeminalVesicles << "cj" << QStringLiteral("双侧精囊结石。")
                                     << QString();
        QTest::newRow("right chronic inflammation")
            << OrganId::SeminalVesicles << "b" << QStringLiteral("右侧精囊慢性精囊炎。")
            << QStringLiteral("左侧精囊");
        QTest::newRow("left acute inflammation")
            << OrganId::SeminalVesicles << "h" << QStringLiteral("左侧精囊急性精囊炎。")
            << QStringLiteral("右侧精囊");
        // The stone markers are dropped when a side is marked not found, and no normal side part
        // is reported.
        QTest::newRow("stone of a side not found writes nothing")
            << OrganId::SeminalVesicles << "gcj" << QStringLiteral("右精囊未探及。") << QString();
        QTest::newRow("neither found")
            << OrganId::SeminalVesicles << "gn" << QStringLiteral("双侧精囊未探及。") << QString();
        QTest::newRow("hypoplasia first, then the not-found side")
            << OrganId::SeminalVesicles << "nf" << QStringLiteral("右精囊发育不良，左精囊未探及。")
            << QString();
    }

    // conclude is called without a side, because these builders write the side words themselves
    // from the markers.
    void normalSidePart()
    {
        QFETCH(OrganId, organ);
        QFETCH(QString, markers);
        QFETCH(QString, text);
        QFETCH(QString, normalSidePart);
        const OrganImpression impression = conclude(organ, markers);
        QCOMPARE(impression.text, text);
        QVERIFY(impression.flag);
        QCOMPARE(impression.normalSidePart, normalSidePart);
    }

    // pouchFluid can be set while the text omits any fluid phrase: "dx" concludes only the IUD
    // uterus yet reports pouch fluid, and "xy" reports none. bothOvaries is set by "c" on the
    // right adnexa and by "ad" on the left, but not by "ae".
    void pouchFluidAndOvaries()
    {
        QVERIFY(conclude(OrganId::Uterus, QStringLiteral("dx")).pouchFluid);
        QCOMPARE(conclude(OrganId::Uterus, QStringLiteral("dx")).text, QStringLiteral("带环子宫。"));
        QVERIFY(!conclude(OrganId::Uterus, QStringLiteral("xy")).pouchFluid);
        QVERIFY(!conclude(OrganId::Uterus, QStringLiteral("d")).pouchFluid);
        QVERIFY(conclude(OrganId::VeryEarlyPregnancy, QStringLiteral("ak")).pouchFluid);
        QVERIFY(!conclude(OrganId::VeryEarlyPregnancy, QStringLiteral("i")).pouchFluid);
        const OrganImpression early = conclude(OrganId::EarlyPregnancy, QStringLiteral("ai"));
        QCOMPARE(early.text, QStringLiteral("双子宫伴宫内早孕。"));
        QVERIFY(early.pouchFluid);

        const OrganImpression polycystic = conclude(OrganId::RightAdnexa, QStringLiteral("c"));
        QCOMPARE(polycystic.text, QStringLiteral("多囊卵巢。"));
        QVERIFY(polycystic.bothOvaries);
        QVERIFY(conclude(OrganId::LeftAdnexa, QStringLiteral("ad")).bothOvaries);
        QVERIFY(!conclude(OrganId::LeftAdnexa, QStringLiteral("ae")).bothOvaries);
    }

    // The generator relies on every conclusion ending with "。" and on the heart, appendix, leg
    // and fetal builders always reporting the flag.
    void everySingleDiseaseConcludesWithAFullStop()
    {
        // Organs without a builder are skipped, matching the check in
        // everyOrganWithDiseasesHasABuilder.
        for (OrganId organ : allOrgans()) {
            const OrganImpressionBuilder* builder = impressionBuilderFor(organ);
            if (builder == nullptr)
                continue;
            // Positions run from 1 up to the number of disease names; markerOf turns each position
            // into a single-marker string. The right side label is passed to every organ,
            // including builders that ignore it.
            for (int position = 1; position <= diseaseNames(organ).size(); ++position) {
                const OrganImpression impression = builder->build(markerOf(position), QStringLiteral("右"));
                // The failure message names the organ's enumerator followed by the position, so a
                // failing disease can be found directly.
                const QString where = organEntry(organ).enumerator + QString::number(position);
                // Empty text is allowed because some single markers conclude nothing on their own.
                QVERIFY2(impression.text.isEmpty() || impression.text.endsWith(u'。'), qPrintable(where));
                // A false flag is accepted only with empty text or for bladder, prostate and
                // either adnexa, whose unclear remarks carry text without the flag, as the table
                // rows above expect.
                QVERIFY2(impression.flag || impression.text.isEmpty() || organ == OrganId::Bladder ||
                             organ == OrganId::Prostate || organ == OrganId::RightAdnexa ||
                             organ == OrganId::LeftAdnexa,
                         qPrintable(where));
            }
        }
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this source file rather than
// in a header.
QTEST_GUILESS_MAIN(TestImpressionBuilders)
#include "TestImpressionBuilders.moc"
