#include "store/TreeOutline.h"

#include <QHash>

#include <limits>

namespace tavrik {

std::optional<std::vector<int>> examinationsPerFolder(const std::vector<FolderRow>& folders,
                                                      const std::vector<SearchIndex::Part>& parts,
                                                      int nodeCount, qint64 lastKey)
{
    // The table of the year and month rows is owned by 0; a part per month holding rows.
    QHash<qint64, SearchIndex::Part> months;
    qint64 folderPartRows = 0;
    for (const SearchIndex::Part& part : parts) {
        if (part.owner == 0)
            folderPartRows = part.rows;
        else if (part.rows > 0)
            months.insert(part.owner, part);
    }
    if (folders.empty() || folders.front().node != 0 || folderPartRows != qint64(folders.size()))
        return std::nullopt;
    std::vector<int> counts;
    counts.reserve(folders.size());
    int year = -1;
    qsizetype monthsUsed = 0;
    for (size_t i = 0; i < folders.size(); ++i) {
        const FolderRow& folder = folders[i];
        const bool isYear = folder.parentIndex == -1;
        if (isYear)
            year = folder.node;
        else if (year < 0 || folder.parentIndex != year)
            return std::nullopt;
        const bool last = i + 1 == folders.size();
        const int nextNode = last ? nodeCount : folders[i + 1].node;
        // Keys of deleted rows may be given again, so the last month's range has no end.
        const qint64 nextKey = last ? std::numeric_limits<qint64>::max() : folders[i + 1].key;
        if (nextNode <= folder.node || nextKey <= folder.key || (last && lastKey < folder.key))
            return std::nullopt;
        const int examinations = nextNode - folder.node - 1;
        const auto part = months.constFind(folder.key);
        if (examinations > 0) {
            // Exactly as many rows name this month as stand between it and the next folder, and
            // none of them lies elsewhere: so each row between them is one of its examinations.
            if (isYear || part == months.cend() || part->rows != examinations ||
                part->firstKey <= folder.key || part->lastKey >= nextKey)
                return std::nullopt;
            ++monthsUsed;
        } else if (part != months.cend()) {
            return std::nullopt;
        }
        counts.push_back(examinations);
    }
    // A part owned by anything but one of these months holds rows filed elsewhere.
    if (monthsUsed != months.size())
        return std::nullopt;
    return counts;
}

} // namespace tavrik
