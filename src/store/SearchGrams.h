#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>

struct sqlite3;

// The two-character grams of the search index. Substring search over Chinese text needs n-grams,
// not words: a word of two or more characters occurs in a text exactly where its pairs of
// neighbouring characters stand one after the other, so a phrase query over the pairs, with their
// positions stored, finds the rows holding the word and no others. Characters are case-folded one
// by one, as caseless comparison does, so one index serves both letter-case rules (exactly for the
// caseless keyword, as a superset for the exact-case names).
//
// An indexed document has one column per group of fields; inside a column the fields are kept
// apart, and where a pair after a break could be taken for the continuation of the pair before
// it, a break token stands between them so that no phrase spans two fields.
namespace tavrik::grams {

// The columns of an indexed document, in this order.
enum class Group : char
{
    Name,
    ReferringDoctor,
    ExaminingDoctor,
    Findings,
    Impression,
    Other, // the remaining texts of a row: caption, age, address, ..., the date
};
inline constexpr int kGroupCount = 6;
// The column names of the index tables, in the order of Group.
inline constexpr const char* kGroupColumns[kGroupCount] = {"n", "r", "x", "f", "i", "o"};

// The name under which the tokenizer is registered and the index tables name it.
inline constexpr char kTokenizerName[] = "tavrik_pairs";

// Registers the tokenizer on the connection; false when SQLite has no full-text module.
bool registerTokenizer(sqlite3* db);

// The text of one column: the fields kept apart (no pair spans two); control characters inside
// them break pairs like a field boundary.
QByteArray joinFields(std::initializer_list<QByteArrayView> fields);

// The full-text query for a word in one column or in any: the phrase of its pairs in order.
// Empty when the index cannot find the word: shorter than two characters, or holding a
// character that breaks pairs.
QString phraseQuery(const QString& word, std::optional<Group> group);

// Blanks, line breaks and other control characters: the index stores no pair holding one, and
// no search word contains a blank.
bool breaksPairs(char32_t c);

} // namespace tavrik::grams
