// The findings builders of the carotid arteries, the eyes, the thyroid and the breasts.

#include "FindingsChecks.h"

#include <QTest>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// Named values for the third field of each row: true expects the colour-Doppler wording, false the
// B-mode report, whose rows carry none of the CDFI or PW sentences.
const bool kColour = true;
const bool kBMode = false;
// Side words for the eye rows; each opens the eye's expected text and also fills the fifth field
// of the row.
const QString kRight = QStringLiteral("右");
const QString kLeft = QStringLiteral("左");

// Carotid wording as the report writes it.
const QString kImtNormal =
    QStringLiteral("    双侧颈总动脉、颈内动脉、颈外动脉结构管径大体正常，双侧颈动脉内-中膜无增厚，");
// Ends each normal carotid side in colour rows; the B-mode whole-text row closes the left side
// with a plain full stop instead.
const QString kSideFlow =
    QStringLiteral("，CDFI彩色血流充盈良好，PW频谱形态正常，血流速度、阻力指数、搏动指数等在正常范围。");
const QString kRightSmooth = QStringLiteral("右颈总动脉、右颈内动脉、右颈外动脉内膜表面光滑");
const QString kLeftSmooth = QStringLiteral("左颈总动脉、左颈内动脉、左颈外动脉内膜表面光滑");
const QString kVertebralNormal = QStringLiteral("    双侧椎动脉管径大小正常，两侧椎动脉走行正常，");
const QString kVertebralFlow = QStringLiteral("CDFI两侧椎动脉血流色彩与同侧颈总动脉相同，");
// Plaque sentence without its artery; rows put the artery name in front, such as 右颈总动脉 for marker
// c.
const QString kPlaque =
    QStringLiteral("壁见一形态欠不规则欠不均质回声附壁斑块，大小mmXmmXmm，表面欠不平整，纤维帽不完整");
// Colour plaque tail: three alternative sentences joined by //, which stay in the expected report
// as they are; its last character is a full stop, which the vertebral row depends on.
const QString kPlaqueColour = QStringLiteral(
    "，CDFI斑块处彩色血流充盈缺损，PW血流速度、频谱形态无明显改变。//斑块狭窄处管腔内径mm，狭窄率%"
    "，CDFI斑块处彩色血流充盈缺损，狭窄处见多彩血流，PW峰值流速cm/s，RI。//"
    "斑块处血管完全闭塞，CDFI远端无血流信号。");
// B-mode counterpart of kPlaqueColour, with the same // alternatives and no flow wording.
const QString kPlaqueBMode = QStringLiteral("。//斑块狭窄处管腔内径mm，狭窄率%。//斑块处血管完全闭塞。");

// An eye paragraph is side word, kEyeStart, lens, vitreous, fundus and kEyeEnd, followed by
// kEyeColour in colour rows only.
const QString kEyeStart = QStringLiteral("眼轴长mm，晶状体厚mm，虹膜对称，");
const QString kEyeEnd = QStringLiteral("视神经位于眼底中央后方，呈带状低回声，");
const QString kEyeColour = QStringLiteral("CDFI眼球壁无血流信号，视网膜中央动静脉可见。");
const QString kNormalVitreous = QStringLiteral("玻璃体呈无回声，");
const QString kNormalFundus = QStringLiteral("眼底呈光滑带状回声，");
// Tumour and haemorrhage wordings, checked against the normal fundus and vitreous sentences they
// replace.
const QString kRetinoblastoma = QStringLiteral("眼底见一不规则形实性团块");
const QString kHaemorrhage = QStringLiteral("玻璃体内见点状/絮状/团块状弱回声");

const QString kThyroidNormalSize = QStringLiteral("甲状腺大小形态正常，");
const QString kThyroidDiffuse = QStringLiteral("甲状腺呈弥漫对称增大，包膜规整，");
const QString kThyroidAsymmetric = QStringLiteral("甲状腺两侧叶呈非对称性增大，表面不平，");
const QString kThyroidLobes = QStringLiteral("右侧叶mmXmmXmm，左侧叶mmXmmXmm，峡部厚mm，");
// Starts with 侧叶 so it reads on from the lobe sizes; colour rows add a CDFI clause after it,
// B-mode rows a full stop.
const QString kThyroidCyst =
    QStringLiteral("侧叶内见一类圆形无回声区，大小mmXmm，边界清晰，壁薄光滑，后方回声增强");

