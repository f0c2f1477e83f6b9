#include "templates/findings/FindingsBuilders.h"

namespace tavrik {

namespace {

enum AppendixDisease
{
    SimpleAppendicitis = 1,
    SuppurativeAppendicitis = 2,
    GangrenousAppendicitis = 3,
    PeriappendicealAbscess = 4,
    Fecalith = 5,
};

struct AppendixSentence
{
    int position;
    QStringView finding;
    QStringView withFecalith; // inserted before the CDFI clause when a fecalith is chosen too
    QStringView cdfi;
};

// Tested in this order; the first chosen one describes the appendix.
const AppendixSentence kSentences[] = {
    {SimpleAppendicitis,
     u"右下腹探及肿大阑尾，外径mm，管壁增厚约mm，层次尚清，腔内可见少量液性暗区，探头加压不可压缩，局部压痛明"
     u"显",
     u"，腔内见一强回声团伴声影，大小mmXmm", u"，CDFI阑尾壁内可见点状/短条状血流信号。"},
    {SuppurativeAppendicitis,
     u"右下腹探及肿大阑尾，外径mm，管壁明显增厚，层次模糊，腔内积液内见细点状回声，周围脂肪组织回声增强，"
     u"探头加压不可压缩",
     u"，腔内见一强回声团伴声影，大小mmXmm", u"，CDFI阑尾壁内血流信号明显增多。"},
    {GangrenousAppendicitis,
     u"右下腹探及肿大阑尾，外径mm，管壁厚薄不均，局部连续性中断，层次不清，腔内见不均质回声，"
     u"周围可见少量无回声区",
     u"，腔内见一强回声团伴声影，大小mmXmm", u"，CDFI阑尾壁内血流信号减少或消失。"},
    {PeriappendicealAbscess,
     u"右下腹阑尾区探及一不规则混合回声包块，大小mmXmmXmm，边界不清，内见不规则无回声区及点状回声，"
     u"周围肠管蠕动减弱",
     u"，包块内见一强回声团伴声影，大小mmXmm",
     u"，CDFI包块周边可见点条状血流信号，内部无回声区未见血流信号。"},
};

// The appendix is always described with its CDFI wording (or the B-mode stop), so its flag is
// always set; a fecalith alone is read as simple appendicitis with a fecalith.
class AppendixFindingsBuilder : public OrganFindingsBuilder
{
public:
    OrganFindings build(const QString& selectionText, const QString&, bool colour) const override
    {
        const bool fecalith = hasDisease(selectionText, Fecalith);
        const AppendixSentence* chosen = fecalith ? &kSentences[0] : nullptr;
        for (const AppendixSentence& sentence : kSentences) {
            if (hasDisease(selectionText, sentence.position)) {
                chosen = &sentence;
                break;
            }
        }
        if (!chosen) // no marker this builder knows: the normal sentence
            return {QStringLiteral("右下腹扫查未见典型阑尾肿大声像，肠管未见扩张，肠蠕动可。"), true, false};
        QString text = chosen->finding.toString();
        if (fecalith)
            text += chosen->withFecalith;
        text += colour ? chosen->cdfi.toString() : QStringLiteral("。");
        return {text, true, false};
    }
};

} // namespace

const OrganFindingsBuilder& appendixFindingsBuilder()
{
    static const AppendixFindingsBuilder builder;
    return builder;
}

} // namespace tavrik
