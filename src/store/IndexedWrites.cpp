/*
 * Runs a write attempt at most twice. If the first attempt fails with damage and did not stop on
 * the rows, the search index is marked damaged, a notice is left pending and the attempt runs
 * again. Any other failure ends with m_fault set to Damaged or Unwritable.
 */
#include "store/IndexedWrites.h"

#include "store/RecordDatabase.h"
#include "store/SearchIndex.h"

#include <utility>

namespace tavrik {

bool IndexedWrites::run(const std::function<Stop()>& attempt)
{
    sql::Connection& connection = m_database.connection();
    m_fault = WriteFault::None;
    for (bool withIndex : {true, false}) {
        connection.clearFailures();
        const Stop stop = attempt();
        if (stop == Stop::None)
            return true;
        const bool damage = sql::isDamage(connection.lastFailure());
        if (stop == Stop::Rows || !damage || !withIndex) {
            m_fault = damage ? WriteFault::Damaged : WriteFault::Unwritable;
            return false;
        }
        indexDamaged();
    }
    return false;
}

bool IndexedWrites::indexStepDamaged() const
{
    return sql::isDamage(m_database.connection().lastFailure());
}

void IndexedWrites::indexDamaged()
{
    m_index.markDamaged();
    m_noticePending = true;
}

bool IndexedWrites::takeIndexDamageNotice()
{
    // Clears the notice as it returns it, so each damage is reported once.
    return std::exchange(m_noticePending, false);
}

} // namespace tavrik
