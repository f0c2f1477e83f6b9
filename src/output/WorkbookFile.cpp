#include "output/WorkbookFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

namespace tavrik {

namespace {

// A new empty file beside path, with the permissions a new file gets there; empty when the
// folder takes no new file. A name already taken is tried again with another.
QString reservePartFile(const QString& path)
{
    if (!QFileInfo(path).absoluteDir().exists())
        return {};
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString candidate =
            path + QStringLiteral(".%1.part").arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
        QFile file(candidate);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return candidate;
    }
    return {};
}

// Replaces target by source in one step, also over an existing file.
bool replaceFile(const QString& source, const QString& target)
{
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(source.toStdU16String()),
                            std::filesystem::path(target.toStdU16String()), error);
    return !error;
}

} // namespace

SheetWriteResult writeWorkbook(const QString& path, const SheetStyle& style, const SheetRows& rows,
                               const SheetWriteHooks& hooks)
{
    if (hooks.isCancelled())
        return SheetWriteResult::Cancelled;
    if (QFileInfo(path).isDir())
        return SheetWriteResult::Failed;
    const QString part = reservePartFile(path);
    if (part.isEmpty())
        return SheetWriteResult::Failed;
    const SheetWriteResult result = sheetFormatOf(path) == SheetFormat::Xlsx
                                        ? writeXlsxFile(part, style, rows, hooks)
                                        : writeXlsFile(part, style, rows, hooks);
    // A cancel that came while the file was being finished still leaves nothing behind.
    if (result == SheetWriteResult::Written && !hooks.isCancelled() && replaceFile(part, path))
        return result;
    QFile::remove(part);
    if (result == SheetWriteResult::Written)
        return hooks.isCancelled() ? SheetWriteResult::Cancelled : SheetWriteResult::Failed;
    return result;
}

} // namespace tavrik
