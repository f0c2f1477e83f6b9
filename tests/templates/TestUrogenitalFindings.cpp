// The findings builders of the bladder, the prostate, the seminal vesicles and the testes.

#include "FindingsChecks.h"

#include <QTest>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// Values for the third field of each case, so a row reads as colour Doppler or B-mode. The side
// strings that follow are the prefixes that the expected seminal vesicle and testis texts start
// with.
const bool kColour = true;
const bool kBMode = false;
const QString kRight = QStringLiteral("右");
const QString kLeft = QStringLiteral("左");
const QString kBoth = QStringLiteral("双");

// These sentences are shared by several rows. The parts rows check them as fragments, so any
// change in the builder's wording has to be made here too.
const QString kBladderNotShown = QStringLiteral("膀胱无尿显示不清。");
const QString kSmoothWall = QStringLiteral("壁光滑连续");
const QString kClearLumen = QStringLiteral("腔内未见异常回声");
const QString kBladderStone = QStringLiteral("腔内见一强回声团伴声影");

const QString kProstateNotShown = QStringLiteral("因膀胱无尿，前列腺显示不清。");
const QString kProstateNormal =
    QStringLiteral("前列腺形态规则，大小mmXmmXmm，包膜连续，实质回声均匀，内外腺比例正常");
const QString kHyperplasia = QStringLiteral("内腺增大，回声不均，可见增生结节，外腺受压变薄，内外腺比例增大");

const QString kVesicleNormal = QStringLiteral("精囊大小mmXmm，呈梭形囊样结构，囊壁光滑完整，囊内呈低回声");

const QString kTestisNormal =
    QStringLiteral("侧睾丸大小形态正常，包膜完整，实质回声细密均匀，内未见明显异常回声，"
                   "附睾头大小形态正常，内未见明显占位性回声");

} // namespace

