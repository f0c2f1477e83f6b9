#pragma once
// Compares the search through the index with the search that reads every row.
#include "store/RecordSearch.h"
#include "store/ReportLibrary.h"

#include <QString>

namespace tavrik::test {

inline QList<SearchHit> searchHits(ReportLibrary& library, const SearchCriteria& criteria,
                                   RecordScan::Method method, bool* usedIndex = nullptr)
{
    RecordScan scan(library, criteria, method);
    if (usedIndex)
        *usedIndex = scan.usesIndex();
    QList<SearchHit> hits;
    while (scan.step(3, hits)) {
    }
    return hits;
}

inline QString describe(const SearchHit& hit)
{
    return QStringLiteral("#%1 node %2 %3 %4 sex %5")
        .arg(hit.number)
        .arg(hit.node)
        .arg(hit.label, hit.path)
        .arg(hit.sex);
}

// The first difference between the two searches, or an empty text when their hits are the same;
// usedIndex tells whether the index narrowed the search.
inline QString searchDisagreement(ReportLibrary& library, const SearchCriteria& criteria,
                                  bool* usedIndex = nullptr)
{
    const QList<SearchHit> indexed = searchHits(library, criteria, RecordScan::Method::Indexed, usedIndex);
    const QList<SearchHit> scanned = searchHits(library, criteria, RecordScan::Method::FullScan);
    for (qsizetype i = 0; i < std::max(indexed.size(), scanned.size()); ++i) {
        const QString a = i < indexed.size() ? describe(indexed[i]) : QStringLiteral("nothing");
        const QString b = i < scanned.size() ? describe(scanned[i]) : QStringLiteral("nothing");
        if (a != b)
            return QStringLiteral("hit %1: indexed %2, every row %3").arg(i + 1).arg(a, b);
    }
    return {};
}

} // namespace tavrik::test
