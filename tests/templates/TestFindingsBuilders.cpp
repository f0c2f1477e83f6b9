/*
 * Checks the heart, liver, gallbladder and kidney builders against exact expected texts, and
 * checks the two punctuation helpers. Each row of completeBuilders_data names an organ, a marker
 * string, a side word and a report type; completeBuilders looks up the registered builder, builds,
 * and compares the text and cdfiAttached. The constants hold the fixed opening and closing parts
 * of the liver and kidney texts and the three heart paragraphs, so each row spells out only what
 * its diseases change. Rows cover which disease wins when two are ticked, that ticking order does
 * not matter, and that B-mode drops the CDFI phrases but keeps the flag.
 */
#include "templates/OrganFindingsBuilder.h"

#include <QTest>

using namespace tavrik;

namespace {

// kLiverStart and kLiverEnd wrap every normal-size liver text; the enlarged-liver row writes its
// own opening instead.
const QString kLiverStart = QStringLiteral("肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，");
const QString kLiverEnd = QStringLiteral("门静脉主干内径mm，肝外胆管内径mm。");
// Begins after the side word, so the kidney rows prepend the side themselves.
const QString kKidneyPlain = QStringLiteral("肾大小正常，轮廓光滑规整，皮质髓质结构清晰，");

const QString kHeartMeasurements = QStringLiteral(
    "心脏超声检查：\r\n    二维侧量值：左心室舒张末期内径mm，左心室收缩末期内径mm，右心室舒张末期内径mm，"
    "右心室流出道内径mm，室间隔舒张期厚mm，室间隔收缩期厚mm，左室后壁舒张期厚mm，左室后壁收缩期厚mm，"
    "主动脉根部内径mm，左室射血分数%，左室短轴缩短率%，左心房内径mm，右心房内径mm。");
// Only colour reports contain this paragraph; the heart B-mode row expects measurements followed
// directly by the two-dimensional paragraph.
const QString kHeartDoppler = QStringLiteral(
    "\r\n    "
    "频谱多谱勒：二尖瓣E峰最大流速cm/s，二尖瓣A峰最大流速cm/s，三尖瓣最大流速cm/s，主动脉根部最大流速cm/s，"
    "主肺动脉最大流速cm/s。\r\n    "
    "彩色多谱勒：二尖瓣返流，三尖瓣返流，主动脉瓣返流，肺动脉瓣返流，心房水平分流，"
    "心室水平分流，大动脉水平分流。");
const QString kHeartTwoDimensional = QStringLiteral(
    "\r\n    二维声像图：左房不大，左室不大，室间隔无增厚，左室后壁无增厚，室间隔与左室后壁运动协调，"
    "二尖瓣回声纤细柔软，开放幅度正常，关闭活动未见异常；右房不大，右室不大，三尖瓣回声纤细柔软，开放幅度正常"
    "，"
    "关闭活动未见异常；房间隔回声无中断，室间隔回声无中断；主动脉位置正常，形态正常，主动脉瓣开放活动正常，"
    "关闭活动未见异常；肺动脉位置正常，形态正常，肺动脉瓣开放活动正常，关闭活动未见异常；"
    "左肺动脉根部与降主动脉之间未见异常通道；心包腔未见积液。");

const bool kColour = true;
const bool kBMode = false;

} // namespace

