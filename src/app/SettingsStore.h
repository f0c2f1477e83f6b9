#pragma once

#include <QString>
#include <QStringList>

namespace tavrik {

// Reader and writer of the workstation's INI settings file (GB18030 text, Windows profile
// semantics). Every write goes to disk at once and atomically.
class SettingsStore
{
public:
    explicit SettingsStore(QString filePath) : m_filePath(std::move(filePath)) {}

    const QString& filePath() const { return m_filePath; }

    QString readValue(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    bool writeValue(const QString& section, const QString& key, const QString& value);
    bool deleteKey(const QString& section, const QString& key);
    // Key names of a section in file order, limited the way the profile listing is (254 bytes).
    QStringList listKeys(const QString& section) const;

private:
    QString m_filePath;
};

} // namespace tavrik
