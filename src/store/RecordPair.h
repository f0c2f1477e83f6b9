#pragma once

#include "store/Sqlite.h"

#include <QString>

#include <optional>

// The two files of a record database as one pair: the identity both carry, the lock that keeps a
// pair others use from being replaced, the replacement of a whole pair, and the clean-up after a
// replacement or a transaction that a kill cut short. Internal to the record database.
namespace tavrik::detail {

// Both files of a pair hold the same random identity in a one-row table "_pair". Files written
// by versions without it have none; their pairs are taken as they are.
QString newPairIdentity();
std::optional<QString> pairIdentity(sql::Connection& connection, const QString& schema);
// On a connection with the companion attached as "edt": false when the main file carries an
// identity that the companion does not share (the two files belong to different pairs).
bool pairIsWhole(sql::Connection& connection);

// Where a new pair is built before it replaces the files at its final names.
QString stagedPath(const QString& file);

// SQLite's exclusive lock on both files of an existing pair, held until release or destruction.
// Taking it plays back a transaction a kill left in the journals.
class PairLock
{
public:
    enum class State
    {
        Missing, // no main file: nothing to lock
        Locked,
        InUse,        // another connection holds the pair
        NotADatabase, // the main file is no database; nothing can be using it as one
    };

    PairLock() = default;
    ~PairLock() { release(); }
    PairLock(const PairLock&) = delete;
    PairLock& operator=(const PairLock&) = delete;

    State lock(const QString& mainPath);
    void release();
    sql::Connection& connection() { return m_connection; }
    bool hasCompanion() const { return m_hasCompanion; }

private:
    sql::Connection m_connection;
    bool m_hasCompanion = false;
};

// Gives the pair staged beside target (stagedPath of both files) a new identity and moves it over
// target's pair: the main file first, which is the moment the new pair takes over, then the
// companion. A kill between the two leaves the new main file with the staged companion beside it,
// which settlePair moves into place. old is the caller's lock on any old pair at target; it is
// held through the moves where the system allows renaming open files (not on Windows).
// Returns 0 on success, else the SQLite code (or -errno) of the step that failed.
int installPair(const QString& target, PairLock& old);

// Before a pair is opened: finishes a replacement that a kill interrupted, and removes staged
// files and stray super-journals left by kills. Does nothing while someone else holds the pair.
void settlePair(const QString& target);

// Removes the staged files beside target together with their journals.
void removeStagedPair(const QString& target);

// Whether a new file can be written into folder (tried, not guessed from permission bits).
bool folderWritable(const QString& folder);

// Called with the name of each step of a replacement as it is reached, so the crash tests can stop
// a writer between two steps. Null (the default): nothing is called.
using ReplacementObserver = void (*)(const char* step);
void setReplacementObserver(ReplacementObserver observer);
void replacementStep(const char* step);

} // namespace tavrik::detail
