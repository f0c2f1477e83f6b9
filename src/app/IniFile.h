#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavrik {

// An INI text file with the semantics of the Windows profile functions, over GB18030 bytes:
// section and key names compare without letter case and without surrounding blanks, a
// replaced entry keeps its line, a new entry goes to the end of its section and a new section
// to the end of the file. Lines nobody touches are written back byte for byte. Every change
// rewrites the file atomically (temporary file in the same folder, flush, rename), so a crash
// leaves either the old or the new file.
//
// The file is parsed once per change: the parsed form is kept (shared by copies of this object)
// until the file on disk changes its size, time stamps or identity, or this object writes it.
class IniFile
{
public:
    // A value read comes back through a 10,240-byte area: at most 10,239 bytes of it.
    static constexpr int kMaxValueBytes = 10239;
    // A listing comes back through a 255-byte area, every name followed by a zero byte and the
    // list by one more: the names, each counted one byte longer, fit in 254 bytes.
    static constexpr int kListingBytes = 254;

    explicit IniFile(QString filePath);

    const QString& filePath() const { return m_filePath; }

    // Files that hold a secret are written readable and writable by their owner only.
    void setOwnerOnly(bool ownerOnly) { m_ownerOnly = ownerOnly; }

    // The stored text, or defaultValue when the file, the section or the key is missing.
    QString readValue(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // Key names of a section in file order, within the listing limit; empty names dropped.
    QStringList listKeys(const QString& section) const;
    // Section names in file order, within the listing limit; empty names dropped.
    QStringList listSections() const;

    // Creates or replaces the entry (creating the file and section when needed). An empty value
    // stores an empty entry. Line breaks in names and values become blanks; a name the format
    // cannot hold (see representableName) is refused with false and nothing is written. A file
    // that exists but cannot be read whole is never written over (false), by these three alike.
    bool writeValue(const QString& section, const QString& key, const QString& value);
    bool deleteKey(const QString& section, const QString& key);
    bool deleteSection(const QString& section);

    // The names that a 255-byte listing area returns: whole names while they fit, then the
    // next one shortened to the space left (if anything of it fits), then nothing more.
    static QStringList limitListing(const QStringList& names);

    // Whether a key or section name reads back as written: not empty, no "=" in a key, no "]" in
    // a section, and not starting with "[" or ";" (a header or a comment). Blanks around it and
    // line breaks are cleaned before the test.
    static bool representableKey(const QString& key);
    static bool representableSection(const QString& section);

    // How many times the file has been read and parsed through this object and its copies.
    int parseCount() const;

private:
    struct Cache;
    class Document;
    // The parsed file (empty when missing); readable is set false when the file exists but
    // could not be read whole.
    std::shared_ptr<const Document> document(bool* readable = nullptr) const;
    // A copy to change and save; nullopt when the file exists but could not be read whole.
    std::optional<Document> documentToChange() const;
    bool save(Document& document);

    QString m_filePath;
    bool m_ownerOnly = false;
    std::shared_ptr<Cache> m_cache;
};

} // namespace tavrik
