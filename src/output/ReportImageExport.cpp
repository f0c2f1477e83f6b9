/*
 * Paints a report page as an image, encodes it as JPEG and writes it into a dated folder under the
 * given desktop folder. The caller gets either the painted image or a Chinese message naming the
 * folder or file that could not be written.
 */
#include "output/ReportImageExport.h"

#include "app/WholeFileWriter.h"
#include "output/ExportFolder.h"
#include "output/ReportImagePainter.h"
#include "store/JpegEncoder.h"

#include <QDir>
#include <QFileInfo>

namespace tavrik {

namespace {

QString folderNotCreated(const QString& folder)
{
    return QStringLiteral("导出报告失败：无法在桌面建立文件夹“%1”，请检查桌面是否可以写入。")
        .arg(QDir::toNativeSeparators(folder));
}

QString fileNotWritten(const QString& path)
{
    return QStringLiteral("导出报告失败：无法写入文件“%1”，请检查磁盘空间和桌面是否可以写入。")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace

QImage exportReportImage(const ReportPage& page, const QString& path)
{
    const QImage image = paintReportImage(page);
    const QByteArray jpeg = encodeJpeg(image, kExportJpegQuality);
    // An export killed earlier in this folder left its copy there.
    removeInterruptedWrites(QFileInfo(path).absolutePath());
    // An empty encoding or a failed write gives a null image, which exportReportToDesktop turns
    // into the file message.
    if (jpeg.isEmpty() || !writeWholeFile(path, jpeg))
        return QImage();
    // The image already painted is returned, so the caller need not read the file back.
    return image;
}

ReportImageExport exportReportToDesktop(const ReportPage& page, const QString& desktopFolder)
{
    ReportImageExport result;
    result.path = exportPath(desktopFolder, page.examDate, page.name);
    // An empty path is reported as the dated folder not being made.
    if (result.path.isEmpty()) {
        result.problem = folderNotCreated(datedExportFolder(desktopFolder, page.examDate));
        return result;
    }
    result.page = exportReportImage(page, result.path);
    if (result.page.isNull())
        result.problem = fileNotWritten(result.path);
    return result;
}

} // namespace tavrik
