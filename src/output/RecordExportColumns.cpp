#include "output/RecordExportColumns.h"

#include "store/LibraryItem.h"
#include "store/SearchCriteria.h"

namespace tavrik {

namespace {

// "地址" goes to the column of its "地址标识" code 0..4: "地址", "住院号", "门诊号", "床号", "部位".
constexpr int kFirstAddressColumn = 4;
constexpr int kAddressKindCount = 5;
constexpr const char16_t* kSexTexts[] = {u"未知", u"男", u"女"};
constexpr const char16_t* kAgeUnits[] = {u"岁", u"月", u"天"};

template <size_t N> QString codeText(const char16_t* const (&texts)[N], int code)
{
    return code >= 0 && code < int(N) ? QString::fromUtf16(texts[code]) : QString();
}

} // namespace

QStringList exportTitles()
{
    return {QStringLiteral("日期"),    QStringLiteral("姓名"),     QStringLiteral("性别"),
            QStringLiteral("年龄"),    QStringLiteral("地址"),     QStringLiteral("住院号"),
            QStringLiteral("门诊号"),  QStringLiteral("床号"),     QStringLiteral("部位"),
            QStringLiteral("诊断"),    QStringLiteral("送检科室"), QStringLiteral("送检医师"),
            QStringLiteral("检查医师")};
}

QStringList exportCells(const LibraryItem& item)
{
    QStringList cells(kExportColumnCount);
    // The date reads as the all-items search writes it: seconds, minutes or hour only when set.
    cells[0] = searchDateText(item.time);
    cells[1] = item.name;
    cells[2] = codeText(kSexTexts, item.sex);
    cells[3] = item.age + codeText(kAgeUnits, item.ageUnit);
    if (item.addressKind >= 0 && item.addressKind < kAddressKindCount)
        cells[kFirstAddressColumn + item.addressKind] = item.address;
    cells[9] = item.impression;
    cells[10] = item.department;
    cells[11] = item.referringDoctor;
    cells[12] = item.examiningDoctor;
    return cells;
}

} // namespace tavrik
