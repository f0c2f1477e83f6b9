#include "capture/PictureList.h"

#include "app/Clock.h"
#include "app/DesktopFolders.h"
#include "app/PatientFileName.h"
#include "app/TextCodec.h"
#include "capture/PictureCanvas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

namespace tavrik {

namespace {

const QString kReadmeName = QStringLiteral("说明.txt");
const QString kReadme =
    QStringLiteral("说明：\r\n\r\n     软件每次截图都会保存到当前文件夹中，并显示到图片列表框中。\r\n"
                   "     文件夹中图片可以直接拖放到诊断图片框中发报告。\r\n\r\n"
                   "     "
                   "发完报告后用过的图片都可以删除。删除此文件夹及此文件夹中任意文件或文件夹都不影响数据库已"
                   "经记录的数据。\r\n"
                   "          \r\n     ");

QString timeName(const QDateTime& time)
{
    const QDate d = time.date();
    const QTime t = time.time();
    return QStringLiteral("%1-%2-%3 %4-%5-%6")
        .arg(d.year())
        .arg(d.month())
        .arg(d.day())
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second());
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

bool writeBitmap(const QString& path, const QImage& picture)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "bmp");
    return writer.write(picture) && file.commit();
}

} // namespace

PictureList::PictureList(const QString& desktopFolder, const Clock& clock, QSize thumbnailSize,
                         QObject* parent)
    : QObject(parent),
      m_folder(desktopFolder.isEmpty() ? QString() : QDir(desktopFolder).filePath(folderName())),
      m_clock(clock), m_thumbnailSize(thumbnailSize)
{
}

PictureList::~PictureList()
{
    filesWritten();
}

QString PictureList::folderName()
{
    return picturesFolderName();
}

QByteArray PictureList::readmeBytes()
{
    return encodeGb18030(kReadme);
}

QString PictureList::addGrabbedPicture(const QImage& picture)
{
    // One write at a time: the previous file is on disk before a name is chosen, so a picture
    // whose entry was taken off the list meanwhile still keeps its name.
    filesWritten();
    const QString name = freeFileName();
    const QString path = m_folder.isEmpty() ? name : QDir(m_folder).filePath(name);
    // A failed write still lists the picture; its file is simply missing.
    if (ensureFolder()) {
        m_write = std::async(std::launch::async, [path, picture] { writeBitmap(path, picture); });
    }
    m_entries.append(path);
    m_thumbnails.append(centredOnWhite(picture, m_thumbnailSize));
    Q_EMIT entryAdded(count() - 1);
    return path;
}

// "说明.txt" is written only together with the folder: a folder that exists is left as it is.
bool PictureList::ensureFolder() const
{
    if (m_folder.isEmpty())
        return false;
    if (QFileInfo::exists(m_folder))
        return true;
    if (!QDir().mkpath(m_folder))
        return false;
    writeFile(QDir(m_folder).filePath(kReadmeName), readmeBytes());
    return true;
}

QString PictureList::freeFileName() const
{
    const QString base = timeName(m_clock.now());
    const auto taken = [this](const QString& name) {
        const QString path = m_folder.isEmpty() ? name : QDir(m_folder).filePath(name);
        return m_entries.contains(path) || (!m_folder.isEmpty() && QFileInfo::exists(path));
    };
    QString name = base + QStringLiteral(".bmp");
    for (int n = 2; taken(name); ++n)
        name = QStringLiteral("%1(%2).bmp").arg(base).arg(n);
    return name;
}

void PictureList::filesWritten()
{
    if (m_write.valid())
        m_write.get();
}

QString PictureList::captionOf(const QString& path)
{
    const qsizetype blank = path.lastIndexOf(u' ');
    const qsizetype stop = path.lastIndexOf(u'.');
    if (blank < 0 || stop < blank)
        return {};
    return path.mid(blank, stop - blank);
}

void PictureList::removeEntry(int k, PictureFileAction action)
{
    removeRange(k, k, action);
}

void PictureList::removeThrough(int k, PictureFileAction action)
{
    removeRange(0, k, action);
}

void PictureList::clear(PictureFileAction action)
{
    removeRange(0, count() - 1, action);
}

void PictureList::moveToPatientFolder(const QString& name, int first, int last)
{
    if (first < 0 || last >= count() || first > last)
        return;
    if (!m_folder.isEmpty()) {
        filesWritten();
        ensureFolder();
        // The name passed checkPatientFolderName; made a file name again so no caller can leave the folder.
        const QDir patientFolder(QDir(m_folder).filePath(patientFileName(name)));
        QDir().mkpath(patientFolder.path());
        // QFile::rename never replaces an existing file: a name taken in the patient folder stays put.
        for (int i = first; i <= last; ++i)
            QFile::rename(m_entries[i], patientFolder.filePath(QFileInfo(m_entries[i]).fileName()));
    }
    removeRange(first, last, PictureFileAction::KeepFile);
}

void PictureList::removeRange(int first, int last, PictureFileAction action)
{
    if (first < 0 || last >= count() || first > last)
        return;
    if (action == PictureFileAction::DeleteFile && !m_folder.isEmpty()) {
        filesWritten();
        for (int i = first; i <= last; ++i)
            QFile::remove(m_entries[i]);
    }
    m_entries.remove(first, last - first + 1);
    m_thumbnails.remove(first, last - first + 1);
    Q_EMIT entriesRemoved();
}

} // namespace tavrik
