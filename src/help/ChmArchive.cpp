/*
 * Wraps a chmlib handle: the constructor opens it and the destructor closes it. read and
 * objectNames give nothing when the open failed.
 */
#include "help/ChmArchive.h"

#include <QFile>

#include <chm_lib.h>

namespace tavrik {

namespace {

// No page or picture comes near this; a larger length means a damaged directory.
constexpr LONGUINT64 kLargestObject = 64 * 1024 * 1024;

int collectName(chmFile*, chmUnitInfo* info, void* context)
{
    const QString name = QString::fromUtf8(info->path);
    // Names starting "/#" or "/$" are the container's own bookkeeping.
    if (!name.startsWith(QStringLiteral("/#")) && !name.startsWith(QStringLiteral("/$")))
        static_cast<QStringList*>(context)->append(name);
    return CHM_ENUMERATOR_CONTINUE;
}

} // namespace

// A failed open leaves m_file null, which isOpen reports.
ChmArchive::ChmArchive(const QString& path) : m_file(chm_open(QFile::encodeName(path).constData())) {}

ChmArchive::~ChmArchive()
{
    if (m_file)
        chm_close(m_file);
}

std::optional<QByteArray> ChmArchive::read(const QString& objectName) const
{
    const QByteArray name = objectName.toUtf8();
    chmUnitInfo info{};
    // A name longer than chmlib's path limit is refused before it is resolved.
    if (!m_file || name.size() > CHM_MAX_PATHLEN ||
        chm_resolve_object(m_file, name.constData(), &info) != CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    if (info.length > kLargestObject)
        return std::nullopt;
    // Reads the whole length from offset 0. A short read gives nothing, so callers never see a
    // partial object.
    QByteArray bytes(qsizetype(info.length), Qt::Uninitialized);
    const LONGINT64 got = chm_retrieve_object(m_file, &info, reinterpret_cast<unsigned char*>(bytes.data()),
                                              0, LONGINT64(info.length));
    if (got != LONGINT64(info.length))
        return std::nullopt;
    return bytes;
}

QStringList ChmArchive::objectNames() const
{
    QStringList names;
    // Only ordinary files are enumerated, and collectName drops the container's own objects.
    if (m_file)
        chm_enumerate(m_file, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, collectName, &names);
    return names;
}

} // namespace tavrik
