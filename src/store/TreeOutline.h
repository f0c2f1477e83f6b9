#pragma once

#include "store/SearchIndex.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace tavrik {

// A year or month row as the tree needs it.
struct FolderRow
{
    qint64 key = 0;
    int node = -1; // its stored "项目索引"
    int parentIndex = -1;
    QByteArray caption; // UTF-8
    int icon = 0;
    int selectedIcon = 0;
};

// The shape of a library from its year and month rows alone: for every folder (in key order)
// the number of examinations that follow it. Only a table whose every examination sits under the
// month right before it, as saving files them, has an outline; the search index's tables, one
// per month with the number of rows it holds and their key range, prove that without reading
// the examinations. nullopt for any other table (it is then loaded row by row).
//
// folders are in key order; nodeCount and lastKey are those of the last row of the table.
std::optional<std::vector<int>> examinationsPerFolder(const std::vector<FolderRow>& folders,
                                                      const std::vector<SearchIndex::Part>& parts,
                                                      int nodeCount, qint64 lastKey);

} // namespace tavrik
