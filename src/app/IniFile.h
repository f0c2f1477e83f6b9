#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tavrik {

// An INI text file with the semantics of the Windows profile functions, over GB18030 bytes:
// section and key names compare without letter case and without surrounding blanks, a
// replaced entry keeps its line, a new entry goes to the end of its section and a new section
// to the end of the file. Lines nobody touches are written back byte for byte. Nothing is
// cached: every call reads the file, and every change rewrites it atomically (temporary file
// in the same folder, flush, rename), so a crash leaves either the old or the new file.
class IniFile
{
public:
    // A value read comes back through a 10,240-byte area: at most 10,239 bytes of it.
    static constexpr int kMaxValueBytes = 10239;
    // A listing comes back through a 255-byte area, every name followed by a zero byte and the
    // list by one more: the names, each counted one byte longer, fit in 254 bytes.
    static constexpr int kListingBytes = 254;

    explicit IniFile(QString filePath) : m_filePath(std::move(filePath)) {}

    const QString& filePath() const { return m_filePath; }

    // The stored text, or defaultValue when the file, the section or the key is missing.
    QString readValue(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // Key names of a section in file order, within the listing limit; empty names dropped.
    QStringList listKeys(const QString& section) const;
    // Section names in file order, within the listing limit; empty names dropped.
    QStringList listSections() const;

    // Creates or replaces the entry (creating the file and section when needed). An empty value
    // stores an empty entry.
    bool writeValue(const QString& section, const QString& key, const QString& value);
    bool deleteKey(const QString& section, const QString& key);
    bool deleteSection(const QString& section);

    // The names that a 255-byte listing area returns: whole names while they fit, then the
    // next one shortened to the space left (if anything of it fits), then nothing more.
    static QStringList limitListing(const QStringList& names);

private:
    QString m_filePath;
};

} // namespace tavrik
