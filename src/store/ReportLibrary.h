#pragma once

#include "store/IndexedWrites.h"
#include "store/LibraryItem.h"
#include "store/NodeLocator.h"
#include "store/RecordDatabase.h"
#include "store/RecordTreeModel.h"
#include "store/SearchIndex.h"

#include <functional>
#include <optional>

namespace tavrik {

class Prompts;

// The report database "超声库": its schema, the upgrade of older tables, and the record tree kept
// in step with the table. Every operation that writes several rows is one transaction; the
// tree model is changed only after the transaction has committed.
//
// A table of an older version is a database of this same format whose table "超声库" still
// has "科别" or "住址", or lacks "地址标识" (or any other field of the schema): opening asks
// to upgrade it. A file without the table, without its tree fields, or that is no database
// pair at all is not a report database.
//
// Invariants of the table (kept by every writer here): rows are in tree pre-order; the row at
// position k has "项目索引" k - 1; years are roots, months their children, examinations the
// months' children; rows are only ever appended.
//
// The file also holds the search index (SearchIndex), written in the same transactions as the
// rows and rebuilt at opening when it is missing, stale or damaged; a damaged index never stops
// a save or a deletion (IndexedWrites). Rows are found by their hidden key:
// node indices grow with it (NodeLocator), so no index on "项目索引" has to be renumbered.
class ReportLibrary
{
public:
    enum class OpenResult
    {
        Failed,          // not a report database (message "数据库不正确！..." by the caller)
        UpgradeDeclined, // left open and unchanged, tree not loaded, not logged in
        Opened,          // upgraded if needed, tree loaded
    };

    // Shown around a schema upgrade (the notice on the login page, the wait cursor).
    struct UpgradeNotice
    {
        std::function<void()> started;
        std::function<void()> finished;
    };

    // The most recent year node and that year's most recent month node (where saving files a record).
    struct LatestNodes
    {
        int yearIndex = -1; // -1: the table is empty
        QString yearCaption;
        int monthIndex = -1; // -1: the year has no month
        // The month's caption; the year's caption when the year has no month.
        QString monthCaption;
    };

    ReportLibrary();
    ~ReportLibrary();
    ReportLibrary(const ReportLibrary&) = delete;
    ReportLibrary& operator=(const ReportLibrary&) = delete;

    // Creates an empty report database (also used for the scratch and work databases), replacing
    // the pair at path unless it is in use; failure receives the reason.
    static bool createLibrary(const QString& path, RecordDatabase::CreateFailure* failure = nullptr);

    // Closes any open library, opens path with exclusive sharing, asks about and performs the
    // upgrade of an older table (the rebuild goes through sortDatabasePath), builds the search
    // index when it is missing or stale (inside the notice too), and loads the tree.
    OpenResult openLibrary(const QString& path, Prompts& prompts, const QString& sortDatabasePath,
                           const UpgradeNotice& notice = {});
    // Closes the database and empties the tree.
    void close();
    bool isOpen() const { return m_database.isOpen(); }
    // The path last passed to openLibrary.
    const QString& path() const { return m_path; }

    RecordTreeModel& tree() { return m_tree; }
    // Rebuilds the tree from the table; false when the table cannot be read. A table as saving
    // keeps it gives its years and months at once and each month's examinations when the tree
    // first shows them; any other table is read row by row.
    bool loadTree();

    // The number of rows; kept in memory between the library's own writes.
    int itemCount();
    // The hidden key of the row holding node index, 0 when there is none.
    qint64 keyOfNode(int index);
    // Node index of the last row of a's subtree; -1 when there is no node a.
    int subtreeEnd(int a);
    // One more than the largest "项目编号" (1 for an empty table); 0 when no number can follow
    // (the largest stored one is the largest there is: a damaged or hand-edited table). A stored
    // number below 0 reads as 0.
    qint64 nextItemNumber();
    LatestNodes latestNodes();

    // The row with "项目索引" index; the picture is read only when asked for.
    std::optional<LibraryItem> item(int index, bool withPicture = true);
    // Rows first..last in table order, without pictures; memo texts only when asked for.
    QList<LibraryItem> items(int first, int last, bool withTexts);

    // Appends the items as the next rows in one transaction and adds their tree nodes. Each
    // item's "项目索引" becomes its row position - 1 and its "项目编号" the next number; its
    // parent index must already be right (it may name an earlier item of the same batch, whose
    // index is itemCount() + its position in the batch). Returns the index of the first item,
    // or -1 when nothing was written (lastWriteFault() tells why). Item numbers that cannot grow
    // refuse the write as damage.
    int appendItems(const QList<LibraryItem>& items);
    // Removes node a's subtree and renumbers the later rows in one transaction, then removes
    // the tree nodes; a parent row showing the open-folder icon is stored closed (its tree icon
    // is left as it is). Returns the number of rows removed, 0 when nothing was removed.
    int removeSubtree(int a);
    // Stores "展开项目" and the two icons of a row and gives the tree node the same icons.
    bool setNodeState(int index, bool expanded, int icon, int selectedIcon);
    // Stores only "展开项目" of a row.
    bool setNodeExpanded(int index, bool expanded);
    // Why the last appendItems or removeSubtree wrote nothing (None after one that went through).
    WriteFault lastWriteFault() const { return m_writes.lastFault(); }
    // True once after a save or deletion went through without the search index because the
    // index is damaged (it is rebuilt at the next opening).
    bool takeIndexDamageNotice() { return m_writes.takeIndexDamageNotice(); }
    // Rows whose parent is parentIndex; with a prefix, only those whose caption starts with it.
    int countChildren(int parentIndex, const QString& captionPrefix = {});

    // The generic record operations on "超声库" (conditions, counts, import, save as).
    RecordDatabase& database() { return m_database; }
    SearchIndex& searchIndex() { return m_index; }

private:
    bool hasField(const QString& name) const { return !m_database.fieldName(name).isEmpty(); }
    bool hasTreeFields() const;
    bool needsUpgrade() const;
    bool missesSchemaField() const;
    void upgrade(const QString& path, const QString& sortDatabasePath);
    bool rebuild(const QString& path, const QString& sortDatabasePath);
    void ensureIndexes();
    bool insertRows(const QList<LibraryItem>& items, int first, qint64 firstNumber,
                    std::vector<qint64>& keys);
    class NoticeShown;
    void prepareSearchIndex(NoticeShown& shown);
    int largestIndex();
    // The key range of node a's subtree and a's parent; nullopt when there is no node a.
    struct Subtree
    {
        qint64 firstKey = 0;
        qint64 lastKey = 0;
        int end = -1; // node index of the last row
        int parent = -1;
    };
    std::optional<Subtree> subtree(int a);
    bool loadTreeOutline();
    bool readTreeRows(int first, int last, std::vector<RecordTreeModel::Row>& rows);
    bool countKnown() const;
    void countIs(int count);
    QString itemColumns(bool withTexts, bool withPicture) const;
    LibraryItem itemFromRow(const sql::Statement& statement, bool withTexts, bool withPicture) const;

    RecordDatabase m_database;
    NodeLocator m_nodes{m_database};
    SearchIndex m_index{m_database};
    IndexedWrites m_writes{m_database, m_index};
    RecordTreeModel m_tree;
    QString m_path;
    // The row count, valid while the connection's change counter still reads m_countStamp.
    int m_count = -1;
    qint64 m_countStamp = -1;
};

} // namespace tavrik
