#pragma once

#include "help/BuiltInHelp.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tavrik {

// What the check of the help file on disk found or did.
enum class HelpFileState
{
    Current,   // the file already was the built-in version
    Written,   // it was missing or different and the built-in version was written
    Unwritable // it was missing or different and could not be replaced
};

// Makes the file at path the built-in version: a missing file, or one whose MD5 digest differs,
// is replaced (atomically, so a reader never meets half a file). Failures are not reported
// beyond the returned state.
HelpFileState ensureHelpFile(const QString& path, const BuiltInHelpFile& builtIn);

// Whether the file at path is byte for byte the built-in version (same size, same MD5 digest).
bool isBuiltInVersion(const QString& path, const BuiltInHelpFile& builtIn);

// The help file of one main window: its path beside the program and the window's built-in version.
class HelpFile
{
public:
    HelpFile(QString path, const BuiltInHelpFile& builtIn) : m_path(std::move(path)), m_builtIn(builtIn) {}

    const QString& path() const { return m_path; }
    HelpFileState ensure() const { return ensureHelpFile(m_path, m_builtIn); }

    // One page or picture from the file on disk. The compiled-file parser only ever sees the
    // built-in version: any other file (damaged, truncated, replaced) gives nothing.
    std::optional<QByteArray> read(const QString& objectName) const;

private:
    QString m_path;
    const BuiltInHelpFile& m_builtIn;
};

} // namespace tavrik
