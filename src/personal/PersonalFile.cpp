#include "personal/PersonalFile.h"

#include "app/TextCodec.h"
#include "app/WholeFileWriter.h"

#include <QFile>

#include <optional>

namespace tavrik {

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// One line of the file: its bytes as read (line end included) and what it is. Only the parts
// needed to find headers and keys are decoded; a value is decoded when it is read.
struct Line
{
    enum Kind
    {
        Other,
        Header,
        Entry
    };

    QByteArray raw;
    Kind kind = Other;
    QString name;
    qsizetype bodySize = 0;   // bytes before the line end
    qsizetype valueStart = 0; // entries: first byte after "="

    bool terminated() const { return raw.endsWith('\n'); }
    bool blank() const { return raw.left(bodySize).trimmed().isEmpty(); }
    QString value() const { return decodeGb18030(raw.mid(valueStart, bodySize - valueStart)); }
};

Line parseLine(QByteArray raw)
{
    Line line;
    qsizetype body = raw.size();
    while (body > 0 && (raw.at(body - 1) == '\n' || raw.at(body - 1) == '\r'))
        --body;
    line.bodySize = body;
    line.raw = std::move(raw);
    // "[" is never the second byte of a character, so a header candidate is found on the bytes;
    // its closing "]" is checked on the decoded text, because that byte can end a character.
    if (body > 0 && line.raw.at(0) == '[') {
        const QString text = decodeGb18030(line.raw.left(body));
        if (text.size() >= 2 && text.endsWith(u']')) {
            line.kind = Line::Header;
            line.name = text.mid(1, text.size() - 2);
            return line;
        }
    }
    // Nor is "=": the first one ends the key.
    const qsizetype equals = line.raw.left(body).indexOf('=');
    if (equals >= 0) {
        line.kind = Line::Entry;
        line.name = decodeGb18030(line.raw.left(equals));
        line.valueStart = equals + 1;
    }
    return line;
}

Line makeLine(const QString& text)
{
    return parseLine(encodeGb18030(text) + kLineEnd);
}

Line withName(const Line& line, const QString& name)
{
    if (line.kind == Line::Header)
        return parseLine(encodeGb18030(u'[' + name + u']') + line.raw.mid(line.bodySize));
    return parseLine(encodeGb18030(name + u'=') + line.raw.mid(line.valueStart));
}

class Document
{
public:
    // The file as it is; empty when it does not exist, nullopt when it exists but cannot be
    // read whole (held by another program, another user's): changed and saved, it would keep
    // only the change.
    static std::optional<Document> load(const QString& path)
    {
        Document document;
        QFile file(path);
        if (!file.exists())
            return document;
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError || bytes.size() != file.size())
            return std::nullopt;
        qsizetype start = 0;
        while (start < bytes.size()) {
            qsizetype end = bytes.indexOf('\n', start);
            end = end < 0 ? bytes.size() : end + 1;
            document.m_lines.append(parseLine(bytes.mid(start, end - start)));
            start = end;
        }
        return document;
    }

    bool save(const QString& path) const
    {
        QByteArray bytes;
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            bytes += m_lines[i].raw;
            // Only the file's last line may go without a line end.
            if (!m_lines[i].terminated() && i + 1 < m_lines.size())
                bytes += kLineEnd;
        }
        return writeWholeFile(path, bytes);
    }

    qsizetype size() const { return m_lines.size(); }
    const Line& line(qsizetype index) const { return m_lines[index]; }
    void replace(qsizetype index, Line line) { m_lines[index] = std::move(line); }
    void insert(qsizetype index, QList<Line> lines)
    {
        for (Line& line : lines)
            m_lines.insert(index++, std::move(line));
    }
    QList<Line> take(qsizetype from, qsizetype to)
    {
        QList<Line> taken = m_lines.mid(from, to - from);
        m_lines.remove(from, to - from);
        return taken;
    }

    qsizetype findHeader(const QString& section) const
    {
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            if (m_lines[i].kind == Line::Header && m_lines[i].name == section)
                return i;
        }
        return -1;
    }

    // Where the section's entries end: the next header of any name.
    qsizetype sectionEnd(qsizetype header) const { return nextHeader(header, false); }

    // Where the section's block ends: the next header with a name. A nameless header is never
    // listed, so it travels with the section above it.
    qsizetype blockEnd(qsizetype header) const { return nextHeader(header, true); }

    qsizetype findEntry(qsizetype header, const QString& key) const
    {
        const qsizetype end = sectionEnd(header);
        for (qsizetype i = header + 1; i < end; ++i) {
            if (m_lines[i].kind == Line::Entry && m_lines[i].name == key)
                return i;
        }
        return -1;
    }

    qsizetype findEntry(const QString& section, const QString& key) const
    {
        const qsizetype header = findHeader(section);
        return header < 0 ? -1 : findEntry(header, key);
    }

    QStringList keysOf(qsizetype header) const
    {
        QStringList keys;
        const qsizetype end = sectionEnd(header);
        for (qsizetype i = header + 1; i < end; ++i) {
            if (m_lines[i].kind == Line::Entry && !m_lines[i].name.isEmpty())
                keys.append(m_lines[i].name);
        }
        return keys;
    }

    // After the section's last non-blank line.
    qsizetype appendPosition(qsizetype header) const
    {
        qsizetype position = sectionEnd(header);
        while (position > header + 1 && m_lines[position - 1].blank())
            --position;
        return position;
    }

