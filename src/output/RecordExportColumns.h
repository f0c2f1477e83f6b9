#pragma once

#include <QStringList>

namespace tavrik {

struct LibraryItem;

// The thirteen columns of an exported examination list.
inline constexpr int kExportColumnCount = 13;

// Row 0: "日期", "姓名", "性别", "年龄", "地址", "住院号", "门诊号", "床号", "部位", "诊断",
// "送检科室", "送检医师", "检查医师".
QStringList exportTitles();

// The cells of one examination: the date as 2023年5月15日8时, the sex as "男"/"女"/"未知", the age
// with its unit, the address under the column its kind names (the other four empty), the
// impression, the department and the two doctors.
QStringList exportCells(const LibraryItem& item);

} // namespace tavrik
