#pragma once

#include "store/RecordDatabase.h"

#include <QList>
#include <QString>

// The report database: one table "超声库" whose rows are the nodes of the record tree.
namespace tavrik::library {

inline const QString kTable = QStringLiteral("超声库");

// Field names, exactly as stored.
namespace field {
inline const QString itemNumber = QStringLiteral("项目编号");
inline const QString index = QStringLiteral("项目索引");
inline const QString parentIndex = QStringLiteral("父项索引");
inline const QString icon = QStringLiteral("图片索引");
inline const QString selectedIcon = QStringLiteral("选中图片索引");
inline const QString expanded = QStringLiteral("展开项目");
inline const QString cut = QStringLiteral("剪切项目");
inline const QString temporary = QStringLiteral("临时操作");
inline const QString copyIndex = QStringLiteral("复制索引");
inline const QString copyParent = QStringLiteral("复制父项");
inline const QString caption = QStringLiteral("项目名称");
inline const QString name = QStringLiteral("姓名");
inline const QString sex = QStringLiteral("性别");
inline const QString ageUnit = QStringLiteral("年龄单位");
inline const QString age = QStringLiteral("年龄");
inline const QString addressKind = QStringLiteral("地址标识");
inline const QString address = QStringLiteral("地址");
inline const QString department = QStringLiteral("送检科室");
inline const QString findings = QStringLiteral("描述");
inline const QString impression = QStringLiteral("诊断");
inline const QString remarks = QStringLiteral("备注");
inline const QString referringDoctor = QStringLiteral("送检医师");
inline const QString examiningDoctor = QStringLiteral("检查医师");
inline const QString time = QStringLiteral("时间");
inline const QString picture = QStringLiteral("图象");
// Names used by older versions, renamed by the upgrade.
inline const QString oldDepartment = QStringLiteral("科别");
inline const QString oldAddress = QStringLiteral("住址");
} // namespace field

// The 25 fields in their fixed order.
const QList<FieldSpec>& schema();
// Fields without which a table is not a report table at all (no upgrade can help it).
const QStringList& treeFields();

} // namespace tavrik::library

namespace tavrik {

// Tree icons: indices into the record tree's image list.
enum TreeIcon : int
{
    MaleIcon = 0,
    MaleSelectedIcon = 1,
    OtherSexIcon = 2,
    OtherSexSelectedIcon = 3,
    ClosedFolderIcon = 4,
    ClosedFolderSelectedIcon = 5,
    OpenFolderIcon = 6,
    OpenFolderSelectedIcon = 7,
};
inline constexpr int kTreeIconCount = 8;

// "性别" codes and the "年龄单位" / "地址标识" codes shared with the report form.
inline constexpr int kSexMale = 1;
inline constexpr int kSexOther = 2;

} // namespace tavrik
