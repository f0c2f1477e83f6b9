#include "store/ReportLibrary.h"

#include "app/Prompts.h"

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

} // namespace

ReportLibrary::ReportLibrary() = default;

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
    // Keyed access by node index, children by parent, and the next item number.
    static const char16_t* statements[] = {
        u"CREATE INDEX IF NOT EXISTS main.\"超声库_项目索引\" ON \"超声库\"(\"项目索引\")",
        u"CREATE INDEX IF NOT EXISTS main.\"超声库_父项索引\" ON \"超声库\"(\"父项索引\", \"项目索引\")",
        u"CREATE INDEX IF NOT EXISTS main.\"超声库_项目编号\" ON \"超声库\"(\"项目编号\")",
    };
    for (const char16_t* statement : statements)
        m_database.connection().exec(QString::fromUtf16(statement));
}

void ReportLibrary::close()
{
    m_database.close();
    m_tree.clear();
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
    if (needsUpgrade()) {
        if (!prompts.askYesNo(kUpgradeTitle, kUpgradeQuestion, true))
            return OpenResult::UpgradeDeclined;
        if (notice.started)
            notice.started();
        upgrade(path, sortDatabasePath);
        if (notice.finished)
            notice.finished();
        if (!isOpen() || !hasTreeFields() || missesSchemaField()) {
            close();
            return OpenResult::Failed;
        }
    }
    ensureIndexes();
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
    std::vector<RecordTreeModel::Row> rows;
    if (isOpen()) {
        const auto count = itemCount();
        rows.reserve(size_t(std::max(count, 0)));
        sql::Statement statement =
            m_database.connection().prepare(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 ORDER BY _key")
                                                .arg(q(f::parentIndex), q(f::caption), q(f::icon),
                                                     q(f::selectedIcon), m_database.mainTable()));
        while (statement.step())
            rows.push_back({int(statement.integer(0)), statement.text(1), int(statement.integer(2)),
                            int(statement.integer(3))});
        if (statement.failed()) {
            m_tree.clear();
            return false;
        }
    }
    m_tree.load(rows);
    return isOpen();
}

int ReportLibrary::itemCount()
{
    return int(m_database.recordCount());
}

int ReportLibrary::largestIndex()
{
    const auto largest = m_database.connection().scalar(
        QStringLiteral("SELECT MAX(%1) FROM %2").arg(q(f::index), m_database.mainTable()));
    return largest && !largest->isNull() ? int(largest->toLongLong()) : -1;
}

std::optional<int> ReportLibrary::parentOfRow(int index)
{
    sql::Statement statement =
        m_database.connection().prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1")
                                            .arg(q(f::parentIndex), m_database.mainTable(), q(f::index)));
    statement.bind(1, index);
    if (!statement.step())
        return std::nullopt;
    return int(statement.integer(0));
}

int ReportLibrary::subtreeEnd(int a)
{
    const auto parent = parentOfRow(a);
    if (!parent)
        return -1;
    const int last = largestIndex();
    // The first later row whose parent is not below a's parent starts the next subtree; the
    // "+" keeps the scan on the node-index order.
    sql::Statement statement = m_database.connection().prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE %1 > ?1 AND %1 <= ?2 AND +%3 <= ?3 ORDER BY %1 LIMIT 1")
            .arg(q(f::index), m_database.mainTable(), q(f::parentIndex)));
    statement.bind(1, a).bind(2, last).bind(3, *parent);
    return statement.step() ? int(statement.integer(0)) - 1 : last;
}

qint64 ReportLibrary::nextItemNumber()
{
    const auto largest = m_database.connection().scalar(
        QStringLiteral("SELECT MAX(%1) FROM %2").arg(q(f::itemNumber), m_database.mainTable()));
    return (largest && !largest->isNull() ? largest->toLongLong() : 0) + 1;
}

ReportLibrary::LatestNodes ReportLibrary::latestNodes()
{
    LatestNodes latest;
    sql::Statement lastChild = m_database.connection().prepare(
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?1 ORDER BY %1 DESC LIMIT 1")
            .arg(q(f::index), q(f::caption), m_database.mainTable(), q(f::parentIndex)));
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
        QStringLiteral("SELECT %1 FROM %2 AS m LEFT JOIN %3 AS c ON c._key = m._key WHERE m.%4 = ?1 "
                       "ORDER BY m._key LIMIT 1")
            .arg(itemColumns(true, withPicture), m_database.mainTable(), m_database.companionTable(),
                 q(f::index)));
    statement.bind(1, index);
    if (!statement.step())
        return std::nullopt;
    return itemFromRow(statement, true, withPicture);
}

QList<LibraryItem> ReportLibrary::items(int first, int last, bool withTexts)
{
    QList<LibraryItem> result;
    sql::Statement statement = m_database.connection().prepare(
        QStringLiteral(
            "SELECT %1 FROM %2 AS m LEFT JOIN %3 AS c ON c._key = m._key WHERE m.%4 BETWEEN ?1 AND ?2 "
            "ORDER BY m.%4")
            .arg(itemColumns(withTexts, false), m_database.mainTable(), m_database.companionTable(),
                 q(f::index)));
    statement.bind(1, first).bind(2, last);
    while (statement.step())
        result.append(itemFromRow(statement, withTexts, false));
    return result;
}