class TestFindingsBuilders : public QObject
{
    Q_OBJECT
private:
    // The values must follow the column order declared in completeBuilders_data, since QTest
    // checks each streamed value against its column type.
    void addRow(const char* name, OrganId organ, const QString& markers, const QString& side, bool colour,
                const QString& text, bool cdfiAttached)
    {
        QTest::newRow(name) << organ << markers << side << colour << text << cdfiAttached;
    }

private Q_SLOTS:
    void punctuationPass_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("passed");
        QTest::addColumn<QString>("closed");
        // From these rows: punctuationPass turns inner full stops into commas and ends the text
        // with a full stop, while closeWithFullStop keeps inner stops and only turns a trailing
        // comma into a full stop; both leave an empty string empty.
        QTest::newRow("inner stops become commas")
            << QStringLiteral("甲。乙，丙。") << QStringLiteral("甲，乙，丙。")
            << QStringLiteral("甲。乙，丙。");
        QTest::newRow("trailing comma closes")
            << QStringLiteral("甲。乙，") << QStringLiteral("甲，乙。") << QStringLiteral("甲。乙。");
        QTest::newRow("empty stays empty") << QString() << QString() << QString();
    }

    void punctuationPass()
    {
        QFETCH(QString, text);
        QFETCH(QString, passed);
        QFETCH(QString, closed);
        // Qualified because the slot of the same name in this class would otherwise hide the free
        // function.
        QCOMPARE(tavrik::punctuationPass(text), passed);
        QCOMPARE(closeWithFullStop(text), closed);
    }

    void completeBuilders_data()
    {
        QTest::addColumn<OrganId>("organ");
        QTest::addColumn<QString>("markers");
        QTest::addColumn<QString>("side");
        QTest::addColumn<bool>("colour");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cdfiAttached");

        // Shared by the colour and B-mode cyst rows; B-mode leaves out the CDFI clause that
        // follows it but still sets cdfiAttached.
        const QString cyst =
            QStringLiteral("肝叶实质内探及一类圆形薄壁囊肿，大小mmXmmXmm，内透声好，后方回声增强，");
        addRow("liver cyst, colour", OrganId::Liver, "e", {}, kColour,
               kLiverStart + QStringLiteral("被膜光滑连续，实质回声均匀，") + cyst +
                   QStringLiteral("CDFI囊肿内无彩色血流信号，肝脏管状结构无扩张，") + kLiverEnd,
               true);
        addRow("liver cyst, B-mode keeps the flag", OrganId::Liver, "e", {}, kBMode,
               kLiverStart + QStringLiteral("被膜光滑连续，实质回声均匀，") + cyst +
                   QStringLiteral("肝脏管状结构无扩张，") + kLiverEnd,
               true);
        // Expected for both "jm" and "mj": the stone wording replaces the dilatation-only ending,
        // whatever order the markers come in.
        const QString stoneOnly =
            kLiverStart + QStringLiteral("被膜光滑连续，实质回声均匀，门静脉主干内径mm，"
                                         "肝外胆管管腔增宽，内径mm，内探及一等/高回声团伴声影，大小mmXmm。");
        addRow("extrahepatic stone beats dilatation", OrganId::Liver, "jm", {}, kColour, stoneOnly, false);
        addRow("the same whatever the ticking order", OrganId::Liver, "mj", {}, kBMode, stoneOnly, false);
        addRow("extrahepatic dilatation alone", OrganId::Liver, "m", {}, kColour,
               kLiverStart + QStringLiteral("被膜光滑连续，实质回声均匀，门静脉主干内径mm，"
                                            "肝外胆管增宽，内径mm，远端因胃肠气体干扰未显示。"),
               false);
        // With "my" the carcinoma ending replaces the dilatation-only ending that "m" alone gives.
        addRow("ampullary carcinoma suppresses the dilatation, colour", OrganId::Liver, "my", {}, kColour,
               kLiverStart +
                   QStringLiteral("被膜光滑连续，实质回声均匀，门静脉主干内径mm，肝外胆管扩张，内径mm，"
                                  "胆总管末端见一不规则不均质低回声团块，大小mmXmmXmm，边缘模糊，"
                                  "CDFI内部见点状血流信号。"),
               true);
        addRow("ampullary carcinoma, B-mode", OrganId::Liver, "y", {}, kBMode,
               kLiverStart +
                   QStringLiteral("被膜光滑连续，实质回声均匀，门静脉主干内径mm，肝外胆管扩张，内径mm，"
                                  "胆总管末端见一不规则不均质低回声团块，大小mmXmmXmm，边缘模糊。"),
               true);
        addRow("uneven fatty liver wins over fatty liver", OrganId::Liver, "bc", {}, kColour,
               kLiverStart +
                   QStringLiteral("被膜光滑连续，实质回声细密增强，深部肝组织回声衰减，"
                                  "肝叶实质内见一不规则均匀低回声区，范围mmXmm，边缘清晰无声晕，"
                                  "低回声区无血管绕行或中断现象，肝脏管状结构无扩张/不欠清晰，") +
                   kLiverEnd,
               false);
        addRow("cirrhosis overwrites chronic liver disease", OrganId::Liver, "ts", {}, kColour,
               kLiverStart +
                   QStringLiteral("表面不光滑呈波浪状，肝缘钝，实质回声粗糙增强，肝静脉变细走行迂曲，") +
                   kLiverEnd,
               false);
        // The expected text ends the congestion clause with an ASCII comma, so the builder must
        // pass that character through unchanged.
        addRow("congestion keeps its half-width comma", OrganId::Liver, "d", {}, kColour,
               kLiverStart + QStringLiteral("被膜光滑连续，实质回声减低均匀，肝静脉增宽，内径mm,") +
                   kLiverEnd,
               false);
        addRow("hepatic duct stones beat intrahepatic dilatation", OrganId::Liver, "li", {}, kColour,
               kLiverStart +
                   QStringLiteral("被膜光滑连续，实质回声均匀，左右肝管内探及一等/高回声团伴声影，大小mmXmm，"
                                  "阻塞部位以上肝管扩张，") +
                   kLiverEnd,
               false);
        // Both CDFI alternatives stay in the text, joined by "//", for the reporter to choose
        // from.
        addRow("hepatocellular carcinoma keeps both alternatives", OrganId::Liver, "v", {}, kColour,
               kLiverStart +
                   QStringLiteral("被膜光滑连续，实质回声均匀，肝叶实质内探及一类圆形欠均质回声团块，"
                                  "大小mmXmmXmm，边缘有低回声晕，CDFI团块周边见彩色血流绕行，"
                                  "内部未见明显血流信号，//CDFI团块周边见彩色血流环绕，内部血流信号丰富，"
                                  "呈高速高阻频谱，肝脏管状结构无扩张，") +
                   kLiverEnd,
               true);
        addRow("enlarged liver with a calcification", OrganId::Liver, "ga", {}, kColour,
               QStringLiteral("肝脏增大，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，"
                              "肝叶实质内探及一强回声团伴声影，大小mmXmm，肝脏管状结构无扩张，") +
                   kLiverEnd,
               false);

        // "nf" expects only the after-meal fixed text; the stone that "f" alone describes is
        // dropped.
        addRow("gallbladder unclear after a meal overrides", OrganId::Gallbladder, "nf", {}, kColour,
               QStringLiteral("餐后胆囊显示不清。"), false);
        addRow("gallbladder not found", OrganId::Gallbladder, "o", {}, kColour,
               QStringLiteral("胆囊未探及。"), false);
        addRow("gallbladder stone", OrganId::Gallbladder, "f", {}, kColour,
               QStringLiteral("胆囊形态大小正常，壁薄光滑，胆汁透声性好，胆囊内见一等高回声团不伴声影，大小mm"
                              "Xmm，随体位移动。"),
               false);
        addRow("acute cholecystitis, colour", OrganId::Gallbladder, "c", {}, kColour,
               QStringLiteral(
                   "胆囊增大，长径mm，横径mm，囊壁增厚呈双边影，回声粗乱，厚mm，CDFI囊壁有短条状血流信号，"
                   "胆汁透声差充满细点状回声，囊腔内未见异常回声。"),
               true);
        addRow("acute cholecystitis, B-mode", OrganId::Gallbladder, "c", {}, kBMode,
               QStringLiteral("胆囊增大，长径mm，横径mm，囊壁增厚呈双边影，回声粗乱，厚mm，"
                              "胆汁透声差充满细点状回声，囊腔内未见异常回声。"),
               true);
        // The wall-stone clause goes after the acute clause's CDFI phrase and before the bile
        // clause, and appears once.
        addRow("wall stone follows the acute clause once", OrganId::Gallbladder, "ic", {}, kColour,
               QStringLiteral(
                   "胆囊增大，长径mm，横径mm，囊壁增厚呈双边影，回声粗乱，厚mm，CDFI囊壁有短条状血流信号，"
                   "胆囊壁内见一强回声斑伴慧尾征，大小mmXmm，不随体位改变而移动，"
                   "胆汁透声差充满细点状回声，囊腔内未见异常回声。"),
               true);
        // The sediment row has no bile clause and no empty-cavity clause, unlike the normal
        // gallbladder text.
        addRow(
            "sediment empties the bile slot", OrganId::Gallbladder, "e", {}, kColour,
            QStringLiteral("胆囊形态大小正常，壁薄光滑，胆囊内见结构松散的细小点状/絮状弱回声沉积于胆囊低位，"
                           "所占范围mmXmm，后方无声影，可随体位改变而移动或飘浮。"),
            false);
        // Each of the two diseases here writes a complete sentence, so the texts are joined at a
        // full stop rather than a comma.
        addRow("filled with stones and adenomyomatosis is closed", OrganId::Gallbladder, "hk", {}, kColour,
               QStringLiteral("胆囊窝正常无回声的胆囊腔消失，前方胆囊壁可见，囊壁后方见宽大弧形强回声伴声影。"
                              "囊壁弥漫性/局部/节段性增厚达mm，增厚的囊壁回声不均内见多个微小无回声区，"
                              "小囊腔内有斑点状高回声伴慧尾征。"),
               false);
        addRow("carcinoma, B-mode", OrganId::Gallbladder, "m", {}, kBMode,
               QStringLiteral(
                   "胆囊形态大小正常，壁薄光滑，胆囊壁见不规则低回声团块突向囊腔内，基底宽，大小mmXmmXmm，"
                   "胆汁透声性好，囊腔内未见异常回声。"),
               true);

        addRow("right kidney stone", OrganId::RightKidney, "g", QStringLiteral("右"), kColour,
               QStringLiteral("右") + kKidneyPlain +
                   QStringLiteral("肾窦未见分离，肾窦见一强回声团伴声影，大小mmXmm，右输尿管无扩张。"),
               false);
        // "gx" expects only the not-found text, so not-found overrides the stone the "g" marker
        // describes.
        addRow("not found overrides everything", OrganId::RightKidney, "gx", QStringLiteral("右"), kColour,
               QStringLiteral("右肾未探及。"), false);
        addRow("not found, left", OrganId::LeftKidney, "xh", QStringLiteral("左"), kBMode,
               QStringLiteral("左肾未探及。"), false);
        addRow(
            "end stone beats ureter stone", OrganId::LeftKidney, "ab", QStringLiteral("左"), kColour,
            QStringLiteral("左") + kKidneyPlain +
                QStringLiteral("肾窦未见分离，左输尿管膀胱入口处见一强回声团伴声影，大小mmXmm，不随体位移动，"
                               "强回声团以上输尿管扩张，内径mm。"),
            false);
        addRow("cyst empties the contour, colour", OrganId::RightKidney, "h", QStringLiteral("右"), kColour,
               QStringLiteral(
                   "右肾大小正常，皮质髓质结构清晰，实质内见一类圆形无回声区凸出肾表面，大小mmXmmXmm，"
                   "壁薄光滑，后方回声增强，CDFI其内未见血流信号，肾窦未见分离，右输尿管无扩张。"),
               true);
        addRow("cyst, B-mode", OrganId::RightKidney, "h", QStringLiteral("右"), kBMode,
               QStringLiteral(
                   "右肾大小正常，皮质髓质结构清晰，实质内见一类圆形无回声区凸出肾表面，大小mmXmmXmm，"
                   "壁薄光滑，后方回声增强，肾窦未见分离，右输尿管无扩张。"),
               true);
        // Acute renal failure replaces the normal kidney opening, and the stone clause is still
        // added after it.
        addRow(
            "acute renal failure changes the defaults", OrganId::RightKidney, "vg", QStringLiteral("右"),
            kColour,
            QStringLiteral("右肾增明显大，大小mmXmm，轮廓尚规整，肾实质增厚，回声增高，肾锥体肿大，回声极低，"
                           "肾窦面积缩小，肾窦见一强回声团伴声影，大小mmXmm，右输尿管无扩张。"),
            false);
        // The duplex-kidney clause goes before the sinus clause even though "g" is ticked first.
        addRow("duplex kidney goes before the sinus", OrganId::RightKidney, "gu", QStringLiteral("右"),
               kColour,
               QStringLiteral("右") + kKidneyPlain +
                   QStringLiteral("内部见两组肾窦回声，两者互不相通，上位肾窦较小，肾窦未见分离，"
                                  "肾窦见一强回声团伴声影，大小mmXmm，右输尿管无扩张。"),
               false);
        addRow(
            "polycystic kidney", OrganId::RightKidney, "j", QStringLiteral("右"), kColour,
            QStringLiteral(
                "右肾增大，大小mmXmmXmm，表面凹凸不平，肾结构紊乱，内见许多大小不等互不连通的囊泡样无回声区，"
                "壁薄光滑，后方回声增强，最大的无回声区大小mmXmm，CDFI无回声区边缘可见血流信号，"
                "肾窦回声受挤压变形，肾窦未见分离，右输尿管无扩张。"),
            true);
        addRow("severe hydronephrosis with ureter dilatation, B-mode", OrganId::LeftKidney, "fc",
               QStringLiteral("左"), kBMode,
               QStringLiteral("左肾增大，大小mmXmmXmm，肾实质明显变薄/菲薄，肾窦分离mm呈巨大囊腔，"
                              "内见残存肾柱形成的不完全分隔，左输尿管近段扩张mm，远段因肠气干扰未显示。"),
               true);
        addRow("full laceration", OrganId::RightKidney, "t", QStringLiteral("右"), kColour,
               QStringLiteral("右肾大小正常，包膜局部连续性中断，皮质髓质结构清晰，局部肾实质见带状低回声区，"
                              "肾窦分离，内见不规则低回声，肾包膜外见无/低回声区包绕，右输尿管无扩张。"),
               false);

        addRow("heart, colour", OrganId::Heart, "a", {}, kColour,
               kHeartMeasurements + kHeartDoppler + kHeartTwoDimensional, true);
        // The flag stays true in B-mode even though the Doppler paragraph is left out.
        addRow("heart, B-mode leaves out the Doppler paragraph", OrganId::Heart, "a", {}, kBMode,
               kHeartMeasurements + kHeartTwoDimensional, true);
    }

    void completeBuilders()
    {
        QFETCH(OrganId, organ);
        QFETCH(QString, markers);
        QFETCH(QString, side);
        QFETCH(bool, colour);
        QFETCH(QString, text);
        QFETCH(bool, cdfiAttached);
        const OrganFindingsBuilder* builder = findingsBuilderFor(organ);
        // A missing builder fails the row here instead of crashing on the null pointer below.
        QVERIFY(builder != nullptr);
        const OrganFindings findings = builder->build(markers, side, colour);
        QCOMPARE(findings.text, text);
        QCOMPARE(findings.cdfiAttached, cdfiAttached);
        // None of these organs is an adnexa, so bothOvaries must stay false.
        QVERIFY(!findings.bothOvaries);
    }

    // What the generator relies on: every text of these builders ends with "。", and a
    // disease's flag does not depend on the report type.
    void everySingleDiseaseEndsTheSentence_data()
    {
        QTest::addColumn<OrganId>("organ");
        QTest::addColumn<QString>("side");
        QTest::newRow("heart") << OrganId::Heart << QString();
        QTest::newRow("liver") << OrganId::Liver << QString();
        QTest::newRow("gallbladder") << OrganId::Gallbladder << QString();
        QTest::newRow("right kidney") << OrganId::RightKidney << QStringLiteral("右");
        QTest::newRow("left kidney") << OrganId::LeftKidney << QStringLiteral("左");
    }

    // For each position, both report types must end with the full stop, B-mode must not mention
    // CDFI, the flag must match across types, and a sided text must start with its side word.
    void everySingleDiseaseEndsTheSentence()
    {
        QFETCH(OrganId, organ);
        QFETCH(QString, side);
        const OrganFindingsBuilder* builder = findingsBuilderFor(organ);
        QVERIFY(builder != nullptr);
        for (int position = 1; position <= diseaseNames(organ).size(); ++position) {
            const OrganFindings colour = builder->build(markerOf(position), side, true);
            const OrganFindings bMode = builder->build(markerOf(position), side, false);
            // The failure message shows the colour text even when only the B-mode text is at
            // fault.
            QVERIFY2(colour.text.endsWith(u'。') && bMode.text.endsWith(u'。'), qPrintable(colour.text));
            QVERIFY2(!bMode.text.contains(QStringLiteral("CDFI")), qPrintable(bMode.text));
            QCOMPARE(colour.cdfiAttached, bMode.cdfiAttached);
            if (!side.isEmpty())
                QVERIFY(colour.text.startsWith(side));
        }
    }

    void markersTheBuilderDoesNotTestKeepTheDefaults()
    {
        // The pointer is used without a check; this relies on the liver builder being registered.
        const OrganFindings liver = findingsBuilderFor(OrganId::Liver)->build(markerOf(40), {}, true);
        QCOMPARE(liver.text, kLiverStart +
                                 QStringLiteral("被膜光滑连续，实质回声均匀，肝脏管状结构无扩张，") +
                                 kLiverEnd);
        QVERIFY(!liver.cdfiAttached);
    }
};

QTEST_GUILESS_MAIN(TestFindingsBuilders)
#include "TestFindingsBuilders.moc"
