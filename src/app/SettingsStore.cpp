/*
 * Forwards every read, write, deletion and key listing unchanged to the IniFile member, return
 * values included. The only setting SettingsStore adds is the owner-only mode set in its
 * constructor.
 */
#include "app/SettingsStore.h"

namespace tavrik {

QString SettingsStore::readValue(const QString& section, const QString& key,
                                 const QString& defaultValue) const
{
    return m_file.readValue(section, key, defaultValue);
}

bool SettingsStore::writeValue(const QString& section, const QString& key, const QString& value)
{
    return m_file.writeValue(section, key, value);
}

bool SettingsStore::deleteKey(const QString& section, const QString& key)
{
    return m_file.deleteKey(section, key);
}

QStringList SettingsStore::listKeys(const QString& section) const
{
    return m_file.listKeys(section);
}

} // namespace tavrik
