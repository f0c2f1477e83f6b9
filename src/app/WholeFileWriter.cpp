/*
 * Writes a whole file as a copy in the target's folder and renames that copy over the target only
 * after its data is synced. open prefers an unnamed O_TMPFILE copy on Linux, unless
 * setNamedCopiesOnly is set. Otherwise it creates a ".tavrik-<16 hex>.part" copy with NewOnly.
 * Permissions are set before any byte is written. write records any short write in m_failed.
 * commit syncs the copy, names an unnamed copy, renames it and syncs the folder; cancel removes
 * the copy. A process-wide set of copy paths keeps removeInterruptedWrites away from copies still
 * being written.
 */
#include "app/WholeFileWriter.h"

#include "app/FileSync.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <atomic>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tavrik {

namespace {

// The number of random copy names tried. Only a clash with an existing name leads to another try.
constexpr int kNameAttempts = 8;
// Bounds how many links are followed, so a loop of links ends.
constexpr int kLinkDepth = 128;

// This flag is set from one thread and read by open on any thread.
std::atomic<bool> g_namedCopiesOnly = false;

// The copies of writes under way in this program (spreadsheets are written on a worker thread
// while the window goes on), which a removal in the same folder must leave alone.
class WritesUnderWay
{
public:
    void add(const QString& path)
    {
        const QMutexLocker lock(&m_mutex);
        m_paths.insert(path);
    }
    void remove(const QString& path)
    {
        const QMutexLocker lock(&m_mutex);
        m_paths.remove(path);
    }
    bool contains(const QString& path) const
    {
        const QMutexLocker lock(&m_mutex);
        return m_paths.contains(path);
    }

private:
    mutable QMutex m_mutex;
    QSet<QString> m_paths;
};

WritesUnderWay& writesUnderWay()
{
    static WritesUnderWay writes;
    return writes;
}

// The name carries 64 random bits as 16 zero-padded lowercase hex digits, which is the form
// isInterruptedWriteName matches. For example, 0x1f gives ".tavrik-000000000000001f.part".
QString copyName()
{
    return QStringLiteral(".tavrik-%1.part")
        .arg(QRandomGenerator::global()->generate64(), 16, 16, QChar(u'0'));
}

// A link is written through, as QSaveFile does: the file it names is replaced, the link stays.
QString resolvedTarget(const QString& path)
{
    QFileInfo file(path);
    for (int depth = 0; depth < kLinkDepth && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    // If a link is still found after kLinkDepth steps, the path as given is used as the target.
    return file.isSymLink() ? path : file.absoluteFilePath();
}

std::filesystem::path nativePath(const QString& path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    // QFile::encodeName gives std::filesystem the same bytes that Qt's own file calls use.
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

} // namespace

WholeFileWriter::WholeFileWriter(QString target) : m_target(resolvedTarget(target)) {}

WholeFileWriter::~WholeFileWriter()
{
    cancel();
}

bool WholeFileWriter::open(bool ownerOnly)
{
    // Refuses a second open, a writer that has failed or already committed, and a target that
    // itself carries a copy's name, which removeInterruptedWrites would delete.
    if (m_file.isOpen() || m_failed || isInterruptedWriteName(QFileInfo(m_target).fileName()))
        return false;
    // When the unnamed copy cannot be opened, a named copy is tried instead.
    const bool opened = (!g_namedCopiesOnly && openUnnamed()) || openNamed();
    if (!opened)
        return false;
    // Before the first byte, so not even the copy shows a secret to others.
    if (!takePermissions(ownerOnly)) {
        cancel();
        return false;
    }
    return true;
}

// Where the system allows it the copy has no name while it is written, so a write stopped then
// leaves nothing at all; it is named only for the rename.
void WholeFileWriter::setNamedCopiesOnly(bool named)
{
    g_namedCopiesOnly = named;
}

bool WholeFileWriter::openUnnamed()
{
#ifdef Q_OS_LINUX
    const QByteArray folder = QFile::encodeName(QFileInfo(m_target).absolutePath());
    // O_TMPFILE makes a file in that folder that has no name. The 0666 mode is narrowed by the
    // umask and then by takePermissions.
    const int handle = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (handle < 0)
        return false;
    // With AutoCloseHandle, QFile owns the descriptor from here on; it is closed by hand only when
    // the open fails.
    if (!m_file.open(handle, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return false;
    }
    m_unnamed = true;
    return true;
#else
    return false;
#endif
}

bool WholeFileWriter::openNamed()
{
    const QDir folder = QFileInfo(m_target).absoluteDir();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        m_file.setFileName(folder.filePath(copyName()));
        // NewOnly fails on an existing name, so no file already there is ever overwritten.
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            m_copyPath = QDir::cleanPath(m_file.fileName());
            // The path is registered right after creation, so a removal running in the same folder
            // skips it.
            writesUnderWay().add(m_copyPath);
            return true;
        }
        // Only an OpenError in a folder that exists is taken as a name clash worth another try.
        // Any other error ends the attempt at once.
        if (m_file.error() != QFileDevice::OpenError || !folder.exists())
            return false;
    }
    return false;
}

bool WholeFileWriter::takePermissions(bool ownerOnly)
{
#ifdef Q_OS_UNIX
    struct stat existing
    {
    };
    // An owner-only file gets mode 0600. Otherwise the copy takes the existing target's mode bits,
    // so the rename keeps the target's permissions. A new target keeps the umask default.
    if (ownerOnly)
        return ::fchmod(m_file.handle(), S_IRUSR | S_IWUSR) == 0;
    if (::stat(QFile::encodeName(m_target).constData(), &existing) == 0)
        return ::fchmod(m_file.handle(), existing.st_mode & 07777) == 0;
    return true;
#else
    if (ownerOnly)
        return m_file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return !QFileInfo::exists(m_target) || m_file.setPermissions(QFile::permissions(m_target));
#endif
}

QString WholeFileWriter::copyPath() const
{
    // While open, an unnamed copy can be reached by path only through its descriptor.
    if (m_unnamed && m_file.isOpen())
        return QStringLiteral("/proc/self/fd/%1").arg(m_file.handle());
    return m_copyPath;
}

bool WholeFileWriter::write(const QByteArray& bytes)
{
    // Once failed, the writer stays failed, and later writes are not even attempted.
    if (m_failed || !m_file.isOpen() || m_file.write(bytes) != bytes.size())
        m_failed = true;
    return !m_failed;
}

bool WholeFileWriter::nameUnnamedCopy()
{
#ifdef Q_OS_LINUX
    // linkat with AT_SYMLINK_FOLLOW on the descriptor's /proc path gives the unnamed file a name
    // in the folder.
    const QByteArray handle = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(m_file.handle());
    const QDir folder = QFileInfo(m_target).absoluteDir();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString name = QDir::cleanPath(folder.filePath(copyName()));
        // The name is registered before it appears on disk, so it is never unprotected.
        writesUnderWay().add(name);
        if (::linkat(AT_FDCWD, handle.constData(), AT_FDCWD, QFile::encodeName(name).constData(),
                     AT_SYMLINK_FOLLOW) == 0) {
            m_copyPath = name;
            return true;
        }
        writesUnderWay().remove(name);
        // Only EEXIST, meaning the random name is taken, is retried.
        if (errno != EEXIST)
            return false;
    }
#endif
    return false;
}

