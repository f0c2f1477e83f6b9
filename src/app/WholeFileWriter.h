#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace tavrik {

// Writes a file whole or not at all: the bytes go to a temporary copy beside the file, which is
// flushed, synced and renamed over it only once complete. Where the system allows (Linux), the
// copy has no name until that rename, so a write stopped halfway leaves nothing. Otherwise, and
// for the rename itself, its name is the workstation's own (".tavrik-" and 16 hexadecimal digits
// and ".part"), never derived from the file's name, so it fits wherever the file's name fits,
// and a copy a kill left behind is told apart from every other file in the folder
// (removeInterruptedWrites). A write that fails or is given up removes its copy at once.
class WholeFileWriter
{
public:
    explicit WholeFileWriter(QString target);
    // A write not committed leaves nothing behind.
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // Creates the copy. It takes the permissions of the file it will replace, or those of a new
    // file; with ownerOnly, read and write for the owner only from its first byte on. False when
    // the folder takes no new file, or when the target's own name is a copy's name.
    bool open(bool ownerOnly = false);
    // The open copy, for writers that stream into a device.
    QFile& file() { return m_file; }
    // A path that opens the copy, for libraries that write a file by name (after open; the
    // copy stays open meanwhile).
    QString copyPath() const;
    bool write(const QByteArray& bytes);
    // Puts the copy in place of the target. False (and the copy removed) on any failure, an
    // earlier short write included; the target then keeps what it held.
    bool commit();
    // Gives the write up and removes the copy.
    void cancel();

    // Names every copy from its start, as systems without unnamed files do (a FAT memory stick,
    // Windows); for the tests of that path.
    static void setNamedCopiesOnly(bool named);

private:
    bool openUnnamed();
    bool openNamed();
    bool takePermissions(bool ownerOnly);
    bool nameUnnamedCopy();

    QString m_target;
    QString m_copyPath; // the copy's name in the folder; empty while it has none
    QFile m_file;
    bool m_unnamed = false;
    bool m_failed = false;
};

// The whole of bytes to path (see WholeFileWriter).
bool writeWholeFile(const QString& path, const QByteArray& bytes, bool ownerOnly = false);

// Whether fileName is the name of a WholeFileWriter copy.
bool isInterruptedWriteName(const QString& fileName);

// Removes the copies in folder that writes cut short by a kill or a power cut left, except those
// of writes still under way in this program. Other files stay, whatever their names. Returns how
// many were removed.
int removeInterruptedWrites(const QString& folder);

} // namespace tavrik
