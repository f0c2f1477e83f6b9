/*
 * Builds the two default personal files as encoded bytes from the fixed tables. Templates are
 * grouped into sections by organ, with one disease per line; remarks sit under a single section.
 * Each line is key=value ending in CR LF, and each text passes through encodeGb18030 once at the
 * end.
 */
#include "app/DefaultPersonalFiles.h"

#include "app/TextCodec.h"

#include <QString>

namespace tavrik {

namespace {

struct DefaultTemplate
{
    const char16_t* organ;
    const char16_t* disease;
    const char16_t* description;
    const char16_t* conclusion;
};

// Sections in this order; entries within an organ in this order.
constexpr DefaultTemplate kTemplates[] = {
    {u"肝脏", u"正常",
     u"肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝内管状结构无扩张，"
     u"门脉主干内径mm，胆总管内径mm。CDFI：上述脏器未探及异常血流信号。",
     u"肝未见明显异常声像。"},
    {u"肝脏", u"肝囊肿",
     u"肝叶实质内探及一类圆形薄壁囊肿，大小mmXmmXmm，内透声好，后方回声增强，CDFI囊肿内无彩色血流信号。",
     u"肝囊肿。"},
    {u"胆囊", u"正常", u"", u""},
    {u"胆囊", u"胆囊结石", u"胆囊内见一高回声团伴声影，大小mmXmm，随体位移动。", u"胆囊结石。"},
    {u"胰腺", u"正常", u"胰腺形态大小正常，轮廓规整，实质回声均匀，主胰管无扩张，胰周动静脉走行正常。",
     u"胰腺未见明显异常声像。"},
    {u"胰腺", u"胰腺未显示", u"胰腺因胃肠气干扰未显示。", u"胰腺因胃肠气干扰未显示。"},
    {u"胰腺", u"水肿型胰腺炎",
     u"胰腺弥漫性增大，胰头mm，胰体mm，胰尾mm，边缘光滑清晰，实质回声均匀减低，主胰管无扩张，胰周未见异常回声"
     u"。",
     u"水肿型胰腺炎。"},
};

struct DefaultRemark
{
    const char16_t* name;
    const char16_t* text;
};

constexpr DefaultRemark kRemarks[] = {
    {u"普通器官备注",
     u"肥胖者及部分老年人组织透声性差可能明显影响图象清晰度。消瘦、畸形、胃肠胀气、腹肌紧张、行动不便、"
     u"不配合等可增加超声扫查盲区。某些脏器如胆囊管、输尿管、输卵管、阑尾通常不能显示，仅明显肿大扩张时方可能"
     u"显示。含气空腔脏器如胃肠多不能显示，填充液体排空气体后方可显示。胆囊、胰腺建议空腹检查。膀胱、前列腺、"
     u"子宫附件建议充盈膀胱后检查。"},
    {u"中、晚孕备注",
     u"胎方位、胎心、脐带绕颈、羊水量仅反映探查时的情况。受胎儿体位、透声条件等因素限制未能完全探查到胎儿颅内"
     u"细微结构及五官（双眼、双耳、鼻、口唇）、手指、脚指等小器官细微结构情况。胆脾胰尚未能清楚显示。双肾受体"
     u"位"
     u"、遮挡等因素影响不能保证同时探及。孕18周后因各种影响因素不能保证所检查项目均能完整检查到。孕30周后因宫"
     u"内"
     u"拥挤等因素，未能保证完整探查到四肢情况。心脏畸形不能完全排出。"},
};

// Joins a template's description and conclusion into one value, so an entry with both empty is
// written as "正常=★◎◆".
const QString kPartSeparator = QStringLiteral("★◎◆");

QString line(const QString& text)
{
    return text + QStringLiteral("\r\n");
}

QString header(const QString& section)
{
    return line(u'[' + section + u']');
}

} // namespace

QByteArray defaultPersonalTemplateFile()
{
    QString text;
    QString organ;
    for (const DefaultTemplate& entry : kTemplates) {
        // A header is written whenever the organ differs from the previous entry's organ, so
        // entries of one organ must stay adjacent in kTemplates; a split run would repeat its
        // section.
        if (organ != QString::fromUtf16(entry.organ)) {
            organ = QString::fromUtf16(entry.organ);
            text += header(organ);
        }
        text += line(QString::fromUtf16(entry.disease) + u'=' + QString::fromUtf16(entry.description) +
                     kPartSeparator + QString::fromUtf16(entry.conclusion));
    }
    return encodeGb18030(text);
}

QByteArray defaultPersonalRemarkFile()
{
    QString text = header(QStringLiteral("个人备注"));
    for (const DefaultRemark& remark : kRemarks)
        text += line(QString::fromUtf16(remark.name) + u'=' + QString::fromUtf16(remark.text));
    return encodeGb18030(text);
}

} // namespace tavrik
