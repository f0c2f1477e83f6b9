/*
 * Keeps a full-text index of the record table's searchable texts inside the same SQLite file and
 * answers searches with candidate row keys. Documents are spread over one FTS5 table per owner:
 * the key of a row's parent, or 0 for folders and top-level rows. A single state row holds the
 * format, a stale flag and a writer flag. Triggers on the record table set stale whenever a row is
 * inserted or deleted while the writer flag is not 1. rebuild recreates everything in one
 * transaction, while an Update brackets incremental inserts and removals with the writer flag;
 * search_parts keeps each owner table's key range and row count, and search_docs keeps each key's
 * owner, so removeRange can find or drop whole tables.
 */
#include "store/SearchIndex.h"

#include "store/LibrarySchema.h"
#include "store/SearchGrams.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>

namespace tavrik {

namespace f = library::field;
using sql::quoteIdentifier;

namespace {

// Raised whenever what the index stores changes: an index of another format is rebuilt.
// 3: a column per group, positions stored (phrase queries decide alone).
constexpr int kFormat = 3;

// The year and month rows share the table of owner 0 (keys start at 1).
constexpr qint64 kFolderOwner = 0;

// One row with id 1: the index format, the stale flag the triggers set, and the writer flag the
// triggers test before setting it.
const QString kState = QStringLiteral("main.search_state");
// One row per owner table: the smallest and largest key ever inserted into it (NULL until the
// first insert) and how many rows it holds.
const QString kParts = QStringLiteral("main.search_parts");
// Maps each indexed key to the owner whose table holds its document, so removal knows which table
// to delete it from.
const QString kDocuments = QStringLiteral("main.search_docs");
// state() counts these names in the schema, so losing either trigger makes the index Missing.
const QStringList kTriggers{QStringLiteral("search_stale_insert"), QStringLiteral("search_stale_delete")};

// The quoted table name, e.g. owner 42 gives "search_42"; FTS5 special commands such as 'delete'
// and 'optimize' also use it as the column name.
QString partName(qint64 owner)
{
    return QStringLiteral("\"search_%1\"").arg(owner);
}

QString partTable(qint64 owner)
{
    return QStringLiteral("main.") + partName(owner);
}

// The columns a document is read from, in this order.
namespace column {
// These positions must follow the order of documentColumns(); adding a column means changing both
// together.
enum
{
    Key,
    Parent,
    Icon,
    Caption,
    Name,
    Sex,
    AgeUnit,
    Age,
    AddressKind,
    Address,
    Department,
    Findings,
    Impression,
    Remarks,
    ReferringDoctor,
    ExaminingDoctor,
    Time,
};
} // namespace column

// The SELECT list for a document row: main-table fields under alias m, memo texts from the
// companion table under alias c.
const QStringList& documentColumns()
{
    struct Source
    {
        // A null pointer selects the hidden key m._key instead of a named field.
        const QString* field; // null: the hidden key
        // True for fields read from the companion table (c.) rather than the main table (m.).
        bool companion;
    };
    static const Source sources[] = {
        {nullptr, false},
        {&f::parentIndex, false},
        {&f::icon, false},
        {&f::caption, false},
        {&f::name, false},
        {&f::sex, false},
        {&f::ageUnit, false},
        {&f::age, false},
        {&f::addressKind, false},
        {&f::address, false},
        {&f::department, false},
        {&f::findings, true},
        {&f::impression, true},
        {&f::remarks, true},
        {&f::referringDoctor, false},
        {&f::examiningDoctor, false},
        {&f::time, false},
    };
    // Built once on first use and kept for the program's lifetime.
    static const QStringList columns = [] {
        QStringList list;
        for (const Source& source : sources)
            list << (source.field ? (source.companion ? QStringLiteral("c.") : QStringLiteral("m.")) +
                                        quoteIdentifier(*source.field)
                                  : QStringLiteral("m._key"));
        return list;
    }();
    return columns;
}

// Every text the search reads of a row, as it reads it (codes as decimal numbers, the date in its
// search form), one column per group the searches ask for.
using Document = std::array<QByteArray, grams::kGroupCount>;

// The texts of one row in Group order. Removal rebuilds this document from the current row to feed
// FTS5's 'delete' command, so it must yield the same texts that were indexed. Codes become decimal
// text, so a sex code of 1 is indexed as "1".
Document document(const sql::Statement& row)
{
    const QByteArray sex = QByteArray::number(row.integer(column::Sex));
    const QByteArray ageUnit = QByteArray::number(row.integer(column::AgeUnit));
    const QByteArray addressKind = QByteArray::number(row.integer(column::AddressKind));
    // The stored "yyyy-MM-ddTHH:mm:ss" becomes the Chinese date text that the all-items search
    // reads.
    const QByteArray date = searchDateText(row.utf8(column::Time)).toUtf8();
    return {grams::joinFields({row.utf8(column::Name)}),
            grams::joinFields({row.utf8(column::ReferringDoctor)}),
            grams::joinFields({row.utf8(column::ExaminingDoctor)}),
            grams::joinFields({row.utf8(column::Findings)}),
            grams::joinFields({row.utf8(column::Impression)}),
            grams::joinFields({row.utf8(column::Caption), row.utf8(column::Age), row.utf8(column::Address),
                               row.utf8(column::Department), row.utf8(column::Remarks), sex, ageUnit,
                               addressKind, date})};
}

// Binds the six group texts to consecutive parameters, e.g. from 2 they fill ?2 to ?7 in Group
// order.
void bindDocument(sql::Statement& statement, int firstParameter, const Document& document)
{
    for (int g = 0; g < grams::kGroupCount; ++g)
        statement.bindText(firstParameter + g, document[size_t(g)]);
}

// Gives "n,r,x,f,i,o", the column list of every owner table.
QString columnList()
{
    QStringList names;
    for (const char* name : grams::kGroupColumns)
        names << QLatin1String(name);
    return names.join(u',');
}

// documentParameters(2) gives "?2,?3,?4,?5,?6,?7", matching bindDocument(…, 2, …).
QString documentParameters(int first)
{
    QStringList parameters;
    for (int g = 0; g < grams::kGroupCount; ++g)
        parameters << QStringLiteral("?%1").arg(first + g);
    return parameters.join(u',');
}

// Icons at or above ClosedFolderIcon count as folders; their documents go to the owner 0 table.
bool isFolder(int icon)
{
    return icon >= ClosedFolderIcon;
}

} // namespace

SearchIndex::SearchIndex(RecordDatabase& database) : m_database(database) {}

// Registers the tokenizer on each call: an FTS5 table naming it can only be used on a connection
// where it is registered. False when the database is closed or SQLite lacks FTS5.
bool SearchIndex::available()
{
    return m_database.isOpen() && grams::registerTokenizer(m_database.connection().handle());
}

// Missing when a trigger or the state row is absent. Stale when the stored format differs from
// kFormat or the stale flag is set. Ready otherwise.
SearchIndex::State SearchIndex::state()
{
    if (!available())
        return State::Unavailable;
    sql::Connection& connection = m_database.connection();
    const auto triggers = connection.scalar(
        QStringLiteral("SELECT COUNT(*) FROM main.sqlite_schema WHERE type = 'trigger' AND name IN ('%1')")
            .arg(kTriggers.join(QStringLiteral("', '"))));
    sql::Statement read =
        connection.prepare(QStringLiteral("SELECT version, stale FROM %1 WHERE id = 1").arg(kState));
    if (!triggers || triggers->toInt() != kTriggers.size() || !read.step())
        return State::Missing;
    // A stored version of 2, for example, yields Stale even with stale 0, so the index gets
    // rebuilt in the new format.
    return read.integer(0) == kFormat && read.integer(1) == 0 ? State::Ready : State::Stale;
}

// Joins the companion table with LEFT JOIN, so a row without companion texts still yields a
// document with null memo fields. The where clause is inserted verbatim and carries the caller's
// placeholders.
QString SearchIndex::documentSql(const QString& where) const
{
    return QStringLiteral("SELECT %1 FROM %2 AS m LEFT JOIN %3 AS c ON c._key = m._key WHERE %4")
        .arg(documentColumns().join(u','), m_database.mainTable(), m_database.companionTable(), where);
}

// Removes every trace of the index. Stops at the first failing statement and leaves the enclosing
// transaction to the caller.
bool SearchIndex::dropStructure()
{
    sql::Connection& connection = m_database.connection();
    QStringList parts;
    // Only virtual tables are listed: GLOB 'search_[0-9]*' also matches their shadow tables, which
    // go away with the virtual table itself.
    sql::Statement list = connection.prepare(QStringLiteral(
        "SELECT name FROM main.sqlite_schema WHERE type = 'table' AND name GLOB 'search_[0-9]*' AND "
        "sql LIKE 'CREATE VIRTUAL TABLE%'"));
    while (list.step())
        parts << list.text(0);
    // A failed listing returns before anything is dropped.
    if (list.failed())
        return false;
    for (const QString& part : parts) {
        if (!connection.exec(QStringLiteral("DROP TABLE main.%1").arg(quoteIdentifier(part))))
            return false;
    }
    for (const QString& trigger : kTriggers) {
        if (!connection.exec(QStringLiteral("DROP TRIGGER IF EXISTS main.%1").arg(trigger)))
            return false;
    }
    return connection.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(kDocuments)) &&
           connection.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(kParts)) &&
           connection.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(kState));
}

