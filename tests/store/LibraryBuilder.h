#pragma once

#include "store/ReportLibrary.h"
#include "support/ScriptedPrompts.h"

#include <QTemporaryDir>

namespace tavrik::test {

// Builds the rows of a report library the way saving places them: a year, its months, each
// month's examinations, in tree pre-order. Indices are those the rows get in an empty library.
class LibraryBuilder
{
public:
    int year(int year) { return add(LibraryItem::yearNode(year)); }
    // A month of the last year.
    int month(int month) { return add(LibraryItem::monthNode(month, m_year)); }
    // An examination of the last month: caption "<day>—<name>", the icon of its sex.
    LibraryItem& exam(int day, const QString& name, int sex = kSexMale)
    {
        LibraryItem item;
        item.parentIndex = m_month;
        item.name = name;
        item.sex = sex;
        item.icon = sex == kSexMale ? MaleIcon : OtherSexIcon;
        item.selectedIcon = item.icon + 1;
        item.caption = QString::number(day) + u'\u2014' + name;
        item.time = QDateTime(QDate(2024, 5, day), QTime(10, 30));
        add(item);
        return m_items.last();
    }

    const QList<LibraryItem>& items() const { return m_items; }
    bool appendTo(ReportLibrary& library) const { return library.appendItems(m_items) >= 0; }

private:
    int add(const LibraryItem& item)
    {
        m_items << item;
        const int index = int(m_items.size()) - 1;
        if (item.parentIndex == -1)
            m_year = index;
        else if (item.icon >= ClosedFolderIcon)
            m_month = index;
        return index;
    }

    QList<LibraryItem> m_items;
    int m_year = -1;
    int m_month = -1;
};

// Opens the library at path and appends a year, a month and that month's examinations, whose
// findings name their item numbers (as the crash checks expect) and which carry a small picture.
inline bool appendNumberedExaminations(const QString& path, int examinations)
{
    ScriptedPrompts prompts;
    ReportLibrary library;
    if (library.openLibrary(path, prompts, path + QStringLiteral(".sort.edb")) !=
        ReportLibrary::OpenResult::Opened)
        return false;
    LibraryBuilder rows;
    rows.year(2024);
    rows.month(5);
    const qint64 firstExamination = library.nextItemNumber() + 2;
    for (int i = 0; i < examinations; ++i) {
        LibraryItem& exam = rows.exam(1 + i, QStringLiteral("患者%1").arg(i));
        exam.findings = QStringLiteral("所见%1").arg(firstExamination + i);
        exam.picture = QByteArray(3000, char('a' + i));
    }
    return rows.appendTo(library);
}

// A fresh report library in a temporary folder, open and logged in.
struct TemporaryLibrary
{
    TemporaryLibrary()
    {
        const QString path = dir.filePath(QStringLiteral("超声.edb"));
        opened = ReportLibrary::createLibrary(path) &&
                 library.openLibrary(path, prompts, dir.filePath(QStringLiteral("sort.edb"))) ==
                     ReportLibrary::OpenResult::Opened;
    }

    QTemporaryDir dir;
    ScriptedPrompts prompts;
    ReportLibrary library;
    bool opened = false;
};

} // namespace tavrik::test
