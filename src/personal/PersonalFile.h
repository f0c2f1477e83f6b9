#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavrik {

enum class MoveSide
{
    Before,
    After
};

// The keys of one section, as a listing of the whole file returns them.
struct SectionKeys
{
    QString section;
    QStringList keys;
};

// One personal template or remark file: INI lines in GB18030 with CR LF ends, matched
// exactly. A header is only a whole line "[" + name + "]"; an entry is a line inside its
// section whose text before the first "=" is the key; names compare as they are (no case
// folding, no trimming) and values come back exactly as stored. Lines that are neither, and
// lines nobody touches, are written back byte for byte.
//
// Nothing is cached: every call reads the file, and every change rewrites it atomically
// (temporary file beside it, flush, rename), so a crash leaves the old or the new file. The
// changing calls return whether the file was changed; a missing section or key is no change,
// and a file that exists but cannot be read whole is never written over. Such a file reads as
// empty.
class PersonalFile
{
public:
    explicit PersonalFile(QString filePath) : m_filePath(std::move(filePath)) {}

    const QString& filePath() const { return m_filePath; }

    // Non-empty section names, in file order.
    QStringList sectionNames() const;
    // Non-empty keys of the first section of that name, in file order; empty when it is missing.
    QStringList keyNames(const QString& section) const;
    // Every non-empty section with its non-empty keys, from one reading of the file.
    QList<SectionKeys> outline() const;
    // The whole stored value of the first entry of that key in the section.
    std::optional<QString> value(const QString& section, const QString& key) const;

    // Replaces the entry's value in place; a new entry goes after the last non-blank line of its
    // section, a new section (with this one entry) to the end of the file.
    bool writeValue(const QString& section, const QString& key, const QString& value);
    // Removes the section's header and every line up to the next header.
    bool removeSection(const QString& section);
    bool removeKey(const QString& section, const QString& key);
    // Only the header's name, or the text before "=", changes; the line keeps its place.
    bool renameSection(const QString& oldName, const QString& newName);
    bool renameKey(const QString& section, const QString& oldKey, const QString& newKey);
    // Moves the source section's block (header up to the next non-empty header) before the
    // target's header, or after the target's block.
    bool moveSection(const QString& source, const QString& target, MoveSide side);
    // Moves the entry line to just before or after the target entry's line, which may lie in
    // another section.
    bool moveKey(const QString& sourceSection, const QString& key, const QString& targetSection,
                 const QString& targetKey, MoveSide side);

private:
    QString m_filePath;
};

} // namespace tavrik