// The state row starts stale with writer 0, so a build cut short never reads as Ready. The owner 0
// table is created up front.
bool SearchIndex::createStructure()
{
    sql::Connection& connection = m_database.connection();
    const QString table = quoteIdentifier(library::kTable);
    // Unless this index is writing, a row inserted or deleted leaves the index behind.
    const QString trigger = QStringLiteral(
        "CREATE TRIGGER main.%1 AFTER %2 ON %3 WHEN (SELECT writer FROM search_state WHERE id = 1) IS NOT 1 "
        "BEGIN UPDATE search_state SET stale = 1; END");
    return connection.exec(
               QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, version INTEGER, stale INTEGER, "
                              "writer INTEGER)")
                   .arg(kState)) &&
           connection.exec(QStringLiteral("INSERT INTO %1 VALUES (1, %2, 1, 0)").arg(kState).arg(kFormat)) &&
           connection.exec(
               QStringLiteral(
                   "CREATE TABLE %1 (owner INTEGER PRIMARY KEY, first INTEGER, last INTEGER, rows INTEGER)")
                   .arg(kParts)) &&
           connection.exec(QStringLiteral("CREATE TABLE %1 (key INTEGER PRIMARY KEY, owner INTEGER NOT NULL)")
                               .arg(kDocuments)) &&
           connection.exec(trigger.arg(kTriggers[0], QStringLiteral("INSERT"), table)) &&
           connection.exec(trigger.arg(kTriggers[1], QStringLiteral("DELETE"), table)) &&
           ensurePart(kFolderOwner);
}

