#pragma once

#include "store/Sqlite.h"

#include <vector>

namespace tavrik::freepages {

// Pages a deletion frees still hold what was deleted until something overwrites them. Zeroing
// them inside the deletion's own transaction costs a copy of each into the journal first (the
// engine must be able to put them back), so the journal would hold the deleted pictures too.
// A large deletion instead frees pages without zeroing them, marks both files in the same
// transaction, and zeroes every free page after the commit in a transaction of its own, which
// journals none of them. A mark found when the files are opened (the program stopped between
// the two) is finished then.

// For its lifetime, deletions in a file whose free pages are few (all of them zeroes, or few
// enough to zero again) overwrite only what they write anyway (the remains of deleted rows
// inside pages still in use) and leave the pages they free as they are; files with many free
// pages keep overwriting as they free, or each deletion would zero them all again. Taken
// outside any transaction.
class DeferredOverwrite
{
public:
    explicit DeferredOverwrite(sql::Connection& connection);
    ~DeferredOverwrite();
    DeferredOverwrite(const DeferredOverwrite&) = delete;
    DeferredOverwrite& operator=(const DeferredOverwrite&) = delete;

    // Inside the deleting transaction: records in each deferring file that its free pages are
    // to be zeroed.
    bool mark();

private:
    sql::Connection& m_connection;
    std::vector<const char*> m_deferring; // schemas
};

// Whether either file carries the mark.
bool marked(sql::Connection& connection);
// Zeroes every free page of each marked file and takes the mark away, in one transaction of
// its own; false (the mark stays for the next opening) when it could not.
bool overwriteMarked(sql::Connection& connection);

} // namespace tavrik::freepages
