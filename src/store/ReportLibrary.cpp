#include "store/ReportLibrary.h"

#include "app/Prompts.h"

#include "store/FreePages.h"
#include "store/TreeOutline.h"

#include <QHash>

#include <algorithm>
#include <limits>

namespace tavrik {

namespace f = library::field;
using sql::quoteIdentifier;

namespace {

const QString kUpgradeQuestion =
    QStringLiteral("当前数据库需要升级以适应新版软件，升级过程可能要几分钟至十几分钟，请问是否升级？");
const QString kUpgradeTitle = QStringLiteral("提示：");

QString q(const QString& name)
{
    return quoteIdentifier(name);
}

// A stored "项目编号" limited to 0..the largest 64-bit number: a damaged or hand-edited file may
// hold a negative number or a real one beyond the range.
qint64 storedItemNumber(const QVariant& value)
{
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        if (!(number > 0))
            return 0;
        return number >= double(largest) ? largest : qint64(number);
    }
    return std::max<qint64>(value.toLongLong(), 0);
}

// A deletion rewrites every later row and overwrites what it deletes: with SQLite's small default
// page cache the changed pages would be spilled to the files, a sync of the journal each time,
// many times over. A larger cache for the one transaction keeps the syncs few.
class LargerPageCache
{
public:
    explicit LargerPageCache(sql::Connection& connection) : m_connection(connection)
    {
        for (const char* schema : {"main", "edt"})
            m_connection.exec(QStringLiteral("PRAGMA %1.cache_size = -65536").arg(QLatin1String(schema)));
    }
    ~LargerPageCache()
    {
        // Back to the default size, which frees the pages above it.
        for (const char* schema : {"main", "edt"})
            m_connection.exec(QStringLiteral("PRAGMA %1.cache_size = -2000").arg(QLatin1String(schema)));
    }
    LargerPageCache(const LargerPageCache&) = delete;
    LargerPageCache& operator=(const LargerPageCache&) = delete;

private:
    sql::Connection& m_connection;
};

} // namespace

// Shows the upgrade notice once, however many steps need it, and hides it again.
class ReportLibrary::NoticeShown
{
public:
    explicit NoticeShown(const UpgradeNotice& notice) : m_notice(notice) {}
    ~NoticeShown() { finish(); }
    void show()
    {
        if (!m_shown && m_notice.started)
            m_notice.started();
        m_shown = true;
    }
    void finish()
    {
        if (m_shown && m_notice.finished)
            m_notice.finished();
        m_shown = false;
    }

private:
    const UpgradeNotice& m_notice;
    bool m_shown = false;
};

ReportLibrary::ReportLibrary()
{
    m_tree.setRowReader([this](int first, int last, std::vector<RecordTreeModel::Row>& rows) {
        return readTreeRows(first, last, rows);
    });
}

ReportLibrary::~ReportLibrary() = default;

bool ReportLibrary::createLibrary(const QString& path, RecordDatabase::CreateFailure* failure)
{
    if (!RecordDatabase::create(path, library::kTable, library::schema(), failure))
        return false;
    ReportLibrary created;
    if (!created.m_database.open(path, library::kTable, RecordDatabase::Sharing::Exclusive)) {
        if (failure)
            *failure = RecordDatabase::CreateFailure::WriteFailed;
        return false;
    }
    created.ensureIndexes();
    return true;
}

void ReportLibrary::ensureIndexes()
{
    // The next item number, and the years and months by parent (a small partial index). Indexes
    // over every row's node or parent index, as earlier versions kept, would be rewritten row by
    // row whenever a deletion renumbers the rows after it; rows are found by key instead.
    static const char16_t* statements[] = {
        u"DROP INDEX IF EXISTS main.\"超声库_项目索引\"",
        u"DROP INDEX IF EXISTS main.\"超声库_父项索引\"",
        u"CREATE INDEX IF NOT EXISTS main.\"超声库_项目编号\" ON \"超声库\"(\"项目编号\")",
        u"CREATE INDEX IF NOT EXISTS main.\"超声库_目录\" ON \"超声库\"(\"父项索引\", _key) "
        u"WHERE \"图片索引\" >= 4",
    };
    for (const char16_t* statement : statements)
        m_database.connection().exec(QString::fromUtf16(statement));
}

