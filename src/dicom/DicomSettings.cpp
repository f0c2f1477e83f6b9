/*
 * Reads and writes the DICOM settings in the store's dicom section, checking values on the way in.
 * An AE title must pass checkedAeTitle, a host is trimmed, and a port that is not a number or lies
 * outside 1 to 65535 becomes 0.
 */
#include "dicom/DicomSettings.h"

#include "app/SettingsStore.h"

namespace tavrik {
namespace {

const QString kSection = QStringLiteral("dicom");

struct PeerKeys
{
    const char* aeTitle;
    const char* host;
    const char* port;
};
constexpr PeerKeys kWorklistKeys{"WorklistAE", "WorklistHost", "WorklistPort"};
constexpr PeerKeys kArchiveKeys{"ArchiveAE", "ArchiveHost", "ArchivePort"};

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

DicomPeer readPeer(const SettingsStore& store, const PeerKeys& keys)
{
    DicomPeer peer;
    peer.aeTitle = checkedAeTitle(store.readValue(kSection, key(keys.aeTitle)));
    peer.host = store.readValue(kSection, key(keys.host)).trimmed();
    bool ok = false;
    const int port = store.readValue(kSection, key(keys.port)).trimmed().toInt(&ok);
    // Zero marks no port, which DicomPeer::isComplete rejects.
    peer.port = ok && port > 0 && port <= 65535 ? port : 0;
    return peer;
}

bool writePeer(SettingsStore& store, const PeerKeys& keys, const DicomPeer& peer)
{
    return store.writeValue(kSection, key(keys.aeTitle), peer.aeTitle) &&
           store.writeValue(kSection, key(keys.host), peer.host) &&
           store.writeValue(kSection, key(keys.port), peer.port > 0 ? QString::number(peer.port) : QString());
}

} // namespace

DicomSettings DicomSettings::read(const SettingsStore& store)
{
    DicomSettings settings;
    const QString station = checkedAeTitle(store.readValue(kSection, QStringLiteral("StationAE")));
    // An invalid or missing stored title keeps the member's default station title.
    if (!station.isEmpty())
        settings.stationAeTitle = station;
    settings.worklist = readPeer(store, kWorklistKeys);
    settings.archive = readPeer(store, kArchiveKeys);
    // Only the exact text 1 turns sending on; a missing or other value means off.
    settings.sendAfterFiling = store.readValue(kSection, QStringLiteral("AutoSend")) == QLatin1String("1");
    return settings;
}

bool DicomSettings::write(SettingsStore& store) const
{
    return store.writeValue(kSection, QStringLiteral("StationAE"), stationAeTitle) &&
           writePeer(store, kWorklistKeys, worklist) && writePeer(store, kArchiveKeys, archive) &&
           store.writeValue(kSection, QStringLiteral("AutoSend"),
                            sendAfterFiling ? QStringLiteral("1") : QStringLiteral("0"));
}

QString checkedAeTitle(const QString& typed)
{
    const QString title = typed.trimmed();
    // DICOM AE titles hold up to 16 printable ASCII characters without backslash; anything else
    // yields an empty title, never a shortened one.
    if (title.isEmpty() || title.size() > 16)
        return {};
    for (const QChar c : title)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e || c == QLatin1Char('\\'))
            return {};
    return title;
}

} // namespace tavrik
