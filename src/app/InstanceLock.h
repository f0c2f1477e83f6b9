#pragma once

#include <QString>

namespace tavrik {

// The single-instance marker "tavrikws.txt" in the temporary folder. The running copy holds an
// exclusive lock on it until the process ends, so a second copy finds it held; a marker left
// by a crash carries no lock and does not block a new start.
class InstanceLock
{
public:
    enum class State
    {
        Acquired,
        HeldByAnotherCopy,
        // The marker cannot be opened at all (e.g. a file of another user in a shared temporary
        // folder): that says nothing about this user's copies, so start-up goes on unguarded.
        Unavailable,
    };

    static QString defaultMarkerPath();
    // Creates or empties the marker and locks it without waiting.
    static InstanceLock acquire(const QString& markerPath);

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&&) = delete;
    InstanceLock(const InstanceLock&) = delete;
    ~InstanceLock();

    State state() const { return m_state; }
    bool anotherCopyRuns() const { return m_state == State::HeldByAnotherCopy; }

private:
    explicit InstanceLock(State state, qintptr handle) : m_state(state), m_handle(handle) {}

    State m_state;
    qintptr m_handle; // file descriptor or HANDLE; -1 when none
};

} // namespace tavrik