bool WholeFileWriter::commit()
{
    // There is nothing to commit when the file is closed and no named copy is left.
    if (!m_file.isOpen() && m_copyPath.isEmpty())
        return false;
    // A library that wrote a named copy by its name may have left it closed: opened again to sync.
    bool written =
        !m_failed && (m_file.isOpen() || m_file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly));
    // The data is synced before the copy is named and renamed, so the target never names a file
    // whose data is not yet on disk.
    written = written && syncFileData(m_file) && (!m_unnamed || nameUnnamedCopy());
    m_file.close();
    std::error_code error;
    // The rename replaces an existing target in a single step.
    if (written)
        std::filesystem::rename(nativePath(m_copyPath), nativePath(m_target), error);
    if (!written || error) {
        cancel();
        return false;
    }
    syncFolderOf(m_target);
    // The copy is now the target. Clearing the path means that cancel, called from the destructor,
    // deletes nothing.
    writesUnderWay().remove(m_copyPath);
    m_copyPath.clear();
    // open and write are refused from now on as well.
    m_failed = true; // done: a second commit does nothing
    return true;
}

void WholeFileWriter::cancel()
{
    // An unnamed copy that is closed here without having been named is left with no name at all.
    m_file.close();
    if (!m_copyPath.isEmpty()) {
        QFile::remove(m_copyPath);
        writesUnderWay().remove(m_copyPath);
        m_copyPath.clear();
    }
    m_failed = true;
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, bool ownerOnly)
{
    WholeFileWriter file(path);
    // A failed open or write stops the chain before commit, and the destructor's cancel then
    // removes the copy.
    return file.open(ownerOnly) && file.write(bytes) && file.commit();
}

bool isInterruptedWriteName(const QString& fileName)
{
    static const QRegularExpression copy(QStringLiteral("^\\.tavrik-[0-9a-f]{16}\\.part$"));
    return copy.match(fileName).hasMatch();
}

int removeInterruptedWrites(const QString& folder)
{
    const QDir dir(folder);
    int removed = 0;
    // The wildcard is broad, and Hidden is needed because the names begin with "."; the pattern
    // check narrows the list. Copies this program is still writing are skipped, and only files
    // actually deleted are counted.
    for (const QString& name :
         dir.entryList({QStringLiteral(".tavrik-*.part")}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QString path = QDir::cleanPath(dir.absoluteFilePath(name));
        if (isInterruptedWriteName(name) && !writesUnderWay().contains(path) && QFile::remove(path))
            ++removed;
    }
    return removed;
}

} // namespace tavrik
