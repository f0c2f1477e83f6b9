#pragma once

#include "dicom/DicomPeer.h"

#include <QString>

namespace tavrik {

class SettingsStore;

// The hospital network settings, kept in section "dicom" of the settings file.
struct DicomSettings
{
    QString stationAeTitle = QStringLiteral("TAVRIK");
    DicomPeer worklist;
    DicomPeer archive;
    bool sendAfterFiling = false; // "记录备案后自动发送到档案库"

    static DicomSettings read(const SettingsStore& store);
    // Writes every value; false when the settings file could not be written.
    bool write(SettingsStore& store) const;
};

// An AE title as DICOM allows it: at most 16 characters of printable ASCII without backslash,
// leading and trailing blanks removed. Returns an empty string for a title that cannot be one.
QString checkedAeTitle(const QString& typed);

} // namespace tavrik
