#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>

struct sqlite3;

// The two-character grams of the search index. Substring search over Chinese text needs n-grams,
// not words: a word of two or more characters occurs in a text only where every pair of its
// neighbouring characters does, so the rows holding all of its pairs are a superset of the rows
// holding the word (exactly them for a word of two characters). Characters are case-folded one
// by one, as caseless comparison does, so one index serves both letter-case rules.
//
// An indexed document is one text made of groups of fields; each pair is stored with the tag of
// its group, so a search can ask for a pair in one group ("abF": findings) or in any ("ab*").
namespace tavrik::grams {

enum class Group : char
{
    Name = 'N',
    ReferringDoctor = 'R',
    ExaminingDoctor = 'X',
    Findings = 'F',
    Impression = 'I',
    Other = 'O', // the remaining texts of a row: caption, age, address, ..., the date
};

// The name under which the tokenizer is registered and the index tables name it.
inline constexpr char kTokenizerName[] = "tavrik_pairs";

// Registers the tokenizer on the connection; false when SQLite has no full-text module.
bool registerTokenizer(sqlite3* db);

// Appends a group to a document: its marker, then the fields. Fields are kept apart (no pair
// spans two) and control characters inside them break pairs like a field boundary.
void appendGroup(QByteArray& document, Group group, std::initializer_list<QByteArrayView> fields);

// The query terms a word is looked up by, all of which a row holding the word has: its distinct
// pairs in the group, or in any group. Empty when the index cannot narrow a search for the word:
// shorter than two characters, or holding a character that breaks pairs.
QStringList queryTerms(const QString& word, std::optional<Group> group);

// Blanks, line breaks and other control characters: the index stores no pair holding one, and
// no search word contains a blank.
bool breaksPairs(char32_t c);

} // namespace tavrik::grams