// Building the index of a large table takes a while, so it runs inside the upgrade notice (the
// same one when a schema upgrade came first); a new, empty library gets its index at once.
void ReportLibrary::prepareSearchIndex(NoticeShown& shown)
{
    const bool damaged = m_index.markedDamaged();
    const SearchIndex::State state = m_index.state();
    if (!damaged && state != SearchIndex::State::Missing && state != SearchIndex::State::Stale)
        return;
    if (largestIndex() >= 0)
        shown.show();
    // A damaged index cannot be dropped the usual way. Discarded only in part (no room for the
    // compacted copy), it keeps its mark for the next opening and searches read the rows.
    if (damaged && !m_index.discardDamaged())
        return;
    // A failed build leaves the file as it was; searches then read the whole table.
    m_index.rebuild();
}

void ReportLibrary::close()
{
    m_database.close();
    m_tree.clear();
    m_count = -1;
}

bool ReportLibrary::hasTreeFields() const
{
    for (const QString& name : library::treeFields()) {
        if (!hasField(name))
            return false;
    }
    return true;
}

// A field of the schema that is missing (a renamed old name counts as present).
bool ReportLibrary::missesSchemaField() const
{
    for (const FieldSpec& spec : library::schema()) {
        if (hasField(spec.name))
            continue;
        if (spec.name == f::department && hasField(f::oldDepartment))
            continue;
        if (spec.name == f::address && hasField(f::oldAddress))
            continue;
        return true;
    }
    return false;
}

bool ReportLibrary::needsUpgrade() const
{
    return hasField(f::oldDepartment) || hasField(f::oldAddress) || !hasField(f::addressKind) ||
           missesSchemaField();
}

ReportLibrary::OpenResult ReportLibrary::openLibrary(const QString& path, Prompts& prompts,
                                                     const QString& sortDatabasePath,
                                                     const UpgradeNotice& notice)
{
    close();
    m_path = path;
    if (!m_database.open(path, library::kTable, RecordDatabase::Sharing::Exclusive))
        return OpenResult::Failed;
    if (!hasTreeFields()) {
        close();
        return OpenResult::Failed;
    }
    NoticeShown shown(notice);
    if (needsUpgrade()) {
        if (!prompts.askYesNo(kUpgradeTitle, kUpgradeQuestion, true))
            return OpenResult::UpgradeDeclined;
        shown.show();
        upgrade(path, sortDatabasePath);
        if (!isOpen() || !hasTreeFields() || missesSchemaField()) {
            close();
            return OpenResult::Failed;
        }
    }
    ensureIndexes();
    prepareSearchIndex(shown);
    shown.finish();
    if (!loadTree()) {
        close();
        return OpenResult::Failed;
    }
    return OpenResult::Opened;
}

void ReportLibrary::upgrade(const QString& path, const QString& sortDatabasePath)
{
    // Failures of single steps are not reported; the checks after the upgrade decide.
    if (hasField(f::oldDepartment) && !hasField(f::department))
        m_database.renameField(f::oldDepartment, f::department);
    if (hasField(f::oldAddress) && !hasField(f::address))
        m_database.renameField(f::oldAddress, f::address);
    if (missesSchemaField()) {
        rebuild(path, sortDatabasePath);
        m_database.open(path, library::kTable, RecordDatabase::Sharing::Exclusive);
    }
}

// Copies every row into a new database of the full schema at the work path and saves that over
// the original pair; new fields stay 0 or empty.
bool ReportLibrary::rebuild(const QString& path, const QString& sortDatabasePath)
{
    m_database.close();
    RecordDatabase::removeFiles(sortDatabasePath);
    bool ok = false;
    if (createLibrary(sortDatabasePath)) {
        RecordDatabase sort;
        ok = sort.open(sortDatabasePath, library::kTable, RecordDatabase::Sharing::Exclusive) &&
             sort.importFrom(path) && sort.saveAs(path);
    }
    RecordDatabase::removeFiles(sortDatabasePath);
    return ok;
}

bool ReportLibrary::loadTree()
{
    if (!isOpen()) {
        m_tree.clear();
        return false;
    }
    if (loadTreeOutline())
        return true;
    RecordTreeModel::Loader loader(m_tree, largestIndex() + 1);
    sql::Statement statement = m_database.connection().prepare(
        QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 ORDER BY _key")
            .arg(q(f::parentIndex), q(f::caption), q(f::icon), q(f::selectedIcon), m_database.mainTable()));
    int rows = 0;
    while (statement.step()) {
        loader.add(int(statement.integer(0)), statement.utf8(1), int(statement.integer(2)),
                   int(statement.integer(3)));
        ++rows;
    }
    if (statement.failed()) {
        loader.discard();
        return false;
    }
    countIs(rows);
    return true;
}