// Normal breast opening; the diffuse pictures below replace it, while the duct sentence still
// closes most reports.
const QString kBreastBase = QStringLiteral("乳房大体形态正常，层次清晰，腺体层腺体分布均匀，");
const QString kBreastDuct = QStringLiteral("乳头下导管无增宽");
const QString kLobular =
    QStringLiteral("乳房大体形态正常，腺体层增厚，腺体回声增粗紊乱，呈斑片状/条索状分布，");
const QString kSwollen = QStringLiteral("乳房饱满，腺体层增厚，回声增粗，");
const QString kBreastCyst = QStringLiteral(
    "点钟方向距乳头约mm皮下mm处见一类圆形无回声区，大小mmXmm，边界清晰，壁薄光滑，后方回声增强");

} // namespace

// Each _data slot fills a table through addFindingsColumns and the addWhole and addParts rows, and
// the slot of the same name runs verifyFindingsCase once per row.
class TestNeckChestFindings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void carotid_data()
    {
        // A row gives the organ, the selection markers, the colour flag, a further flag and, for
        // the eyes, a side; markers follow the catalogue, where a is position 1, so "c" is the
        // third carotid disease.
        addFindingsColumns();
        const OrganId c = OrganId::Carotid;
        const QString rightCommonPlaque = QStringLiteral("右颈总动脉") + kPlaque;
        // Whole-text row: the right side gets the rough opening and the plaque after its artery,
        // the left side stays smooth, and the vertebral paragraph ends on a stop because no
        // vertebral finding follows.
        addWhole("right common plaque, colour", {c, "c", kColour, true},
                 kImtNormal + QStringLiteral("右颈总动脉、右颈内动脉、右颈外动脉内膜大体尚光滑，") +
                     rightCommonPlaque + kPlaqueColour + kLeftSmooth + kSideFlow + QStringLiteral("\r\n") +
                     kVertebralNormal + QStringLiteral("CDFI两侧椎动脉血流色彩与同侧颈总动脉相同。\r\n"));
        // The same choice in B-mode: no CDFI tail after the left side, and the vertebral paragraph
        // stops after its course sentence.
        addWhole("right common plaque, B-mode", {c, "c", kBMode, true},
                 kImtNormal + QStringLiteral("右颈总动脉、右颈内动脉、右颈外动脉内膜大体尚光滑，") +
                     rightCommonPlaque + kPlaqueBMode + kLeftSmooth + QStringLiteral("。\r\n") +
                     QStringLiteral("    双侧椎动脉管径大小正常，两侧椎动脉走行正常。\r\n"));
        // The vertebral paragraph is one sentence: the plaque's stops become commas there.
        addWhole("right vertebral plaque, colour", {c, "o", kColour, true},
                 kImtNormal + kRightSmooth + kSideFlow + kLeftSmooth + kSideFlow + QStringLiteral("\r\n") +
                     kVertebralNormal + kVertebralFlow + QStringLiteral("右椎动脉") + kPlaque +
                     QString(kPlaqueColour).replace(u'。', u'，').chopped(1) + QStringLiteral("。\r\n"));
        // addParts rows list wording that must appear and, in an optional second list, wording
        // that must be absent; here marker b makes the right intima rough, keeps its flow sentence
        // and removes the smooth opening.
        addParts("rough intima without plaque", {c, "b", kColour, true},
                 {QStringLiteral("右颈动脉内膜局部粗糙不平") + kSideFlow, kLeftSmooth}, {kRightSmooth});
        // Markers i and k: the left side reads rough intima followed by the internal-artery
        // plaque, and the left smooth opening is gone.
        addParts("rough intima with a plaque", {c, "ik", kBMode, true},
                 {kRightSmooth, QStringLiteral("左颈动脉内膜局部粗糙不平，左颈内动脉") + kPlaque},
                 {QStringLiteral("左颈总动脉、左颈内动脉、左颈外动脉内膜")});
        // e is ticked before c, yet the expected parts put the common artery (marker c, as in the
        // first rows) ahead of the external one.
        addParts(
            "plaques in artery order whatever the ticking order", {c, "ec", kBMode, true},
            {QStringLiteral("右颈总动脉") + kPlaque, QStringLiteral("右颈外动脉") + kPlaque, kLeftSmooth});
        // Marker a alone thickens only the right side, so the bilateral no-thickening sentence
        // must be absent.
        addParts("right IMT thickened", {c, "a", kBMode, true},
                 {QStringLiteral("右侧颈动脉内-中膜增厚，厚mm，"), kRightSmooth},
                 {QStringLiteral("双侧颈动脉内-中膜无增厚")});
        // h with a gives the bilateral thickening, so no 无增厚 wording may remain anywhere.
        addParts("both IMT thickened", {c, "ha", kBMode, true}, {QStringLiteral("双侧颈动脉内-中膜增厚")},
                 {QStringLiteral("无增厚")});
        // Markers m and f: each side gets its hypoplasia clause with its own reference range, and
        // the shared course sentence follows both.
        addParts("both vertebral arteries hypoplastic", {c, "mf", kColour, true},
                 {QStringLiteral("\r\n    右椎动脉发育细小，内径mm（参考值3.2—4.2mm），"),
                  QStringLiteral("左椎动脉发育细小，内径mm（参考值3.4—4.2mm），"),
                  QStringLiteral("两侧椎动脉走行正常，")});
        addParts("left vertebral artery tortuous", {c, "n", kBMode, true},
                 {QStringLiteral("    双侧椎动脉管径大小正常，"), QStringLiteral("左椎动脉走行扭曲")},
                 {QStringLiteral("两侧椎动脉走行正常")});
        // The next row shows r alone is the left steal, so q is the right steal; with both ticked
        // only the right reversal is written and the normal flow sentence goes.
        addParts("right steal wins over left", {c, "rq", kColour, true},
                 {QStringLiteral("CDFI右椎动脉血流色彩与同侧颈总动脉相反")},
                 {QStringLiteral("左椎动脉血流色彩与同侧颈总动脉相反"), kVertebralFlow});
        addParts("left steal", {c, "r", kColour, true},
                 {QStringLiteral("CDFI左椎动脉血流色彩与同侧颈总动脉相反")});
        // q in B-mode writes no flow direction: the vertebral paragraph keeps its plain form and
        // no CDFI text appears anywhere.
        addParts("no flow direction in B-mode", {c, "q", kBMode, true},
                 {QStringLiteral("\r\n    双侧椎动脉管径大小正常，两侧椎动脉走行正常。\r\n")},
                 {QStringLiteral("CDFI")});
    }
    // Runs once per row of carotid_data; QTest pairs the two slots by name.
    void carotid() { verifyFindingsCase(); }

    void eyes_data()
    {
        addFindingsColumns();
        const OrganId r = OrganId::RightEye;
        const OrganId l = OrganId::LeftEye;
        const QString cataract = QStringLiteral("晶状体回声增强，内见点状/片状/团状强回声，");
        // The cataract wording takes the place of the normal lens text, between the fixed opening
        // and the normal vitreous.
        addWhole("cataract, colour", {r, "a", kColour, true, kRight},
                 kRight + kEyeStart + cataract + kNormalVitreous + kNormalFundus + kEyeEnd + kEyeColour);
        // B-mode drops kEyeColour and closes the paragraph on the optic-nerve sentence with a full
        // stop instead of a comma.
        addWhole("cataract, B-mode keeps the flag", {l, "a", kBMode, true, kLeft},
                 kLeft + kEyeStart + cataract + kNormalVitreous + kNormalFundus +
                     QStringLiteral("视神经位于眼底中央后方，呈带状低回声。"));
        // With a and b the displacement comes first and the cataract after it, and the normal lens
        // wording is gone.
        addParts("subluxation, then the cataract", {r, "ab", kBMode, true, kRight},
                 {QStringLiteral("晶状体位置偏移"), cataract}, {QStringLiteral("晶状体呈凸透镜样无回声")});
        addParts("dislocation wins over subluxation", {r, "bc", kBMode, true, kRight},
                 {QStringLiteral("瞳孔区未见晶状体回声")}, {QStringLiteral("晶状体位置偏移")});
        // d, a vitreous finding, replaces the normal vitreous and also removes the normal fundus;
        // the rest of the paragraph stays.
        addParts("a vitreous finding drops the normal fundus", {l, "d", kColour, true, kLeft},
                 {kLeft + kEyeStart, kHaemorrhage, kEyeEnd, kEyeColour}, {kNormalVitreous, kNormalFundus});
        // f is the partial and g the complete detachment; with both ticked only the complete
        // wording is written.
        addParts("complete detachment replaces partial", {r, "gf", kBMode, true, kRight},
                 {QStringLiteral("与眼球壁不相连")}, {QStringLiteral("与眼球后壁部分相连")});
        // j, d and f: the detachment comes first and the haemorrhage and the j clause are appended
        // after it.
        addParts("detachment, then the appended findings", {r, "jdf", kBMode, true, kRight},
                 {QStringLiteral("与眼球后壁部分相连"), kHaemorrhage, QStringLiteral("尖端与视乳头相连")});
        addParts("tumour with a vitreous finding", {r, "le", kBMode, true, kRight},
                 {QStringLiteral("玻璃体内见条带状中强回声膜"), kRetinoblastoma, QStringLiteral("视神经")},
                 {kNormalFundus});
        // Marker l alone keeps the normal vitreous but still replaces the normal fundus with the
        // tumour.
        addParts("tumour alone is still written", {r, "l", kBMode, true, kRight},
                 {kNormalVitreous, kRetinoblastoma, QStringLiteral("视神经")}, {kNormalFundus});
        // m and l are both fundus tumours; only the melanoma shape is written.
        addParts("melanoma wins over retinoblastoma", {r, "ml", kBMode, true, kRight},
                 {QStringLiteral("眼底见一蘑菇状/半球形实性团块")}, {kRetinoblastoma});
    }
    void eyes() { verifyFindingsCase(); }

    void thyroid_data()
    {
        addFindingsColumns();
        const OrganId t = OrganId::Thyroid;
        // The colour cyst row adds a CDFI clause after the cyst; the B-mode row below ends it with
        // a full stop.
        addWhole("cyst, colour", {t, "a", kColour, true},
                 kThyroidNormalSize + kThyroidLobes + kThyroidCyst +
                     QStringLiteral("，CDFI其内未见血流信号。"));
        addWhole("cyst, B-mode keeps the flag", {t, "a", kBMode, true},
                 kThyroidNormalSize + kThyroidLobes + kThyroidCyst + QStringLiteral("。"));
        // f switches the size sentence to the asymmetric form and lists the nodules after the lobe
        // sizes.
        addParts("nodular goitre enlarges asymmetrically", {t, "f", kBMode, true},
                 {kThyroidAsymmetric + kThyroidLobes + QStringLiteral("腺体回声不均，内见多个大小不等结节")});
        // g and f: g's diffuse size and its network pattern are written, f's asymmetric size and
        // nodules are not.
        addParts("diffuse size and the later parenchyma win", {t, "gf", kBMode, true},
                 {kThyroidDiffuse, QStringLiteral("呈网络样改变")},
                 {kThyroidAsymmetric, QStringLiteral("多个大小不等结节")});
        // i sits later in the list than h, so its septa wording wins although h was ticked second.
        addParts("list order, not ticking order, decides the parenchyma", {t, "ih", kBMode, true},
                 {kThyroidDiffuse, QStringLiteral("条索状高回声分隔")}, {QStringLiteral("片状低回声区")});
        addParts("subacute thyroiditis keeps the normal size", {t, "h", kBMode, true},
                 {kThyroidNormalSize + kThyroidLobes + QStringLiteral("腺体内见片状低回声区")});
        // j and e in colour: after the CDFI clause the nodule sentence continues the diffuse
        // picture without a new sentence.
        addParts("nodules follow the diffuse picture as one sentence", {t, "je", kColour, true},
                 {QStringLiteral("CDFI腺体内血流信号未见明显增多，侧叶内见一低回声结节"),
                  QStringLiteral("纵横比大于1"), QStringLiteral("紊乱血流信号。")});
    }
    void thyroid() { verifyFindingsCase(); }

    void breasts_data()
    {
        addFindingsColumns();
        const OrganId b = OrganId::RightBreast;
        // The cyst sits between the normal opening and the duct sentence, joined by commas; the
        // colour row below inserts a CDFI clause between them.
        addWhole("cyst, B-mode", {b, "i", kBMode, true},
                 kBreastBase + kBreastCyst + QStringLiteral("，") + kBreastDuct + QStringLiteral("。"));
        addWhole("cyst, colour", {OrganId::LeftBreast, "i", kColour, true},
                 kBreastBase + kBreastCyst + QStringLiteral("，CDFI其内未见血流信号，") + kBreastDuct +
                     QStringLiteral("。"));
        // Marker a replaces the normal opening with the lobular picture, and the duct sentence
        // closes it.
        addWhole("lobular hyperplasia", {b, "a", kColour, false},
                 kLobular + kBreastDuct + QStringLiteral("。"));
        // Of c, b and a only c's attenuation wording appears; a's lobular picture and b's
        // hypoechoic areas are absent.
        addParts("sclerosing adenosis wins over the milder pictures", {b, "cba", kBMode, true},
                 {QStringLiteral("后方回声轻度衰减")}, {kLobular, QStringLiteral("散在低回声结节样区")});
        // n, the last breast disease, outranks c as well.
        addParts("inflammatory carcinoma wins over all", {b, "cn", kBMode, true},
                 {QStringLiteral("皮肤增厚水肿")}, {QStringLiteral("后方回声轻度衰减")});
        addParts("cystic hyperplasia alone is the picture", {b, "d", kBMode, false},
                 {QStringLiteral("乳房大体形态正常，腺体层增厚，结构紊乱，内见多个小无回声区")},
                 {kBreastBase});
        // d joined with a: the small cysts are added to the lobular picture instead of giving d's
        // own opening.
        addParts("cystic hyperplasia joins another picture", {b, "da", kBMode, false},
                 {kLobular + QStringLiteral("腺体层内见多个小无回声区")});
        addParts("mastitis", {b, "f", kColour, true},
                 {QStringLiteral("乳房饱满，皮下脂肪层增厚回声增强，腺体层增厚回声增粗，"),
                  QStringLiteral("点钟方向距乳头约mm皮下mm处腺体内见片状低回声区"), kBreastDuct});
        // g replaces the normal duct sentence with duct dilation.
        addParts("plasma cell mastitis replaces the duct", {b, "g", kBMode, true},
                 {kSwollen, QStringLiteral("乳晕后方导管扩张")}, {kBreastDuct});
        // h with f uses the swollen opening rather than the mastitis fat-layer wording, and writes
        // both the mastitis area and the abscess before the duct sentence.
        addParts("abscess after mastitis: its base, both lesions", {b, "hf", kBMode, true},
                 {kSwollen, QStringLiteral("腺体内见片状低回声区"), QStringLiteral("不规则无回声/混合回声区"),
                  kBreastDuct},
                 {QStringLiteral("皮下脂肪层增厚")});
        // Ticked m, k, i, yet the parts run cyst (i), nodule (k), mass (m).
        addParts("lesions in the builder's order", {b, "mki", kBMode, true},
                 {kBreastCyst, QStringLiteral("椭圆形低回声结节"), QStringLiteral("不规则低回声团块")});
    }
    void breasts() { verifyFindingsCase(); }
};

// Runs the slots without creating an application object.
QTEST_APPLESS_MAIN(TestNeckChestFindings)
#include "TestNeckChestFindings.moc"
