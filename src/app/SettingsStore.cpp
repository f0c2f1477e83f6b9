#include "app/SettingsStore.h"

#include "app/IniFile.h"

namespace tavrik {

QString SettingsStore::readValue(const QString& section, const QString& key,
                                 const QString& defaultValue) const
{
    return IniFile(m_filePath).readValue(section, key, defaultValue);
}

bool SettingsStore::writeValue(const QString& section, const QString& key, const QString& value)
{
    return IniFile(m_filePath).writeValue(section, key, value);
}

bool SettingsStore::deleteKey(const QString& section, const QString& key)
{
    return IniFile(m_filePath).deleteKey(section, key);
}

QStringList SettingsStore::listKeys(const QString& section) const
{
    return IniFile(m_filePath).listKeys(section);
}

} // namespace tavrik
