#pragma once

#include "store/SearchCriteria.h"

#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace tavrik {

class RecordDatabase;

// The search index of "超声库", kept inside the record database and changed in the same
// transactions as the rows. It holds, for every row, the pairs of neighbouring characters of the
// texts a search reads with their positions, one column per group of fields, so a search with
// words of two or more characters gets exactly the rows that hold them without reading a row;
// what the index cannot decide (a name with letters in exact case, a one-character word) the
// search's own matcher decides from the rows the index names.
//
// The pairs live in full-text tables, one per month (the examinations filed under one node) and
// one for the year and month rows, so deleting a month or a year drops whole tables instead of
// taking every examination's pairs out one by one. A row's hidden key names its table.
//
// A version of the program without the index may write the file too: triggers on the table mark
// the index stale on every row it inserts or deletes (this index sets a flag in its own
// transactions so that its writes do not), and opening rebuilds a stale or missing index.
class SearchIndex
{
public:
    explicit SearchIndex(RecordDatabase& database);

    enum class State
    {
        Unavailable, // SQLite has no full-text module: every search scans
        Missing,     // the file has no index (a new file or one of an older version)
        Stale,       // rows were written without the index, or it is of another format
        Ready,
    };
    State state();

    // Drops whatever index the file holds and builds it afresh from every row, in one
    // transaction of its own; false (nothing changed) on failure.
    bool rebuild();

    // A write found the index's own pages damaged: it stays out of every write, as a stale index
    // does, until the next opening discards it and builds it afresh. The mark is kept in the file.
    void markDamaged();
    bool markedDamaged();
    // Takes every table of the index out of the file without reading them (dropping a table
    // reads all its pages and stops at a damaged one) and compacts the main file, which frees
    // the pages they held. The mark stays until rebuild(), so an interrupted discard is done
    // again at the next opening.
    bool discardDamaged();

    // Keeps the index in step inside the caller's transaction while it lives. The index is left
    // alone when it is not ready (it stays stale); after a failed step it is marked stale, so that
    // a failure never costs the rows themselves. finish() (or the end of its life) before the
    // commit.
    class Update
    {
    public:
        explicit Update(SearchIndex& index);
        ~Update() { finish(); }
        Update(const Update&) = delete;
        Update& operator=(const Update&) = delete;
        // Rows with keys firstKey..lastKey were appended; nodeKey gives the key of a node index
        // (an examination's parent), 0 when there is none.
        void rowsAdded(qint64 firstKey, qint64 lastKey, const std::function<qint64(int node)>& nodeKey);
        // Rows with keys firstKey..lastKey are about to be deleted (their texts are read now).
        void rowsRemoving(qint64 firstKey, qint64 lastKey);
        void finish();

    private:
        SearchIndex& m_index;
        bool m_updating = false;
        bool m_failed = false;
    };

    // The rows each table of the index holds: the owner (the key of the month whose
    // examinations it holds; 0 for the year and month rows), the lowest and highest key, and how
    // many. nullopt when the index is not ready.
    struct Part
    {
        qint64 owner = 0;
        qint64 firstKey = 0;
        qint64 lastKey = 0;
        qint64 rows = 0;
    };
    std::optional<std::vector<Part>> parts();

    // The full-text expression for the criteria; exact when the index alone decides every
    // criterion (then its rows are the hits). nullopt when the index cannot narrow the search (no
    // name, doctor or keyword of two or more characters) or is not ready.
    struct Query
    {
        QString expression;
        bool exact = false;
    };
    std::optional<Query> query(const SearchCriteria& criteria);
    // Appends the keys below `below` of the rows of one table (by its owner) that the expression
    // matches, highest first, at most limit of them (all for a negative limit); false when the
    // table cannot be read.
    bool matchPart(qint64 owner, const QString& expression, std::vector<qint64>& keys,
                   qint64 below = std::numeric_limits<qint64>::max(), int limit = -1);

    // Keys of the rows that can match, newest first; nullopt when the index cannot narrow the
    // search (no name, doctor or keyword of two or more characters), is not ready, or finds more
    // than limit rows (reading every row in order is then the quicker way).
    std::optional<std::vector<qint64>> candidates(const SearchCriteria& criteria, size_t limit);

private:
    bool available();
    bool createStructure();
    bool dropStructure();
    bool insertDocuments(qint64 firstKey, qint64 lastKey,
                         const std::function<qint64(qint64 key, int parent, int icon)>& ownerOf);
    bool removeRange(qint64 firstKey, qint64 lastKey);
    bool ensurePart(qint64 owner);
    void markStale();
    bool setWriter(bool writing);
    QString documentSql(const QString& where) const;

    RecordDatabase& m_database;
};

} // namespace tavrik
