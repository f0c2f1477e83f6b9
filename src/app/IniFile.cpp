#include "app/IniFile.h"

#include "app/TextCodec.h"
#include "app/WholeFileWriter.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace tavrik {

namespace ini_detail {

// The profile functions trim only half-width blanks and tabs around names and values; a
// full-width blank is part of the text.
QString trimBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (start < end && blank(text.at(start)))
        ++start;
    while (end > start && blank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// GB18030 text decoded, with a shortcut for the common all-ASCII piece.
QString decodePiece(QByteArrayView bytes)
{
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
    return ascii ? QString::fromLatin1(bytes) : decodeGb18030(bytes.toByteArray());
}

QByteArrayView withoutLineEnd(QByteArrayView bytes)
{
    while (!bytes.isEmpty() && (bytes.back() == '\n' || bytes.back() == '\r'))
        bytes.chop(1);
    return bytes;
}

// One line of the file: its bytes exactly as read (terminator included) and what it means.
// A value is decoded only when it is read: most lines of a large file are never asked for.
struct IniLine
{
    enum Kind
    {
        Other,
        Section,
        Entry
    };

    QByteArray raw;
    Kind kind = Other;
    QString name;
    qsizetype valueStart = -1; // byte offset of the value in raw; -1: the entry has no "="

    bool hasValue() const { return valueStart >= 0; }
    QString value() const
    {
        return trimBlanks(decodePiece(withoutLineEnd(QByteArrayView(raw).sliced(valueStart))));
    }
    bool isBlank() const { return raw.trimmed().isEmpty(); }
    bool terminated() const { return raw.endsWith('\n'); }
};

// The markers "[", ";" and "=" are ASCII bytes that never occur inside a GB18030 character, so
// the line is split on its bytes; "]" can be the second byte of a character and is looked for in
// the decoded header.
IniLine parseLine(QByteArray raw)
{
    IniLine line;
    QByteArrayView body = withoutLineEnd(raw);
    qsizetype first = 0;
    while (first < body.size() && (body[first] == ' ' || body[first] == '\t'))
        ++first;
    const char marker = first < body.size() ? body[first] : ';';
    if (marker == ';') {
        line.raw = std::move(raw);
        return line;
    }
    if (marker == '[') {
        const QString text = trimBlanks(decodePiece(body.sliced(first + 1)));
        const qsizetype close = text.indexOf(u']');
        line.kind = IniLine::Section;
        line.name = trimBlanks(close < 0 ? text : text.left(close));
        line.raw = std::move(raw);
        return line;
    }
    line.kind = IniLine::Entry;
    const qsizetype equals = body.indexOf('=');
    line.name = trimBlanks(decodePiece(equals < 0 ? body : body.first(equals)));
    line.valueStart = equals < 0 ? -1 : equals + 1;
    line.raw = std::move(raw);
    return line;
}

IniLine makeLine(const QString& text)
{
    return parseLine(encodeGb18030(text));
}

// The parsed file. Sections are found by their first header; lines before any header belong
// to no section.
class IniDocument
{
public:
    void parse(const QByteArray& bytes)
    {
        // New lines follow the file's own line ends; a new file gets CR LF.
        const qsizetype firstBreak = bytes.indexOf('\n');
        if (firstBreak >= 0 && (firstBreak == 0 || bytes.at(firstBreak - 1) != '\r'))
            m_lineEnd = QByteArrayLiteral("\n");
        m_lines.reserve(bytes.count('\n') + 1);
        qsizetype start = 0;
        while (start < bytes.size()) {
            qsizetype end = bytes.indexOf('\n', start);
            end = end < 0 ? bytes.size() : end + 1;
            m_lines.append(parseLine(bytes.mid(start, end - start)));
            start = end;
        }
    }

    bool save(const QString& path, bool ownerOnly) const
    {
        WholeFileWriter file(path);
        if (!file.open(ownerOnly))
            return false;
        for (const IniLine& line : m_lines) {
            if (!file.write(line.raw))
                return false;
        }
        return file.commit();
    }

    // Index of the section's header line, or -1.
    qsizetype findSection(const QString& section) const
    {
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            if (m_lines[i].kind == IniLine::Section && sameName(m_lines[i].name, section))
                return i;
        }
        return -1;
    }

    // One past the section's last line: the next header or the end of the file.
    qsizetype sectionEnd(qsizetype header) const
    {
        qsizetype i = header + 1;
        while (i < m_lines.size() && m_lines[i].kind != IniLine::Section)
            ++i;
        return i;
    }

    qsizetype findEntry(qsizetype header, const QString& key) const
    {
        const qsizetype end = sectionEnd(header);
        for (qsizetype i = header + 1; i < end; ++i) {
            if (m_lines[i].kind == IniLine::Entry && sameName(m_lines[i].name, key))
                return i;
        }
        return -1;
    }

    QStringList entryNames(qsizetype header) const
    {
        QStringList names;
        const qsizetype end = sectionEnd(header);
        for (qsizetype i = header + 1; i < end; ++i) {
            if (m_lines[i].kind == IniLine::Entry)
                names.append(m_lines[i].name);
        }
        return names;
    }

    QStringList sectionNames() const
    {
        QStringList names;
        for (const IniLine& line : m_lines) {
            if (line.kind == IniLine::Section)
                names.append(line.name);
        }
        return names;
    }

    const IniLine& line(qsizetype index) const { return m_lines[index]; }

    // The new line keeps the old one's line end.
    void replace(qsizetype index, IniLine line)
    {
        const QByteArray& old = m_lines[index].raw;
        qsizetype body = old.size();
        while (body > 0 && (old.at(body - 1) == '\n' || old.at(body - 1) == '\r'))
            --body;
        line.raw += old.mid(body);
        m_lines[index] = std::move(line);
    }

    // Inserts before index; the line above gets a line end if it lacked one (last line).
    void insert(qsizetype index, IniLine line)
    {
        if (index > 0 && !m_lines[index - 1].terminated())
            m_lines[index - 1].raw += m_lineEnd;
        line.raw += m_lineEnd;
        m_lines.insert(index, std::move(line));
    }

    void append(IniLine line) { insert(m_lines.size(), std::move(line)); }

    void remove(qsizetype from, qsizetype to) { m_lines.remove(from, to - from); }

    // Where a new entry of the section goes: after its last non-blank line, so blank lines that
    // separate it from the next section stay below the new entry.
    qsizetype appendPosition(qsizetype header) const
    {
        qsizetype position = sectionEnd(header);
        while (position > header + 1 && m_lines[position - 1].isBlank())
            --position;
        return position;
    }

private:
    QList<IniLine> m_lines;
    QByteArray m_lineEnd = QByteArrayLiteral("\r\n");
};

// Names and values are single lines; a line break inside one would split the entry and could
// forge another section or key, so each becomes a blank.
QString singleLine(QString value)
{
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

QString cleanName(const QString& name)
{
    return trimBlanks(singleLine(name));
}

// What identifies one version of the file on disk: a rename, a rewrite or a touch changes it.
struct FileStamp
{
    bool exists = false;
    qint64 size = 0;
    qint64 modified = 0;
    qint64 changed = 0;
    quint64 identity = 0;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;

    static FileStamp of(const QString& path)
    {
        FileStamp stamp;
#ifdef Q_OS_UNIX
        struct stat status
        {
        };
        if (::stat(QFile::encodeName(path).constData(), &status) != 0)
            return stamp;
        stamp.size = status.st_size;
        stamp.modified = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
        stamp.changed = qint64(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec;
        stamp.identity = quint64(status.st_ino);
#else
        const QFileInfo info(path);
        if (!info.exists())
            return stamp;
        stamp.size = info.size();
        stamp.modified = info.lastModified().toMSecsSinceEpoch();
        stamp.changed = info.metadataChangeTime().toMSecsSinceEpoch();
#endif
        stamp.exists = true;
        return stamp;
    }
};

QString unquoted(const QString& value)
{
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == u'"' || value.front() == u'\''))
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace ini_detail

using namespace ini_detail;

class IniFile::Document : public IniDocument
{
};

struct IniFile::Cache
{
    std::shared_ptr<const Document> document;
    FileStamp stamp;
    int parses = 0;
};

IniFile::IniFile(QString filePath) : m_filePath(std::move(filePath)), m_cache(std::make_shared<Cache>()) {}

int IniFile::parseCount() const
{
    return m_cache->parses;
}

std::shared_ptr<const IniFile::Document> IniFile::document(bool* readable) const
{
    const FileStamp stamp = FileStamp::of(m_filePath);
    if (readable)
        *readable = true;
    if (m_cache->document && stamp == m_cache->stamp)
        return m_cache->document;
    auto document = std::make_shared<Document>();
    if (stamp.exists) {
        QFile file(m_filePath);
        const bool opened = file.open(QIODevice::ReadOnly);
        const QByteArray bytes = opened ? file.readAll() : QByteArray();
        ++m_cache->parses;
        // A file that is there but cannot be read whole (held by another program, another
        // user's) reads as defaults and is not kept: writing over it would lose its entries.
        if (!opened || file.error() != QFileDevice::NoError || bytes.size() != file.size()) {
            if (readable)
                *readable = false;
            return document;
        }
        document->parse(bytes);
    }
    m_cache->document = document;
    m_cache->stamp = stamp;
    return document;
}

std::optional<IniFile::Document> IniFile::documentToChange() const
{
    bool readable = true;
    const auto document = this->document(&readable);
    if (!readable)
        return std::nullopt;
    return Document(*document);
}

// The saved document becomes the parsed form of the new file; a failed save forgets it.
bool IniFile::save(Document& document)
{
    const bool saved = document.save(m_filePath, m_ownerOnly);
    if (saved) {
        m_cache->document = std::make_shared<Document>(std::move(document));
        m_cache->stamp = FileStamp::of(m_filePath);
    } else {
        m_cache->document.reset();
    }
    return saved;
}

bool IniFile::representableKey(const QString& key)
{
    const QString name = cleanName(key);
    return !name.isEmpty() && !name.contains(u'=') && !name.startsWith(u'[') && !name.startsWith(u';');
}

bool IniFile::representableSection(const QString& section)
{
    const QString name = cleanName(section);
    return !name.isEmpty() && !name.contains(u']') && !name.startsWith(u'[') && !name.startsWith(u';');
}

QString IniFile::readValue(const QString& section, const QString& key, const QString& defaultValue) const
{
    const auto document = this->document();
    const qsizetype header = document->findSection(cleanName(section));
    if (header < 0)
        return defaultValue;
    const qsizetype entry = document->findEntry(header, cleanName(key));
    if (entry < 0 || !document->line(entry).hasValue())
        return defaultValue;
    return gbkLeft(unquoted(document->line(entry).value()), kMaxValueBytes);
}

QStringList IniFile::listKeys(const QString& section) const
{
    const auto document = this->document();
    const qsizetype header = document->findSection(cleanName(section));
    return header < 0 ? QStringList() : limitListing(document->entryNames(header));
}

QStringList IniFile::listSections() const
{
    return limitListing(document()->sectionNames());
}

bool IniFile::writeValue(const QString& section, const QString& key, const QString& value)
{
    if (!representableSection(section) || !representableKey(key))
        return false;
    const QString sectionName = cleanName(section);
    const QString keyName = cleanName(key);
    auto changing = documentToChange();
    if (!changing)
        return false;
    Document& document = *changing;
    const QString text = singleLine(value);
    const qsizetype header = document.findSection(sectionName);
    if (header < 0) {
        document.append(makeLine(u'[' + sectionName + u']'));
        document.append(makeLine(keyName + u'=' + text));
    } else if (const qsizetype entry = document.findEntry(header, keyName); entry >= 0) {
        // The entry keeps its line and the spelling of its key.
        document.replace(entry, makeLine(document.line(entry).name + u'=' + text));
    } else {
        document.insert(document.appendPosition(header), makeLine(keyName + u'=' + text));
    }
    return save(document);
}

bool IniFile::deleteKey(const QString& section, const QString& key)
{
    auto changing = documentToChange();
    if (!changing)
        return false;
    Document& document = *changing;
    const qsizetype header = document.findSection(cleanName(section));
    const qsizetype entry = header < 0 ? -1 : document.findEntry(header, cleanName(key));
    if (entry < 0)
        return true;
    document.remove(entry, entry + 1);
    return save(document);
}

bool IniFile::deleteSection(const QString& section)
{
    auto changing = documentToChange();
    if (!changing)
        return false;
    Document& document = *changing;
    const qsizetype header = document.findSection(cleanName(section));
    if (header < 0)
        return true;
    document.remove(header, document.sectionEnd(header));
    return save(document);
}

QStringList IniFile::limitListing(const QStringList& names)
{
    QStringList listed;
    int room = kListingBytes;
    for (const QString& name : names) {
        if (name.isEmpty())
            continue;
        const int length = gbkLength(name);
        if (length + 1 <= room) {
            listed.append(name);
            room -= length + 1;
            continue;
        }
        const QString shortened = gbkLeft(name, room - 1);
        if (!shortened.isEmpty())
            listed.append(shortened);
        break;
    }
    return listed;
}

} // namespace tavrik
