/*
 * Serves the two embedded help files and their digests, which are loaded once from Qt resources,
 * and gives the path where the help file is written.
 */
#include "help/BuiltInHelp.h"

#include <QResource>

namespace tavrik {

namespace {

// The resources are stored uncompressed, so the bytes are used in place.
QByteArray embedded(const QString& name)
{
    const QResource resource(QStringLiteral(":/help/") + name);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        qFatal("built-in help file %s is missing", qPrintable(name));
    // fromRawData wraps the resource bytes without copying them.
    return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size());
}

BuiltInHelpFile load(const QString& stem)
{
    return {embedded(stem + QStringLiteral(".chm")), embedded(stem + QStringLiteral(".md5")).trimmed()};
}

} // namespace

QString helpFilePath(const WorkingFiles& files)
{
    return files.runFolder() + u'/' + QString::fromUtf16(kHelpFileName);
}

const BuiltInHelpFile& builtInHelpFile(LayoutKind layout)
{
    // Both versions are loaded on the first call, whichever layout asks; a missing or compressed
    // one stops the program.
    static const BuiltInHelpFile compact = load(QStringLiteral("compact"));
    static const BuiltInHelpFile large = load(QStringLiteral("large"));
    return layout == LayoutKind::Compact ? compact : large;
}

} // namespace tavrik
