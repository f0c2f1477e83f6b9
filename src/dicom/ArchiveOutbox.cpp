/*
 * Keeps the archive's outgoing queue as folders and marker files, so every change of state is one
 * rename or one committed save. beginEntry and commitEntry bracket the building of an entry under
 * a staging name. pending and markSent serve the sender, which reads every entry's objects and
 * records each acknowledgment. state, study and withdraw answer for one key. Folder names ending
 * in the staging or withdrawn suffix are never treated as entries.
 */
#include "dicom/ArchiveOutbox.h"

#include "app/WorkingFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>

namespace tavrik {

namespace {

const QString kStaging = QStringLiteral(".part");
const QString kWithdrawn = QStringLiteral(".withdrawn");
const QString kStudyFile = QStringLiteral("study.json");
const QString kSentSuffix = QStringLiteral(".sent");

// QSaveFile writes to a temporary file and replaces path only on commit, so the target is never
// left partly written; a short write fails without committing.
bool writeSynced(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QStringList objectsIn(const QString& entry)
{
    // Only regular files ending in .dcm, sorted by name; the .sent markers and study.json never
    // match.
    return QDir(entry).entryList({QStringLiteral("*.dcm")}, QDir::Files, QDir::Name);
}

bool isEntryName(const QString& name)
{
    return !name.endsWith(kStaging) && !name.endsWith(kWithdrawn);
}

} // namespace

ArchiveOutbox::ArchiveOutbox(QString folder) : m_folder(std::move(folder)) {}

QString ArchiveOutbox::folderOf(const WorkingFiles& files)
{
    return files.accessoryFolder() + QStringLiteral("/档案库发送队列");
}

QString ArchiveOutbox::beginEntry(const QString& key)
{
    const QString staging = entryPath(key) + kStaging;
    // Clears a staging folder that a failed or killed earlier attempt left, so the new entry
    // starts empty.
    QDir(staging).removeRecursively();
    if (!QDir().mkpath(staging))
        return {};
    return staging;
}

bool ArchiveOutbox::commitEntry(const QString& key, const ArchiveStudy& study)
{
    const QJsonObject identity{{QStringLiteral("studyInstanceUid"), study.studyInstanceUid},
                               {QStringLiteral("accessionNumber"), study.accessionNumber},
                               {QStringLiteral("patientId"), study.patientId},
                               {QStringLiteral("birthDate"), study.birthDate.toString(Qt::ISODate)},
                               {QStringLiteral("requestedProcedure"), study.requestedProcedure}};
    const QString staging = entryPath(key) + kStaging;
    if (!writeSynced(staging + u'/' + kStudyFile, QJsonDocument(identity).toJson()))
        return false;
    // A key is queued once: a second filing of the same row would only repeat the same objects.
    if (QFileInfo::exists(entryPath(key))) {
        QDir(staging).removeRecursively();
        return true;
    }
    return QDir().rename(staging, entryPath(key));
}

void ArchiveOutbox::removeLeftovers()
{
    // Any folder whose name ends in a staging or withdrawn suffix is an unfinished build or
    // withdrawal and is deleted whole.
    const QStringList names = QDir(m_folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names)
        if (!isEntryName(name))
            QDir(m_folder + u'/' + name).removeRecursively();
}

QList<ArchiveOutbox::PendingObject> ArchiveOutbox::pending() const
{
    // In name order: the archive files each object by its own identity, whatever the order.
    const QFileInfoList entries = QDir(m_folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QList<PendingObject> objects;
    for (const QFileInfo& entry : std::as_const(entries)) {
        if (!isEntryName(entry.fileName()))
            continue;
        for (const QString& name : objectsIn(entry.filePath())) {
            const QString path = entry.filePath() + u'/' + name;
            // Acknowledged, killed before the file went: finish what markSent began.
            if (QFileInfo::exists(path + kSentSuffix))
                QFile::remove(path);
            else
                objects.append({entry.fileName(), path});
        }
    }
    return objects;
}

bool ArchiveOutbox::markSent(const PendingObject& object)
{
    // The marker's presence, not its content, is the record; if it cannot be saved the object
    // stays and goes again on a later pass.
    if (!writeSynced(object.path + kSentSuffix, QByteArray()))
        return false;
    QFile::remove(object.path);
    return true;
}

ArchiveOutbox::State ArchiveOutbox::state(const QString& key) const
{
    const QString entry = entryPath(key);
    if (!QFileInfo(entry).isDir())
        return State::NotQueued;
    const QStringList objects = objectsIn(entry);
    // Waiting while any object lacks its marker; an entry whose objects are all marked, or which
    // holds none, counts as Sent.
    const bool waiting = std::any_of(objects.begin(), objects.end(), [&](const QString& name) {
        return !QFileInfo::exists(entry + u'/' + name + kSentSuffix);
    });
    return waiting ? State::Waiting : State::Sent;
}

std::optional<ArchiveStudy> ArchiveOutbox::study(const QString& key) const
{
    QFile file(entryPath(key) + u'/' + kStudyFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject identity = QJsonDocument::fromJson(file.readAll()).object();
    // A missing file, unparsable JSON or a non-object document all end here as nullopt; a stored
    // empty birth date reads back as a null QDate.
    if (identity.isEmpty())
        return std::nullopt;
    ArchiveStudy study;
    study.studyInstanceUid = identity.value(QStringLiteral("studyInstanceUid")).toString();
    study.accessionNumber = identity.value(QStringLiteral("accessionNumber")).toString();
    study.patientId = identity.value(QStringLiteral("patientId")).toString();
    study.birthDate = QDate::fromString(identity.value(QStringLiteral("birthDate")).toString(), Qt::ISODate);
    study.requestedProcedure = identity.value(QStringLiteral("requestedProcedure")).toString();
    return study;
}

bool ArchiveOutbox::withdraw(const QString& key)
{
    // Only an entry with objects still unsent is withdrawn; for a Sent or absent entry nothing
    // changes and false is returned.
    if (state(key) != State::Waiting)
        return false;
    const QString away = entryPath(key) + kWithdrawn;
    QDir(away).removeRecursively();
    // The rename hides the entry from pending in one step; a kill during the removal leaves only a
    // withdrawn folder for removeLeftovers.
    if (!QDir().rename(entryPath(key), away))
        return false;
    QDir(away).removeRecursively();
    return true;
}

} // namespace tavrik
