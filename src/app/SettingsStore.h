#pragma once

#include "app/IniFile.h"

#include <QString>
#include <QStringList>

namespace tavrik {

// Reader and writer of the workstation's INI settings file (GB18030 text, Windows profile
// semantics). Every write goes to disk at once and atomically. The file holds the password
// verifier, so it is written readable by its owner only. It is parsed once per change.
class SettingsStore
{
public:
    explicit SettingsStore(const QString& filePath) : m_file(filePath) { m_file.setOwnerOnly(true); }

    const QString& filePath() const { return m_file.filePath(); }

    QString readValue(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    bool writeValue(const QString& section, const QString& key, const QString& value);
    bool deleteKey(const QString& section, const QString& key);
    // Key names of a section in file order, limited the way the profile listing is (254 bytes).
    QStringList listKeys(const QString& section) const;

    // How many times the file has been parsed (each change of the file costs one parse).
    int parseCount() const { return m_file.parseCount(); }

private:
    IniFile m_file;
};

} // namespace tavrik
