#include "capture/PictureList.h"

#include "app/Clock.h"
#include "app/DesktopFolders.h"
#include "app/FileSync.h"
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

// The file appears under its name only once it is whole, and is on the disk, folder entry and
// all, before the call returns.
bool writeBitmap(const QString& path, const QImage& picture)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "bmp");
    if (!writer.write(picture) || !syncFileData(file) || !file.commit())
        return false;
    syncFolderOf(path);
    return true;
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
    // The file is finished; the list it would join goes now.
    if (m_pending)
        m_pending->written.wait();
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
    // One write at a time: the previous grab is on disk and listed before a name is chosen, so
    // its name counts as taken.
    filesWritten();
    const QString name = freeFileName();
    if (m_folder.isEmpty()) {
        list(name, centredOnWhite(picture, m_thumbnailSize));
        return name;
    }
    const QString path = QDir(m_folder).filePath(name);
    if (!ensureFolder()) {
        Q_EMIT grabNotFiled(path);
        return path;
    }
    const quint64 number = ++m_grabs;
    // The worker only posts: the grab is listed on this thread, which waits for the worker
    // before this object goes.
    std::future<bool> written = std::async(std::launch::async, [this, path, picture, number] {
        const bool done = writeBitmap(path, picture);
        QMetaObject::invokeMethod(
            this, [this, number] { listWrittenGrab(number); }, Qt::QueuedConnection);
        return done;
    });
    m_pending = PendingGrab{number, path, centredOnWhite(picture, m_thumbnailSize), std::move(written)};
    return path;
}

void PictureList::listWrittenGrab(quint64 number)
{
    if (m_pending && m_pending->number == number)
        filesWritten();
}

void PictureList::filesWritten()
{
    if (!m_pending)
        return;
    PendingGrab grab = std::move(*m_pending);
    m_pending.reset();
    if (grab.written.get())
        list(grab.path, grab.thumbnail);
    else
        Q_EMIT grabNotFiled(grab.path);
}

void PictureList::list(const QString& path, const QImage& thumbnail)
{
    m_entries.append(path);
    m_thumbnails.append(thumbnail);
    Q_EMIT entryAdded(count() - 1);
}

QString PictureList::notFiledHint()
{
    return QStringLiteral("图片未能保存到桌面<超声检查图片>文件夹，未加入图片列表，请检查磁盘后重新采集。");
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
        for (int i = first; i <= last; ++i)
            QFile::remove(m_entries[i]);
    }
    m_entries.remove(first, last - first + 1);
    m_thumbnails.remove(first, last - first + 1);
    Q_EMIT entriesRemoved();
}

} // namespace tavrik
