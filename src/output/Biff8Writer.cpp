#include "output/Biff8Writer.h"

#include <QHash>

#include <algorithm>
#include <vector>

// A small BIFF8 writer: just what one sheet of text cells in one format needs.
//
// Workbook globals, in this order:
//   BOF (workbook globals), CODEPAGE (1200: UTF-16), WINDOW1, FONT x4 (indices 0-3; Excel never
//   reads index 4), XF x17 (15 style XFs, the default cell XF 15, our cell format 16), STYLE
//   ("Normal"), BOUNDSHEET (the sheet's name and stream offset), SST with its CONTINUE records
//   (every text once, UTF-16), EXTSST (where every eighth string starts), EOF.
// Worksheet:
//   BOF (worksheet), DIMENSIONS, LABELSST (one per cell: row, column, XF 16, string index),
//   WINDOW2, EOF.
namespace tavrik {

namespace {

enum RecordId : quint16
{
    Bof = 0x0809,
    Eof = 0x000A,
    CodePage = 0x0042,
    Window1 = 0x003D,
    Font = 0x0031,
    Xf = 0x00E0,
    Style = 0x0293,
    BoundSheet = 0x0085,
    Sst = 0x00FC,
    Continue = 0x003C,
    ExtSst = 0x00FF,
    Dimensions = 0x0200,
    LabelSst = 0x00FD,
    Window2 = 0x023E,
};

// Longest record body; longer data goes on in CONTINUE records.
constexpr int kMaxRecordData = 8224;
constexpr int kMaxColumns = 256;
constexpr quint16 kBiff8Version = 0x0600;
constexpr quint16 kGlobalsSubstream = 0x0005;
constexpr quint16 kWorksheetSubstream = 0x0010;
constexpr quint16 kUtf16CodePage = 1200;
constexpr int kStyleXfCount = 15;
constexpr quint16 kCellXf = 16;
constexpr quint8 kGb2312CharSet = 0x86;
// Bottom-aligned text; bit 3 wraps it.
constexpr quint8 kAlignBottom = 0x20;
constexpr quint8 kWrapText = 0x08;
// Background colours "system window text" and "system window" (the defaults).
constexpr quint16 kDefaultPatternColours = 0x40 | (0x41 << 7);
// Readers take a workbook stream below 4096 bytes for a small-block stream; keep it a regular one.
constexpr int kMinStreamSize = 4096;

// The body of one record, little-endian.
class Data
{
public:
    Data& u8(quint8 value)
    {
        m_bytes.append(char(value));
        return *this;
    }
    Data& u16(quint16 value) { return u8(quint8(value & 0xFF)).u8(quint8(value >> 8)); }
    Data& u32(quint32 value) { return u16(quint16(value & 0xFFFF)).u16(quint16(value >> 16)); }
    Data& utf16(QStringView text)
    {
        for (QChar c : text)
            u16(c.unicode());
        return *this;
    }
    // A short name: 8-bit count, then the flag byte of UTF-16 text, then the characters.
    Data& shortText(const QString& text) { return u8(quint8(text.size())).u8(1).utf16(text); }
    qsizetype size() const { return m_bytes.size(); }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

class Stream
{
public:
    void record(quint16 id, const Data& data)
    {
        Data header;
        header.u16(id).u16(quint16(data.size()));
        m_bytes += header.bytes();
        m_bytes += data.bytes();
    }
    qsizetype position() const { return m_bytes.size(); }
    void patch32(qsizetype at, quint32 value)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes[at + i] = char((value >> (8 * i)) & 0xFF);
    }
    QByteArray take()
    {
        if (m_bytes.size() < kMinStreamSize)
            m_bytes.append(QByteArray(kMinStreamSize - m_bytes.size(), '\0'));
        return std::move(m_bytes);
    }

private:
    QByteArray m_bytes;
};

// The shared string table: every distinct text once, cells refer to it by index.
class SharedStrings
{
public:
    quint32 indexOf(const QString& text)
    {
        ++m_references;
        const auto found = m_index.constFind(text);
        if (found != m_index.cend())
            return *found;
        const auto index = quint32(m_strings.size());
        m_index.insert(text, index);
        m_strings.append(text);
        return index;
    }

    void write(Stream& stream) const;

private:
    struct Bucket
    {
        quint32 streamPosition;
        quint16 recordOffset;
    };
    void writeExtSst(Stream& stream, int bucketSize, const QList<Bucket>& buckets) const;