// Idempotent: an owner already listed in search_parts returns true at once. A new table starts
// with first and last NULL and 0 rows.
bool SearchIndex::ensurePart(qint64 owner)
{
    sql::Connection& connection = m_database.connection();
    sql::Statement known =
        connection.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE owner = ?1").arg(kParts));
    known.bind(1, owner);
    if (known.step())
        return true;
    // step() returning false means either no row or an error; failed() tells them apart.
    if (known.failed())
        return false;
    sql::Statement add =
        connection.prepare(QStringLiteral("INSERT INTO %1 VALUES (?1, NULL, NULL, 0)").arg(kParts));
    // content='' stores no texts, so deleting a row needs its original values. detail=full keeps
    // token positions, which phrase queries need. columnsize=0 stores no column sizes.
    add.bind(1, owner);
    // Pairs with their positions, no copy of the texts: a phrase of pairs is the word itself.
    return connection.exec(QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(%2, tokenize='%3', "
                                          "content='', detail=full, columnsize=0)")
                               .arg(partTable(owner), columnList(), QLatin1String(grams::kTokenizerName))) &&
           add.run();
}

// Reads the rows of the key range in ascending key order and asks ownerOf for each row's owner. It
// inserts the document under rowid key into that owner's table, records key → owner, and finally
// widens each touched owner's range and row count. Returns false at the first failure and commits
// nothing itself.
bool SearchIndex::insertDocuments(qint64 firstKey, qint64 lastKey,
                                  const std::function<qint64(qint64 key, int parent, int icon)>& ownerOf)
{
    sql::Connection& connection = m_database.connection();
    sql::Statement rows =
        connection.prepare(documentSql(QStringLiteral("m._key BETWEEN ?1 AND ?2 ORDER BY m._key")));
    rows.bind(1, firstKey).bind(2, lastKey);
    sql::Statement owned =
        connection.prepare(QStringLiteral("INSERT INTO %1 VALUES (?1, ?2)").arg(kDocuments));
    // One prepared insert per owner, reused for every row of that owner in this call.
    std::unordered_map<qint64, sql::Statement> inserts;
    struct Range
    {
        qint64 first;
        qint64 last;
        qint64 rows;
    };
    QHash<qint64, Range> ranges;
    while (rows.step()) {
        const qint64 key = rows.integer(column::Key);
        const qint64 owner = ownerOf(key, int(rows.integer(column::Parent)), int(rows.integer(column::Icon)));
        auto insert = inserts.find(owner);
        if (insert == inserts.end()) {
            if (!ensurePart(owner))
                return false;
            insert = inserts
                         .emplace(owner, connection.prepare(
                                             QStringLiteral("INSERT INTO %1(rowid, %2) VALUES (?1, %3)")
                                                 .arg(partTable(owner), columnList(), documentParameters(2))))
                         .first;
            // Keys ascend, so the first key seen for an owner is its smallest; range.last is
            // overwritten with each later key.
            ranges.insert(owner, {key, key, 0});
        }
        insert->second.reset();
        insert->second.bind(1, key);
        bindDocument(insert->second, 2, document(rows));
        owned.reset();
        owned.bind(1, key).bind(2, owner);
        if (!insert->second.run() || !owned.run())
            return false;
        Range& range = ranges[owner];
        range.last = key;
        ++range.rows;
    }
    if (rows.failed())
        return false;
    // Merges this batch into the stored range, with coalesce treating NULL as empty. Stored 10..20
    // with 3 rows plus a batch 25..30 of 4 rows gives 10..30 with 7.
    sql::Statement widen = connection.prepare(
        QStringLiteral(
            "UPDATE %1 SET first = min(coalesce(first, ?2), ?2), last = max(coalesce(last, ?3), ?3), "
            "rows = rows + ?4 WHERE owner = ?1")
            .arg(kParts));
    for (auto it = ranges.cbegin(); it != ranges.cend(); ++it) {
        widen.reset();
        widen.bind(1, it.key()).bind(2, it->first).bind(3, it->last).bind(4, it->rows);
        if (!widen.run())
            return false;
    }
    return true;
}

