/*
 * Maps the search-scope captions to scopes and steps between them, turns stored timestamps into
 * the Chinese date text that searches match against, and tests rows against SearchCriteria.
 * SearchMatcher is built once per search: it keeps the name fields as UTF-8 for byte comparison
 * and turns the keyword and exclusion into Word values that record whether a fast byte search is
 * enough and whether the word could match a numeric code or a date. textsMatch applies the scope,
 * and the needs* methods tell the caller which row texts must be loaded before matching.
 */
#include "store/SearchCriteria.h"

#include "app/TextCodec.h"
#include "store/LibrarySchema.h"

namespace tavrik {

namespace {

struct ScopeEntry
{
    SearchScope scope;
    const char16_t* caption;
};

// In the order of the spinner's up presses.
constexpr ScopeEntry kScopes[] = {
    {SearchScope::AllItems, u"关键字"},
    {SearchScope::Findings, u"描述"},
    {SearchScope::Impression, u"诊断"},
};
constexpr int kScopeCount = int(std::size(kScopes));

// Linear search over kScopes; -1 for a caption that is not a scope caption, which callers turn
// into "no scope" or "caption unchanged".
int scopePosition(const QString& caption)
{
    for (int i = 0; i < kScopeCount; ++i) {
        if (caption == QString::fromUtf16(kScopes[i].caption))
            return i;
    }
    return -1;
}

// Characters that have no other letter case and that no other character folds to: for a word
// made only of them an exact-case search gives the same answer as a caseless one, much faster.
bool caseFree(char16_t c)
{
    // In ASCII only A–Z and a–z have another case; digits, spaces and punctuation are case-free.
    if (c < 0x80)
        return !((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'));
    // Full-width Latin letters (FF21–FF3A, FF41–FF5A) do have case, so they are cut out of the
    // half/full-width block below.
    const bool fullWidthLetter = (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A);
    return (c >= 0x2000 && c <= 0x206F)    // general punctuation, the caption dash among them
           || (c >= 0x3000 && c <= 0x303F) // CJK symbols and punctuation
           || (c >= 0x3400 && c <= 0x4DBF) // CJK ideographs, extension A
           || (c >= 0x4E00 && c <= 0x9FFF) // CJK ideographs
           || (c >= 0xF900 && c <= 0xFAFF) // CJK compatibility ideographs
           || (c >= 0xFF00 && c <= 0xFFEF && !fullWidthLetter);
}

bool onlyOf(const QString& text, QStringView allowed)
{
    // Empty text gives true.
    for (QChar c : text) {
        if (!allowed.contains(c))
            return false;
    }
    return true;
}

// Reads count decimal digits from position from; any non-digit gives -1. For example, "x12" with
// from 1 and count 2 gives 12.
int digitsAt(QByteArrayView text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

QString dateText(int year, int month, int day, int hour, int minute, int second)
{
    QString text =
        QString::number(year) + u'年' + QString::number(month) + u'月' + QString::number(day) + u'日';
    // A time of exactly 0:00:00 shows the date alone. Otherwise the hour always shows; a non-zero
    // second forces the minute too: 8:00:05 gives "8时0分5秒", 8:30:00 gives "8时30分", 8:00:00 gives
    // "8时".
    if (hour == 0 && minute == 0 && second == 0)
        return text;
    text += QString::number(hour) + u'时';
    if (second != 0)
        text += QString::number(minute) + u'分' + QString::number(second) + u'秒';
    else if (minute != 0)
        text += QString::number(minute) + u'分';
    return text;
}

} // namespace

// The stored form is read directly; anything else goes through the ISO parser.
QString searchDateText(QByteArrayView stored)
{
    if (stored.isEmpty())
        return {};
    // Only the exact "YYYY-MM-DDTHH:MM:SS" shape takes the fast path; the fields are not
    // range-checked there.
    if (stored.size() == 19 && stored[4] == '-' && stored[7] == '-' && stored[10] == 'T' &&
        stored[13] == ':' && stored[16] == ':') {
        const int parts[] = {digitsAt(stored, 0, 4),  digitsAt(stored, 5, 2),  digitsAt(stored, 8, 2),
                             digitsAt(stored, 11, 2), digitsAt(stored, 14, 2), digitsAt(stored, 17, 2)};
        if (std::all_of(std::begin(parts), std::end(parts), [](int part) { return part >= 0; }))
            return dateText(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
    }
    // Any other shape, or a non-digit in the fast path, goes to Qt's ISO parse; an unparsable
    // value gives an invalid QDateTime and so an empty string.
    return searchDateText(QDateTime::fromString(QString::fromUtf8(stored), Qt::ISODate));
}

bool hasNoOtherCase(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return caseFree(c.unicode()); });
}

QString scopeCaption(SearchScope scope)
{
    for (const ScopeEntry& entry : kScopes) {
        if (entry.scope == scope)
            return QString::fromUtf16(entry.caption);
    }
    return {};
}

std::optional<SearchScope> scopeOfCaption(const QString& caption)
{
    const int position = scopePosition(caption);
    if (position < 0)
        return std::nullopt;
    return kScopes[position].scope;
}

QString stepScopeCaption(const QString& caption, bool up)
{
    const int position = scopePosition(caption);
    if (position < 0)
        return caption;
    // Up adds 1 and down adds kScopeCount - 1, which is one step back modulo the count: from
    // position 0, down gives (0 + 2) % 3 = 2, "诊断".
    const int next = (position + (up ? 1 : kScopeCount - 1)) % kScopeCount;
    return QString::fromUtf16(kScopes[next].caption);
}

SearchCriteria SearchCriteria::fromFields(const QString& name, const QString& referringDoctor,
                                          const QString& examiningDoctor, const QString& keyword,
                                          const QString& exclusion, SearchScope scope)
{
    return {removeBlanks(name),    removeBlanks(referringDoctor), removeBlanks(examiningDoctor),
            removeBlanks(keyword), removeBlanks(exclusion),       scope};
}

bool SearchCriteria::isEmpty() const
{
    return name.isEmpty() && referringDoctor.isEmpty() && examiningDoctor.isEmpty() && keyword.isEmpty() &&
           exclusion.isEmpty();
}

bool SearchCriteria::exclusionOverlaps() const
{
    // True when a row found by the keyword or the name fields would also hold the exclusion text:
    // the exclusion lies inside the keyword, or, in the all-items scope, inside a name field that
    // the all-items text search also covers.
    if (exclusion.isEmpty())
        return false;
    if (keyword.contains(exclusion))
        return true;
    return scope == SearchScope::AllItems &&
           (name.contains(exclusion) || referringDoctor.contains(exclusion) ||
            examiningDoctor.contains(exclusion));
}

QString searchDateText(const QDateTime& time)
{
    if (!time.isValid())
        return {};
    const QDate date = time.date();
    const QTime clock = time.time();
    return dateText(date.year(), date.month(), date.day(), clock.hour(), clock.minute(), clock.second());
}

namespace {

// Only the exact words "男" and "女" map to a sex code; anything else gives 0, meaning "no sex
// word".
int sexCodeOf(const QString& word)
{
    if (word == u"男")
        return kSexMale;
    return word == u"女" ? kSexOther : 0;
}

} // namespace

// The name fields are stored as UTF-8 because namesMatch compares bytes directly.
SearchMatcher::SearchMatcher(const SearchCriteria& criteria)
    : m_criteria(criteria), m_keywordSex(sexCodeOf(criteria.keyword)),
      m_exclusionSex(sexCodeOf(criteria.exclusion)), m_name(criteria.name.toUtf8()),
      m_referringDoctor(criteria.referringDoctor.toUtf8()),
      m_examiningDoctor(criteria.examiningDoctor.toUtf8()), m_keyword(wordOf(criteria.keyword)),
      m_exclusion(wordOf(criteria.exclusion))
{
}

SearchMatcher::Word SearchMatcher::wordOf(const QString& text)
{
    Word word;
    word.text = text;
    word.utf8 = text.toUtf8();
    word.caseFree = hasNoOtherCase(text);
    word.mayBeNumber = onlyOf(text, u"-0123456789");
    word.mayBeDate = onlyOf(text, u"0123456789年月日时分秒");
    return word;
}

bool SearchMatcher::Word::in(QByteArrayView utf8Text) const
{
    // UTF-8 is self-synchronising: a byte match is a match of whole characters.
    if (caseFree)
        return utf8Text.contains(utf8);
    return QString::fromUtf8(utf8Text).contains(text, Qt::CaseInsensitive);
}

// Exact letter case: the UTF-8 bytes compare as the characters do.
bool SearchMatcher::namesMatch(const SearchRow& row) const
{
    // An empty name criterion accepts every row.
    return (m_name.isEmpty() || row.name.contains(m_name)) &&
           (m_referringDoctor.isEmpty() || row.referringDoctor.contains(m_referringDoctor)) &&
           (m_examiningDoctor.isEmpty() || row.examiningDoctor.contains(m_examiningDoctor));
}

// Fields 11 to 24 of the row, each on its own: a word never spans two fields.
bool SearchMatcher::inAnyText(const Word& word, const SearchRow& row) const
{
    for (QByteArrayView text : {row.caption, row.name, row.age, row.address, row.department, row.findings,
                                row.impression, row.remarks, row.referringDoctor, row.examiningDoctor}) {
        if (word.in(text))
            return true;
    }
    // A numeric code is compared as decimal text only when the word holds nothing but digits and
    // '-': keyword "1" matches a row whose sex, age unit or address kind is 1.
    if (word.mayBeNumber) {
        for (int code : {row.sex, row.ageUnit, row.addressKind}) {
            if (word.in(QByteArray::number(code)))
                return true;
        }
    }
    // The time is formatted as searchDateText does, so a word such as "3月" can match it.
    return word.mayBeDate && word.in(searchDateText(row.storedTime).toUtf8());
}

bool SearchMatcher::allItemsMatch(const SearchRow& row) const
{
    // A keyword equal to the row's sex word accepts the row without any text search; only the
    // exclusion can still drop it. When the exclusion equals the row's sex word, the row is
    // refused. Any other row falls through to an ordinary text search.
    if (m_keywordSex != 0 && row.sex == m_keywordSex)
        return m_exclusion.isEmpty() || !inAnyText(m_exclusion, row);
    if (m_exclusionSex != 0 && row.sex == m_exclusionSex)
        return false;
    return (m_keyword.isEmpty() || inAnyText(m_keyword, row)) &&
           (m_exclusion.isEmpty() || !inAnyText(m_exclusion, row));
}

bool SearchMatcher::textsMatch(const SearchRow& row) const
{
    // With neither keyword nor exclusion, every row passes.
    if (m_keyword.isEmpty() && m_exclusion.isEmpty())
        return true;
    if (m_criteria.scope == SearchScope::AllItems)
        return allItemsMatch(row);
    // Any scope other than Impression searches the findings.
    const QByteArrayView text = m_criteria.scope == SearchScope::Impression ? row.impression : row.findings;
    return (m_keyword.isEmpty() || m_keyword.in(text)) && (m_exclusion.isEmpty() || !m_exclusion.in(text));
}

bool SearchMatcher::needsFindings() const
{
    // Findings are needed for the Findings and AllItems scopes and impression for Impression and
    // AllItems; with no words, neither is needed.
    return (!m_keyword.isEmpty() || !m_exclusion.isEmpty()) && m_criteria.scope != SearchScope::Impression;
}

bool SearchMatcher::needsImpression() const
{
    return (!m_keyword.isEmpty() || !m_exclusion.isEmpty()) && m_criteria.scope != SearchScope::Findings;
}

bool SearchMatcher::needsAllItems() const
{
    return (!m_keyword.isEmpty() || !m_exclusion.isEmpty()) && m_criteria.scope == SearchScope::AllItems;
}

} // namespace tavrik
