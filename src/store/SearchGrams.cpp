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

constexpr char32_t kFieldSeparator = 0x1F;
// Stands between two pairs that a break parts, when a phrase could otherwise run across it.
constexpr char kBreakToken[] = "\x1F";

// Calls token(pair, length, start, end) for every pair of neighbouring characters not broken
// apart, and token(kBreakToken, 1, ...) where a break parts a pair ending in a character from a
// pair starting with the same one ("…ab|bc…" must not hold the phrase "abc").
template <typename Emit> int forEachPair(const char* text, int size, Emit&& token)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    char pair[8];
    char32_t previous = 0;
    int previousStart = 0;
    bool havePrevious = false;
    bool broken = false;
    char32_t lastEmitted = 0;
    bool emitted = false;
    for (int i = 0; i < size;) {
        const int start = i;
        const char32_t c = folded(nextCodePoint(bytes, size, i));
        if (breaksPairs(c)) {
            havePrevious = false;
            broken = true;
            continue;
        }
        if (havePrevious) {
            if (broken && emitted && previous == lastEmitted) {
                if (const int rc = token(kBreakToken, 1, previousStart, previousStart); rc != SQLITE_OK)
                    return rc;
            }
            broken = false;
            int length = appendUtf8(previous, pair);
            length += appendUtf8(c, pair + length);
            if (const int rc = token(pair, length, previousStart, i); rc != SQLITE_OK)
                return rc;
            lastEmitted = c;
            emitted = true;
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

QByteArray joinFields(std::initializer_list<QByteArrayView> fields)
{
    QByteArray text;
    bool first = true;
    for (QByteArrayView field : fields) {
        if (!first)
            text += char(kFieldSeparator);
        first = false;
        const qsizetype from = text.size();
        text += field;
        for (qsizetype i = from; i < text.size(); ++i) {
            if (uchar(text[i]) < 0x20)
                text[i] = char(kFieldSeparator);
        }
    }
    return text;
}

QString phraseQuery(const QString& word, std::optional<Group> group)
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
        QString term = QString::fromUtf8(pair, length);
        term.replace(u'"', QStringLiteral("\"\""));
        terms << u'"' + term + u'"';
        return SQLITE_OK;
    });
    const QString phrase = terms.join(QStringLiteral(" + "));
    if (!group)
        return phrase;
    return QStringLiteral("%1 : (%2)").arg(QLatin1String(kGroupColumns[int(*group)]), phrase);
}

} // namespace tavrik::grams
