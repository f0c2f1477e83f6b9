#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

#include <future>
#include <optional>

namespace tavrik {

class Clock;

// Whether removing a list entry also deletes its picture file.
enum class PictureFileAction
{
    KeepFile,
    DeleteFile
};

// The grabbed pictures of the current examination: each one a bitmap file in the desktop folder
// "超声检查图片", named by the time of the grab, and a thumbnail. Entries are listed in the order
// of grabbing and start empty at every run. Files are deleted or moved only by explicit commands;
// failed deletions and moves are silent, a failed write is told (grabNotFiled).
class PictureList : public QObject
{
    Q_OBJECT
public:
    // desktopFolder holds "超声检查图片" (empty: nothing is written, moved or deleted);
    // thumbnails are squares of the layout's thumbnail size with the picture centred on white,
    // shrunk to fit and never enlarged.
    PictureList(const QString& desktopFolder, const Clock& clock, QSize thumbnailSize,
                QObject* parent = nullptr);
    ~PictureList() override;

    static QString folderName(); // "超声检查图片"
    // The fixed text of "说明.txt" as it is written (GB18030, CR LF).
    static QByteArray readmeBytes();

    QString picturesFolder() const { return m_folder; }
    QSize thumbnailSize() const { return m_thumbnailSize; }

    // Files a grabbed picture: creates the folder with its "说明.txt" when missing, writes the
    // picture as "Y-M-D h-m-s.bmp" (local time, no leading zeros) and lists it. A later grab in
    // the same second gets "(2)", "(3)", ... before ".bmp", so no picture is overwritten.
    // The file is written and synced to the disk on a worker thread, so the grab does not wait
    // for the disk; the picture is listed (entryAdded) only once its file is complete and on the
    // disk, so a program stopped meanwhile never leaves a listed picture without its file. A
    // write that fails lists nothing and emits grabNotFiled. Returns the file's path.
    QString addGrabbedPicture(const QImage& picture);
    // Waits until the grab being filed is written, and lists it at once (otherwise it is listed
    // when control returns to the event loop).
    void filesWritten();

    int count() const { return int(m_entries.size()); }
    QString entryPath(int index) const { return m_entries.value(index); }
    QImage thumbnail(int index) const { return m_thumbnails.value(index); }
    QString caption(int index) const { return captionOf(entryPath(index)); }
    // The time of the grab with a leading blank: from the last blank of the path up to its last
    // full stop.
    static QString captionOf(const QString& path);

    // Entry k alone, entries 0 to k, or all entries; with DeleteFile their files go too, in
    // entry order (a file already gone is no error).
    void removeEntry(int k, PictureFileAction action);
    void removeThrough(int k, PictureFileAction action);
    void clear(PictureFileAction action);

    // Moves the files of entries first to last into the patient folder "超声检查图片/<name>"
    // (created when missing) and removes those entries. name must have passed
    // checkPatientFolderName. A file whose name is taken in the patient folder stays where it is;
    // its entry goes all the same.
    void moveToPatientFolder(const QString& name, int first, int last);

    // The hint for a grab whose file could not be written.
    static QString notFiledHint();

Q_SIGNALS:
    void entryAdded(int index);
    // The file of a grab could not be written, so the grab was not listed.
    void grabNotFiled(const QString& path);
    // Entries were removed: the view is rebuilt from the remaining ones.
    void entriesRemoved();

private:
    // A grab whose file is being written: listed when the write ends.
    struct PendingGrab
    {
        quint64 number = 0;
        QString path;
        QImage thumbnail;
        std::future<bool> written;
    };

    bool ensureFolder() const;
    QString freeFileName() const;
    void list(const QString& path, const QImage& thumbnail);
    void listWrittenGrab(quint64 number);
    void removeRange(int first, int last, PictureFileAction action);

    QString m_folder;
    const Clock& m_clock;
    QSize m_thumbnailSize;
    QList<QString> m_entries;
    QList<QImage> m_thumbnails;
    std::optional<PendingGrab> m_pending; // at most one file is written at a time
    quint64 m_grabs = 0;
};

} // namespace tavrik