class TestUrogenitalFindings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A whole case gives the full expected text. A parts case gives fragments the text must hold
    // and, where a second list follows, fragments that the row names say must be gone.
    void bladder_data()
    {
        addFindingsColumns();
        const OrganId b = OrganId::Bladder;
        addWhole("not shown", {b, "j", kColour, false}, kBladderNotShown);
        // With j present, the not-shown sentence is the whole text, even though i, the carcinoma
        // of the rows below, is also chosen.
        addWhole("not shown overrides a carcinoma", {b, "ij", kBMode, false}, kBladderNotShown);
        addWhole("overdistended", {b, "a", kColour, false},
                 QStringLiteral("膀胱高度充盈，壁光滑连续，腔内未见异常回声。"));
        addWhole("clot alone", {b, "e", kColour, true},
                 QStringLiteral(
                     "膀胱充盈，壁光滑连续，尿液中见点状回声飘浮，腔内见一不规则低/等回声团块，大小mmXmm，"
                     "随体位改变而移动，CDFI其内未见血流信号。"));
        addParts("carcinoma: no smooth wall, no clear lumen", {b, "i", kBMode, true},
                 {QStringLiteral("膀胱充盈，左/右侧壁/三角区见一菜花状")}, {kSmoothWall, kClearLumen});
        // Adding b brings the stone sentence back, but the lumen is still not called clear.
        addParts("carcinoma with a stone keeps the stone", {b, "bi", kBMode, true},
                 {QStringLiteral("菜花状"), kBladderStone}, {kClearLumen});
        addParts("neck hypertrophy follows the default wall", {b, "g", kBMode, true},
                 {kSmoothWall + QStringLiteral("，膀胱颈部增厚"), kClearLumen});
        addParts("diverticulum appends to trabeculation", {b, "df", kBMode, true},
                 {QStringLiteral("壁增厚毛糙"), QStringLiteral("囊袋状无回声区")}, {kSmoothWall});
        // The letters come as e then b, yet the stone sentence is listed before the clot's moving
        // mass, so the output follows the builder's order and not the order of the letters.
        addParts("stone, then clot", {b, "eb", kBMode, true},
                 {QStringLiteral("尿液中见点状回声飘浮，") + kBladderStone,
                  QStringLiteral("随体位移动，腔内见一不规则")},
                 {kClearLumen});
        addParts("ureterocele", {b, "c", kBMode, true},
                 {kSmoothWall + QStringLiteral("，三角区左/右侧输尿管开口处"), kClearLumen});
    }
    void bladder() { verifyFindingsCase(); }

    void prostate_data()
    {
        addFindingsColumns();
        const OrganId p = OrganId::Prostate;
        addWhole("not shown", {p, "i", kColour, false}, kProstateNotShown);
        // Adding c to i still yields only the not-shown sentence, in colour mode as well.
        addWhole("not shown drops a flagged picture", {p, "ci", kColour, false}, kProstateNotShown);
        addWhole("hyperplasia, B-mode", {p, "c", kBMode, true},
                 QStringLiteral("前列腺增大，形态饱满，大小mmXmmXmm，向膀胱内突出mm，包膜完整光滑，") +
                     kHyperplasia + QStringLiteral("。"));
        addWhole("calcification", {p, "d", kBMode, false},
                 kProstateNormal + QStringLiteral("，实质内见一斑点状强回声，大小mmXmm，后方无明显声影。"));
        // With h, the hyperplasia sentence is gone and the carcinoma's shape and nodule take its
        // place.
        addParts("carcinoma replaces hyperplasia", {p, "hc", kBMode, true},
                 {QStringLiteral("前列腺形态不规则"), QStringLiteral("外腺区见一低回声结节")},
                 {kHyperplasia});
        // In colour mode the flow sentence sits between the hyperplasia text and the appended
        // calcification, all joined by commas.
        addParts(
            "calcification appends to hyperplasia", {p, "dc", kColour, true},
            {kHyperplasia + QStringLiteral("，CDFI内腺血流信号增多，呈放射状分布，实质内见一斑点状强回声")});
        // The letters are given out of order, and the fragments are listed in the order the row
        // name says the builder keeps.
        addParts("appended findings in the builder's order", {p, "fedg", kBMode, true},
                 {QStringLiteral("类圆形无回声区"), QStringLiteral("斑点状强回声"),
                  QStringLiteral("内外腺交界处"), QStringLiteral("尿道前列腺部")});
    }
    void prostate() { verifyFindingsCase(); }

    void seminalVesicles_data()
    {
        addFindingsColumns();
        const OrganId v = OrganId::SeminalVesicles;
        // Each side repeats the normal sentence behind its side prefix. A right-side finding is
        // inserted after the right sentence and before the left one.
        addWhole("right stone", {v, "c", kColour, false},
                 kRight + kVesicleNormal + QStringLiteral("，内见一强回声团伴声影，大小mmXmm，") + kLeft +
                     kVesicleNormal + QStringLiteral("。"));
        addWhole("right not found", {v, "g", kColour, false},
                 kLeft + kVesicleNormal + QStringLiteral("，右侧精囊未探及。"));
        addWhole("left not found", {v, "n", kBMode, false},
                 kRight + kVesicleNormal + QStringLiteral("，左侧精囊未探及。"));
        // eg expects exactly the text of g alone, so nothing chosen for the missing side shows up.
        addWhole("a side not found takes its tumour and flag with it", {v, "eg", kColour, false},
                 kLeft + kVesicleNormal + QStringLiteral("，右侧精囊未探及。"));
        addParts("left tumour", {v, "l", kColour, true},
                 {kRight + kVesicleNormal, kLeft + kVesicleNormal,
                  QStringLiteral("囊内见一不规则实性低回声团块"),
                  QStringLiteral("CDFI团块内见点条状血流信号。")});
        // Acute inflammation on the right replaces the normal right sentence, and the stone comes
        // after the inflammation's lumen sentence.
        addParts("acute inflammation with a stone", {v, "ca", kBMode, true},
                 {QStringLiteral("右精囊大小mmXmm，体积增大"), QStringLiteral("囊内透声差"),
                  QStringLiteral("囊内见一强回声团伴声影"), kLeft + kVesicleNormal},
                 {kRight + kVesicleNormal});
        addParts("left cyst after left inflammation", {v, "kh", kBMode, true},
                 {kRight + kVesicleNormal, QStringLiteral("左精囊大小mmXmm，体积增大"),
                  QStringLiteral("囊内见一类圆形无回声区")});
        addParts("left hypoplasia", {v, "m", kBMode, true},
                 {QStringLiteral("左精囊大小mmXmm，体积明显缩小")});
    }
    void seminalVesicles() { verifyFindingsCase(); }

    void testes_data()
    {
        addFindingsColumns();
        const OrganId r = OrganId::RightTestis;
        const OrganId l = OrganId::LeftTestis;
        // Testis cases add a fifth field, the side prefix that the text starts with. kBoth yields
        // the 双侧 wording even though the organ given is the right testis.
        addWhole("hydrocele", {r, "b", kColour, false, kRight},
                 kRight + kTestisNormal + QStringLiteral("，鞘膜腔内见无回声区，最宽达mm。"));
        addWhole("varicocele, B-mode", {l, "e", kBMode, true, kLeft},
                 kLeft + kTestisNormal +
                     QStringLiteral("，精索静脉迂曲扩张，最宽内径mm，Valsalva试验后内径增宽。"));
        addParts("both testes with orchitis", {r, "a", kColour, true, kBoth},
                 {QStringLiteral(
                     "双侧睾丸增大，大小mmXmmXmm，包膜完整，实质回声减低不均，CDFI睾丸内血流信号明显增多，"
                     "附睾头大小形态正常")});
        // After torsion the text keeps no sentence about the head of the epididymis.
        addParts(
            "torsion empties the epididymis", {r, "c", kBMode, true, kRight},
            {QStringLiteral("右侧睾丸增大，位置上移"), QStringLiteral("鞘膜腔内见少量无回声区包绕睾丸。")},
            {QStringLiteral("附睾头")});
        // With hydrocele (b) and torsion (c) together, only the hydrocele's fluid sentence is
        // kept.
        addParts("hydrocele wins over the torsion fluid", {r, "bc", kBMode, true, kRight},
                 {QStringLiteral("鞘膜腔内见无回声区，最宽达mm。")}, {QStringLiteral("少量无回声区")});
        // The epididymitis sentence is listed after the torsion sentence, even though its letter d
        // comes first.
        addParts("epididymitis after torsion", {l, "dc", kBMode, true, kLeft},
                 {QStringLiteral("左侧睾丸增大，位置上移"), QStringLiteral("左侧附睾增大")});
        addParts("epididymitis on both sides", {r, "d", kBMode, true, kBoth},
                 {QStringLiteral("双侧睾丸大小形态正常"), QStringLiteral("双侧附睾增大")});
    }
    void testes() { verifyFindingsCase(); }
};

QTEST_APPLESS_MAIN(TestUrogenitalFindings)
#include "TestUrogenitalFindings.moc"
