#pragma once

#include <QString>

namespace tavrik {

// The two folders the workstation keeps on the user's desktop: grabbed pictures and exported
// report pages. The morning size check reads both.
inline QString picturesFolderName()
{
    return QStringLiteral("超声检查图片");
}

inline QString exportFolderName()
{
    return QStringLiteral("导出报告");
}

} // namespace tavrik
