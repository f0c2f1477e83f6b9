/*
 * Warns, only up to 9 o'clock, when the desktop pictures folder or the export folder has grown
 * past its limit. folderSizeMegabytes sums the files of a whole folder tree.
 * desktopFolderSizeWarning measures both folders and picks the text whose pair of flags matches.
 * checkDesktopFolderSizes passes it the clock's time and hands any text to the prompts.
 */
#include "capture/DesktopFolderCheck.h"

#include "app/Clock.h"
#include "app/DesktopFolders.h"
#include "app/Prompts.h"
#include "capture/PictureList.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <cmath>

namespace tavrik {

namespace {

// The folder of exported report pages on the desktop, kept by the report export.
constexpr double kPicturesLimit = 150;
constexpr double kExportsLimit = 50;
constexpr int kLatestHour = 9;

struct Warning
{
    bool pictures;
    bool exports;
    const char16_t* text;
};

// There is one row for each combination in which at least one folder is too big; with neither too
// big no row matches, so the result is empty.
constexpr Warning kWarnings[] = {
    {true, true,
     u"电脑桌面“超声检查图片”及“导出报告”两个文件夹中图片过多，建议闲暇时手动清理。\r\n"
     u"删除此文件夹中的图片及文件夹不影响数据库中的数据。"},
    {true, false,
     u"电脑桌面“超声检查图片”文件夹中图片过多，建议闲暇时手动清理。\r\n"
     u"删除此文件夹中的图片或文件夹不影响数据库中的数据。"},
    {false, true,
     u"电脑桌面“导出报告”文件夹中图片过多，建议闲暇时手动清理。\r\n"
     u"删除此文件夹中的图片及文件夹不影响数据库中的数据。"},
};

} // namespace

double folderSizeMegabytes(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return 0;
    qint64 bytes = 0;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        bytes += files.nextFileInfo().size();
    // Example: 165000000 bytes are 157.356 MB; times 10 this rounds to 1574, giving 157.4, which
    // reaches the 150 limit.
    return std::round(bytes / 1048576.0 * 10) / 10;
}

QString desktopFolderSizeWarning(const QString& desktopFolder, const QDateTime& now)
{
    // hour() > 9 still lets every time up to 9:59:59 through.
    if (desktopFolder.isEmpty() || now.time().hour() > kLatestHour)
        return {};
    const QDir desktop(desktopFolder);
    const bool pictures = folderSizeMegabytes(desktop.filePath(picturesFolderName())) >= kPicturesLimit;
    const bool exports = folderSizeMegabytes(desktop.filePath(exportFolderName())) >= kExportsLimit;
    for (const Warning& warning : kWarnings) {
        if (warning.pictures == pictures && warning.exports == exports)
            return QString::fromUtf16(warning.text);
    }
    return {};
}

void checkDesktopFolderSizes(const QString& desktopFolder, const Clock& clock, Prompts& prompts)
{
    const QString warning = desktopFolderSizeWarning(desktopFolder, clock.now());
    if (!warning.isEmpty())
        prompts.message(QStringLiteral("提示"), warning, PromptIcon::None);
}

} // namespace tavrik
