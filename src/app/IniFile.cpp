#include "app/IniFile.h"

#include "app/TextCodec.h"

#include <QFile>
#include <QSaveFile>

namespace tavrik {

namespace {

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

// One line of the file: its bytes exactly as read (terminator included) and what it means.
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
    QString value;
    bool hasValue = false;

    bool isBlank() const { return raw.trimmed().isEmpty(); }
    bool terminated() const { return raw.endsWith('\n'); }
};

IniLine parseLine(QByteArray raw)
{
    IniLine line;
    QByteArray body = raw;
    while (body.endsWith('\n') || body.endsWith('\r'))
        body.chop(1);
    line.raw = std::move(raw);
    const QString text = trimBlanks(decodeGb18030(body));
    if (text.isEmpty() || text.startsWith(u';'))
        return line;
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        line.kind = IniLine::Section;
        line.name = trimBlanks(text.mid(1, close < 0 ? -1 : close - 1));
        return line;
    }
    line.kind = IniLine::Entry;
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0) {
        line.name = text;
        return line;
    }
    line.name = trimBlanks(text.left(equals));
    line.value = trimBlanks(text.mid(equals + 1));
    line.hasValue = true;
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
    static IniDocument load(const QString& path)
    {
        IniDocument document;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return document;
        const QByteArray bytes = file.readAll();
        // New lines follow the file's own line ends; a new file gets CR LF.
        const qsizetype firstBreak = bytes.indexOf('\n');
        if (firstBreak >= 0 && (firstBreak == 0 || bytes.at(firstBreak - 1) != '\r'))
            document.m_lineEnd = QByteArrayLiteral("\n");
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
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        for (const IniLine& line : m_lines) {
            if (file.write(line.raw) != line.raw.size()) {
                file.cancelWriting();
                return false;
            }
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

// Values are single lines; a line break inside one would split the entry and could forge
// another section or key, so each becomes a blank.
QString singleLine(QString value)
{
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

QString unquoted(const QString& value)
{
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == u'"' || value.front() == u'\''))
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

QString IniFile::readValue(const QString& section, const QString& key, const QString& defaultValue) const
{
    const IniDocument document = IniDocument::load(m_filePath);
    const qsizetype header = document.findSection(section);
    if (header < 0)
        return defaultValue;
    const qsizetype entry = document.findEntry(header, key);
    if (entry < 0 || !document.line(entry).hasValue)
        return defaultValue;
    return gbkLeft(unquoted(document.line(entry).value), kMaxValueBytes);
}

QStringList IniFile::listKeys(const QString& section) const
{
    const IniDocument document = IniDocument::load(m_filePath);
    const qsizetype header = document.findSection(section);
    return header < 0 ? QStringList() : limitListing(document.entryNames(header));
}

QStringList IniFile::listSections() const
{
    return limitListing(IniDocument::load(m_filePath).sectionNames());
}

bool IniFile::writeValue(const QString& section, const QString& key, const QString& value)
{
    IniDocument document = IniDocument::load(m_filePath);
    const QString text = singleLine(value);
    const qsizetype header = document.findSection(section);
    if (header < 0) {
        document.append(makeLine(u'[' + trimBlanks(section) + u']'));
        document.append(makeLine(trimBlanks(key) + u'=' + text));
    } else if (const qsizetype entry = document.findEntry(header, key); entry >= 0) {
        // The entry keeps its line and the spelling of its key.
        document.replace(entry, makeLine(document.line(entry).name + u'=' + text));
    } else {
        document.insert(document.appendPosition(header), makeLine(trimBlanks(key) + u'=' + text));
    }
    return document.save(m_filePath);
}

bool IniFile::deleteKey(const QString& section, const QString& key)
{
    IniDocument document = IniDocument::load(m_filePath);
    const qsizetype header = document.findSection(section);
    const qsizetype entry = header < 0 ? -1 : document.findEntry(header, key);
    if (entry < 0)
        return true;
    document.remove(entry, entry + 1);
    return document.save(m_filePath);
}

bool IniFile::deleteSection(const QString& section)
{
    IniDocument document = IniDocument::load(m_filePath);
    const qsizetype header = document.findSection(section);
    if (header < 0)
        return true;
    document.remove(header, document.sectionEnd(header));
    return document.save(m_filePath);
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
