// The findings builders of the stomach, the pancreas and the spleen.

#include "FindingsChecks.h"

#include <QTest>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// Names for the colour-mode argument in the case tuples, so each row shows which mode it uses.
const bool kColour = true;
const bool kBMode = false;

// Normal-state phrases that the findings replace or remove.
const QString kNoLesion = QStringLiteral("未见明显肿块和溃疡灶");
const QString kNormalPeristalsis = QStringLiteral("胃蠕动正常");
const QString kOpenPylorus = QStringLiteral("幽门开放自然");

// The complete pancreas text shared by both not-shown rows, since that entry overrides everything
// else ticked.
const QString kPancreasNotShown = QStringLiteral("胰腺因胃肠气干扰显示不清。");

// Ends in a comma because the parenchyma phrase is joined straight after it; splenomegaly replaces
// the whole opening.
const QString kSpleenStart = QStringLiteral("脾脏形态大小正常，厚径mm,长径mm，");
const QString kSpleenParenchyma = QStringLiteral("实质回声均匀，");
const QString kAccessorySpleen = QStringLiteral("脾门处见一类圆形实性结节");
const QString kPerisplenicFluid = QStringLiteral("脾周可见无回声区");

} // namespace

class TestUpperAbdomenFindings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each case tuple gives the organ, the selected letters, the colour mode and a final bool.
    void stomach_data()
    {
        addFindingsColumns();
        const OrganId s = OrganId::Stomach;
        addWhole("gastroptosis", {s, "a", kColour, false},
                 QStringLiteral("胃饮水600ml扫查，贲门形态规整，液体通过顺利，胃内未见潴留食物，"
                                "胃小弯位于脐下mm，胃下界位于脐下mm，胃壁层次均匀清晰连续，胃壁厚度正常，"
                                "粘膜皱襞无明显增粗，未见明显肿块和溃疡灶，胃蠕动正常，幽门开放自然，"
                                "十二指肠球形态大小及内部回声未见异常。"));
        // A single letter rewrites four slots and also removes the normal peristalsis and pylorus
        // phrases.
        addParts("acute erosive gastritis changes four slots", {s, "b", kBMode, false},
                 {QStringLiteral("胃壁弥漫性增厚"), QStringLiteral("粘膜面粗糙不平"), kNoLesion,
                  QStringLiteral("胃蠕动减弱，幽门痉挛")},
                 {kNormalPeristalsis, kOpenPylorus});
        // "eb": the hypertrophic sentence is applied last, so the thickening and mucosa wording
        // that erosive gastritis added are gone.
        addParts("hypertrophic gastritis empties the thickness after erosive gastritis",
                 {s, "eb", kBMode, false}, {QStringLiteral("胃壁层次均匀清晰连续，粘膜层明显增厚")},
                 {QStringLiteral("胃壁弥漫性增厚"), QStringLiteral("胃壁厚度正常"),
                  QStringLiteral("粘膜面粗糙不平")});
        addParts("an ulcer replaces the no-lesion phrase", {s, "g", kBMode, false},
                 {QStringLiteral("粘膜皱襞无明显增粗，胃角/胃窦小弯侧")}, {kNoLesion});
        // "ig" gives the ulcer before the polyp, which is the builder's sequence rather than the
        // letter order.
        addParts("ulcer and polyp in the builder's order", {s, "ig", kBMode, false},
                 {QStringLiteral("胃角/胃窦小弯侧"), QStringLiteral("胃腔内见一等/稍高回声隆起")});
        // The final bool is true here, yet the rigid-wall phrase is expected to be absent.
        addParts("pyloric carcinoma: retention, peristalsis, no pylorus", {s, "lk", kBMode, true},
                 {QStringLiteral("胃内见大量潴留食物"), QStringLiteral("胃体部胃壁不规则增厚"),
                  QStringLiteral("幽门管壁不规则增厚"), QStringLiteral("胃蠕动亢进，可见逆蠕动，十二指肠")},
                 {kOpenPylorus, QStringLiteral("病变处胃壁僵硬")});
        // In B-mode the cardia carcinoma still keeps its CDFI sentence.
        addParts("cardia carcinoma keeps its flow words in B-mode", {s, "j", kBMode, true},
                 {QStringLiteral("贲门部胃壁不规则增厚"), QStringLiteral("CDFI增厚胃壁内见点条状血流信号")},
                 {QStringLiteral("液体通过顺利")});
        addParts("fundal varices follow the cardia", {s, "nj", kColour, true},
                 {QStringLiteral("液体通过受阻"), QStringLiteral("胃底贲门周围见迂曲扩张"),
                  QStringLiteral("PW呈连续性静脉频谱，胃内未见潴留食物")});
        // "hf": the bulb-wall thickening is kept, while the emptying and bulb-shape phrases
        // disappear.
        addParts("duodenal ulcer wins over bulbitis", {s, "hf", kBMode, false},
                 {QStringLiteral("十二指肠球部壁局限性增厚")},
                 {QStringLiteral("排空加快"), QStringLiteral("十二指肠球形态大小")});
        addParts("stromal tumour, one sentence", {s, "m", kColour, true},
                 {QStringLiteral("起源于胃壁固有肌层，CDFI团块内见点条状血流信号，胃蠕动正常")});
    }
    void stomach() { verifyFindingsCase(); }

    void pancreas_data()
    {
        addFindingsColumns();
        const OrganId p = OrganId::Pancreas;
        addWhole("not shown", {p, "j", kColour, false}, kPancreasNotShown);
        // "hj" gives exactly the not-shown text, so the carcinoma leaves nothing behind.
        addWhole("not shown overrides a carcinoma", {p, "hj", kColour, false}, kPancreasNotShown);
        addWhole(
            "stones", {p, "e", kColour, false},
            QStringLiteral("胰腺形态大小正常，轮廓规整，实质回声均匀，主胰管无扩张，胰管内见数个强回声团，"
                           "胰周动静脉走行正常。"));
        addWhole("necrotising pancreatitis", {p, "b", kBMode, false},
                 QStringLiteral("胰腺明显增大，轮廓不清，边缘模糊，实质回声不均匀，内见片状低回声及无回声区，"
                                "主胰管显示不清，胰周及小网膜囊可见无回声区，范围mmXmm。"));
        addParts("carcinoma replaces the pancreatitis", {p, "ha", kBMode, true},
                 {QStringLiteral("不规则低回声团块"), QStringLiteral("主胰管扩张")},
                 {QStringLiteral("弥漫性增大"), QStringLiteral("胰周可见少量无回声区")});
        // "dc": the focal change is added, but the chronic duct wording stays.
        addParts("focal pancreatitis after chronic keeps the chronic duct", {p, "dc", kBMode, false},
                 {QStringLiteral("局限性增大"), QStringLiteral("局部实质回声减低"),
                  QStringLiteral("主胰管不规则扩张")},
                 {QStringLiteral("实质回声增粗增强")});
        // Cysts are added after the chronic parenchyma wording, following the builder's order.
        addParts("cysts append to the chronic picture in order", {p, "gfc", kBMode, true},
                 {QStringLiteral("实质回声增粗增强，分布不均，"), QStringLiteral("实质内见一类圆形无回声区"),
                  QStringLiteral("胰腺周围/实质内见一无回声区")});
        addParts("insulinoma", {p, "i", kColour, true},
                 {QStringLiteral("实质回声均匀，胰腺体/尾部实质内见一类圆形低回声结节"),
                  QStringLiteral("CDFI结节内见较丰富血流信号，主胰管无扩张")});
    }
    void pancreas() { verifyFindingsCase(); }

    void spleen_data()
    {
        addFindingsColumns();
        const OrganId s = OrganId::Spleen;
        addWhole("splenic vein", {s, "b", kColour, false},
                 kSpleenStart + kSpleenParenchyma + QStringLiteral("脾门处脾静脉内径mm。"));
        // From this row and the next: "l" wins over "m", and "m" wins over the cyst "d".
        addWhole("not shown wins over not found", {s, "ml", kColour, false},
                 QStringLiteral("脾被肺下界掩盖显示不清。"));
        addWhole("not found overrides a cyst", {s, "dm", kBMode, false}, QStringLiteral("脾未探及。"));
        addParts("splenomegaly", {s, "a", kBMode, false}, {QStringLiteral("脾脏增大，厚径mm，长径mm，")},
                 {kSpleenStart});
        addParts("lesions append in the builder's order", {s, "hdc", kBMode, true},
                 {kSpleenParenchyma + QStringLiteral("实质内见一强回声团伴声影"),
                  QStringLiteral("实质内见一类圆形无回声区"), QStringLiteral("实质内见一楔形低回声区")});
        // The ectopic spleen removes the parenchyma, splenic vein and accessory-spleen text.
        addParts("ectopic spleen empties the rest", {s, "fg", kColour, true},
                 {QStringLiteral("左上腹脾区未探及脾脏回声")},
                 {kSpleenParenchyma, QStringLiteral("脾静脉"), kAccessorySpleen});
        addParts("accessory spleen", {s, "f", kBMode, true},
                 {QStringLiteral("脾门处脾静脉内径未见增宽，") + kAccessorySpleen});
        // "ji": the contained-rupture wording is kept and the crescent wording is gone.
        addParts("the last rupture wins", {s, "ji", kBMode, true}, {QStringLiteral("边界不清，包膜完整")},
                 {QStringLiteral("新月形")});
        // A true rupture adds perisplenic fluid, which ends the text, and removes the cyst and the
        // accessory spleen.
        addParts("true rupture replaces the cyst and the accessory spleen", {s, "kfd", kBMode, true},
                 {QStringLiteral("脾包膜连续性中断"), kPerisplenicFluid + QStringLiteral("。")},
                 {QStringLiteral("类圆形无回声区"), kAccessorySpleen});
    }
    void spleen() { verifyFindingsCase(); }
};

// QTEST_APPLESS_MAIN runs the tests without creating any application object.
QTEST_APPLESS_MAIN(TestUpperAbdomenFindings)
#include "TestUpperAbdomenFindings.moc"
