#include "app/InstanceLock.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace tavrik {

QString InstanceLock::defaultMarkerPath()
{
    return QDir(QDir::tempPath()).filePath(QStringLiteral("tavrikws.txt"));
}

#ifdef Q_OS_WIN

InstanceLock InstanceLock::acquire(const QString& markerPath)
{
    // Share mode 0: while this handle is open no other process can open the marker.
    const HANDLE handle =
        CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(markerPath).utf16()),
                    GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE)
        return InstanceLock(State::Acquired, reinterpret_cast<qintptr>(handle));
    const DWORD error = GetLastError();
    const bool held = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
    return InstanceLock(held ? State::HeldByAnotherCopy : State::Unavailable, -1);
}

InstanceLock::~InstanceLock()
{
    if (m_handle != -1)
        CloseHandle(reinterpret_cast<HANDLE>(m_handle));
}

#else

InstanceLock InstanceLock::acquire(const QString& markerPath)
{
    // No symlink following: the marker sits in a shared temporary folder.
    const int fd =
        ::open(QFile::encodeName(markerPath).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return InstanceLock(State::Unavailable, -1);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return InstanceLock(held ? State::HeldByAnotherCopy : State::Unavailable, -1);
    }
    // The marker is an empty file; whatever a crashed run may have left in it goes.
    [[maybe_unused]] const int truncated = ::ftruncate(fd, 0);
    return InstanceLock(State::Acquired, fd);
}

InstanceLock::~InstanceLock()
{
    if (m_handle != -1)
        ::close(int(m_handle));
}

#endif

InstanceLock::InstanceLock(InstanceLock&& other) noexcept : m_state(other.m_state), m_handle(other.m_handle)
{
    other.m_handle = -1;
}

} // namespace tavrik
