#pragma once

#include "store/LibrarySchema.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace tavrik {

// One row of "超声库": a year node, a month node or an examination record.
struct LibraryItem
{
    qint64 itemNumber = 0; // "项目编号"
    int index = -1;        // "项目索引": row position - 1
    int parentIndex = -1;  // "父项索引": -1 for a year node
    int icon = ClosedFolderIcon;
    int selectedIcon = ClosedFolderSelectedIcon;
    bool expanded = false;
    QString caption; // "项目名称"
    QString name;
    int sex = 0;
    int ageUnit = 0;
    QString age;
    int addressKind = 0;
    QString address;
    QString department;
    QString findings;   // "描述"
    QString impression; // "诊断"
    QString remarks;    // "备注"
    QString referringDoctor;
    QString examiningDoctor;
    QDateTime time;
    QByteArray picture; // "图象": a complete JPEG file

    bool isExamination() const { return icon < ClosedFolderIcon; }
    bool isYear() const { return parentIndex == -1; }

    // A year node "2023年" or a month node "5月" (no patient fields).
    static LibraryItem yearNode(int year);
    static LibraryItem monthNode(int month, int yearIndex);

    Record toRecord() const;
    static LibraryItem fromRecord(const Record& record);

    friend bool operator==(const LibraryItem&, const LibraryItem&) = default;
};

} // namespace tavrik
