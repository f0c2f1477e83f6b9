#pragma once

#include "dicom/ArchiveStudy.h"

#include <QList>
#include <QString>
#include <optional>

namespace tavrik {

class WorkingFiles;

// The outgoing queue to the archive: a folder "档案库发送队列" in the accessory folder with one
// entry per examination, named by its archive key (archiveKeyOf). An entry holds the objects
// still to send ("*.dcm") and the study identity ("study.json"). The queue lives in files so it
// survives restarts and kills; the library file stays as older versions wrote it.
//
// Each step is one rename or one synced file, so a kill at any point leaves a state the next
// start understands: an entry is written under "<key>.part" and renamed when complete; an
// acknowledged object gets its "*.sent" marker synced before its ".dcm" goes, so it is never
// sent again; a withdrawn entry is renamed away before it is removed.
class ArchiveOutbox
{
public:
    enum class State
    {
        NotQueued, // never queued here (sending was off, or filed before this version)
        Waiting,   // objects wait for the archive's acknowledgment
        Sent,      // the archive acknowledged every object
    };

    // One object waiting in the queue.
    struct PendingObject
    {
        QString key;
        QString path;
    };

    explicit ArchiveOutbox(QString folder);
    static QString folderOf(const WorkingFiles& files);

    const QString& folder() const { return m_folder; }

    // A fresh staging folder for key's entry (an older unfinished one is removed); empty when it
    // cannot be made.
    QString beginEntry(const QString& key);
    // Saves the identity into the staging folder and makes the entry visible to the sender.
    bool commitEntry(const QString& key, const ArchiveStudy& study);
    // Removes what a kill left half made or half withdrawn.
    void removeLeftovers();

    // Objects still to send, by entry and object name.
    QList<PendingObject> pending() const;
    // Records the archive's acknowledgment durably, then drops the object's file.
    bool markSent(const PendingObject& object);

    State state(const QString& key) const;
    std::optional<ArchiveStudy> study(const QString& key) const;
    // A deleted examination: an entry still waiting is removed unsent. True when one was.
    bool withdraw(const QString& key);

private:
    QString entryPath(const QString& key) const { return m_folder + u'/' + key; }

    QString m_folder;
};

} // namespace tavrik
