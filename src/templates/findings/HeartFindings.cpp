#include "templates/findings/FindingsBuilders.h"

namespace tavrik {

namespace {

constexpr QStringView kMeasurements =
    u"心脏超声检查：\r\n    二维侧量值：左心室舒张末期内径mm，左心室收缩末期内径mm，右心室舒张末期内径mm，"
    u"右心室流出道内径mm，室间隔舒张期厚mm，室间隔收缩期厚mm，左室后壁舒张期厚mm，左室后壁收缩期厚mm，"
    u"主动脉根部内径mm，左室射血分数%，左室短轴缩短率%，左心房内径mm，右心房内径mm。";

// Written in colour reports only.
constexpr QStringView kDoppler =
    u"\r\n    频谱多谱勒：二尖瓣E峰最大流速cm/s，二尖瓣A峰最大流速cm/s，三尖瓣最大流速cm/s，"
    u"主动脉根部最大流速cm/s，主肺动脉最大流速cm/s。\r\n    彩色多谱勒：二尖瓣返流，三尖瓣返流，"
    u"主动脉瓣返流，肺动脉瓣返流，心房水平分流，心室水平分流，大动脉水平分流。";

constexpr QStringView kTwoDimensional =
    u"\r\n    二维声像图：左房不大，左室不大，室间隔无增厚，左室后壁无增厚，室间隔与左室后壁运动协调，"
    u"二尖瓣回声纤细柔软，开放幅度正常，关闭活动未见异常；右房不大，右室不大，三尖瓣回声纤细柔软，"
    u"开放幅度正常，关闭活动未见异常；房间隔回声无中断，室间隔回声无中断；主动脉位置正常，形态正常，"
    u"主动脉瓣开放活动正常，关闭活动未见异常；肺动脉位置正常，形态正常，肺动脉瓣开放活动正常，"
    u"关闭活动未见异常；左肺动脉根部与降主动脉之间未见异常通道；心包腔未见积液。";

// The heart's list holds one entry, the general heart template; choosing it gives the full
// measurement form. Its paragraphs keep their own stops (no punctuation pass).
class HeartFindingsBuilder : public OrganFindingsBuilder
{
public:
    OrganFindings build(const QString&, const QString&, bool colour) const override
    {
        QString text = kMeasurements.toString();
        if (colour)
            text += kDoppler;
        text += kTwoDimensional;
        return {text, true, false};
    }
};

} // namespace

const OrganFindingsBuilder& heartFindingsBuilder()
{
    static const HeartFindingsBuilder builder;
    return builder;
}

} // namespace tavrik
