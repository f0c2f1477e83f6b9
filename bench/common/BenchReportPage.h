#pragma once

#include "output/LogoPicture.h"
#include "output/ReportPage.h"

namespace tavrik::bench {

// A full report page: every header field, findings long enough to wrap over many lines, the
// built-in logo, mark and audit line, and the given picture.
inline ReportPage fullReportPage(const QImage& picture)
{
    ReportPage page;
    page.title = QStringLiteral("某某市第一人民医院超声影像报告单");
    page.mark = QStringLiteral("互认");
    page.auditLine = true;
    page.logoMode = LogoMode::BuiltIn;
    page.logo = builtInLogo();
    page.name = QStringLiteral("张三");
    page.sex = QStringLiteral("男");
    page.age = QStringLiteral("45岁");
    page.addressCaption = QStringLiteral("住院号");
    page.address = QStringLiteral("20240515001");
    page.department = QStringLiteral("消化内科");
    for (int i = 0; i < 6; ++i)
        page.findings += QStringLiteral(
            "肝脏大小形态正常，包膜光滑，实质回声均匀，肝内管道结构清晰，CDFI：肝内血流信号未见异常。"
            "胆囊大小正常，壁光滑，腔内未见异常回声。\r\n");
    page.impression = QStringLiteral("1、肝胆未见明显异常。\r\n2、请结合临床。");
    page.remarks = QStringLiteral("建议三个月后复查。");
    page.date = QStringLiteral("2024年5月15日");
    page.examDate = QDate(2024, 5, 15);
    page.referringDoctor = QStringLiteral("李四");
    page.examiningDoctor = QStringLiteral("王五");
    page.picture = picture;
    return page;
}

} // namespace tavrik::bench