// Drops and recreates the index inside one transaction, with the writer flag set during the build.
// Returns false without committing on any failure, including when the index is unavailable.
bool SearchIndex::rebuild()
{
    if (!available())
        return false;
    sql::Transaction transaction(m_database.connection());
    if (!transaction.isActive() || !dropStructure() || !createStructure() || !setWriter(true))
        return false;
    // Rows are in tree order, so a parent's key is known before its children come.
    std::vector<qint64> keys;
    const bool built =
        insertDocuments(0, std::numeric_limits<qint64>::max(), [&keys](qint64 key, int parent, int icon) {
            keys.push_back(key);
            if (isFolder(icon) || parent < 0 || size_t(parent) + 1 >= keys.size())
                return kFolderOwner;
            return keys[size_t(parent)];
        });
    // stale is cleared only after every document is in, and the commit comes last.
    return built && setWriter(false) &&
           m_database.connection().exec(QStringLiteral("UPDATE %1 SET stale = 0").arg(kState)) &&
           transaction.commit();
}

// While writer is 1, the triggers leave stale alone, so the index's own changes do not mark it
// behind.
bool SearchIndex::setWriter(bool writing)
{
    sql::Statement update =
        m_database.connection().prepare(QStringLiteral("UPDATE %1 SET writer = ?1 WHERE id = 1").arg(kState));
    update.bind(1, writing);
    return update.run();
}

