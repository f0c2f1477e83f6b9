/*
 * Builds the paths under the desktop's export folder: the top folder, a subfolder named by
 * examination date, and numbered JPEG names for each patient. Only exportPath touches the disk. It
 * creates the top folder, writing the note only when it creates that folder, then the dated
 * folder. It then tries numbered names until one is free.
 */
#include "output/ExportFolder.h"

#include "app/PatientFileName.h"
#include "app/TextCodec.h"
#include "app/WholeFileWriter.h"

#include <QDir>
#include <QFileInfo>

namespace tavrik {

namespace {

void writeNote(const QString& folder)
{
    writeWholeFile(QDir(folder).filePath(QStringLiteral("说明.txt")), exportFolderNote());
}

} // namespace

QString exportFolder(const QString& desktopFolder)
{
    return QDir(desktopFolder).filePath(exportFolderName());
}

QByteArray exportFolderNote()
{
    // The text is encoded to GB18030 bytes with CR LF line ends, so the note's size is fixed.
    return encodeGb18030(QStringLiteral(
        "说明：\r\n\r\n     如果导出报告到桌面，都会保存在当前文件夹中一个以检查日期命名的子文件夹中。\r\n"
        "     删除此文件夹及此文件夹中任意文件或文件夹都不影响数据库已经记录的数据。\r\n          \r\n    "
        " "));
}

QString datedFolderName(const QDate& examDate)
{
    // The year is taken modulo 100 and zero-padded to two digits, while month and day are not
    // padded: 2005-03-09 gives "05年3月9日".
    return QStringLiteral("%1年%2月%3日")
        .arg(examDate.year() % 100, 2, 10, QLatin1Char('0'))
        .arg(examDate.month())
        .arg(examDate.day());
}

QString datedExportFolder(const QString& desktopFolder, const QDate& examDate)
{
    return QDir(exportFolder(desktopFolder)).filePath(datedFolderName(examDate));
}

QString exportFileName(const QString& patientName, int n)
{
    // Blanks are removed before the number is appended, so "张 三" and "张三" share one numbering.
    return patientFileName(removeBlanks(patientName), QString::number(n) + QStringLiteral(".jpg"));
}

QString exportPath(const QString& desktopFolder, const QDate& examDate, const QString& patientName)
{
    // A missing desktop folder gives the same empty result as a folder that cannot be created.
    if (desktopFolder.isEmpty())
        return QString();
    const QString top = exportFolder(desktopFolder);
    if (!QFileInfo(top).isDir()) {
        if (!QDir().mkpath(top))
            return QString();
        // The note comes with the folder, once; whether the page itself can be written decides
        // the export.
        writeNote(top);
    }
    const QString dated = datedExportFolder(desktopFolder, examDate);
    // mkpath also succeeds when the folder already exists, so later exports of the same date reuse
    // it.
    if (!QDir().mkpath(dated))
        return QString();
    const QDir folder(dated);
    for (int n = 1;; ++n) {
        const QString path = folder.filePath(exportFileName(patientName, n));
        // QFileInfo::exists follows links, so a dangling link counts as missing. The isSymLink
        // test keeps such a name taken as well.
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return path;
    }
}

} // namespace tavrik
