/*
 * Conclusion builders for the heart, the carotid and vertebral arteries, the eye, the thyroid and
 * the breast. Carotid findings come as pairs of right and left list positions.
 * CarotidImpressionBuilder merges each pair into one bilateral or one-sided phrase in a fixed
 * order, and also names a side that has no finding. The other organs use
 * PhraseListImpressionBuilder recipes held in function-local statics.
 */
#include "templates/impression/ImpressionBuilders.h"

namespace tavrik {

namespace {

// One kind of carotid finding with its right and left list positions.
struct SidedKind
{
    int right;
    int left;
    // Used only when both right and left are chosen; with one side chosen, sidedPhrase picks
    // rightPhrase or leftPhrase.
    QStringView both;
    QStringView rightPhrase;
    QStringView leftPhrase;
};

// Carotid kinds in test order; the vertebral hypoplasia and the subclavian steal are handled
// where they fall (see CarotidImpressionBuilder::build).
const SidedKind kCarotidBefore[] = {
    {1, 8, u"双侧颈动脉内中膜增厚", u"右颈动脉内中膜增厚", u"左颈动脉内中膜增厚"},
    {2, 9, u"双侧颈动脉内膜粗糙", u"右颈动脉内膜粗糙", u"左颈动脉内膜粗糙"},
    {3, 10, u"双侧颈总动脉附壁斑块", u"右颈总动脉附壁斑块", u"左颈总动脉附壁斑块"},
    {4, 11, u"双侧颈内动脉附壁斑块", u"右颈内动脉附壁斑块", u"左颈内动脉附壁斑块"},
    {5, 12, u"双侧颈外动脉附壁斑块", u"右颈外动脉附壁斑块", u"左颈外动脉附壁斑块"},
};
// Kept apart from the arrays because its bilateral wording depends on whether an earlier phrase
// already exists.
const SidedKind kVertebralHypoplasia{6, 13, u"双侧椎动脉发育细小", u"右椎动脉发育细小", u"左椎动脉发育细小"};
// As the first phrase the bilateral hypoplasia is worded shorter.
constexpr QStringView kVertebralHypoplasiaFirst = u"双椎动脉发育细小";
const SidedKind kCarotidAfter[] = {
    {7, 14, u"双侧椎动脉走行扭曲", u"右椎动脉走行扭曲", u"左椎动脉走行扭曲"},
    {15, 16, u"双侧椎动脉附壁斑块", u"右椎动脉附壁斑块", u"左椎动脉附壁斑块"},
};
constexpr int kRightSubclavianSteal = 17;
constexpr int kLeftSubclavianSteal = 18;
// Every right-side position and every left-side one, including the steal positions; they are used
// only to find a side with nothing chosen.
const std::vector<int> kRightCarotidEntries{1, 2, 3, 4, 5, 6, 7, 15, 17};
const std::vector<int> kLeftCarotidEntries{8, 9, 10, 11, 12, 13, 14, 16, 18};

bool anyChosen(const QString& selectionText, const std::vector<int>& positions)
{
    for (int position : positions) {
        if (hasDisease(selectionText, position))
            return true;
    }
    return false;
}

// Returns an empty string when neither side is chosen, and build's add lambda drops such empties.
QString sidedPhrase(const SidedKind& kind, const QString& selectionText)
{
    const bool right = hasDisease(selectionText, kind.right);
    const bool left = hasDisease(selectionText, kind.left);
    if (right && left)
        return kind.both.toString();
    if (right)
        return kind.rightPhrase.toString();
    if (left)
        return kind.leftPhrase.toString();
    return {};
}

class CarotidImpressionBuilder : public OrganImpressionBuilder
{
public:
    OrganImpression build(const QString& selectionText, const QString&) const override
    {
        QStringList phrases;
        auto add = [&phrases](const QString& phrase) {
            if (!phrase.isEmpty())
                phrases << phrase;
        };
        for (const SidedKind& kind : kCarotidBefore)
            add(sidedPhrase(kind, selectionText));
        QString hypoplasia = sidedPhrase(kVertebralHypoplasia, selectionText);
        // This compares text with both, so it holds only when 6 and 13 are both chosen and no
        // carotid phrase comes earlier. For example, 6 and 13 alone give "双椎动脉发育细小。".
        if (phrases.isEmpty() && hypoplasia == kVertebralHypoplasia.both)
            hypoplasia = kVertebralHypoplasiaFirst.toString();
        add(hypoplasia);
        // The right steal takes precedence: with 17 and 18 both chosen only the right phrase is
        // written.
        if (hasDisease(selectionText, kRightSubclavianSteal))
            add(QStringLiteral("右锁骨下动脉盗血"));
        else if (hasDisease(selectionText, kLeftSubclavianSteal))
            add(QStringLiteral("左锁骨下动脉盗血"));
        for (const SidedKind& kind : kCarotidAfter)
            add(sidedPhrase(kind, selectionText));

        OrganImpression impression;
        if (!phrases.isEmpty()) {
            impression.text = phrases.join(u'，') + u'。';
            impression.flag = true;
        }
        // At most one side is named normal, and the right is checked first. With nothing chosen on
        // either side, normalSidePart is the right side while text stays empty and flag stays
        // unset.
        if (!anyChosen(selectionText, kRightCarotidEntries))
            impression.normalSidePart = QStringLiteral("右侧颈动脉");
        else if (!anyChosen(selectionText, kLeftCarotidEntries))
            impression.normalSidePart = QStringLiteral("左侧颈动脉");
        return impression;
    }
};

ConclusionRecipe eyeRecipe()
{
    return {.phrases = {{1, u"白内障"},
                        {2, u"晶状体半脱位"},
                        {3, u"晶状体完全脱位"},
                        {4, u"玻璃体出血"},
                        {5, u"玻璃体机化膜"},
                        {6, u"部分性玻璃体后脱离"},
                        {7, u"完全性玻璃体后脱离"},
                        {8, u"玻璃体脓肿"},
                        {9, u"部分性视网膜脱离"},
                        {10, u"完全性视网膜脱离"},
                        {11, u"脉络膜脱离"},
                        {12, u"视网膜母细胞瘤"},
                        {13, u"脉络膜黑色素瘤"}},
            .afterSide = u"眼"};
}

// Positions 5 to 9 are listed before 1 to 4 and 10.
ConclusionRecipe thyroidRecipe()
{
    return {.phrases = {{5, u"单纯性甲状腺肿"},
                        {6, u"结节性甲状腺肿"},
                        {7, u"毒性弥漫性甲状腺肿"},
                        {8, u"亚急性甲状腺炎"},
                        {9, u"慢性淋巴性甲状腺炎"},
                        {1, u"甲状腺囊肿"},
                        {2, u"甲状腺胶质囊肿"},
                        {3, u"甲状腺腺瘤"},
                        {4, u"甲状腺腺瘤囊性变"},
                        {10, u"甲状腺Ca"}}};
}

// Breast positions.
enum Breast
{
    LobularHyperplasia = 1,
    FibroadenosisHyperplasia = 2,
    SclerosingAdenosis = 3,
    InflammatoryCarcinoma = 14,
};

// For example, with 1 and 3 both chosen only the sclerosing adenosis phrase is written, since
// entry 1 lists 3 in its third field. Choosing 14 drops all three hyperplasia phrases, and cyst 10
// is listed before 9.
ConclusionRecipe breastRecipe()
{
    // One base phrase by priority, then the others in test order.
    return {
        .phrases = {
            {InflammatoryCarcinoma, u"乳腺弥漫性异常改变，不排除炎性乳癌可能"},
            {SclerosingAdenosis, u"乳腺硬化腺病型增生", {InflammatoryCarcinoma}},
            {FibroadenosisHyperplasia, u"乳腺纤维腺病型增生", {InflammatoryCarcinoma, SclerosingAdenosis}},
            {LobularHyperplasia,
             u"乳腺小叶增生",
             {InflammatoryCarcinoma, SclerosingAdenosis, FibroadenosisHyperplasia}},
            {4, u"乳腺囊性增生"},
            {5, u"乳腺低回声实性结节（BI-RADS分类3类）"},
            {6, u"乳腺炎"},
            {7, u"浆细胞乳腺炎"},
            {8, u"乳腺脓肿"},
            {10, u"乳腺积乳囊肿"},
            {9, u"乳腺囊肿"},
            {11, u"乳腺实性占位（考虑乳腺纤维腺瘤可能）"},
            {12, u"乳腺实性占位（考虑乳腺淋巴瘤可能）"},
            {13, u"乳腺实性占位（考虑乳腺Ca可能）"}}};
}

} // namespace

const OrganImpressionBuilder& heartImpressionBuilder()
{
    // A single fixed phrase at position 1, with no overrides or joiner set.
    static const PhraseListImpressionBuilder builder({.phrases = {{1, u"心"}}});
    return builder;
}

const OrganImpressionBuilder& carotidImpressionBuilder()
{
    static const CarotidImpressionBuilder builder;
    return builder;
}

const OrganImpressionBuilder& eyeImpressionBuilder()
{
    static const PhraseListImpressionBuilder builder(eyeRecipe());
    return builder;
}

const OrganImpressionBuilder& thyroidImpressionBuilder()
{
    static const PhraseListImpressionBuilder builder(thyroidRecipe());
    return builder;
}

const OrganImpressionBuilder& breastImpressionBuilder()
{
    static const PhraseListImpressionBuilder builder(breastRecipe());
    return builder;
}

} // namespace tavrik