int ReportLibrary::appendItems(const QList<LibraryItem>& items)
{
    if (!isOpen() || items.isEmpty())
        return -1;
    const int first = itemCount();
    const qint64 firstNumber = nextItemNumber();
    const bool treeInStep = m_tree.nodeCount() == first;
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
    {
        sql::Transaction transaction(connection);
        sql::Statement insertMain =
            connection.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(m_database.mainTable(), mainColumns.join(u','),
                                        QStringList(mainColumns.size(), QStringLiteral("?")).join(u',')));
        sql::Statement insertCompanion =
            connection.prepare(QStringLiteral("INSERT OR REPLACE INTO %1 (_key, %2) VALUES (?%3)")
                                   .arg(m_database.companionTable(), companionColumns.join(u','),
                                        QStringLiteral(", ?").repeated(companionColumns.size())));
        if (!transaction.isActive() || !insertMain.isValid() || !insertCompanion.isValid())
            return -1;
        for (int i = 0; i < items.size(); ++i) {
            LibraryItem row = items[i];
            row.index = first + i;
            row.itemNumber = firstNumber + i;
            const Record record = row.toRecord();
            insertMain.reset();
            for (int c = 0; c < mainFields.size(); ++c)
                insertMain.bindValue(
                    c + 1, RecordDatabase::toStorage(mainFields[c], record.value(mainFields[c].name)));
            if (!insertMain.run())
                return -1;
            insertCompanion.reset();
            insertCompanion.bind(1, connection.lastInsertRowId());
            for (int c = 0; c < companionFields.size(); ++c)
                insertCompanion.bindValue(
                    c + 2,
                    RecordDatabase::toStorage(companionFields[c], record.value(companionFields[c].name)));
            if (!insertCompanion.run())
                return -1;
        }
        if (!transaction.commit())
            return -1;
    }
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
    const auto parent = parentOfRow(a);
    if (!parent)
        return 0;
    const int last = largestIndex();
    const int end = subtreeEnd(a);
    const int removed = end - a + 1;
    const bool treeInStep = m_tree.nodeCount() == last + 1;
    sql::Connection& connection = m_database.connection();
    {
        sql::Transaction transaction(connection);
        if (!transaction.isActive())
            return 0;
        sql::Statement dropCompanion = connection.prepare(
            QStringLiteral("DELETE FROM %1 WHERE _key IN (SELECT _key FROM %2 WHERE %3 BETWEEN ?1 AND ?2)")
                .arg(m_database.companionTable(), m_database.mainTable(), q(f::index)));
        dropCompanion.bind(1, a).bind(2, end);
        sql::Statement drop = connection.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 BETWEEN ?1 AND ?2")
                                                     .arg(m_database.mainTable(), q(f::index)));
        drop.bind(1, a).bind(2, end);
        if (!dropCompanion.run() || !drop.run())
            return 0;
        if (end < last) {
            // One pass over the later rows: each row and its index entries are rewritten once.
            sql::Statement renumber = connection.prepare(
                QStringLiteral("UPDATE %1 SET %2 = %2 - ?1, %3 = CASE WHEN %3 > ?3 THEN %3 - ?1 ELSE %3 END "
                               "WHERE %2 > ?2")
                    .arg(m_database.mainTable(), q(f::index), q(f::parentIndex)));
            renumber.bind(1, removed).bind(2, end).bind(3, *parent);
            if (!renumber.run())
                return 0;
        }
        // The emptied parent folder is stored closed.
        sql::Statement closeParent = connection.prepare(
            QStringLiteral("UPDATE %1 SET %2 = ?1, %3 = ?2, %4 = 0 WHERE %5 = ?3 AND %2 = ?4")
                .arg(m_database.mainTable(), q(f::icon), q(f::selectedIcon), q(f::expanded), q(f::index)));
        closeParent.bind(1, int(ClosedFolderIcon))
            .bind(2, int(ClosedFolderSelectedIcon))
            .bind(3, *parent)
            .bind(4, int(OpenFolderIcon));
        if (!closeParent.run() || !transaction.commit())
            return 0;
    }
    if (treeInStep)
        m_tree.removeNodes(a, end);
    return removed;
}

bool ReportLibrary::setNodeState(int index, bool expanded, int icon, int selectedIcon)
{
    sql::Statement update = m_database.connection().prepare(
        QStringLiteral("UPDATE %1 SET %2 = ?1, %3 = ?2, %4 = ?3 WHERE %5 = ?4")
            .arg(m_database.mainTable(), q(f::expanded), q(f::icon), q(f::selectedIcon), q(f::index)));
    update.bind(1, expanded).bind(2, icon).bind(3, selectedIcon).bind(4, index);
    if (!update.run() || m_database.connection().changes() == 0)
        return false;
    m_tree.setNodeIcons(index, icon, selectedIcon);
    return true;
}

int ReportLibrary::countChildren(int parentIndex, const QString& captionPrefix)
{
    sql::Statement statement = m_database.connection().prepare(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?1 AND instr(%3, ?2) = 1")
            .arg(m_database.mainTable(), q(f::parentIndex), q(f::caption)));
    statement.bind(1, parentIndex).bind(2, captionPrefix);
    return statement.step() ? int(statement.integer(0)) : 0;
}

} // namespace tavrik
