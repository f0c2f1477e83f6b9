/*
 * Writes the carotid and vertebral findings directly, without slots or a recipe. Each key is
 * tested against the selection text with hasDisease. A pair of right and left keys picks one of
 * four prewritten lines, and each chosen plaque key adds one plaque text for its artery. The
 * carotid paragraph is built from the thickness line and the two sides. The vertebral paragraph is
 * built from calibre, course, colour flow and the vertebral plaques. The colour flag decides
 * whether CDFI clauses or bare stops close each phrase.
 */
#include "templates/findings/FindingsBuilders.h"

namespace tavrik {

namespace {

enum CarotidDisease
{
    RightImt = 1,
    RightRoughIntima = 2,
    RightCommonPlaque = 3,
    RightInternalPlaque = 4,
    RightExternalPlaque = 5,
    RightVertebralHypoplasia = 6,
    RightVertebralTortuous = 7,
    LeftImt = 8,
    LeftRoughIntima = 9,
    LeftCommonPlaque = 10,
    LeftInternalPlaque = 11,
    LeftExternalPlaque = 12,
    LeftVertebralHypoplasia = 13,
    LeftVertebralTortuous = 14,
    RightVertebralPlaque = 15,
    LeftVertebralPlaque = 16,
    RightSubclavianSteal = 17,
    LeftSubclavianSteal = 18,
};

// A line picked by two keys, one per side: [right chosen][left chosen].
using PairedLines = QStringView[2][2];

constexpr PairedLines kImtLines = {
    {u"    双侧颈总动脉、颈内动脉、颈外动脉结构管径大体正常，双侧颈动脉内-中膜无增厚，",
     u"    双侧颈总动脉、颈内动脉、颈外动脉结构管径大体正常，右侧颈动脉内-中膜无增厚，"
     u"左侧颈动脉内-中膜增厚，厚mm，"},
    {u"    双侧颈总动脉、颈内动脉、颈外动脉结构管径大体正常，右侧颈动脉内-中膜增厚，厚mm，"
     u"左侧颈动脉内-中膜无增厚，",
     u"    双侧颈总动脉、颈内动脉、颈外动脉结构管径大体正常，双侧颈动脉内-中膜增厚，右侧厚mm，左侧厚mm，"},
};

constexpr PairedLines kVertebralCalibreLines = {
    {u"    双侧椎动脉管径大小正常，",
     u"    右椎动脉管径大小正常，左椎动脉发育细小，内径mm（参考值3.4—4.2mm），"},
    {u"    右椎动脉发育细小，内径mm（参考值3.2—4.2mm），左椎动脉管径大小正常，",
     u"    右椎动脉发育细小，内径mm（参考值3.2—4.2mm），左椎动脉发育细小，内径mm（参考值3.4—4.2mm），"},
};

constexpr PairedLines kVertebralCourseLines = {
    {u"两侧椎动脉走行正常，", u"右椎动脉走行正常，左椎动脉走行扭曲，"},
    {u"右椎动脉走行扭曲，左椎动脉走行正常，", u"两侧椎动脉走行扭曲，"},
};

// Colour reports only: the flow direction of the vertebral arteries.
constexpr QStringView kFlowNormal = u"CDFI两侧椎动脉血流色彩与同侧颈总动脉相同，";
constexpr QStringView kFlowRightReversed =
    u"CDFI右椎动脉血流色彩与同侧颈总动脉相反，呈反向血流，左椎动脉血流色彩与同侧颈总动脉相同，";
constexpr QStringView kFlowLeftReversed =
    u"CDFI左椎动脉血流色彩与同侧颈总动脉相反，呈反向血流，右椎动脉血流色彩与同侧颈总动脉相同，";

// The plaque text: three alternatives (plaque, stenosis, occlusion) for the doctor to keep one.
constexpr QStringView kPlaque =
    u"壁见一形态欠不规则欠不均质回声附壁斑块，大小mmXmmXmm，表面欠不平整，纤维帽不完整";
constexpr QStringView kStenosis = u"//斑块狭窄处管腔内径mm，狭窄率%";
constexpr QStringView kOcclusion = u"//斑块处血管完全闭塞";
constexpr QStringView kPlaqueTail = u"，CDFI斑块处彩色血流充盈缺损，PW血流速度、频谱形态无明显改变。";
constexpr QStringView kStenosisTail = u"，CDFI斑块处彩色血流充盈缺损，狭窄处见多彩血流，PW峰值流速cm/s，RI。";
constexpr QStringView kOcclusionTail = u"，CDFI远端无血流信号。";

// A plaque key, paired with the artery name that is put in front of its plaque text.
struct PlaqueKey
{
    int position;
    QStringView artery;
};

// One side of the neck: its keys and its intima wording.
struct CarotidSide
{
    int roughIntima;
    // Checked in array order, so the common, internal and external plaques always appear in that
    // order.
    PlaqueKey plaques[3];
    QStringView smooth;       // no plaque chosen
    QStringView mostlySmooth; // a plaque chosen
    QStringView rough;
};

const CarotidSide kSides[] = {
    {RightRoughIntima,
     {{RightCommonPlaque, u"右颈总动脉"},
      {RightInternalPlaque, u"右颈内动脉"},
      {RightExternalPlaque, u"右颈外动脉"}},
     u"右颈总动脉、右颈内动脉、右颈外动脉内膜表面光滑",
     u"右颈总动脉、右颈内动脉、右颈外动脉内膜大体尚光滑",
     u"右颈动脉内膜局部粗糙不平"},
    {LeftRoughIntima,
     {{LeftCommonPlaque, u"左颈总动脉"},
      {LeftInternalPlaque, u"左颈内动脉"},
      {LeftExternalPlaque, u"左颈外动脉"}},
     u"左颈总动脉、左颈内动脉、左颈外动脉内膜表面光滑",
     u"左颈总动脉、左颈内动脉、左颈外动脉内膜大体尚光滑",
     u"左颈动脉内膜局部粗糙不平"},
};

constexpr QStringView kSideFlowNormal =
    u"，CDFI彩色血流充盈良好，PW频谱形态正常，血流速度、阻力指数、搏动指数等在正常范围。";

const PlaqueKey kVertebralPlaques[] = {{RightVertebralPlaque, u"右椎动脉"},
                                       {LeftVertebralPlaque, u"左椎动脉"}};

constexpr QStringView kFullStop = u"。";

// With colour off, each of the three alternatives ends with "。". With colour on, each carries its
// own CDFI tail. The stenosis and occlusion parts open with "//", so all three run on as one
// string for the doctor to cut down.
QString plaqueText(QStringView artery, bool colour)
{
    QString text = artery.toString();
    text += kPlaque;
    text += colour ? kPlaqueTail : kFullStop;
    text += kStenosis;
    text += colour ? kStenosisTail : kFullStop;
    text += kOcclusion;
    text += colour ? kOcclusionTail : kFullStop;
    return text;
}

QStringView pairedLine(const PairedLines& lines, const QString& selectionText, int right, int left)
{
    // Each test picks a row or a column of the table, so one of the four lines is always returned.
    return lines[hasDisease(selectionText, right)][hasDisease(selectionText, left)];
}

QString sideText(const CarotidSide& side, const QString& selectionText, bool colour)
{
    QString plaques;
    for (const PlaqueKey& plaque : side.plaques) {
        if (hasDisease(selectionText, plaque.position))
            plaques += plaqueText(plaque.artery, colour);
    }
    const bool rough = hasDisease(selectionText, side.roughIntima);
    QString text;
    // No plaque: the intima wording closes the side on its own, followed by the normal-flow clause
    // in colour or a stop otherwise.
    if (plaques.isEmpty()) {
        text += rough ? side.rough : side.smooth;
        text += colour ? kSideFlowNormal : kFullStop;
    } else {
        text += rough ? side.rough : side.mostlySmooth;
        text += u'，';
        text += plaques;
    }
    return text;
}

QString vertebralParagraph(const QString& selectionText, bool colour)
{
    QString text =
        pairedLine(kVertebralCalibreLines, selectionText, RightVertebralHypoplasia, LeftVertebralHypoplasia)
            .toString();
    text += pairedLine(kVertebralCourseLines, selectionText, RightVertebralTortuous, LeftVertebralTortuous);
    if (colour) {
        // A right-side steal is checked first, so when both are chosen only the right reversal is
        // written.
        if (hasDisease(selectionText, RightSubclavianSteal))
            text += kFlowRightReversed;
        else if (hasDisease(selectionText, LeftSubclavianSteal))
            text += kFlowLeftReversed;
        else
            text += kFlowNormal;
    }
    for (const PlaqueKey& plaque : kVertebralPlaques) {
        if (hasDisease(selectionText, plaque.position))
            text += plaqueText(plaque.artery, colour);
    }
    return punctuationPass(text);
}

// Two paragraphs: the carotid arteries side by side, then the vertebral arteries. Only the
// vertebral paragraph is made one sentence; the carotid one keeps a stop after each side.
class CarotidFindingsBuilder : public OrganFindingsBuilder
{
public:
    OrganFindings build(const QString& selectionText, const QString&, bool colour) const override
    {
        // The thickness line opens the carotid paragraph with its four-space indent, and the right
        // side and then the left side run straight on from it.
        QString text = pairedLine(kImtLines, selectionText, RightImt, LeftImt).toString();
        for (const CarotidSide& side : kSides)
            text += sideText(side, selectionText, colour);
        // CRLF separates the two paragraphs and also ends the text.
        text += QStringLiteral("\r\n") + vertebralParagraph(selectionText, colour) + QStringLiteral("\r\n");
        return {text, true, false};
    }
};

} // namespace

const OrganFindingsBuilder& carotidFindingsBuilder()
{
    // Built on the first call and shared by every later one.
    static const CarotidFindingsBuilder builder;
    return builder;
}

} // namespace tavrik
