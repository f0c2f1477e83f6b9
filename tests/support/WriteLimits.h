#pragma once
// Real refusals of the file system for tests: a folder nobody may write into, a file nobody may
// read, and a limit on the size of files written (the system refuses writes beyond it as a full
// disk does). Each holds while its object lives. Linux only; elsewhere they do nothing and
// active() says so.
#include <QFile>
#include <QString>
#include <QTemporaryFile>

#ifdef Q_OS_LINUX
#include <csignal>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace tavrik::test {

namespace detail {

// Gives up (or takes back) the calling thread's capabilities that override file permissions, so
// that a test running as root meets the refusals a doctor's account would.
inline void setPermissionOverride(bool on)
{
#ifdef Q_OS_LINUX
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return;
    for (int bit : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        const __u32 mask = 1u << (bit % 32);
        auto& effective = data[bit / 32].effective;
        effective = on ? (effective | (data[bit / 32].permitted & mask)) : (effective & ~mask);
    }
    syscall(SYS_capset, &header, data);
#else
    Q_UNUSED(on);
#endif
}

// Gives a file or folder other permissions, and the calling thread gives up the capabilities
// that override them (a test running as root would otherwise still read and write), until the
// object goes; the test's own work happens on that thread.
class RestrictedPermissions
{
public:
    RestrictedPermissions(QString path, QFile::Permissions permissions) : m_path(std::move(path))
    {
        m_permissions = QFile::permissions(m_path);
        QFile::setPermissions(m_path, permissions);
        setPermissionOverride(false);
    }
    ~RestrictedPermissions()
    {
        setPermissionOverride(true);
        QFile::setPermissions(m_path, m_permissions);
    }
    RestrictedPermissions(const RestrictedPermissions&) = delete;
    RestrictedPermissions& operator=(const RestrictedPermissions&) = delete;

    const QString& path() const { return m_path; }

private:
    QString m_path;
    QFile::Permissions m_permissions;
};

} // namespace detail

// Makes folder read-only (r-x for everyone).
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(QString folder)
        : m_restricted(std::move(folder), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                              QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther)
    {
    }

    // Whether writing into the folder is really refused here.
    bool active() const
    {
        QTemporaryFile probe(m_restricted.path() + QStringLiteral("/probe-XXXXXX"));
        return !probe.open();
    }

private:
    detail::RestrictedPermissions m_restricted;
};

// A file nobody may read (write-only for its owner), as one held open by another program without
// read sharing, or another user's.
class UnreadableFile
{
public:
    explicit UnreadableFile(QString path) : m_restricted(std::move(path), QFile::WriteOwner) {}

    // Whether reading the file is really refused here.
    bool active() const { return !QFile(m_restricted.path()).open(QIODevice::ReadOnly); }

private:
    detail::RestrictedPermissions m_restricted;
};

// No file may grow beyond bytes (nor be written beyond that offset): writes fail as on a full
// disk. The signal the system sends for it is ignored meanwhile.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes)
    {
#ifdef Q_OS_LINUX
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = rlim_t(bytes);
        m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
#else
        Q_UNUSED(bytes);
#endif
    }
    ~FileSizeLimit()
    {
#ifdef Q_OS_LINUX
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
#endif
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const
    {
        return m_active;
    }

private:
    bool m_active = false;
#ifdef Q_OS_LINUX
    rlimit m_old{};
    void (*m_oldHandler)(int) = SIG_DFL;
#endif
};

} // namespace tavrik::test
