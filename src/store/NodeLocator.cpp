/*
 * Maps a node index to its row key in the report table through short key-ordered SQL lookups.
 * keyOf first tries one guess derived from the last row, then binary-searches the key range, and
 * finally scans by node index. Every route returns 0 when no row holds the node.
 */
#include "store/NodeLocator.h"

#include "store/LibrarySchema.h"

namespace tavrik {

namespace f = library::field;
using sql::quoteIdentifier;

std::optional<NodeLocator::Row> NodeLocator::lastRow()
{
    // This reads the highest key; the node index stored with it is cut to int.
    sql::Statement statement =
        m_database.connection().prepare(QStringLiteral("SELECT _key, %1 FROM %2 ORDER BY _key DESC LIMIT 1")
                                            .arg(quoteIdentifier(f::index), m_database.mainTable()));
    if (!statement.step())
        return std::nullopt;
    return Row{statement.integer(0), int(statement.integer(1))};
}

std::optional<NodeLocator::Row> NodeLocator::firstAtOrAfter(qint64 key)
{
    // This returns the first existing key at or after the probe, so a probe that lands in a gap
    // left by a deletion still finds a row.
    sql::Statement statement = m_database.connection().prepare(
        QStringLiteral("SELECT _key, %1 FROM %2 WHERE _key >= ?1 ORDER BY _key LIMIT 1")
            .arg(quoteIdentifier(f::index), m_database.mainTable()));
    statement.bind(1, key);
    if (!statement.step())
        return std::nullopt;
    return Row{statement.integer(0), int(statement.integer(1))};
}

qint64 NodeLocator::keyOf(int node)
{
    const std::optional<Row> last = lastRow();
    // A negative index, or one past the last row's node, returns 0 after the single lastRow query.
    if (node < 0 || !last || node > last->node)
        return 0;
    // Recent rows, which most lookups ask for, usually lie after the last gap a deletion left:
    // there key and node index differ by a constant.
    if (const auto guess = firstAtOrAfter(last->key - (last->node - node)); guess && guess->node == node)
        return guess->key;
    const auto first = m_database.connection().scalar(
        QStringLiteral("SELECT MIN(_key) FROM %1").arg(m_database.mainTable()));
    qint64 low = first ? first->toLongLong() : last->key;
    qint64 high = last->key;
    while (low <= high) {
        const qint64 middle = low + (high - low) / 2;
        const std::optional<Row> row = firstAtOrAfter(middle);
        // No row exists at or after the middle key; the search gives up and falls back to the
        // scan.
        if (!row)
            break;
        if (row->node == node)
            return row->key;
        // A smaller node means every key up to the found row holds smaller nodes, so low moves
        // past it. A larger node means the wanted key lies below the middle.
        if (row->node < node)
            low = row->key + 1;
        else
            high = middle - 1;
    }
    // Node indices out of order (a damaged table): the row is looked for the slow way.
    return scanFor(node);
}

// This scans the whole table without an index on the field; when the index appears more than once,
// the lowest key wins.
qint64 NodeLocator::scanFor(int node)
{
    sql::Statement statement = m_database.connection().prepare(
        QStringLiteral("SELECT _key FROM %1 WHERE %2 = ?1 ORDER BY _key LIMIT 1")
            .arg(m_database.mainTable(), quoteIdentifier(f::index)));
    statement.bind(1, node);
    return statement.step() ? statement.integer(0) : 0;
}

} // namespace tavrik