// A library as saving keeps it is shown from its year and month rows: the examinations take
// their places unread and are read a month at a time when the tree first shows them.
bool ReportLibrary::loadTreeOutline()
{
    const auto parts = m_index.parts();
    const auto last = m_nodes.lastRow();
    if (!parts || !last)
        return false;
    // Through the small index of the year and month rows; an error (no such index) says no.
    sql::Statement read = m_database.connection().prepare(
        QStringLiteral("SELECT _key, %1, %2, %3, %4, %5 FROM %6 INDEXED BY %7 WHERE %4 >= %8")
            .arg(q(f::index), q(f::parentIndex), q(f::caption), q(f::icon), q(f::selectedIcon),
                 m_database.mainTable(), q(library::kTable + QStringLiteral("_目录")))
            .arg(int(ClosedFolderIcon)));
    std::vector<FolderRow> folders;
    while (read.step())
        folders.push_back({read.integer(0), int(read.integer(1)), int(read.integer(2)),
                           read.utf8(3).toByteArray(), int(read.integer(4)), int(read.integer(5))});
    if (read.failed())
        return false;
    std::sort(folders.begin(), folders.end(),
              [](const FolderRow& a, const FolderRow& b) { return a.key < b.key; });
    const auto counts = examinationsPerFolder(folders, *parts, last->node + 1, last->key);
    if (!counts)
        return false;
    {
        RecordTreeModel::Loader loader(m_tree, last->node + 1);
        for (size_t i = 0; i < folders.size(); ++i) {
            const FolderRow& folder = folders[i];
            loader.add(folder.parentIndex, folder.caption, folder.icon, folder.selectedIcon);
            loader.addUnread((*counts)[i]);
        }
    }
    countIs(last->node + 1);
    return true;
}

bool ReportLibrary::readTreeRows(int first, int last, std::vector<RecordTreeModel::Row>& rows)
{
    const qint64 firstKey = keyOfNode(first);
    const qint64 lastKey = keyOfNode(last);
    if (firstKey == 0 || lastKey < firstKey)
        return false;
    sql::Statement read = m_database.connection().prepare(
        QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE _key BETWEEN ?1 AND ?2 ORDER BY _key")
            .arg(q(f::parentIndex), q(f::caption), q(f::icon), q(f::selectedIcon), m_database.mainTable()));
    read.bind(1, firstKey).bind(2, lastKey);
    rows.clear();
    rows.reserve(size_t(last - first + 1));
    while (read.step())
        rows.push_back({int(read.integer(0)), read.text(1), int(read.integer(2)), int(read.integer(3))});
    return !read.failed();
}

bool ReportLibrary::countKnown() const
{
    return m_count >= 0 && m_database.isOpen() &&
           const_cast<RecordDatabase&>(m_database).connection().totalChanges() == m_countStamp;
}

void ReportLibrary::countIs(int count)
{
    m_count = count;
    m_countStamp = m_database.connection().totalChanges();
}

// Counting a million rows takes a while, so the count is only taken again after rows were
// written by someone else than this library (the change counter tells).
int ReportLibrary::itemCount()
{
    if (!countKnown())
        countIs(int(m_database.recordCount()));
    return m_count;
}

qint64 ReportLibrary::keyOfNode(int index)
{
    return m_nodes.keyOf(index);
}

int ReportLibrary::largestIndex()
{
    const auto last = m_nodes.lastRow();
    return last ? last->node : -1;
}

std::optional<ReportLibrary::Subtree> ReportLibrary::subtree(int a)
{
    Subtree range;
    range.firstKey = keyOfNode(a);
    sql::Connection& connection = m_database.connection();
    sql::Statement parent = connection.prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE _key = ?1").arg(q(f::parentIndex), m_database.mainTable()));
    parent.bind(1, range.firstKey);
    const auto last = m_nodes.lastRow();
    if (range.firstKey == 0 || !parent.step() || !last)
        return std::nullopt;
    range.parent = int(parent.integer(0));
    // The first later row whose parent is not below a's parent starts the next subtree.
    sql::Statement next = connection.prepare(
        QStringLiteral("SELECT _key, %1 FROM %2 WHERE _key > ?1 AND %3 <= ?2 ORDER BY _key LIMIT 1")
            .arg(q(f::index), m_database.mainTable(), q(f::parentIndex)));
    next.bind(1, range.firstKey).bind(2, range.parent);
    if (next.step()) {
        range.end = int(next.integer(1)) - 1;
        range.lastKey = next.integer(0) - 1;
    } else {
        range.end = last->node;
        range.lastKey = last->key;
    }
    return range;
}

