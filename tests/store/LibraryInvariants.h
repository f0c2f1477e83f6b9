#pragma once

#include "store/ReportLibrary.h"

#include <vector>

namespace tavrik::test {

// Checks the invariants of "超声库" on an open library, reading the rows in table order.
// Returns the first violation found, or an empty text. With textsNameItemNumber, every
// examination's findings must read "所见" + its item number (as the crash writer stores them).
inline QString libraryProblem(ReportLibrary& library, bool textsNameItemNumber = false)
{
    namespace f = library::field;
    RecordDatabase& db = library.database();
    sql::Statement rows = db.connection().prepare(
        QStringLiteral("SELECT m.%1, m.%2, m.%3, m.%4, c._key IS NULL FROM %5 AS m LEFT JOIN %6 AS c "
                       "ON c._key = m._key ORDER BY m._key")
            .arg(sql::quoteIdentifier(f::index), sql::quoteIdentifier(f::parentIndex),
                 sql::quoteIdentifier(f::icon), sql::quoteIdentifier(f::itemNumber), db.mainTable(),
                 db.companionTable()));
    std::vector<int> ancestors; // node indices on the path to the previous row
    std::vector<int> depth;     // 0 year, 1 month, 2 examination
    int position = 0;
    while (rows.step()) {
        const int index = int(rows.integer(0));
        const int parent = int(rows.integer(1));
        const int icon = int(rows.integer(2));
        if (index != position)
            return QStringLiteral("row %1 holds node index %2").arg(position + 1).arg(index);
        if (rows.integer(4))
            return QStringLiteral("row %1 has no companion row").arg(position + 1);
        if (parent == -1) {
            ancestors.clear();
            depth.push_back(0);
        } else {
            while (!ancestors.empty() && ancestors.back() != parent)
                ancestors.pop_back();
            if (ancestors.empty())
                return QStringLiteral("row %1: parent %2 is not an open ancestor")
                    .arg(position + 1)
                    .arg(parent);
            depth.push_back(depth[size_t(parent)] + 1);
        }
        const int level = depth.back();
        if (level > 2 || (level == 2) != (icon < ClosedFolderIcon))
            return QStringLiteral("row %1: icon %2 at depth %3").arg(position + 1).arg(icon).arg(level);
        ancestors.push_back(index);
        ++position;
    }
    if (rows.failed())
        return QStringLiteral("table unreadable");
    if (position != library.itemCount())
        return QStringLiteral("count differs");
    if (!textsNameItemNumber)
        return {};
    // Companion texts written in the same transaction name the row's item number.
    sql::Statement texts = db.connection().prepare(
        QStringLiteral(
            "SELECT m.%1, c.%2, length(c.%3) FROM %4 AS m JOIN %5 AS c ON c._key = m._key WHERE m.%6 < 4")
            .arg(sql::quoteIdentifier(f::itemNumber), sql::quoteIdentifier(f::findings),
                 sql::quoteIdentifier(f::picture), db.mainTable(), db.companionTable(),
                 sql::quoteIdentifier(f::icon)));
    while (texts.step()) {
        if (texts.text(1) != QStringLiteral("所见%1").arg(texts.integer(0)) || texts.integer(2) <= 0)
            return QStringLiteral("examination %1 has another row's texts").arg(texts.integer(0));
    }
    return {};
}

} // namespace tavrik::test
