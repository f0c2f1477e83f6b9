#pragma once

#include <QtGlobal>

#include <optional>

namespace tavrik {

class RecordDatabase;

// Finds the row of a node index in "超声库" without an index on "项目索引": the rows are in key
// order and the row at position k holds node index k - 1, so node indices grow with the hidden
// key and a binary search over the keys finds any node in about twenty short lookups. Deleting
// rows then renumbers the later rows without rewriting an index of every row as well.
class NodeLocator
{
public:
    explicit NodeLocator(RecordDatabase& database) : m_database(database) {}

    // The key of the row holding node index `node`; 0 when there is none.
    qint64 keyOf(int node);

    // The last row of the table (by key): its key and node index; nullopt for an empty table.
    struct Row
    {
        qint64 key = 0;
        int node = -1;
    };
    std::optional<Row> lastRow();

private:
    std::optional<Row> firstAtOrAfter(qint64 key);
    qint64 scanFor(int node);

    RecordDatabase& m_database;
};

} // namespace tavrik