int ReportLibrary::subtreeEnd(int a)
{
    const auto range = subtree(a);
    return range ? range->end : -1;
}

qint64 ReportLibrary::nextItemNumber()
{
    // Text a damaged file may hold there sorts above every number and would hide the largest.
    const auto largest = m_database.connection().scalar(
        QStringLiteral("SELECT MAX(%1) FROM %2 WHERE typeof(%1) IN ('integer', 'real')")
            .arg(q(f::itemNumber), m_database.mainTable()));
    const qint64 stored = largest ? storedItemNumber(*largest) : 0;
    return stored == std::numeric_limits<qint64>::max() ? 0 : stored + 1;
}

ReportLibrary::LatestNodes ReportLibrary::latestNodes()
{
    LatestNodes latest;
    // Years and months are the folder rows of the partial index.
    sql::Statement lastChild = m_database.connection().prepare(
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?1 AND %5 >= %6 ORDER BY _key DESC LIMIT 1")
            .arg(q(f::index), q(f::caption), m_database.mainTable(), q(f::parentIndex), q(f::icon))
            .arg(int(ClosedFolderIcon)));
    lastChild.bind(1, -1);
    if (!lastChild.step())
        return latest;
    latest.yearIndex = int(lastChild.integer(0));
    latest.yearCaption = lastChild.text(1);
    latest.monthCaption = latest.yearCaption;
    lastChild.reset();
    lastChild.bind(1, latest.yearIndex);
    if (lastChild.step()) {
        latest.monthIndex = int(lastChild.integer(0));
        latest.monthCaption = lastChild.text(1);
    }
    return latest;
}

QString ReportLibrary::itemColumns(bool withTexts, bool withPicture) const
{
    QStringList columns;
    for (const FieldSpec& spec : library::schema()) {
        if (spec.type == FieldType::Memo && !withTexts)
            continue;
        if (spec.type == FieldType::Bytes && !withPicture)
            continue;
        columns << (storedInCompanion(spec.type) ? QStringLiteral("c.") : QStringLiteral("m.")) +
                       q(spec.name);
    }
    return columns.join(u',');
}

LibraryItem ReportLibrary::itemFromRow(const sql::Statement& statement, bool withTexts,
                                       bool withPicture) const
{
    Record record;
    int column = 0;
    for (const FieldSpec& spec : library::schema()) {
        if ((spec.type == FieldType::Memo && !withTexts) || (spec.type == FieldType::Bytes && !withPicture))
            continue;
        record.insert(spec.name, RecordDatabase::fromStorage(spec, statement.value(column++)));
    }
    return LibraryItem::fromRecord(record);
}

std::optional<LibraryItem> ReportLibrary::item(int index, bool withPicture)
{
    sql::Statement statement = m_database.connection().prepare(
        QStringLiteral("SELECT %1 FROM %2 AS m LEFT JOIN %3 AS c ON c._key = m._key WHERE m._key = ?1")
            .arg(itemColumns(true, withPicture), m_database.mainTable(), m_database.companionTable()));
    statement.bind(1, keyOfNode(index));
    if (!statement.step())
        return std::nullopt;
    return itemFromRow(statement, true, withPicture);
}

QList<LibraryItem> ReportLibrary::items(int first, int last, bool withTexts)
{
    QList<LibraryItem> result;
    first = std::max(first, 0);
    last = std::min(last, largestIndex());
    if (first > last)
        return result;
    sql::Statement statement = m_database.connection().prepare(
        QStringLiteral(
            "SELECT %1 FROM %2 AS m LEFT JOIN %3 AS c ON c._key = m._key WHERE m._key BETWEEN ?1 AND ?2 "
            "ORDER BY m._key")
            .arg(itemColumns(withTexts, false), m_database.mainTable(), m_database.companionTable()));
    statement.bind(1, keyOfNode(first)).bind(2, keyOfNode(last));
    while (statement.step())
        result.append(itemFromRow(statement, withTexts, false));
    return result;
}

