#pragma once

#include <functional>

namespace tavrik {

class RecordDatabase;
class SearchIndex;

// Why a write of the library's rows gave up.
enum class WriteFault
{
    None,
    Unwritable, // a full disk, an I/O error, a file that may not be written
    Damaged,    // damaged pages, or stored values no write can follow (the library needs a check)
};

// Runs the library's writes that keep the search index in step. The index is derived data: a
// damaged index never costs a save or a deletion. When the index step, or the commit that
// flushes the index's pending pages, fails on damaged pages, the index is marked damaged (left
// out of every write until the next opening discards and rebuilds it) and the write runs again
// without it, from the start: SQLite may have rolled the whole first attempt back. A full disk
// is no damage: the write gives up as before.
class IndexedWrites
{
public:
    // Where an attempt gave up.
    enum class Stop
    {
        None,          // committed
        Rows,          // the rows themselves could not be written (no second attempt)
        IndexOrCommit, // the index step or the commit
    };

    IndexedWrites(RecordDatabase& database, SearchIndex& index) : m_database(database), m_index(index) {}

    // True when the attempt committed (at the first try or without the index).
    bool run(const std::function<Stop()>& attempt);
    // Right after the index step inside an attempt: whether it failed on damaged pages. The
    // attempt then gives up at once (Stop::IndexOrCommit); what follows a failure of the index in
    // the same transaction may fail on the same pages.
    bool indexStepDamaged() const;
    // A write refused (or given up) before it began.
    void setFault(WriteFault fault) { m_fault = fault; }
    // Why the last write gave up; None after one that went through.
    WriteFault lastFault() const { return m_fault; }
    // True once after a write went through without the damaged index: the doctor is told then.
    bool takeIndexDamageNotice();

private:
    void indexDamaged();

    RecordDatabase& m_database;
    SearchIndex& m_index;
    WriteFault m_fault = WriteFault::None;
    bool m_noticePending = false;
};

} // namespace tavrik