// The result is ignored: if even this fails, nothing further is attempted.
void SearchIndex::markStale()
{
    m_database.connection().exec(QStringLiteral("UPDATE %1 SET stale = 1").arg(kState));
}

// Works only on a Ready index with the writer flag set. Otherwise every call does nothing, and the
// triggers mark the index stale as rows change.
SearchIndex::Update::Update(SearchIndex& index) : m_index(index)
{
    m_updating = m_index.state() == State::Ready && m_index.setWriter(true);
}

// nodeKey turns a parent's node position into its key; folders and top-level rows go to owner 0.
// After one failure, later calls are skipped.
void SearchIndex::Update::rowsAdded(qint64 firstKey, qint64 lastKey,
                                    const std::function<qint64(int node)>& nodeKey)
{
    if (!m_updating || m_failed)
        return;
    m_failed = !m_index.insertDocuments(firstKey, lastKey, [&nodeKey](qint64, int parent, int icon) {
        return isFolder(icon) || parent < 0 ? kFolderOwner : nodeKey(parent);
    });
}

// Must run while the rows still exist: removeRange reads their current texts to delete their
// documents.
void SearchIndex::Update::rowsRemoving(qint64 firstKey, qint64 lastKey)
{
    if (m_updating && !m_failed)
        m_failed = !m_index.removeRange(firstKey, lastKey);
}

// Clears the writer flag whenever an update was started. A failure inside a still-open transaction
// leaves the index out of step with the rows, so it is marked stale.
void SearchIndex::Update::finish()
{
    if (!m_updating)
        return;
    // A transaction SQLite rolled back took the rows' changes with it: the index still agrees.
    if (m_failed && m_index.m_database.connection().inTransaction())
        m_index.markStale();
    m_index.setWriter(false);
    m_updating = false;
}

