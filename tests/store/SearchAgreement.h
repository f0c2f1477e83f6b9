#pragma once
// Compares the search through the index with the search that reads every row.
#include "store/RecordSearch.h"
#include "store/ReportLibrary.h"

#include <QString>

namespace tavrik::test {

// Hits the index decided alone, each read in full as the result list reads the lines it shows.
inline QList<SearchHit> filledHits(ReportLibrary& library, QList<SearchHit> hits)
{
    SearchHitReader reader(library);
    for (SearchHit& hit : hits) {
        if (!hit.filled())
            reader.fill(hit);
    }
    return hits;
}

// Every hit of a search, each read in full as the result list reads the lines it shows.
inline QList<SearchHit> searchHits(ReportLibrary& library, const SearchCriteria& criteria,
                                   RecordScan::Method method, bool* usedIndex = nullptr,
                                   bool* decided = nullptr)
{
    RecordScan scan(library, criteria, method);
    if (usedIndex)
        *usedIndex = scan.usesIndex();
    if (decided)
        *decided = scan.decidedByIndex();
    QList<SearchHit> hits;
    while (scan.step(3, hits)) {
    }
    return filledHits(library, hits);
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
                                  bool* usedIndex = nullptr, bool* decided = nullptr)
{
    const QList<SearchHit> indexed =
        searchHits(library, criteria, RecordScan::Method::Indexed, usedIndex, decided);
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