    QHash<QString, quint32> m_index;
    QStringList m_strings;
    quint32 m_references = 0;
};

// Strings run on from SST into CONTINUE records. A string's count and flags never straddle two
// records; when its characters do, the next record starts with the flag byte again. A surrogate
// pair is never split.
void SharedStrings::write(Stream& stream) const
{
    const int bucketSize = std::max(8, int(m_strings.size() / 128) + 1);
    QList<Bucket> buckets;
    quint16 id = Sst;
    Data data;
    data.u32(m_references).u32(quint32(m_strings.size()));
    const auto flush = [&] {
        stream.record(id, data);
        data = Data();
        id = Continue;
    };
    for (qsizetype i = 0; i < m_strings.size(); ++i) {
        const QString& text = m_strings[i];
        // The 3-byte header and at least one character (or pair).
        if (kMaxRecordData - data.size() < 3 + 4)
            flush();
        if (i % bucketSize == 0)
            buckets.append({quint32(stream.position() + 4 + data.size()), quint16(4 + data.size())});
        data.u16(quint16(text.size())).u8(1);
        qsizetype done = 0;
        for (;;) {
            qsizetype count = std::min((kMaxRecordData - data.size()) / 2, text.size() - done);
            if (done + count < text.size() && count > 0 && text.at(done + count - 1).isHighSurrogate())
                --count;
            data.utf16(QStringView(text).mid(done, count));
            done += count;
            if (done == text.size())
                break;
            flush();
            data.u8(1);
        }
    }
    flush();
    writeExtSst(stream, bucketSize, buckets);
}

void SharedStrings::writeExtSst(Stream& stream, int bucketSize, const QList<Bucket>& buckets) const
{
    Data data;
    data.u16(quint16(bucketSize));
    for (const Bucket& bucket : buckets)
        data.u32(bucket.streamPosition).u16(bucket.recordOffset).u16(0);
    stream.record(ExtSst, data);
}

void writeBof(Stream& stream, quint16 substream)
{
    // Build 3515 of 1996, no history flags, lowest version 6 (BIFF8).
    stream.record(Bof, Data().u16(kBiff8Version).u16(substream).u16(0x0DBB).u16(0x07CC).u32(0).u32(6));
}

void writeFonts(Stream& stream, const SheetStyle& style)
{
    Data font;
    font.u16(quint16(style.fontPoints * 20)) // height in twips
        .u16(0)                              // not italic, not struck out
        .u16(0x7FFF)                         // automatic colour
        .u16(400)                            // normal weight
        .u16(0)                              // no super- or subscript
        .u8(0)                               // not underlined
        .u8(0)                               // no family
        .u8(kGb2312CharSet)
        .u8(0)
        .shortText(style.fontName.left(31));
    for (int i = 0; i < 4; ++i)
        stream.record(Font, font);
}

Data xf(quint16 typeAndParent, quint8 alignment, quint8 usedAttributes)
{
    Data data;
    data.u16(0).u16(0).u16(typeAndParent).u8(alignment).u8(0).u8(0).u8(usedAttributes);
    return data.u32(0).u32(0).u16(kDefaultPatternColours);
}

void writeFormats(Stream& stream)
{
    // Style XFs: locked, style, no parent. The "Normal" style defines every attribute.
    stream.record(Xf, xf(0xFFF5, kAlignBottom, 0x00));
    for (int i = 1; i < kStyleXfCount; ++i)
        stream.record(Xf, xf(0xFFF5, kAlignBottom, 0xF4));
    // Cell XFs over "Normal": the default one, then ours with wrapping, all attributes its own.
    stream.record(Xf, xf(0x0001, kAlignBottom, 0x00));
    stream.record(Xf, xf(0x0001, kAlignBottom | kWrapText, 0xF8));
    // "Normal": built-in style 0 at XF 0.
    stream.record(Style, Data().u16(0x8000).u8(0).u8(0xFF));
}

void writeGlobalsHead(Stream& stream, const SheetStyle& style)
{
    writeBof(stream, kGlobalsSubstream);
    stream.record(CodePage, Data().u16(kUtf16CodePage));
    // Window position and size, scroll bars and sheet tabs shown, the first sheet selected.
    stream.record(
        Window1,
        Data().u16(0x01E0).u16(0x005A).u16(0x3FCF).u16(0x2A4E).u16(0x0038).u16(0).u16(0).u16(1).u16(0x0258));
    writeFonts(stream, style);
    writeFormats(stream);
}

void writeSheet(Stream& stream, const SheetRows& rows, const std::vector<quint32>& cells, int columns)
{
    writeBof(stream, kWorksheetSubstream);
    stream.record(Dimensions, Data().u32(0).u32(quint32(rows.size())).u16(0).u16(quint16(columns)).u16(0));
    size_t cell = 0;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        for (qsizetype column = 0; column < rows[row].size(); ++column)
            stream.record(LabelSst,
                          Data().u16(quint16(row)).u16(quint16(column)).u16(kCellXf).u32(cells[cell++]));
    }
    // Grid lines, headers, zeros, outline symbols shown; the sheet selected and active.
    stream.record(Window2, Data().u16(0x06B6).u16(0).u16(0).u16(0x40).u16(0).u16(0).u16(0).u32(0));
    stream.record(Eof, Data());
}

} // namespace

std::optional<QByteArray> biff8Workbook(const SheetStyle& style, const SheetRows& rows,
                                        const SheetWriteHooks& hooks)
{
    if (rows.size() > kXlsRowLimit)
        return std::nullopt;
    SharedStrings strings;
    std::vector<quint32> cells;
    int columns = 0;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        if (hooks.isCancelled())
            return std::nullopt;
        if (rows[row].size() > kMaxColumns)
            return std::nullopt;
        columns = std::max(columns, int(rows[row].size()));
        for (const QString& text : rows[row])
            cells.push_back(strings.indexOf(cellText(text)));
        hooks.report(int(row + 1));
    }

    Stream stream;
    writeGlobalsHead(stream, style);
    const qsizetype sheetOffsetAt = stream.position() + 4;
    stream.record(BoundSheet, Data().u32(0).u8(0).u8(0).shortText(style.sheetName.left(31)));
    strings.write(stream);
    stream.record(Eof, Data());
    stream.patch32(sheetOffsetAt, quint32(stream.position()));
    writeSheet(stream, rows, cells, columns);
    return stream.take();
}

} // namespace tavrik
