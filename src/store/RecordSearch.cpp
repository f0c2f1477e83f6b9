#include "store/RecordSearch.h"

#include "app/Prompts.h"
#include "store/ReportLibrary.h"

#include <QTimer>

#include <limits>

namespace tavrik {

namespace f = library::field;
using sql::quoteIdentifier;

namespace {

// Deeper than any year / month / examination path; a damaged table cannot loop the walk.
constexpr int kMaxDepth = 16;

// The lines of the first screen of hits, asked of the index first.
constexpr int kScreenHits = 100;

// So many candidates are always looked up one by one, however small the table.
constexpr size_t kFewCandidates = 20000;

} // namespace

int SearchHit::icon() const
{
    if (!examination)
        return ClosedFolderIcon;
    return sex == kSexMale ? MaleIcon : OtherSexIcon;
}

QString SearchHit::sexText() const
{
    if (!examination)
        return {};
    if (sex == kSexMale)
        return QStringLiteral("男");
    return sex == kSexOther ? QStringLiteral("女") : QString();
}

void removeHitsOfNodes(QList<SearchHit>& hits, int first, int count)
{
    if (count <= 0)
        return;
    hits.removeIf([&](const SearchHit& hit) { return hit.node >= first && hit.node < first + count; });
    for (SearchHit& hit : hits) {
        if (hit.node >= first + count)
            hit.node -= count;
    }
}

void removeHitsOfNodes(QList<SearchHit>& hits, int first, int count, ReportLibrary& library)
{
    if (count <= 0)
        return;
    // Keys follow the node order and are never renumbered.
    const qint64 before = first > 0 ? library.keyOfNode(first - 1) : 0;
    const qint64 after = library.keyOfNode(first); // 0: no node after the removed ones
    hits.removeIf([&](const SearchHit& hit) {
        return !hit.filled() && hit.key > before && (after == 0 || hit.key < after);
    });
    removeHitsOfNodes(hits, first, count);
}

const NodePaths::Node* NodePaths::lookUp(int node)
{
    if (const auto found = m_nodes.constFind(node); found != m_nodes.cend())
        return &*found;
    RecordDatabase& database = m_library.database();
    sql::Statement statement = database.connection().prepare(
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE _key = ?1")
            .arg(quoteIdentifier(f::parentIndex), quoteIdentifier(f::caption), database.mainTable()));
    statement.bind(1, m_library.keyOfNode(node));
    if (!statement.step())
        return nullptr;
    return &*m_nodes.insert(node, Node{int(statement.integer(0)), statement.text(1)});
}

QString NodePaths::pathOf(int node, int parentIndex, const QString& caption)
{
    // Parents always stand before their children.
    if (parentIndex < 0 || parentIndex >= node)
        return caption + u'\\';
    return ancestorsOf(parentIndex) + caption + u'\\';
}

// The path of a node, kept: the examinations of a month share it.
const QString& NodePaths::ancestorsOf(int node)
{
    if (const auto found = m_paths.constFind(node); found != m_paths.cend())
        return *found;
    QString path;
    // The walk goes strictly upwards, so a damaged table cannot loop it.
    int below = node + 1;
    for (int parent = node, depth = 0; parent >= 0 && parent < below && depth < kMaxDepth; ++depth) {
        const Node* ancestor = lookUp(parent);
        if (!ancestor)
            break;
        path.prepend(ancestor->caption + u'\\');
        below = parent;
        parent = ancestor->parentIndex;
    }
    return *m_paths.insert(node, path);
}

QString NodePaths::pathOf(int node)
{
    const Node* found = lookUp(node);
    return found ? pathOf(node, found->parentIndex, found->caption) : QString();
}

// A column of "超声库" the scan may read, and where its value goes in SearchRow.
struct ScanColumn
{
    const QString* field;
    bool companion;
    enum Need
    {
        Always,
        AllItems,
        Findings,
        Impression,
    } need;
    void (*store)(SearchRow& row, const sql::Statement& statement, int column);
};

namespace {

template <QByteArrayView SearchRow::*member>
void storeText(SearchRow& row, const sql::Statement& statement, int column)
{
    row.*member = statement.utf8(column);
}

template <int SearchRow::*member>
void storeNumber(SearchRow& row, const sql::Statement& statement, int column)
{
    row.*member = int(statement.integer(column));
}

const ScanColumn kScanColumns[] = {
    {&f::index, false, ScanColumn::Always, storeNumber<&SearchRow::index>},
    {&f::parentIndex, false, ScanColumn::Always, storeNumber<&SearchRow::parentIndex>},
    {&f::icon, false, ScanColumn::Always, storeNumber<&SearchRow::icon>},
    {&f::caption, false, ScanColumn::Always, storeText<&SearchRow::caption>},
    {&f::name, false, ScanColumn::Always, storeText<&SearchRow::name>},
    {&f::sex, false, ScanColumn::Always, storeNumber<&SearchRow::sex>},
    {&f::ageUnit, false, ScanColumn::AllItems, storeNumber<&SearchRow::ageUnit>},
    {&f::age, false, ScanColumn::AllItems, storeText<&SearchRow::age>},
    {&f::addressKind, false, ScanColumn::AllItems, storeNumber<&SearchRow::addressKind>},
    {&f::address, false, ScanColumn::AllItems, storeText<&SearchRow::address>},
    {&f::department, false, ScanColumn::AllItems, storeText<&SearchRow::department>},
    {&f::findings, true, ScanColumn::Findings, storeText<&SearchRow::findings>},
    {&f::impression, true, ScanColumn::Impression, storeText<&SearchRow::impression>},
    {&f::remarks, true, ScanColumn::AllItems, storeText<&SearchRow::remarks>},
    {&f::referringDoctor, false, ScanColumn::AllItems, storeText<&SearchRow::referringDoctor>},
    {&f::examiningDoctor, false, ScanColumn::AllItems, storeText<&SearchRow::examiningDoctor>},
    {&f::time, false, ScanColumn::AllItems, storeText<&SearchRow::storedTime>},
};

} // namespace

RecordScan::RecordScan(ReportLibrary& library, const SearchCriteria& criteria, Method method)
    : m_library(library), m_criteria(criteria), m_matcher(criteria), m_paths(library)
{
    for (const ScanColumn& column : kScanColumns) {
        const bool wanted = column.need == ScanColumn::Always ||
                            (column.need == ScanColumn::AllItems && m_matcher.needsAllItems()) ||
                            (column.need == ScanColumn::Findings && m_matcher.needsFindings()) ||
                            (column.need == ScanColumn::Impression && m_matcher.needsImpression());
        if (wanted)
            m_columns.push_back(&column);
    }
    if (method == Method::Indexed && library.isOpen() && startDecided(criteria))
        return;
    if (method == Method::Indexed && library.isOpen()) {
        // Looking rows up one by one costs a few times more than reading them in order: beyond
        // a quarter of the table the index is no help.
        const size_t limit = std::max<size_t>(size_t(library.itemCount()) / 4, kFewCandidates);
        sql::Connection& connection = library.database().connection();
        connection.clearFailures();
        m_candidates = library.searchIndex().candidates(criteria, limit);
        // The rows answer all the same; the next opening builds the index afresh.
        if (!m_candidates && sql::isDamage(connection.lastFailure()))
            library.searchIndex().markDamaged();
        if (m_candidates) {
            m_finished = m_candidates->empty();
            return;
        }
    }
    readEveryRowBelow(std::numeric_limits<qint64>::max());
}

void RecordScan::readEveryRowBelow(qint64 key)
{
    // Two statements: one asking for both bounds would read the whole table.
    RecordDatabase& database = m_library.database();
    const auto lowest =
        database.connection().scalar(QStringLiteral("SELECT MIN(_key) FROM %1").arg(database.mainTable()));
    const auto highest =
        database.connection().scalar(QStringLiteral("SELECT MAX(_key) FROM %1").arg(database.mainTable()));
    m_finished = !lowest || !highest || lowest->isNull() || highest->isNull();
    if (!m_finished) {
        m_lowestKey = lowest->toLongLong();
        m_belowKey = std::min(highest->toLongLong() + 1, key);
        m_finished = m_belowKey <= m_lowestKey;
    }
}

bool RecordScan::startDecided(const SearchCriteria& criteria)
{
    SearchIndex& index = m_library.searchIndex();
    const std::optional<SearchIndex::Query> query = index.query(criteria);
    if (!query || !query->exact)
        return false;
    std::optional<std::vector<SearchIndex::Part>> parts = index.parts();
    if (!parts)
        return false;
    m_decided = true;
    m_expression = query->expression;
    std::erase_if(*parts, [](const SearchIndex::Part& part) { return part.rows == 0; });
    std::sort(parts->begin(), parts->end(),
              [](const SearchIndex::Part& a, const SearchIndex::Part& b) { return a.lastKey > b.lastKey; });
    m_parts = std::move(*parts);
    // Rows appended after the start are not tested, as in reading every row.
    m_highestKey = m_parts.empty() ? 0 : m_parts.front().lastKey;
    m_listedAbove = m_highestKey;
    m_finished = m_parts.empty();
    return true;
}

// Lists the found keys above key, highest first.
int RecordScan::listFoundAbove(qint64 key, QList<SearchHit>& hits)
{
    const auto end =
        std::find_if(m_found.begin(), m_found.end(), [key](qint64 found) { return found <= key; });
    for (auto found = m_found.begin(); found != end; ++found) {
        SearchHit hit;
        hit.number = ++m_hitCount;
        hit.key = *found;
        hits.append(hit);
    }
    const int listed = int(end - m_found.begin());
    m_found.erase(m_found.begin(), end);
    return listed;
}

// Tables are asked by highest key first; a found key is listed once no table left to ask can
// hold a higher one (the year and month rows share a table spanning every month).
bool RecordScan::stepDecided(int rowCount, QList<SearchHit>& hits)
{
    SearchIndex& index = m_library.searchIndex();
    int listed = 0;
    while (m_nextPart < m_parts.size() && listed < std::max(rowCount, 1)) {
        // The first screen comes from the first rows of the first table: a word held by most rows
        // would otherwise wait for the whole table.
        const int limit = m_screenAsked ? -1 : kScreenHits;
        m_screenAsked = true;
        std::vector<qint64> keys;
        sql::Connection& connection = m_library.database().connection();
        connection.clearFailures();
        if (!index.matchPart(m_parts[m_nextPart].owner, m_expression, keys, m_partBelow, limit)) {
            // Every hit above m_listedAbove is listed: the rows below it answer the rest, and the
            // next opening builds a damaged index afresh.
            if (sql::isDamage(connection.lastFailure()))
                index.markDamaged();
            m_decided = false;
            m_found.clear();
            readEveryRowBelow(m_listedAbove + 1);
            return step(rowCount, hits);
        }
        const bool partDone = limit < 0 || keys.size() < size_t(limit);
        // Keys above it are final: no table left to ask, nor the rest of this one, holds one.
        qint64 final = partDone || keys.empty() ? 0 : keys.back() - 1;
        m_partBelow = partDone ? std::numeric_limits<qint64>::max() : keys.back();
        if (partDone)
            ++m_nextPart;
        const size_t next = partDone ? m_nextPart : m_nextPart + 1;
        if (next < m_parts.size())
            final = std::max(final, m_parts[next].lastKey);
        std::erase_if(keys, [this](qint64 key) { return key > m_highestKey; });
        std::vector<qint64> merged(m_found.size() + keys.size());
        std::merge(m_found.begin(), m_found.end(), keys.begin(), keys.end(), merged.begin(),
                   std::greater<>());
        m_found = std::move(merged);
        listed += listFoundAbove(final, hits);
        m_listedAbove = std::min(m_listedAbove, final);
    }
    m_finished = m_nextPart >= m_parts.size() && m_found.empty();
    return !m_finished;
}

void RecordScan::nodesRemoved()
{
    m_paths.forget();
    if (!m_decided || m_finished)
        return;
    // Tables of removed months are gone; rows found but not listed may have been removed.
    const std::optional<std::vector<SearchIndex::Part>> now = m_library.searchIndex().parts();
    auto gone = [&](const SearchIndex::Part& part) {
        return !now || std::none_of(now->begin(), now->end(),
                                    [&](const SearchIndex::Part& left) { return left.owner == part.owner; });
    };
    const auto asked = m_parts.begin() + std::ptrdiff_t(m_nextPart);
    if (asked != m_parts.end() && gone(*asked))
        m_partBelow = std::numeric_limits<qint64>::max();
    m_nextPart -= size_t(std::count_if(m_parts.begin(), asked, gone));
    std::erase_if(m_parts, gone);
    RecordDatabase& database = m_library.database();
    sql::Statement exists = database.connection().prepare(
        QStringLiteral("SELECT 1 FROM %1 WHERE _key = ?1").arg(database.mainTable()));
    std::erase_if(m_found, [&](qint64 key) {
        exists.reset();
        exists.bind(1, key);
        return !exists.step();
    });
}

bool SearchHitReader::fill(SearchHit& hit)
{
    RecordDatabase& database = m_library.database();
    if (!m_library.isOpen())
        return false;
    sql::Statement read = database.connection().prepare(
        QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 WHERE _key = ?1")
            .arg(quoteIdentifier(f::index), quoteIdentifier(f::parentIndex), quoteIdentifier(f::icon),
                 quoteIdentifier(f::caption), quoteIdentifier(f::name), quoteIdentifier(f::sex),
                 database.mainTable()));
    read.bind(1, hit.key);
    if (!read.step())
        return false;
    hit.node = int(read.integer(0));
    hit.examination = read.integer(2) < ClosedFolderIcon;
    hit.sex = int(read.integer(5));
    const QString caption = read.text(3);
    hit.label = hit.examination ? read.text(4) : caption;
    hit.path = m_paths.pathOf(hit.node, int(read.integer(1)), caption);
    return true;
}

// The wanted columns in kScanColumns order, of a range of keys or of one key. Exact-case
// containment of the name criteria is left to the database (instr() compares characters
// exactly), so rows that fail them never come here.
QString RecordScan::selectSql(bool byKey) const
{
    QStringList columns;
    bool joined = false;
    for (const ScanColumn* column : m_columns) {
        columns << (column->companion ? QStringLiteral("c.") : QStringLiteral("m.")) +
                       quoteIdentifier(*column->field);
        joined = joined || column->companion;
    }
    // The key last: where a slice stopped on a damaged page.
    columns << QStringLiteral("m._key");
    RecordDatabase& database = m_library.database();
    QString sql = QStringLiteral("SELECT %1 FROM %2 AS m").arg(columns.join(u','), database.mainTable());
    if (joined)
        sql += QStringLiteral(" LEFT JOIN %1 AS c ON c._key = m._key").arg(database.companionTable());
    sql +=
        byKey ? QStringLiteral(" WHERE m._key = ?1") : QStringLiteral(" WHERE m._key >= ?1 AND m._key < ?2");
    int parameter = 3;
    for (const auto& [criterion, field] : nameCriteria()) {
        if (!criterion->isEmpty())
            sql += QStringLiteral(" AND instr(m.%1, ?%2) > 0").arg(quoteIdentifier(*field)).arg(parameter++);
    }
    return byKey ? sql : sql + QStringLiteral(" ORDER BY m._key DESC");
}

void RecordScan::bindNames(sql::Statement& select) const
{
    int parameter = 3;
    for (const auto& [criterion, field] : nameCriteria()) {
        if (!criterion->isEmpty())
            select.bind(parameter++, *criterion);
    }
}

// Tests the row the statement stands on and lists it when it is a hit.
void RecordScan::test(const sql::Statement& select, QList<SearchHit>& hits)
{
    SearchRow row;
    for (int c = 0; c < int(m_columns.size()); ++c)
        m_columns[size_t(c)]->store(row, select, c);
    if (!m_matcher.textsMatch(row))
        return;
    SearchHit hit;
    hit.node = row.index;
    hit.number = ++m_hitCount;
    hit.examination = row.icon < ClosedFolderIcon;
    hit.sex = row.sex;
    const QString caption = QString::fromUtf8(row.caption);
    hit.label = hit.examination ? QString::fromUtf8(row.name) : caption;
    hit.path = m_paths.pathOf(row.index, row.parentIndex, caption);
    hit.key = select.integer(int(m_columns.size()));
    hits.append(hit);
}

// A row deleted since the search began is simply not found any more; a row on a damaged page is
// counted and the search goes on.
void RecordScan::readRow(sql::Statement& byKey, qint64 key, QList<SearchHit>& hits)
{
    byKey.reset();
    byKey.bind(1, key);
    bindNames(byKey);
    if (byKey.step())
        test(byKey, hits);
    else if (byKey.failed())
        ++m_unreadable;
}

// Keys highKey down to lowKey, each by itself.
void RecordScan::readOneByOne(qint64 highKey, qint64 lowKey, QList<SearchHit>& hits)
{
    sql::Statement select = m_library.database().connection().prepare(selectSql(true));
    for (qint64 key = highKey; key >= lowKey; --key)
        readRow(select, key, hits);
}

bool RecordScan::stepCandidates(int rowCount, QList<SearchHit>& hits)
{
    sql::Statement select = m_library.database().connection().prepare(selectSql(true));
    const size_t end = std::min(m_candidates->size(), m_nextCandidate + size_t(std::max(rowCount, 1)));
    for (; m_nextCandidate < end; ++m_nextCandidate)
        readRow(select, (*m_candidates)[m_nextCandidate], hits);
    m_finished = m_nextCandidate >= m_candidates->size();
    return !m_finished;
}

std::array<std::pair<const QString*, const QString*>, 3> RecordScan::nameCriteria() const
{
    return {{{&m_criteria.name, &f::name},
             {&m_criteria.referringDoctor, &f::referringDoctor},
             {&m_criteria.examiningDoctor, &f::examiningDoctor}}};
}

bool RecordScan::step(int rowCount, QList<SearchHit>& hits)
{
    if (m_finished)
        return false;
    if (!m_library.isOpen()) {
        m_finished = true;
        return false;
    }
    if (m_decided)
        return stepDecided(rowCount, hits);
    if (m_candidates)
        return stepCandidates(rowCount, hits);
    // A slice is a range of keys; gaps left by deletions only make it lighter.
    const qint64 low = std::max(m_belowKey - std::max(rowCount, 1), m_lowestKey);
    sql::Statement select = m_library.database().connection().prepare(selectSql(false));
    select.bind(1, low).bind(2, m_belowKey);
    bindNames(select);
    qint64 untested = m_belowKey; // rows below this key are still to be tested
    const int keyColumn = int(m_columns.size());
    while (select.step()) {
        untested = select.integer(keyColumn);
        test(select, hits);
    }
    // A damaged page ends the slice's query where it lies: the rest of the slice is read row by
    // row, so that one unreadable row hides none of the others.
    if (select.failed())
        readOneByOne(untested - 1, low, hits);
    m_belowKey = low;
    m_finished = low <= m_lowestKey;
    return !m_finished;
}

RecordSearch::RecordSearch(Prompts& prompts, QObject* parent)
    : QObject(parent), m_prompts(prompts), m_timer(new QTimer(this))
{
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &RecordSearch::runSlice);
}

