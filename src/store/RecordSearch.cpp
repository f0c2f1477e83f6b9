#include "store/RecordSearch.h"

#include "app/Prompts.h"
#include "store/ReportLibrary.h"

#include <QTimer>

namespace tavrik {

namespace f = library::field;
using sql::quoteIdentifier;

namespace {

// Deeper than any year / month / examination path; a damaged table cannot loop the walk.
constexpr int kMaxDepth = 16;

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

const NodePaths::Node* NodePaths::lookUp(int node)
{
    if (const auto found = m_nodes.constFind(node); found != m_nodes.cend())
        return &*found;
    RecordDatabase& database = m_library.database();
    sql::Statement statement =
        database.connection().prepare(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?1")
                                          .arg(quoteIdentifier(f::parentIndex), quoteIdentifier(f::caption),
                                               database.mainTable(), quoteIdentifier(f::index)));
    statement.bind(1, node);
    if (!statement.step())
        return nullptr;
    return &*m_nodes.insert(node, Node{int(statement.integer(0)), statement.text(1)});
}

QString NodePaths::pathOf(int node, int parentIndex, const QString& caption)
{
    QString path = caption + u'\\';
    // Parents always stand before their children, so the walk goes strictly upwards.
    int below = node;
    for (int parent = parentIndex, depth = 0; parent >= 0 && parent < below && depth < kMaxDepth; ++depth) {
        const Node* ancestor = lookUp(parent);
        if (!ancestor)
            break;
        path.prepend(ancestor->caption + u'\\');
        below = parent;
        parent = ancestor->parentIndex;
    }
    return path;
}

QString NodePaths::pathOf(int node)
{
    const Node* found = lookUp(node);
    return found ? pathOf(node, found->parentIndex, found->caption) : QString();
}

RecordScan::RecordScan(ReportLibrary& library, const SearchCriteria& criteria)
    : m_library(library), m_criteria(criteria), m_matcher(criteria), m_paths(library),
      m_next(library.itemCount() - 1)
{
}

// The columns of SearchRow in order; those the test does not read are selected as NULL.
QString RecordScan::selectSql() const
{
    const bool allItems = m_matcher.needsRemarks();
    auto column = [](const QString& table, const QString& field, bool wanted) {
        return wanted ? table + quoteIdentifier(field) : QStringLiteral("NULL");
    };
    const QString m = QStringLiteral("m.");
    const QString c = QStringLiteral("c.");
    const QStringList columns = {
        column(m, f::index, true),
        column(m, f::parentIndex, true),
        column(m, f::icon, true),
        column(m, f::caption, true),
        column(m, f::name, true),
        column(m, f::sex, true),
        column(m, f::ageUnit, allItems),
        column(m, f::age, allItems),
        column(m, f::addressKind, allItems),
        column(m, f::address, allItems),
        column(m, f::department, allItems),
        column(c, f::findings, m_matcher.needsFindings()),
        column(c, f::impression, m_matcher.needsImpression()),
        column(c, f::remarks, allItems),
        column(m, f::referringDoctor, allItems),
        column(m, f::examiningDoctor, allItems),
        column(m, f::time, allItems),
    };
    const bool joined = m_matcher.needsFindings() || m_matcher.needsImpression();
    RecordDatabase& database = m_library.database();
    QString sql = QStringLiteral("SELECT %1 FROM %2 AS m").arg(columns.join(u','), database.mainTable());
    if (joined)
        sql += QStringLiteral(" LEFT JOIN %1 AS c ON c._key = m._key").arg(database.companionTable());
    sql += QStringLiteral(" WHERE m.%1 BETWEEN ?1 AND ?2").arg(quoteIdentifier(f::index));
    // Exact-case containment of the name criteria is left to the database: instr() compares
    // characters exactly, and rows that fail never become texts here.
    const std::pair<const QString*, const QString*> names[] = {
        {&m_criteria.name, &f::name},
        {&m_criteria.referringDoctor, &f::referringDoctor},
        {&m_criteria.examiningDoctor, &f::examiningDoctor},
    };
    int parameter = 3;
    for (const auto& [criterion, field] : names) {
        if (!criterion->isEmpty())
            sql += QStringLiteral(" AND instr(m.%1, ?%2) > 0").arg(quoteIdentifier(*field)).arg(parameter++);
    }
    return sql + QStringLiteral(" ORDER BY m.%1 DESC").arg(quoteIdentifier(f::index));
}

bool RecordScan::step(int rowCount, QList<SearchHit>& hits)
{
    if (m_next < 0)
        return false;
    if (!m_library.isOpen()) {
        m_next = -1;
        return false;
    }
    const int low = std::max(m_next - std::max(rowCount, 1) + 1, 0);
    sql::Statement select = m_library.database().connection().prepare(selectSql());
    select.bind(1, low).bind(2, m_next);
    int parameter = 3;
    for (const QString* criterion :
         {&m_criteria.name, &m_criteria.referringDoctor, &m_criteria.examiningDoctor}) {
        if (!criterion->isEmpty())
            select.bind(parameter++, *criterion);
    }
    SearchRow row;
    while (select.step()) {
        row.index = int(select.integer(0));
        row.parentIndex = int(select.integer(1));
        row.icon = int(select.integer(2));
        row.caption = select.text(3);
        row.name = select.text(4);
        row.sex = int(select.integer(5));
        row.ageUnit = int(select.integer(6));
        row.age = select.text(7);
        row.addressKind = int(select.integer(8));
        row.address = select.text(9);
        row.department = select.text(10);
        row.findings = select.text(11);
        row.impression = select.text(12);
        row.remarks = select.text(13);
        row.referringDoctor = select.text(14);
        row.examiningDoctor = select.text(15);
        row.storedTime = select.text(16);
        if (!m_matcher.textsMatch(row))
            continue;
        SearchHit hit;
        hit.node = row.index;
        hit.number = ++m_hitCount;
        hit.examination = row.icon < ClosedFolderIcon;
        hit.sex = row.sex;
        hit.label = hit.examination ? row.name : row.caption;
        hit.path = m_paths.pathOf(row.index, row.parentIndex, row.caption);
        hits.append(hit);
    }
    m_next = low - 1;
    return m_next >= 0;
}

void RecordScan::rowsRemoved(int first, int count)
{
    if (count <= 0)
        return;
    if (m_next >= first + count)
        m_next -= count;
    else if (m_next >= first)
        m_next = first - 1;
    m_paths.forget();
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
    m_scan.reset();
    Q_EMIT finished(stopped);
}

void RecordSearch::nodesRemoved(int first, int count)
{
    if (m_scan)
        m_scan->rowsRemoved(first, count);
}

} // namespace tavrik