bool ReportLibrary::insertRows(const QList<LibraryItem>& items, int first, qint64 firstNumber,
                               std::vector<qint64>& keys)
{
    QStringList mainColumns;
    QStringList companionColumns;
    QList<FieldSpec> mainFields;
    QList<FieldSpec> companionFields;
    for (const FieldSpec& spec : library::schema()) {
        const bool extra = storedInCompanion(spec.type);
        (extra ? companionColumns : mainColumns) << q(spec.name);
        (extra ? companionFields : mainFields) << spec;
    }
    sql::Connection& connection = m_database.connection();
    sql::Statement insertMain =
        connection.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(m_database.mainTable(), mainColumns.join(u','),
                                    QStringList(mainColumns.size(), QStringLiteral("?")).join(u',')));
    sql::Statement insertCompanion =
        connection.prepare(QStringLiteral("INSERT OR REPLACE INTO %1 (_key, %2) VALUES (?%3)")
                               .arg(m_database.companionTable(), companionColumns.join(u','),
                                    QStringLiteral(", ?").repeated(companionColumns.size())));
    for (int i = 0; i < items.size(); ++i) {
        LibraryItem row = items[i];
        row.index = first + i;
        row.itemNumber = firstNumber + i;
        const Record record = row.toRecord();
        insertMain.reset();
        for (int c = 0; c < mainFields.size(); ++c)
            insertMain.bindValue(c + 1,
                                 RecordDatabase::toStorage(mainFields[c], record.value(mainFields[c].name)));
        if (!insertMain.run())
            return false;
        keys.push_back(connection.lastInsertRowId());
        insertCompanion.reset();
        insertCompanion.bind(1, keys.back());
        for (int c = 0; c < companionFields.size(); ++c)
            insertCompanion.bindValue(
                c + 2, RecordDatabase::toStorage(companionFields[c], record.value(companionFields[c].name)));
        if (!insertCompanion.run())
            return false;
    }
    return true;
}

int ReportLibrary::appendItems(const QList<LibraryItem>& items)
{
    using Stop = IndexedWrites::Stop;
    m_writes.setFault(WriteFault::None);
    if (!isOpen() || items.isEmpty())
        return -1;
    const int first = itemCount();
    const bool treeInStep = m_tree.nodeCount() == first;
    // The numbers of the batch must all fit: a number that cannot grow is damage, not a reason to
    // wrap around to negative numbers.
    const qint64 firstNumber = nextItemNumber();
    if (firstNumber <= 0 || qint64(items.size()) - 1 > std::numeric_limits<qint64>::max() - firstNumber) {
        m_writes.setFault(WriteFault::Damaged);
        return -1;
    }
    const bool written = m_writes.run([&] {
        sql::Transaction transaction(m_database.connection());
        if (!transaction.isActive())
            return Stop::Rows;
        SearchIndex::Update index(m_index);
        std::vector<qint64> keys;
        if (!insertRows(items, first, firstNumber, keys))
            return Stop::Rows;
        // An examination's parent is a row of this batch or, usually, the newest month.
        QHash<int, qint64> parentKeys;
        index.rowsAdded(keys.front(), keys.back(), [&](int node) {
            if (node >= first && node - first < int(keys.size()))
                return keys[size_t(node - first)];
            auto known = parentKeys.find(node);
            if (known == parentKeys.end())
                known = parentKeys.insert(node, keyOfNode(node));
            return *known;
        });
        if (!transaction.isActive() || m_writes.indexStepDamaged())
            return Stop::IndexOrCommit;
        index.finish();
        return transaction.commit() ? Stop::None : Stop::IndexOrCommit;
    });
    if (!written)
        return -1;
    countIs(first + int(items.size()));
    if (treeInStep) {
        const std::optional<FieldSpec> captionField = m_database.field(f::caption);
        for (const LibraryItem& row : items) {
            // The node shows the caption as stored, cut to the field's length.
            const QString caption =
                captionField ? RecordDatabase::toStorage(*captionField, row.caption).toString() : row.caption;
            if (m_tree.appendNode(row.parentIndex, caption, row.icon, row.selectedIcon) < 0) {
                loadTree();
                break;
            }
        }
    }
    return first;
}

