/*
 * Builds the conclusions for the two later pregnancy stages. Each builder picks a base sentence by
 * whether its death position is chosen. fetalConclusion then appends the chosen findings, whose
 * texts carry their own leading comma, plus an optional middle part, and closes with a full stop.
 * fetalImpression flags the result, and the side argument is ignored.
 */
#include "templates/impression/ImpressionBuilders.h"

namespace tavrik {

namespace {

// Fetal conclusions: a base phrase, then findings that carry their own leading "，".
QString fetalConclusion(QStringView base, const std::vector<ConclusionPhrase>& before, const QString& middle,
                        const std::vector<ConclusionPhrase>& after, const QString& sel)
{
    // Output follows the order of the vectors, not the position numbers: before-phrases, then the
    // middle part, then after-phrases. With nothing chosen and an empty middle the result is just
    // the base followed by '。'.
    QString text = base.toString();
    for (const QString& phrase : chosenPhrases(before, sel))
        text += phrase;
    text += middle;
    for (const QString& phrase : chosenPhrases(after, sel))
        text += phrase;
    return text + u'。';
}

// Every fetal conclusion is flagged, even when no finding was chosen and only the base sentence
// remains.
OrganImpression fetalImpression(const QString& text)
{
    OrganImpression impression;
    impression.text = text;
    impression.flag = true;
    return impression;
}

// The death position changes the base sentence instead of adding a phrase, which is why it is
// absent from kEarlyMidFindings.
constexpr int kEarlyMidDeath = 11;
const std::vector<ConclusionPhrase> kEarlyMidFindings = {
    {6, u"，脑膨出"},       {7, u"，无脑儿"},   {8, u"，单腔心"},   {9, u"，脊柱裂"},   {10, u"，腹裂"},
    {3, u"，胎盘前置状态"}, {5, u"，轮状胎盘"}, {4, u"，胎盘早剥"}, {2, u"，单脐动脉"}, {1, u"，脐带绕颈圈"},
};

class EarlyMidPregnancyImpressionBuilder : public OrganImpressionBuilder
{
public:
    OrganImpression build(const QString& sel, const QString&) const override
    {
        const QStringView base = hasDisease(sel, kEarlyMidDeath) ? u"单胎头位中孕（相当于孕周天），胎死宫内"
                                                                 : u"单活胎头位中孕（相当于孕周天）";
        // This stage has no middle part and no after-list, so every finding comes from
        // kEarlyMidFindings in vector order.
        return fetalImpression(fetalConclusion(base, kEarlyMidFindings, {}, {}, sel));
    }
};

enum MidLate
{
    RightSinus = 3,
    LeftSinus = 4,
    MidLateDeath = 23,
};

const std::vector<ConclusionPhrase> kMidLateBeforeSinus = {
    {12, u"，唇裂"},     {13, u"，脑积液"}, {14, u"，Dandy-Walker综合征"},
    {15, u"，脑膨出"},   {16, u"，无脑儿"}, {17, u"，单腔心"},
    {18, u"，脊柱裂"},   {19, u"，腹裂"},   {20, u"，十二指肠闭锁可能"},
    {21, u"，结肠扩张"},
};
// The placenta and cord findings (positions 1, 2 and 5 to 11) follow the renal sinus part, and
// position 22 leads them.
const std::vector<ConclusionPhrase> kMidLateAfterSinus = {
    {22, u"，致死性软骨发育不全可能"},
    {5, u"，低置胎盘"},
    {6, u"，边缘性前置胎盘"},
    {7, u"，部分性前置胎盘"},
    {8, u"，中央性前置胎盘"},
    {9, u"，轮状胎盘"},
    {10, u"，胎盘植入"},
    {11, u"，胎盘早剥"},
    {2, u"，单脐动脉"},
    {1, u"，脐带绕颈圈"},
};

// Merges the two side positions into one phrase. Both 3 and 4 give the bilateral wording, and
// either one alone gives its own side. Neither gives an empty string, which adds nothing to the
// conclusion.
QString renalSinusPhrase(const QString& sel)
{
    const bool right = hasDisease(sel, RightSinus);
    const bool left = hasDisease(sel, LeftSinus);
    if (right && left)
        return QStringLiteral("，双侧肾窦分离");
    if (right)
        return QStringLiteral("，右侧肾窦分离");
    if (left)
        return QStringLiteral("，左侧肾窦分离");
    return {};
}

class MidLatePregnancyImpressionBuilder : public OrganImpressionBuilder
{
public:
    OrganImpression build(const QString& sel, const QString&) const override
    {
        const QStringView base =
            hasDisease(sel, MidLateDeath) ? u"单胎头位晚孕，胎死宫内" : u"单活胎头位晚孕";
        return fetalImpression(
            fetalConclusion(base, kMidLateBeforeSinus, renalSinusPhrase(sel), kMidLateAfterSinus, sel));
    }
};

} // namespace

const OrganImpressionBuilder& earlyMidPregnancyImpressionBuilder()
{
    static const EarlyMidPregnancyImpressionBuilder builder;
    return builder;
}

const OrganImpressionBuilder& midLatePregnancyImpressionBuilder()
{
    static const MidLatePregnancyImpressionBuilder builder;
    return builder;
}

} // namespace tavrik