// Tables holding only rows of the range are dropped; the other rows of the range are taken out
// one by one, which needs their texts as they were indexed.
bool SearchIndex::removeRange(qint64 firstKey, qint64 lastKey)
{
    sql::Connection& connection = m_database.connection();
    // Owners whose whole recorded key range lies inside the removed range; their tables are
    // dropped instead of thinned.
    QSet<qint64> dropped;
    QHash<qint64, qint64> thinned; // rows taken out, by owner
    sql::Statement parts = connection.prepare(
        QStringLiteral("SELECT owner FROM %1 WHERE owner BETWEEN ?1 AND ?2 AND first >= ?1 AND last <= ?2")
            .arg(kParts));
    // The lower bound is raised to 1, so the owner 0 folder table is never dropped, even for
    // firstKey 0.
    parts.bind(1, std::max<qint64>(firstKey, kFolderOwner + 1)).bind(2, lastKey);
    while (parts.step())
        dropped.insert(parts.integer(0));
    sql::Statement owned = connection.prepare(
        QStringLiteral("SELECT key, owner FROM %1 WHERE key BETWEEN ?1 AND ?2").arg(kDocuments));
    owned.bind(1, firstKey).bind(2, lastKey);
    sql::Statement row = connection.prepare(documentSql(QStringLiteral("m._key = ?1")));
    std::unordered_map<qint64, sql::Statement> deletes;
    while (owned.step()) {
        const qint64 owner = owned.integer(1);
        // Rows of tables that will be dropped need no delete command.
        if (dropped.contains(owner))
            continue;
        ++thinned[owner];
        row.reset();
        row.bind(1, owned.integer(0));
        // A key still listed in search_docs but missing from the record table aborts the removal.
        if (!row.step())
            return false;
        auto remove = deletes.find(owner);
        // FTS5's 'delete' command on a contentless table needs the same column values as the
        // insert, hence the rebuilt document.
        if (remove == deletes.end())
            remove =
                deletes
                    .emplace(
                        owner,
                        connection.prepare(
                            QStringLiteral("INSERT INTO %1(%2, rowid, %3) VALUES ('delete', ?1, %4)")
                                .arg(partTable(owner), partName(owner), columnList(), documentParameters(2))))
                    .first;
        remove->second.reset();
        remove->second.bind(1, owned.integer(0));
        bindDocument(remove->second, 2, document(row));
        if (!remove->second.run())
            return false;
    }
    // No statement may stand on a row of a table that is dropped below.
    row.reset();
    deletes.clear();
    // Checked only after the loops: step() returning false also covers a failed statement.
    if (parts.failed() || owned.failed())
        return false;
    // Taking a row out only hides its pairs behind a delete marker; merging the table's
    // segments drops them, so that the pairs of a deleted patient's texts leave the file.
    sql::Statement shrink =
        connection.prepare(QStringLiteral("UPDATE %1 SET rows = rows - ?2 WHERE owner = ?1").arg(kParts));
    // For each thinned owner, lowers its row count, then runs 'optimize', which merges the
    // segments so the deleted pairs are gone.
    for (auto it = thinned.cbegin(); it != thinned.cend(); ++it) {
        shrink.reset();
        shrink.bind(1, it.key()).bind(2, it.value());
        if (!shrink.run() || !connection.exec(QStringLiteral("INSERT INTO %1(%2) VALUES ('optimize')")
                                                  .arg(partTable(it.key()), partName(it.key()))))
            return false;
    }
    // Forgets every key in the range, including those whose tables are dropped next.
    sql::Statement forget =
        connection.prepare(QStringLiteral("DELETE FROM %1 WHERE key BETWEEN ?1 AND ?2").arg(kDocuments));
    forget.bind(1, firstKey).bind(2, lastKey);
    if (!forget.run())
        return false;
    for (qint64 owner : std::as_const(dropped)) {
        sql::Statement unlist =
            connection.prepare(QStringLiteral("DELETE FROM %1 WHERE owner = ?1").arg(kParts));
        unlist.bind(1, owner);
        if (!connection.exec(QStringLiteral("DROP TABLE %1").arg(partTable(owner))) || !unlist.run())
            return false;
    }
    return true;
}

// Only for a Ready index. A part whose first or last is still NULL reads as 0. Parts are ordered
// by owner ascending.
std::optional<std::vector<SearchIndex::Part>> SearchIndex::parts()
{
    if (state() != State::Ready)
        return std::nullopt;
    std::vector<Part> parts;
    sql::Statement read = m_database.connection().prepare(
        QStringLiteral("SELECT owner, coalesce(first, 0), coalesce(last, 0), rows FROM %1 ORDER BY owner")
            .arg(kParts));
    while (read.step())
        parts.push_back({read.integer(0), read.integer(1), read.integer(2), read.integer(3)});
    if (read.failed())
        return std::nullopt;
    return parts;
}

