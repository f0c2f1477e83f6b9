#include "store/SearchGrams.h"

#include <sqlite3.h>

#include <iterator>

namespace tavrik::grams {

namespace {

// Decodes one UTF-8 character at text[i], advancing i; malformed bytes read as U+FFFD.
char32_t nextCodePoint(const unsigned char* text, int size, int& i)
{
    const unsigned char lead = text[i++];
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= size || (text[i] & 0xC0) != 0x80)
            return 0xFFFD;
        c = (c << 6) | (text[i++] & 0x3F);
    }
    return c;
}

int appendUtf8(char32_t c, char* out)
{
    if (c < 0x80) {
        out[0] = char(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = char(0xC0 | (c >> 6));
        out[1] = char(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = char(0xE0 | (c >> 12));
        out[1] = char(0x80 | ((c >> 6) & 0x3F));
        out[2] = char(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = char(0xF0 | (c >> 18));
    out[1] = char(0x80 | ((c >> 12) & 0x3F));
    out[2] = char(0x80 | ((c >> 6) & 0x3F));
    out[3] = char(0x80 | (c & 0x3F));
    return 4;
}

char32_t folded(char32_t c)
{
    // Chinese characters, the bulk of every text, have no letter case.
    if (c >= 0x3400 && c <= 0x9FFF)
        return c;
    return QChar::toCaseFolded(c);
}

// The groups in the order of their markers, the control characters 1 to 6.
constexpr Group kGroups[] = {Group::Name,     Group::ReferringDoctor, Group::ExaminingDoctor,
                             Group::Findings, Group::Impression,      Group::Other};
constexpr char32_t kFieldSeparator = 0x1F;

char marker(Group group)
{
    for (size_t i = 0; i < std::size(kGroups); ++i) {
        if (kGroups[i] == group)
            return char(i + 1);
    }
    return char(std::size(kGroups));
}

// Calls token(pair, length, start, end) for every pair of neighbouring characters not broken
// apart, each pair followed by the tag of its group.
template <typename Emit> int forEachPair(const char* text, int size, Emit&& token)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    char pair[9];
    char tag = char(Group::Other);
    char32_t previous = 0;
    int previousStart = 0;
    bool havePrevious = false;
    for (int i = 0; i < size;) {
        const int start = i;
        const char32_t c = folded(nextCodePoint(bytes, size, i));
        if (breaksPairs(c)) {
            if (c >= 1 && c <= std::size(kGroups))
                tag = char(kGroups[c - 1]);
            havePrevious = false;
            continue;
        }
        if (havePrevious) {
            int length = appendUtf8(previous, pair);
            length += appendUtf8(c, pair + length);
            pair[length++] = tag;
            if (const int rc = token(pair, length, previousStart, i); rc != SQLITE_OK)
                return rc;
        }
        previous = c;
        previousStart = start;
        havePrevious = true;
    }
    return SQLITE_OK;
}

// The tokenizer keeps no state: every call works on its own text.
int createTokenizer(void*, const char**, int, Fts5Tokenizer** out)
{
    static int instance = 0;
    *out = reinterpret_cast<Fts5Tokenizer*>(&instance);
    return SQLITE_OK;
}

void deleteTokenizer(Fts5Tokenizer*) {}

// A query term is already a stored token (queryTerms makes it), so it is passed on unchanged.
int tokenize(Fts5Tokenizer*, void* context, int flags, const char* text, int size,
             int (*token)(void*, int, const char*, int, int, int))
{
    if (flags & FTS5_TOKENIZE_QUERY)
        return size > 0 ? token(context, 0, text, size, 0, size) : SQLITE_OK;
    return forEachPair(text, size, [&](const char* pair, int length, int start, int end) {
        return token(context, 0, pair, length, start, end);
    });
}

fts5_api* fts5Of(sqlite3* db)
{
    fts5_api* api = nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_pointer(statement, 1, &api, "fts5_api_ptr", nullptr);
        sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
    return api;
}

} // namespace

bool breaksPairs(char32_t c)
{
    return c < 0x20 || c == u' ' || c == u'\u3000';
}

bool registerTokenizer(sqlite3* db)
{
    fts5_api* api = fts5Of(db);
    if (!api || api->iVersion < 2)
        return false;
    static fts5_tokenizer tokenizer{createTokenizer, deleteTokenizer, tokenize};
    return api->xCreateTokenizer(api, kTokenizerName, nullptr, &tokenizer, nullptr) == SQLITE_OK;
}

void appendGroup(QByteArray& document, Group group, std::initializer_list<QByteArrayView> fields)
{
    document += marker(group);
    bool first = true;
    for (QByteArrayView field : fields) {
        if (!first)
            document += char(kFieldSeparator);
        first = false;
        const qsizetype from = document.size();
        document += field;
        for (qsizetype i = from; i < document.size(); ++i) {
            if (uchar(document[i]) < 0x20)
                document[i] = char(kFieldSeparator);
        }
    }
}

QStringList queryTerms(const QString& word, std::optional<Group> group)
{
    const QByteArray utf8 = word.toUtf8();
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.constData());
    int characters = 0;
    for (int i = 0; i < int(utf8.size()); ++characters) {
        if (breaksPairs(folded(nextCodePoint(bytes, int(utf8.size()), i))))
            return {};
    }
    if (characters < 2)
        return {};
    QStringList terms;
    forEachPair(utf8.constData(), int(utf8.size()), [&](const char* pair, int length, int, int) {
        // The pair without the tag of the default group, then the tag asked for or "any".
        QString term = QString::fromUtf8(pair, length - 1);
        term.replace(u'"', QStringLiteral("\"\""));
        term = group ? u'"' + term + QChar::fromLatin1(char(*group)) + u'"'
                     : u'"' + term + QStringLiteral("\"*");
        if (!terms.contains(term))
            terms << term;
        return SQLITE_OK;
    });
    return terms;
}

} // namespace tavrik::grams
