#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrik {

// Where the keyword and the exclusion word are looked for.
enum class SearchScope
{
    AllItems,   // "关键字": every field from the caption to the date, in text form
    Impression, // "诊断"
    Findings,   // "描述"
};

// The keyword caption that names a scope, and the scope a caption names.
QString scopeCaption(SearchScope scope);
std::optional<SearchScope> scopeOfCaption(const QString& caption);
// The caption after one press of the spinner: up cycles "关键字" → "描述" → "诊断" → "关键字",
// down the other way round. A caption naming no scope stays as it is.
QString stepScopeCaption(const QString& caption, bool up);

// What a search looks for, each criterion without blanks.
struct SearchCriteria
{
    QString name;            // in "姓名", exact letter case
    QString referringDoctor; // in "送检医师", exact letter case
    QString examiningDoctor; // in "检查医师", exact letter case
    QString keyword;         // in the scope's texts, any letter case
    QString exclusion;       // not in the scope's texts, any letter case
    SearchScope scope = SearchScope::AllItems;

    // The criteria as typed into the five fields; every blank is removed.
    static SearchCriteria fromFields(const QString& name, const QString& referringDoctor,
                                     const QString& examiningDoctor, const QString& keyword,
                                     const QString& exclusion, SearchScope scope);

    bool isEmpty() const;
    // The exclusion word occurs in the keyword, or (scope all items) in a name criterion, exact case.
    bool exclusionOverlaps() const;
};

// Made only of characters without another letter case (Chinese, digits, punctuation) and that no
// other character folds to: an exact-case comparison of such a text gives the caseless answer.
bool hasNoOtherCase(const QString& text);

// A date as the all-items search reads it: 2023年5月15日, followed, when the time is not midnight,
// by 9时5分7秒, 9时5分 or 9时 (numbers without leading zeros). Empty for an empty date.
QString searchDateText(const QDateTime& time);
// The same for a date in its stored form ("yyyy-MM-ddTHH:mm:ss").
QString searchDateText(QByteArrayView stored);

// The fields of one row that a search tests, as the database hands them out: texts in UTF-8
// (views into the current result row), codes as numbers, the date in its stored form.
struct SearchRow
{
    int index = -1;
    int parentIndex = -1;
    int icon = 0;
    QByteArrayView caption;
    QByteArrayView name;
    int sex = 0;
    int ageUnit = 0;
    QByteArrayView age;
    int addressKind = 0;
    QByteArrayView address;
    QByteArrayView department;
    QByteArrayView findings;
    QByteArrayView impression;
    QByteArrayView remarks;
    QByteArrayView referringDoctor;
    QByteArrayView examiningDoctor;
    QByteArrayView storedTime; // "yyyy-MM-ddTHH:mm:ss"; empty for no date
};

// Tests rows against one set of criteria. Name and doctors: substrings with exact letter case.
// Keyword and exclusion: substrings in any letter case, in the scope's texts; in scope all items
// a keyword "男" / "女" passes every patient of that sex and an exclusion "男" / "女" drops them.
class SearchMatcher
{
public:
    explicit SearchMatcher(const SearchCriteria& criteria);

    bool matches(const SearchRow& row) const { return namesMatch(row) && textsMatch(row); }
    bool namesMatch(const SearchRow& row) const;
    bool textsMatch(const SearchRow& row) const;

    // Which texts the test reads: the memo texts only for a keyword or an exclusion, the other
    // fields only when every item is searched.
    bool needsFindings() const;
    bool needsImpression() const;
    bool needsRemarks() const { return needsAllItems(); }
    bool needsAllItems() const;

private:
    struct Word
    {
        QString text;
        QByteArray utf8;
        // Made only of characters without another letter case (Chinese, digits, punctuation):
        // then an exact byte search of the UTF-8 text gives the caseless answer, far faster.
        bool caseFree = true;
        bool mayBeNumber = false; // could occur in a code written as a decimal number
        bool mayBeDate = false;   // could occur in the text form of a date
        bool isEmpty() const { return text.isEmpty(); }
        bool in(QByteArrayView utf8Text) const;
    };
    static Word wordOf(const QString& text);
    bool inAnyText(const Word& word, const SearchRow& row) const;
    bool allItemsMatch(const SearchRow& row) const;

    SearchCriteria m_criteria;
    // The "性别" code a keyword or exclusion of exactly "男" / "女" stands for, else 0.
    int m_keywordSex = 0;
    int m_exclusionSex = 0;
    QByteArray m_name;
    QByteArray m_referringDoctor;
    QByteArray m_examiningDoctor;
    Word m_keyword;
    Word m_exclusion;
};

} // namespace tavrik