// Builds one FTS5 expression: each name phrase in its own column and the keyword in its scope's
// column (or in all columns for all items), joined by AND. exact says whether the index result
// equals the matcher's. When it is false, the keys are only a superset to test row by row.
std::optional<SearchIndex::Query> SearchIndex::query(const SearchCriteria& criteria)
{
    using grams::Group;
    if (state() != State::Ready)
        return std::nullopt;
    const std::optional<Group> scope = criteria.scope == SearchScope::Findings     ? Group::Findings
                                       : criteria.scope == SearchScope::Impression ? Group::Impression
                                                                                   : std::optional<Group>();
    QStringList terms;
    bool exact = true;
    // The names compare in exact letter case: the caseless index decides only names that have
    // no other letter case.
    const std::pair<const QString*, Group> names[] = {{&criteria.name, Group::Name},
                                                      {&criteria.referringDoctor, Group::ReferringDoctor},
                                                      {&criteria.examiningDoctor, Group::ExaminingDoctor}};
    for (const auto& [name, group] : names) {
        if (name->isEmpty())
            continue;
        const QString phrase = grams::phraseQuery(*name, group);
        // Any name makes the result inexact if it has no phrase or has other letter cases. "Li",
        // for example, still adds a term but leaves exact false; a one-character "王" adds no term.
        exact = exact && !phrase.isEmpty() && hasNoOtherCase(*name);
        if (!phrase.isEmpty())
            terms << QStringLiteral("(%1)").arg(phrase);
    }
    if (!criteria.keyword.isEmpty()) {
        const QString phrase = grams::phraseQuery(criteria.keyword, scope);
        exact = exact && !phrase.isEmpty();
        if (!phrase.isEmpty())
            terms << QStringLiteral("(%1)").arg(phrase);
    }
    // No usable term, e.g. only an exclusion or only one-character words: the index cannot narrow
    // the search.
    if (terms.isEmpty())
        return std::nullopt;
    QString expression = terms.join(QStringLiteral(" AND "));
    if (!criteria.exclusion.isEmpty()) {
        const QString phrase = grams::phraseQuery(criteria.exclusion, scope);
        exact = exact && !phrase.isEmpty();
        // The exclusion enters the expression only while everything so far is exact; otherwise the
        // caller's row test applies it.
        if (!phrase.isEmpty() && exact)
            expression = QStringLiteral("(%1) NOT (%2)").arg(expression, phrase);
    }
    return Query{expression, exact};
}

// Appends the keys of one owner table that match, newest first: keys below `below`, at most
// `limit` of them.
bool SearchIndex::matchPart(qint64 owner, const QString& expression, std::vector<qint64>& keys, qint64 below,
                            int limit)
{
    sql::Statement match = m_database.connection().prepare(
        QStringLiteral("SELECT rowid FROM %1 WHERE %2 MATCH ?1 AND rowid < ?2 ORDER BY rowid DESC LIMIT ?3")
            .arg(partTable(owner), partName(owner)));
    match.bind(1, expression).bind(2, below).bind(3, limit);
    while (match.step())
        keys.push_back(match.integer(0));
    return !match.failed();
}

// Collects matching keys from every part, starting with the highest owner. It gives up with
// nullopt once more than limit keys are gathered or any match fails, so the caller can fall back
// to a full scan.
std::optional<std::vector<qint64>> SearchIndex::candidates(const SearchCriteria& criteria, size_t limit)
{
    const std::optional<Query> query = this->query(criteria);
    const std::optional<std::vector<Part>> parts = this->parts();
    if (!query || !parts)
        return std::nullopt;
    std::vector<qint64> keys;
    // Newest first, so that a word held by most rows is given up early.
    for (auto part = parts->rbegin(); part != parts->rend(); ++part) {
        if (!matchPart(part->owner, query->expression, keys) || keys.size() > limit)
            return std::nullopt;
    }
    // Parts are visited by owner rather than by key, so the keys are sorted descending and
    // duplicates removed at the end.
    std::sort(keys.begin(), keys.end(), std::greater<>());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

} // namespace tavrik
