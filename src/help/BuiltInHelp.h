#pragma once

#include "app/LayoutKind.h"
#include "app/WorkingFiles.h"

#include <QByteArray>
#include <QString>

namespace tavrik {

// The help file is written beside the program (the run folder, not the accessory folder).
inline constexpr char16_t kHelpFileName[] = u"Tavrik超声工作站使用帮助.chm";
QString helpFilePath(const WorkingFiles& files);

// One built-in version of the help file, compiled and embedded at build time.
struct BuiltInHelpFile
{
    QByteArray bytes;
    // MD5 of bytes as 32 lower-case hexadecimal digits.
    QByteArray digest;
};

// Each main window layout has its own version; both hold the same pages and pictures.
const BuiltInHelpFile& builtInHelpFile(LayoutKind layout);

} // namespace tavrik
