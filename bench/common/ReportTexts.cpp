/*
 * Produces varied report texts for the fixture library. The constructor builds a pool of templates
 * by picking an examination kind by weight, ticking its organs with some diseases, and generating
 * findings and an impression. next() then draws one template and fills its measurement blanks with
 * random numbers. The free functions draw names, doctors, departments and remarks from fixed
 * lists, using the caller's generator, so what they return follows from its seed.
 */
#include "ReportTexts.h"

#include "templates/FindingsGenerator.h"
#include "templates/ImpressionGenerator.h"
#include "templates/OrganSelection.h"

#include <QRegularExpression>

namespace tavrik::bench {

namespace {

using enum OrganId;

// Kinds of examination and how often each comes, in tenths of a percent.
struct ExamKind
{
    // The listed weights add up to 1000.
    int weight;
    std::vector<OrganId> organs;
};

const std::vector<ExamKind>& examKinds()
{
    static const std::vector<ExamKind> kinds{
        {380, {Liver, Gallbladder, Pancreas, Spleen, RightKidney, LeftKidney}},
        {120, {RightKidney, LeftKidney, Bladder, Prostate}},
        {150, {Uterus, RightAdnexa, LeftAdnexa}},
        {110, {Thyroid}},
        {80, {RightBreast, LeftBreast}},
        {50, {Carotid}},
        {40, {Heart}},
        {40, {MidLatePregnancy}},
        {30, {EarlyPregnancy}},
    };
    return kinds;
}

const ExamKind& pickKind(QRandomGenerator& random)
{
    int total = 0;
    for (const ExamKind& kind : examKinds())
        total += kind.weight;
    // The roll falls in [0, total), and each kind's weight is subtracted in turn. For example,
    // roll 450 passes the first kind (70 left) and lands in the second, since 70 < 120. With
    // positive weights the final return is never reached.
    int roll = random.bounded(total);
    for (const ExamKind& kind : examKinds()) {
        if (roll < kind.weight)
            return kind;
        roll -= kind.weight;
    }
    return examKinds().front();
}

// Ticks every organ of the kind; about a third of them get one or two diseases.
void select(OrganSelection& selection, const ExamKind& kind, QRandomGenerator& random)
{
    for (OrganId organ : kind.organs) {
        const int diseases = int(diseaseNames(organ).size());
        // If openChooser refuses, the organ is simply ticked as in the other branch.
        if (diseases > 0 && random.bounded(3) == 0 && selection.openChooser(organ)) {
            const int count = 1 + random.bounded(2);
            for (int i = 0; i < count; ++i)
                selection.diseaseCheckChanged(1 + random.bounded(diseases), true);
            selection.confirmChooser();
        } else {
            selection.tickChanged(organ, true);
        }
    }
}

QString pickFrom(std::initializer_list<const char16_t*> list, QRandomGenerator& random)
{
    return QString::fromUtf16(*(list.begin() + random.bounded(int(list.size()))));
}

} // namespace

ReportTexts::ReportTexts(int poolSize, quint32 seed)
{
    QRandomGenerator random(seed);
    // A unit right after a non-digit is a blank the doctor fills in.
    static const QRegularExpression blank(QStringLiteral("(?<![0-9.])(?=mm|cm)"));
    for (int i = 0; i < poolSize; ++i) {
        OrganSelection selection;
        select(selection, pickKind(random), random);
        Template entry;
        entry.findingsParts = generateFindings(selection, random.bounded(4) != 0).split(blank);
        entry.impression = generateImpression(selection);
        m_pool.push_back(std::move(entry));
    }
}

ReportTexts::Report ReportTexts::next(QRandomGenerator& random) const
{
    const Template& entry = m_pool[size_t(random.bounded(int(m_pool.size())))];
    Report report;
    report.findings.reserve(512);
    for (qsizetype i = 0; i < entry.findingsParts.size(); ++i) {
        if (i > 0) {
            // Each gap gets a whole number from 2 to 121, and one in three also gets a single
            // decimal, as in "37.4".
            report.findings += QString::number(2 + random.bounded(120));
            if (random.bounded(3) == 0)
                report.findings += u'.' + QString::number(random.bounded(10));
        }
        report.findings += entry.findingsParts[i];
    }
    report.impression = entry.impression;
    return report;
}

QString patientName(QRandomGenerator& random)
{
    static const QString surnames = QStringLiteral("王李张刘陈杨赵黄周吴徐孙胡朱高林何郭马罗梁宋郑谢韩唐冯于"
                                                   "董萧程曹袁邓许傅沈曾彭吕苏卢蒋蔡贾丁魏薛叶阎");
    static const QString given = QStringLiteral("伟芳娜秀英敏静丽强磊军洋勇艳杰娟涛明超秀兰霞平刚桂英玉兰萍毅"
                                                "浩宇轩然子涵欣怡梓豪晨阳佳琪雨桐思远建国");
    QString name = surnames.at(random.bounded(int(surnames.size())));
    // Seven names in ten get two given characters, and the rest get one.
    const int length = random.bounded(10) < 7 ? 2 : 1;
    for (int i = 0; i < length; ++i)
        name += given.at(random.bounded(int(given.size())));
    return name;
}

QString referringDoctor(QRandomGenerator& random)
{
    return pickFrom({u"李建华", u"王志强", u"张丽", u"刘红梅", u"陈明", u"杨光", u"赵雪", u"黄海", u"周勇",
                     u"吴敏", u"孙立", u"马兰"},
                    random);
}

QString examiningDoctor(QRandomGenerator& random)
{
    return pickFrom({u"郑医生", u"冯医生", u"钱医生", u"孙医生", u"何医生"}, random);
}

QString department(QRandomGenerator& random)
{
    return pickFrom({u"内科", u"外科", u"妇产科", u"儿科", u"泌尿外科", u"消化内科", u"心内科", u"体检中心",
                     u"急诊科", u"门诊", u"内分泌科", u"乳腺外科"},
                    random);
}

QString remarks(QRandomGenerator& random)
{
    // Four examinations in five have no remarks.
    if (random.bounded(5) != 0)
        return {};
    return pickFrom(
        {u"建议三个月后复查。", u"请结合临床。", u"建议进一步检查。", u"仅供临床参考。", u"建议定期复查。"},
        random);
}

} // namespace tavrik::bench
