#include "help/HelpFile.h"

#include "app/WholeFileWriter.h"
#include "help/ChmArchive.h"

#include <QCryptographicHash>
#include <QFile>

namespace tavrik {

bool isBuiltInVersion(const QString& path, const BuiltInHelpFile& builtIn)
{
    QFile file(path);
    // A file of another size cannot have the same digest: no need to read it (it may be huge).
    if (!file.open(QIODevice::ReadOnly) || file.size() != builtIn.bytes.size())
        return false;
    QCryptographicHash md5(QCryptographicHash::Md5);
    if (!md5.addData(&file))
        return false;
    return md5.result().toHex() == builtIn.digest;
}

HelpFileState ensureHelpFile(const QString& path, const BuiltInHelpFile& builtIn)
{
    if (isBuiltInVersion(path, builtIn))
        return HelpFileState::Current;
    if (!writeWholeFile(path, builtIn.bytes))
        return HelpFileState::Unwritable;
    return HelpFileState::Written;
}

std::optional<QByteArray> HelpFile::read(const QString& objectName) const
{
    if (!isBuiltInVersion(m_path, m_builtIn))
        return std::nullopt;
    const ChmArchive archive(m_path);
    return archive.read(objectName);
}

} // namespace tavrik