int ReportLibrary::removeSubtree(int a)
{
    m_writes.setFault(WriteFault::None);
    const auto range = subtree(a);
    if (!range)
        return 0;
    const int count = itemCount();
    const int removed = range->end - a + 1;
    const bool treeInStep = m_tree.nodeCount() == count;
    const qint64 parentKey = keyOfNode(range->parent);
    sql::Connection& connection = m_database.connection();
    const LargerPageCache cache(connection);
    using Stop = IndexedWrites::Stop;
    const bool written = m_writes.run([&] {
        freepages::DeferredOverwrite deferred(connection);
        sql::Transaction transaction(connection);
        if (!transaction.isActive() || !deferred.mark())
            return Stop::Rows;
        SearchIndex::Update index(m_index);
        index.rowsRemoving(range->firstKey, range->lastKey);
        // A full disk in the index step rolls the whole transaction back: nothing was deleted. A
        // damaged index is left out of a second attempt.
        if (!transaction.isActive() || m_writes.indexStepDamaged())
            return Stop::IndexOrCommit;
        sql::Statement dropCompanion = connection.prepare(
            QStringLiteral("DELETE FROM %1 WHERE _key BETWEEN ?1 AND ?2").arg(m_database.companionTable()));
        dropCompanion.bind(1, range->firstKey).bind(2, range->lastKey);
        sql::Statement drop = connection.prepare(
            QStringLiteral("DELETE FROM %1 WHERE _key BETWEEN ?1 AND ?2").arg(m_database.mainTable()));
        drop.bind(1, range->firstKey).bind(2, range->lastKey);
        if (!dropCompanion.run() || !drop.run())
            return Stop::Rows;
        // One pass over the later rows, in key order; no index holds their node indices.
        sql::Statement renumber = connection.prepare(
            QStringLiteral("UPDATE %1 SET %2 = %2 - ?1, %3 = CASE WHEN %3 > ?2 THEN %3 - ?1 ELSE %3 END "
                           "WHERE _key > ?3")
                .arg(m_database.mainTable(), q(f::index), q(f::parentIndex)));
        renumber.bind(1, removed).bind(2, range->parent).bind(3, range->lastKey);
        if (!renumber.run())
            return Stop::Rows;
        // The emptied parent folder is stored closed.
        sql::Statement closeParent = connection.prepare(
            QStringLiteral("UPDATE %1 SET %2 = ?1, %3 = ?2, %4 = 0 WHERE _key = ?3 AND %2 = ?4")
                .arg(m_database.mainTable(), q(f::icon), q(f::selectedIcon), q(f::expanded)));
        closeParent.bind(1, int(ClosedFolderIcon))
            .bind(2, int(ClosedFolderSelectedIcon))
            .bind(3, parentKey)
            .bind(4, int(OpenFolderIcon));
        if (!closeParent.run())
            return Stop::Rows;
        index.finish();
        return transaction.commit() ? Stop::None : Stop::IndexOrCommit;
    });
    if (!written)
        return 0;
    // The deletion stands; pages left unwritten are zeroed now, or at the next opening.
    freepages::overwriteMarked(connection);
    countIs(count - removed);
    if (treeInStep)
        m_tree.removeNodes(a, range->end);
    return removed;
}

bool ReportLibrary::setNodeState(int index, bool expanded, int icon, int selectedIcon)
{
    const bool counted = countKnown();
    sql::Statement update = m_database.connection().prepare(
        QStringLiteral("UPDATE %1 SET %2 = ?1, %3 = ?2, %4 = ?3 WHERE _key = ?4")
            .arg(m_database.mainTable(), q(f::expanded), q(f::icon), q(f::selectedIcon)));
    update.bind(1, expanded).bind(2, icon).bind(3, selectedIcon).bind(4, keyOfNode(index));
    const bool changed = update.run() && m_database.connection().changes() > 0;
    if (counted)
        countIs(m_count);
    if (changed)
        m_tree.setNodeIcons(index, icon, selectedIcon);
    return changed;
}

bool ReportLibrary::setNodeExpanded(int index, bool expanded)
{
    const bool counted = countKnown();
    sql::Statement update = m_database.connection().prepare(
        QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE _key = ?2").arg(m_database.mainTable(), q(f::expanded)));
    update.bind(1, expanded).bind(2, keyOfNode(index));
    const bool changed = update.run() && m_database.connection().changes() > 0;
    if (counted)
        countIs(m_count);
    return changed;
}

int ReportLibrary::countChildren(int parentIndex, const QString& captionPrefix)
{
    // Children lie inside their parent's subtree, a run of rows after it.
    const auto range = subtree(parentIndex);
    if (!range)
        return 0;
    sql::Statement statement = m_database.connection().prepare(
        QStringLiteral(
            "SELECT COUNT(*) FROM %1 WHERE _key > ?1 AND _key <= ?2 AND %2 = ?3 AND instr(%3, ?4) = 1")
            .arg(m_database.mainTable(), q(f::parentIndex), q(f::caption)));
    statement.bind(1, range->firstKey).bind(2, range->lastKey).bind(3, parentIndex).bind(4, captionPrefix);
    return statement.step() ? int(statement.integer(0)) : 0;
}

} // namespace tavrik
