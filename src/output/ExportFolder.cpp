#include "output/ExportFolder.h"

#include "app/TextCodec.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <iterator>

namespace tavrik {

namespace {

// Bytes of a file name on Linux; Windows counts UTF-16 units, never more than these.
constexpr int kMaxFileNameBytes = 255;
constexpr int kMaxNumberBytes = 10;

bool isWindowsDeviceName(const QString& stem)
{
    static const QStringList numbered{QStringLiteral("COM"), QStringLiteral("LPT")};
    return stem.size() == 4 && stem[3] >= u'1' && stem[3] <= u'9' &&
           numbered.contains(stem.left(3), Qt::CaseInsensitive);
}

void writeNote(const QString& folder)
{
    QSaveFile note(QDir(folder).filePath(QStringLiteral("说明.txt")));
    if (note.open(QIODevice::WriteOnly) && note.write(exportFolderNote()) == exportFolderNote().size())
        note.commit();
}

} // namespace

QString exportFolder(const QString& desktopFolder)
{
    return QDir(desktopFolder).filePath(exportFolderName());
}

QByteArray exportFolderNote()
{
    return encodeGb18030(QStringLiteral(
        "说明：\r\n\r\n     如果导出报告到桌面，都会保存在当前文件夹中一个以检查日期命名的子文件夹中。\r\n"
        "     删除此文件夹及此文件夹中任意文件或文件夹都不影响数据库已经记录的数据。\r\n          \r\n    "
        " "));
}

QString datedFolderName(const QDate& examDate)
{
    return QStringLiteral("%1年%2月%3日")
        .arg(examDate.year() % 100, 2, 10, QLatin1Char('0'))
        .arg(examDate.month())
        .arg(examDate.day());
}

QString datedExportFolder(const QString& desktopFolder, const QDate& examDate)
{
    return QDir(exportFolder(desktopFolder)).filePath(datedFolderName(examDate));
}

QString withoutPathCharacters(QString name)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    name.removeIf([](QChar c) { return forbidden.contains(c) || c.unicode() < 0x20; });
    return name;
}

QString exportFileStem(const QString& patientName)
{
    QString stem = withoutPathCharacters(removeBlanks(patientName));
    const int maxBytes = kMaxFileNameBytes - kMaxNumberBytes - int(std::size("_.jpg") - 1);
    while (stem.toUtf8().size() > maxBytes)
        stem.chop(stem.size() >= 2 && stem.back().isLowSurrogate() ? 2 : 1);
    return stem;
}

QString exportFileName(const QString& stem, int n)
{
    const QString number = QString::number(n);
    const QString name = isWindowsDeviceName(stem + number) ? stem + u'_' + number : stem + number;
    return name + QStringLiteral(".jpg");
}

QString exportPath(const QString& desktopFolder, const QDate& examDate, const QString& patientName)
{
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
    if (!QDir().mkpath(dated))
        return QString();
    const QDir folder(dated);
    const QString stem = exportFileStem(patientName);
    for (int n = 1;; ++n) {
        const QString path = folder.filePath(exportFileName(stem, n));
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return path;
    }
}

} // namespace tavrik