private:
    qsizetype nextHeader(qsizetype header, bool named) const
    {
        qsizetype i = header + 1;
        while (i < m_lines.size() &&
               !(m_lines[i].kind == Line::Header && (!named || !m_lines[i].name.isEmpty())))
            ++i;
        return i;
    }

    QList<Line> m_lines;
};

} // namespace

QStringList PersonalFile::sectionNames() const
{
    QStringList names;
    for (const SectionKeys& section : outline())
        names.append(section.section);
    return names;
}

QStringList PersonalFile::keyNames(const QString& section) const
{
    const Document document = Document::load(m_filePath).value_or(Document());
    const qsizetype header = document.findHeader(section);
    return header < 0 ? QStringList() : document.keysOf(header);
}

QList<SectionKeys> PersonalFile::outline() const
{
    const Document document = Document::load(m_filePath).value_or(Document());
    QList<SectionKeys> sections;
    for (qsizetype i = 0; i < document.size(); ++i) {
        const Line& line = document.line(i);
        // A repeated header is listed again but shows the keys of the first one, as every
        // lookup by name finds the first.
        if (line.kind == Line::Header && !line.name.isEmpty())
            sections.append({line.name, document.keysOf(document.findHeader(line.name))});
    }
    return sections;
}

std::optional<QString> PersonalFile::value(const QString& section, const QString& key) const
{
    const Document document = Document::load(m_filePath).value_or(Document());
    const qsizetype entry = document.findEntry(section, key);
    if (entry < 0)
        return std::nullopt;
    return document.line(entry).value();
}

bool PersonalFile::writeValue(const QString& section, const QString& key, const QString& value)
{
    std::optional<Document> loaded = Document::load(m_filePath);
    if (!loaded)
        return false;
    Document& document = *loaded;
    const Line line = makeLine(key + u'=' + value);
    const qsizetype header = document.findHeader(section);
    if (header < 0)
        document.insert(document.size(), {makeLine(u'[' + section + u']'), line});
    else if (const qsizetype entry = document.findEntry(header, key); entry >= 0)
        document.replace(entry, line);
    else
        document.insert(document.appendPosition(header), {line});
    return document.save(m_filePath);
}

bool PersonalFile::removeSection(const QString& section)
{
    std::optional<Document> loaded = Document::load(m_filePath);
    if (!loaded)
        return false;
    Document& document = *loaded;
    const qsizetype header = document.findHeader(section);
    if (header < 0)
        return false;
    // A nameless section below keeps its lines: only what belongs to this one goes.
    document.take(header, document.sectionEnd(header));
    return document.save(m_filePath);
}

bool PersonalFile::removeKey(const QString& section, const QString& key)
{
    std::optional<Document> loaded = Document::load(m_filePath);
    if (!loaded)
        return false;
    Document& document = *loaded;
    const qsizetype entry = document.findEntry(section, key);
    if (entry < 0)
        return false;
    document.take(entry, entry + 1);
    return document.save(m_filePath);
}

bool PersonalFile::renameSection(const QString& oldName, const QString& newName)
{
    std::optional<Document> loaded = Document::load(m_filePath);
    if (!loaded)
        return false;
    Document& document = *loaded;
    const qsizetype header = document.findHeader(oldName);
    if (header < 0)
        return false;
    document.replace(header, withName(document.line(header), newName));
    return document.save(m_filePath);
}

bool PersonalFile::renameKey(const QString& section, const QString& oldKey, const QString& newKey)
{
    std::optional<Document> loaded = Document::load(m_filePath);
    if (!loaded)
        return false;
    Document& document = *loaded;
    const qsizetype entry = document.findEntry(section, oldKey);
    if (entry < 0)
        return false;
    document.replace(entry, withName(document.line(entry), newKey));
    return document.save(m_filePath);
}

bool PersonalFile::moveSection(const QString& source, const QString& target, MoveSide side)
{
    std::optional<Document> loaded = Document::load(m_filePath);
    if (!loaded)
        return false;
    Document& document = *loaded;
    const qsizetype from = document.findHeader(source);
    if (from < 0 || document.findHeader(target) < 0 || source == target)
        return false;
    QList<Line> block = document.take(from, document.blockEnd(from));
    const qsizetype targetHeader = document.findHeader(target);
    const qsizetype at = side == MoveSide::Before ? targetHeader : document.blockEnd(targetHeader);
    document.insert(at, std::move(block));
    return document.save(m_filePath);
}

bool PersonalFile::moveKey(const QString& sourceSection, const QString& key, const QString& targetSection,
                           const QString& targetKey, MoveSide side)
{
    std::optional<Document> loaded = Document::load(m_filePath);
    if (!loaded)
        return false;
    Document& document = *loaded;
    const qsizetype from = document.findEntry(sourceSection, key);
    const qsizetype to = document.findEntry(targetSection, targetKey);
    if (from < 0 || to < 0 || from == to)
        return false;
    QList<Line> moved = document.take(from, from + 1);
    const qsizetype target = document.findEntry(targetSection, targetKey);
    document.insert(side == MoveSide::Before ? target : target + 1, std::move(moved));
    return document.save(m_filePath);
}

} // namespace tavrik
