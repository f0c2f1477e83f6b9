#pragma once

#include <QDateTime>
#include <QString>

namespace tavrik {

class Clock;
class Prompts;

// Total size of the files in a folder tree, in megabytes (1048576 bytes) rounded to one decimal;
// 0 for a missing folder. Links are not followed.
double folderSizeMegabytes(const QString& folder);

// The warning about the desktop picture folders, or an empty text: only at 9 o'clock or earlier,
// when "超声检查图片" holds 150 MB or more or "导出报告" 50 MB or more. Nothing is ever deleted.
QString desktopFolderSizeWarning(const QString& desktopFolder, const QDateTime& now);

// Shows that warning (title "提示"), if any; run once when the main window is created.
void checkDesktopFolderSizes(const QString& desktopFolder, const Clock& clock, Prompts& prompts);

} // namespace tavrik