RecordSearch::~RecordSearch() = default;

void RecordSearch::setLibrary(ReportLibrary* library)
{
    if (library == m_library)
        return;
    if (m_running)
        requestStop();
    // A scan of the old library never reads the new one.
    m_scan.reset();
    m_library = library;
}

RecordSearch::Start RecordSearch::start(const SearchCriteria& criteria)
{
    if (m_running)
        return Start::Busy;
    m_running = true;
    Start result = Start::Started;
    if (criteria.isEmpty()) {
        m_prompts.message(QStringLiteral("提示"), QStringLiteral("您还没有输入要搜索的内容呢~"),
                          PromptIcon::None);
        result = Start::NothingToSearch;
    } else if (criteria.exclusionOverlaps()) {
        m_prompts.message(QStringLiteral("错误"), QStringLiteral("排除字与搜索内容有重叠！"),
                          PromptIcon::Warning);
        result = Start::ExclusionOverlaps;
    } else if (!m_library || !m_library->isOpen()) {
        result = Start::NoLibrary;
    }
    if (result != Start::Started) {
        m_running = false;
        m_stopRequested = false;
        return result;
    }
    m_stopRequested = false;
    m_unreadable = 0;
    m_scan = std::make_unique<RecordScan>(*m_library, criteria);
    m_timer->start();
    return result;
}

void RecordSearch::requestStop()
{
    if (m_running)
        m_stopRequested = true;
}

void RecordSearch::runSlice()
{
    if (!m_running)
        return;
    if (m_stopRequested || !m_scan) {
        end();
        return;
    }
    QList<SearchHit> hits;
    const bool more = m_scan->step(m_sliceRows, hits);
    if (!hits.isEmpty())
        Q_EMIT hitsFound(hits);
    if (!more)
        end();
}

void RecordSearch::finishNow()
{
    while (m_running)
        runSlice();
}

void RecordSearch::end()
{
    m_timer->stop();
    const bool stopped = m_stopRequested;
    m_running = false;
    m_stopRequested = false;
    m_unreadable = m_scan ? m_scan->unreadableRows() : 0;
    m_scan.reset();
    Q_EMIT finished(stopped);
}

void RecordSearch::nodesRemoved()
{
    if (m_scan)
        m_scan->nodesRemoved();
}

} // namespace tavrik
