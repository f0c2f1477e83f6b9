#include "app/WholeFileWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tavrik {

namespace {

constexpr int kNameAttempts = 8;
constexpr int kLinkDepth = 128;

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
    return file.isSymLink() ? path : file.absoluteFilePath();
}

std::filesystem::path nativePath(const QString& path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

bool syncToDisk(QFile& file)
{
    if (!file.flush())
        return false;
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    return true;
#endif
}

// A rename is only durable once the folder that holds the new entry is synced too.
void syncFolder(const QString& path)
{
#ifdef Q_OS_UNIX
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
#else
    Q_UNUSED(path);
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
    if (!m_copyPath.isEmpty() || isInterruptedWriteName(QFileInfo(m_target).fileName()))
        return false;
    const QDir folder = QFileInfo(m_target).absoluteDir();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        m_file.setFileName(folder.filePath(copyName()));
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        if (m_file.error() != QFileDevice::OpenError || !folder.exists())
            return false;
    }
    if (!m_file.isOpen())
        return false;
    m_copyPath = QDir::cleanPath(m_file.fileName());
    writesUnderWay().add(m_copyPath);
    const QFile::Permissions permissions =
        ownerOnly ? QFile::ReadOwner | QFile::WriteOwner
                  : (QFileInfo::exists(m_target) ? QFile::permissions(m_target) : QFile::Permissions());
    // Before the first byte, so not even the copy shows a secret to others.
    if (permissions != QFile::Permissions() && !m_file.setPermissions(permissions)) {
        cancel();
        return false;
    }
    return true;
}

bool WholeFileWriter::write(const QByteArray& bytes)
{
    if (m_failed || !m_file.isOpen() || m_file.write(bytes) != bytes.size())
        m_failed = true;
    return !m_failed;
}

bool WholeFileWriter::commit()
{
    if (m_copyPath.isEmpty())
        return false;
    // A library that wrote the copy by name left it closed: opened again only to sync it.
    bool written =
        !m_failed && (m_file.isOpen() || m_file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly));
    written = written && syncToDisk(m_file);
    m_file.close();
    std::error_code error;
    if (written)
        std::filesystem::rename(nativePath(m_copyPath), nativePath(m_target), error);
    if (!written || error) {
        cancel();
        return false;
    }
    syncFolder(m_target);
    writesUnderWay().remove(m_copyPath);
    m_copyPath.clear();
    return true;
}

void WholeFileWriter::cancel()
{
    if (m_copyPath.isEmpty())
        return;
    m_file.close();
    QFile::remove(m_copyPath);
    writesUnderWay().remove(m_copyPath);
    m_copyPath.clear();
    m_failed = true;
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, bool ownerOnly)
{
    WholeFileWriter file(path);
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
    for (const QString& name :
         dir.entryList({QStringLiteral(".tavrik-*.part")}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QString path = QDir::cleanPath(dir.absoluteFilePath(name));
        if (isInterruptedWriteName(name) && !writesUnderWay().contains(path) && QFile::remove(path))
            ++removed;
    }
    return removed;
}

} // namespace tavrik
