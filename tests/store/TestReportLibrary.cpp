/*
 * Exercises ReportLibrary against real library files in a temporary folder: creating and opening
 * them, the outline tree that RecordTreeModel builds from the table's parent indices and reads a
 * month at a time, appends and subtree removals that must keep table and tree in step, item
 * numbering from damaged values, upgrades of older schemas, and openings that must fail. Most
 * tests build the twelve-row sample through sampleLibrary or olderLibrary and open it through
 * open() with the scripted prompts and the shared sort-database path. nodesOf and nodesOfTable
 * give the reference check: the tree the library shows must equal a tree loaded from every stored
 * row.
 */
#include "store/LibraryDamage.h"
#include "store/ReportLibrary.h"
#include "store/WorkDatabases.h"
#include "support/ScriptedPrompts.h"
#include "tests/store/EarlierVersions.h"
#include "tests/store/LibraryInvariants.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace tavrik;
using namespace Qt::StringLiterals;
using test::olderRecord;
using test::olderSchema;
namespace f = library::field;

namespace {

// One stored row of a sample: the index of its parent row (-1 for a root) and its caption; a
// caption holding '—' marks an examination in itemFor.
struct Row
{
    int parent;
    const char16_t* caption;
};

// Builds the item a row stands for. Captions with '—' become male examinations named by the text
// after the first dash, so "15—张三" gives the name "张三"; they also get fixed findings, a seven-byte
// picture and a time that the tests read back. Other rows get only their parent and caption set.
LibraryItem itemFor(const Row& row)
{
    LibraryItem item;
    item.parentIndex = row.parent;
    item.caption = QString::fromUtf16(row.caption);
    const bool exam = item.caption.contains(u'—');
    if (exam) {
        item.name = item.caption.section(u'—', 1);
        item.sex = kSexMale;
        item.icon = MaleIcon;
        item.selectedIcon = MaleSelectedIcon;
        item.findings = QStringLiteral("所见");
        item.picture = QByteArray("\xFF\xD8 jpeg", 7);
        item.time = QDateTime(QDate(2023, 5, 15), QTime(9, 30));
    }
    return item;
}

// 2023年 (0) > 5月 (1) > 15—张三 (2), 16—李四 (3); 6月 (4) > 1—王五 (5);
// 2024年 (6) > 1月 (7) > 2—赵六 (8); 2023年 (9) > 3月 (10) > 3—钱七 (11)
const Row kSample[] = {
    {-1, u"2023年"}, {0, u"5月"}, {1, u"15—张三"}, {1, u"16—李四"}, {0, u"6月"}, {4, u"1—王五"},
    {-1, u"2024年"}, {6, u"1月"}, {7, u"2—赵六"},  {-1, u"2023年"}, {9, u"3月"}, {10, u"3—钱七"},
};

// Reads a whole file for byte-for-byte comparison; a file that cannot be opened reads as an empty
// array, so a missing file before and after still compares equal.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What reading every row builds: the tree the outline of a library must show.
QStringList nodesOf(const RecordTreeModel& tree)
{
    // Each node becomes "caption@parent icon/selectedIcon (children)". Asking every node for its
    // caption and icons makes the tree read any month still unread, which is why unreadCount is
    // zero afterwards.
    QStringList nodes;
    for (int node = 0; node < tree.nodeCount(); ++node)
        nodes << QStringLiteral("%1@%2 %3/%4 (%5)")
                     .arg(tree.caption(node))
                     .arg(tree.parentNodeOf(node))
                     .arg(tree.icon(node))
                     .arg(tree.selectedIcon(node))
                     .arg(tree.rowCount(tree.indexOfNode(node)));
    return nodes;
}

// Reference tree: a fresh RecordTreeModel loaded from every stored row's parent, caption and
// icons, with nothing left to read later, described the same way as nodesOf.
QStringList nodesOfTable(ReportLibrary& library)
{
    std::vector<RecordTreeModel::Row> rows;
    // With false the items come back without their findings (treeFollowsTheTable shows this),
    // which is enough since only tree fields are used.
    for (const LibraryItem& item : library.items(0, library.itemCount() - 1, false))
        rows.push_back({item.parentIndex, item.caption, item.icon, item.selectedIcon});
    RecordTreeModel tree;
    tree.load(rows);
    return nodesOf(tree);
}

} // namespace

// Each slot is one test; init clears the scripted prompts before every one, so shown() counts only
// the questions of that test. Files stay in m_dir for the whole run, so most tests pick a file
// name of their own.
class TestReportLibrary : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    // Answers yes/no questions from a queue and records every prompt shown, for the upgrade tests
    // to inspect.
    test::ScriptedPrompts m_prompts;

    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Sort database an upgrade may build; several tests check that it is gone afterwards.
    QString sortPath() const { return path(QStringLiteral("排序库.edb")); }

    ReportLibrary::OpenResult open(ReportLibrary& library, const QString& file)
    {
        return library.openLibrary(file, m_prompts, sortPath());
    }

    // Creates, opens and fills a library with the twelve kSample rows, returning its path, or an
    // empty string if any step fails. appendItems gives the index of the first appended row, so 0
    // means the rows went in from the top of the empty table.
    QString sampleLibrary(const QString& name)
    {
        const QString file = path(name);
        ReportLibrary library;
        if (!ReportLibrary::createLibrary(file) || open(library, file) != ReportLibrary::OpenResult::Opened)
            return {};
        QList<LibraryItem> items;
        for (const Row& row : kSample)
            items << itemFor(row);
        return library.appendItems(items) == 0 ? file : QString();
    }

    // An older-version library holding the sample rows, some with a department and address.
    QString olderLibrary(const QString& name, bool withAddressKind)
    {
        const QString file = path(name);
        // The older schema is created through RecordDatabase directly, not through ReportLibrary;
        // withAddressKind picks the variant that the upgrade tests show needs only renames rather
        // than a rebuild.
        if (!RecordDatabase::create(file, library::kTable, olderSchema(withAddressKind)))
            return {};
        RecordDatabase db;
        if (!db.open(file, library::kTable, RecordDatabase::Sharing::Default))
            return {};
        int index = 0;
        for (const Row& row : kSample) {
            LibraryItem item = itemFor(row);
            if (item.isExamination()) {
                item.department = QStringLiteral("内科");
                // The address carries the row's index, so row 2 gets "北京2", as upgradeRenamesOnly
                // expects.
                item.address = QStringLiteral("北京%1").arg(index);
            }
            // olderRecord receives the index before it is incremented, so rows are numbered from 0
            // in kSample order.
            db.addRecord(olderRecord(item, index++));
        }
        return file;
    }

private Q_SLOTS:
    void init() { m_prompts.clear(); }

    // A fresh library opens without any question and reports empty values: numbering starts at 1,
    // and subtreeEnd and latestNodes give -1 when there is no such node.
    void emptyLibrary()
    {
        const QString file = path(QStringLiteral("empty.edb"));
        QVERIFY(ReportLibrary::createLibrary(file));
        ReportLibrary library;
        QCOMPARE(open(library, file), ReportLibrary::OpenResult::Opened);
        QVERIFY(m_prompts.shown().isEmpty());
        QCOMPARE(library.tree().rowCount(), 0);
        QCOMPARE(library.itemCount(), 0);
        QCOMPARE(library.nextItemNumber(), 1);
        QCOMPARE(library.subtreeEnd(0), -1);
        QCOMPARE(library.latestNodes().yearIndex, -1);
        QStringList names;
        // Every field of library::schema must be stored with the same spec, and both counts being
        // 25 means the table holds no field beyond the schema.
        for (const FieldSpec& spec : library::schema()) {
            const auto stored = library.database().field(spec.name);
            QVERIFY2(stored && *stored == spec, qPrintable(spec.name));
            names << spec.name;
        }
        QCOMPARE(library.database().fields().size(), 25);
        QCOMPARE(names.size(), 25);
    }

    // Node indices equal row positions in kSample, so each node below is checked against the row
    // at the same position.
    void treeFollowsTheTable()
    {
        const QString file = sampleLibrary(QStringLiteral("sample.edb"));
        QVERIFY(!file.isEmpty());
        ReportLibrary library;
        QCOMPARE(open(library, file), ReportLibrary::OpenResult::Opened);
        RecordTreeModel& tree = library.tree();
        // Two year nodes with the same caption are two roots, each with its own months.
        QCOMPARE(tree.rowCount(), 3);
        QCOMPARE(tree.index(0, 0).data().toString(), QStringLiteral("2023年"));
        QCOMPARE(tree.index(2, 0).data().toString(), QStringLiteral("2023年"));
        // The first 2023年 root holds 5月 and 6月; the second one (node 9) holds only 3月.
        QCOMPARE(tree.rowCount(tree.index(0, 0)), 2);
        QCOMPARE(tree.rowCount(tree.index(2, 0)), 1);
        QCOMPARE(tree.index(0, 0, tree.index(2, 0)).data().toString(), QStringLiteral("3月"));
        // Node index = row position - 1, and the icons travel as indices.
        for (int node = 0; node < tree.nodeCount(); ++node) {
            const QModelIndex index = tree.indexOfNode(node);
            QCOMPARE(tree.nodeOf(index), node);
            QCOMPARE(index.data().toString(), QString::fromUtf16(kSample[node].caption));
            QCOMPARE(tree.parentNodeOf(node), kSample[node].parent);
        }
        QCOMPARE(tree.indexOfNode(3).data(RecordTreeModel::IconRole).toInt(), int(MaleIcon));
        QCOMPARE(tree.indexOfNode(4).data(RecordTreeModel::SelectedIconRole).toInt(),
                 int(ClosedFolderSelectedIcon));
        // Twelve rows numbered 1 to 12 make the next number 13.
        QCOMPARE(library.nextItemNumber(), 13);
        const auto latest = library.latestNodes();
        // The latest year is the last year row, node 9, not the first 2023年 with the same caption.
        QCOMPARE(latest.yearIndex, 9);
        QCOMPARE(latest.monthIndex, 10);
        QCOMPARE(latest.monthCaption, QStringLiteral("3月"));
        QCOMPARE(library.item(2)->picture, QByteArray("\xFF\xD8 jpeg", 7));
        QCOMPARE(library.item(2)->time, QDateTime(QDate(2023, 5, 15), QTime(9, 30)));
        // The range is inclusive, so rows 2 to 4 give three items, read here without findings
        // although row 2 stores "所见".
        QCOMPARE(library.items(2, 4, false).size(), 3);
        QVERIFY(library.items(2, 4, false).at(0).findings.isEmpty());
    }

    // Opening reads only the year and month rows of a library kept as saving keeps it; the
    // examinations are read a month at a time when first shown, and the tree is the one that
    // reading every row gives, also after nodes of unread months were removed or added.
    void outlineShowsWhatReadingEveryRowShows()
    {
        const QString file = sampleLibrary(QStringLiteral("outline.edb"));
        ReportLibrary library;
        QCOMPARE(open(library, file), ReportLibrary::OpenResult::Opened);
        RecordTreeModel& tree = library.tree();
        // The five unread rows are the five examinations; year and month nodes are already in
        // nodeCount.
        QCOMPARE(tree.unreadCount(), 5);
        QCOMPARE(tree.nodeCount(), 12);
        QCOMPARE(tree.rowCount(tree.indexOfNode(1)), 2);
        // Showing one examination reads its month only.
        QCOMPARE(tree.indexOfNode(3).data().toString(), QStringLiteral("16—李四"));
        // Showing node 3 reads 5月, bringing in its two examinations, so five unread become three.
        QCOMPARE(tree.unreadCount(), 3);
        QCOMPARE(nodesOf(tree), nodesOfTable(library));
        QCOMPARE(tree.unreadCount(), 0);

        library.close();
        QCOMPARE(open(library, file), ReportLibrary::OpenResult::Opened);
        QCOMPARE(library.removeSubtree(3), 1); // an examination of an unread month
        QCOMPARE(library.removeSubtree(3), 2); // the next month, unread, with its examination
        QVERIFY(library.appendItems({itemFor({8, u"5—周九"})}) >= 0); // under the last month
        QCOMPARE(nodesOf(tree), nodesOfTable(library));
        QCOMPARE(library.removeSubtree(library.itemCount() - 1), 1); // the newest examination
        library.close();
        QCOMPARE(open(library, file), ReportLibrary::OpenResult::Opened);
        // Reopened, the months are unread again, so the comparison below also covers a tree opened
        // after these edits.
        QVERIFY(tree.unreadCount() > 0);
        QCOMPARE(nodesOf(tree), nodesOfTable(library));
    }

    // Whatever icon number a row holds, reading it once is enough (the tree once took -1 for
    // "not read yet").
    void rowsAreReadOnceWhateverTheirIcons()
    {
        const QString file = path(QStringLiteral("icons.edb"));
        ReportLibrary library;
        QVERIFY(ReportLibrary::createLibrary(file));
        QCOMPARE(open(library, file), ReportLibrary::OpenResult::Opened);
        QList<LibraryItem> items;
        for (const Row& row : kSample)
            items << itemFor(row);
        // Rows 2 and 3 are the two examinations of 5月; -1 in their icons must not make them count
        // as unread.
        items[2].icon = -1;
        items[3].selectedIcon = -1;
        QCOMPARE(library.appendItems(items), 0);
        library.close();
        QCOMPARE(open(library, file), ReportLibrary::OpenResult::Opened);
        RecordTreeModel& tree = library.tree();
        QCOMPARE(tree.unreadCount(), 5);
        // Asking node 2 reads 5月 and leaves three unread; asking again returns the stored -1 and
        // reads nothing more.
        QCOMPARE(tree.icon(2), -1);
        QCOMPARE(tree.unreadCount(), 3);
        QCOMPARE(tree.icon(2), -1);
        QCOMPARE(tree.unreadCount(), 3);
        QCOMPARE(nodesOf(tree), nodesOfTable(library));
        QCOMPARE(tree.unreadCount(), 0);
    }

    // Tables that saving does not write are read row by row, as before.
    void tablesOfOtherShapesAreReadRowByRow_data()
    {
        // Each data row lists parents and captions of a table in a shape saving never writes: an
        // examination directly under a year or at the root, an examination filed under an earlier
        // month after a later one, or a month inside a month.
        QTest::addColumn<QList<int>>("parents");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("examination under a year")
            << QList<int>{-1, 0, 0, 2} << QStringList{u"2023年"_s, u"1—甲"_s, u"5月"_s, u"2—乙"_s};
        QTest::newRow("examination at the root")
            << QList<int>{-1, 0, 1, -1} << QStringList{u"2023年"_s, u"5月"_s, u"1—甲"_s, u"2—乙"_s};
        QTest::newRow("examination filed under an earlier month")
            << QList<int>{-1, 0, 1, 0, 3, 1}
            << QStringList{u"2023年"_s, u"5月"_s, u"1—甲"_s, u"6月"_s, u"2—乙"_s, u"3—丙"_s};
        QTest::newRow("month under a month")
            << QList<int>{-1, 0, 1, 2} << QStringList{u"2023年"_s, u"5月"_s, u"6月"_s, u"2—乙"_s};
    }
    void tablesOfOtherShapesAreReadRowByRow()
    {
        QFETCH(QList<int>, parents);
        QFETCH(QStringList, captions);
        const QString file = path(QStringLiteral("shape-%1.edb").arg(QTest::currentDataTag()));
        ReportLibrary library;
        QVERIFY(ReportLibrary::createLibrary(file));
        QCOMPARE(open(library, file), ReportLibrary::OpenResult::Opened);
        QList<LibraryItem> items;
        for (qsizetype i = 0; i < parents.size(); ++i) {
            // itemFor copies the caption at once, so pointing into the list's storage is enough
            // for the call.
            LibraryItem item = itemFor({parents[i], reinterpret_cast<const char16_t*>(captions[i].utf16())});
            // Rows without a dash are folders and get closed-folder icons.
            if (!captions[i].contains(u'—')) {
                item.icon = ClosedFolderIcon;
                item.selectedIcon = ClosedFolderSelectedIcon;
            }
            items << item;
        }
        QCOMPARE(library.appendItems(items), 0);
        library.close();
        QCOMPARE(open(library, file), ReportLibrary::OpenResult::Opened);
        // A table of such a shape is read completely at opening, so nothing is left unread.
        QCOMPARE(library.tree().unreadCount(), 0);
        QCOMPARE(nodesOf(library.tree()), nodesOfTable(library));
    }

    // Expected last row of each node's subtree in kSample: a year followed by another year ends
    // before it (0 ends at 5), the last year runs to the last row (9 to 11), an examination ends
    // at itself, and a node past the table gives -1.
    void subtreeEnd_data()
    {
        QTest::addColumn<int>("node");
        QTest::addColumn<int>("end");
        QTest::newRow("last year") << 9 << 11;
        QTest::newRow("month followed by a month") << 1 << 3;
        QTest::newRow("last month of a year") << 4 << 5;
        QTest::newRow("year followed by a year") << 0 << 5;
        QTest::newRow("examination") << 2 << 2;
        QTest::newRow("last row") << 11 << 11;
        QTest::newRow("missing node") << 12 << -1;
    }
    void subtreeEnd()
    {
        QFETCH(int, node);
        QFETCH(int, end);
        // A static local is initialised once, so every data row opens the same sample file, built
        // on the first row.
        static const QString file = sampleLibrary(QStringLiteral("subtree.edb"));
        ReportLibrary library;
        QCOMPARE(open(library, file), ReportLibrary::OpenResult::Opened);
        QCOMPARE(library.subtreeEnd(node), end);
        // The tree's lastDescendant must agree whenever the node exists.
        if (end >= 0)
            QCOMPARE(library.tree().lastDescendant(node), end);
    }

    void treeLoadingUsesTheAncestorStack()
    {
        // Row 3 names a parent that is no open ancestor: it goes where the previous row went.
        RecordTreeModel tree;
        // Each row is {parent, caption, icon, selectedIcon}, loaded straight into a tree with no
        // library behind it.
        tree.load({{-1, QStringLiteral("2023年"), 4, 5},
                   {0, QStringLiteral("5月"), 4, 5},
                   {1, QStringLiteral("1—甲"), 0, 1},
                   {7, QStringLiteral("2—乙"), 2, 3},
                   {0, QStringLiteral("6月"), 6, 7}});
        QCOMPARE(tree.parentNodeOf(3), 1);
        // Row 4 names the year, an open ancestor, so it closes 5月 and becomes the year's second
        // child.
        QCOMPARE(tree.parentNodeOf(4), 0);
        QCOMPARE(tree.rowCount(tree.indexOfNode(1)), 2);
        // The stored icon number is kept as given.
        QCOMPARE(tree.indexOfNode(4).data(RecordTreeModel::IconRole).toInt(), 6);
    }

    // The views keep persistent indices (selection, expanded nodes): they follow their nodes
    // when earlier nodes go and the later ones are renumbered.
    void persistentIndicesFollowTheirNodes()
    {
        RecordTreeModel tree;
        std::vector<RecordTreeModel::Row> rows;
        for (const Row& row : kSample)
            rows.push_back({row.parent, QString::fromUtf16(row.caption), row.parent < 0 ? 4 : 0, 5});
        tree.load(rows);
        const QPersistentModelIndex month(tree.indexOfNode(10));
        const QPersistentModelIndex exam(tree.indexOfNode(11));
        const QPersistentModelIndex gone(tree.indexOfNode(2));
        // Removes nodes 0 to 5, the first 2023年 and its subtree, so every later node moves down by
        // six.
        tree.removeNodes(0, 5);
        QVERIFY(!gone.isValid());
        // Old nodes 10 and 11 are now 4 and 5, and their persistent indices followed them.
        QCOMPARE(tree.nodeOf(month), 4);
        QCOMPARE(tree.nodeOf(exam), 5);
        QCOMPARE(exam.data().toString(), QStringLiteral("3—钱七"));
        QCOMPARE(tree.parentNodeOf(5), 4);
        // Node 3, once node 9 (the second 2023年), now ends at node 5.
        QCOMPARE(tree.lastDescendant(3), 5);
        QCOMPARE(tree.rowCount(), 2);
        // Appending under month 4 gives the new node 6, which sits next to the examination as row
        // 1 of that month.
        QCOMPARE(tree.appendNode(4, QStringLiteral("4—孙八"), 0, 1), 6);
        QCOMPARE(tree.nodeOf(exam.sibling(1, 0)), 6);
    }

    void appendAndRemoveKeepTableAndTreeInStep()
    {
        const QString file = sampleLibrary(QStringLiteral("edit.edb"));
        ReportLibrary library;
        QCOMPARE(open(library, file), ReportLibrary::OpenResult::Opened);
        // A new month with one examination under the last year.
        const int first = library.appendItems({LibraryItem::monthNode(4, 9), itemFor({12, u"9—孙八"})});
        // The month goes in as row 12 under node 9, the last year, so the examination can name 12
        // as its parent within the same append.
        QCOMPARE(first, 12);
        // The next number was 13, taken by the month, so the examination gets 14.
        QCOMPARE(library.item(13)->itemNumber, 14);
        QCOMPARE(library.tree().parentNodeOf(13), 12);
        QCOMPARE(library.tree().rowCount(library.tree().indexOfNode(9)), 2);
        // A parent off the last path would break the pre-order: refused by the tree.
        QCOMPARE(library.tree().appendNode(1, QStringLiteral("x"), 0, 1), -1);

        // The first year goes; everything after it moves up by its six rows.
        QVERIFY(library.setNodeState(0, true, OpenFolderIcon, OpenFolderSelectedIcon));
        // Six rows go: 2023年, its two months and three examinations, together with the open state
        // stored just before.
        QCOMPARE(library.removeSubtree(0), 6);
        QVERIFY2(test::libraryProblem(library).isEmpty(), qPrintable(test::libraryProblem(library)));
        QCOMPARE(library.itemCount(), 8);
        QCOMPARE(library.item(0)->caption, QStringLiteral("2024年"));
        // 2—赵六 was row 8 under 1月 (7); both moved up six, so its parent is now 1. Likewise 3—钱七
        // went from under 10 to under 4.
        QCOMPARE(library.item(2)->parentIndex, 1);
        QCOMPARE(library.item(5)->parentIndex, 4);
        QCOMPARE(library.item(7)->findings, QStringLiteral("所见"));
        QCOMPARE(library.tree().nodeCount(), 8);
        QCOMPARE(library.tree().rowCount(), 2);
        // 9—孙八 was row 13 under the added month, row 12; both are six rows up now.
        QCOMPARE(library.tree().caption(7), QStringLiteral("9—孙八"));
        QCOMPARE(library.tree().parentNodeOf(7), 6);

        // Removing the only examination of an open month stores the month closed, the tree icon stays.
        QVERIFY(library.setNodeState(1, true, OpenFolderIcon, OpenFolderSelectedIcon));
        QCOMPARE(library.removeSubtree(2), 1);
        QCOMPARE(library.item(1)->icon, int(ClosedFolderIcon));
        QCOMPARE(library.item(1)->expanded, false);
        QCOMPARE(library.tree().icon(1), int(OpenFolderIcon));
        // Node 3 is 3月, once node 10; with a prefix only children whose caption matches it count,
        // so "3—" finds 3—钱七 and "9—" none.
        QCOMPARE(library.countChildren(1), 0);
        QCOMPARE(library.countChildren(3, QStringLiteral("3—")), 1);
        QCOMPARE(library.countChildren(3, QStringLiteral("9—")), 0);
        // 15 is one past 14, the number of 9—孙八, which is still stored.
        QCOMPARE(library.nextItemNumber(), 15);

        // The table holds what the tree shows after a reload.
        library.close();
        QCOMPARE(open(library, file), ReportLibrary::OpenResult::Opened);
        // Seven rows remain: fourteen less the six and the one removed.
        QCOMPARE(library.tree().nodeCount(), 7);
        QCOMPARE(library.tree().icon(1), int(ClosedFolderIcon));
    }

    // The stored "项目编号" read for the next number is limited on both sides: a damaged or
    // hand-edited table may hold any number (or a real, or text) there. A number that cannot grow
    // refuses the write as damage instead of going negative. Every row holds the stored value;
    // one row (an examination of the month) or three (a new year) are appended.
    void itemNumbersFromADamagedTable_data()
    {
        constexpr qint64 largest = std::numeric_limits<qint64>::max();
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("appended");
        QTest::addColumn<qint64>("next"); // 0: the write is refused
        QTest::newRow("the largest number") << QVariant(largest) << 1 << qint64(0);
        // largest-1 leaves room for one more row, numbered largest; three rows would need numbers
        // past largest, so that case is refused, while largest-3 gives largest-2, largest-1 and
        // largest.
        QTest::newRow("one below the largest, one row") << QVariant(largest - 1) << 1 << largest;
        QTest::newRow("one below the largest, three rows") << QVariant(largest - 1) << 3 << qint64(0);
        QTest::newRow("three below the largest, three rows") << QVariant(largest - 3) << 3 << largest - 2;
        // Values below 1 and text restart at 1, as the smallest number, -5 and "abc" show; 12.5
        // gives 13, and 1e300 is refused like a number that cannot grow.
        QTest::newRow("the smallest number")
            << QVariant(std::numeric_limits<qint64>::min()) << 1 << qint64(1);
        QTest::newRow("negative") << QVariant(qint64(-5)) << 3 << qint64(1);
        QTest::newRow("a real beyond the range") << QVariant(1e300) << 1 << qint64(0);
        QTest::newRow("a real") << QVariant(12.5) << 1 << qint64(13);
        QTest::newRow("text") << QVariant(QStringLiteral("abc")) << 1 << qint64(1);
    }
    void itemNumbersFromADamagedTable()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, appended);
        QFETCH(qint64, next);
        const QString file = path(QStringLiteral("numbers.edb"));
        QVERIFY(ReportLibrary::createLibrary(file));
        ReportLibrary library;
        QCOMPARE(open(library, file), ReportLibrary::OpenResult::Opened);
        QCOMPARE(
            library.appendItems({itemFor({-1, u"2024年"}), itemFor({0, u"5月"}), itemFor({1, u"1—张三"})}),
            0);
        // Every row's 项目编号 is overwritten straight through SQL, not through the library's own
        // writes.
        sql::Statement update = library.database().connection().prepare(
            QStringLiteral("UPDATE main.\"超声库\" SET \"项目编号\" = ?1"));
        update.bindValue(1, stored);
        QVERIFY(update.run());

        // For single-row cases the next number is also asked for directly.
        if (appended == 1)
            QCOMPARE(library.nextItemNumber(), next);
        // Either one examination under the existing month (row 1), or a new year, month and
        // examination whose parents 3 and 4 are the rows appended just before them.
        const QList<LibraryItem> rows =
            appended == 1
                ? QList<LibraryItem>{itemFor({1, u"2—李四"})}
                : QList<LibraryItem>{itemFor({-1, u"2025年"}), itemFor({3, u"1月"}), itemFor({4, u"3—王五"})};
        const int first = library.appendItems(rows);
        // A refused write must leave table and tree at their three rows and record Damaged, whose
        // message contains the damage text.
        if (next == 0) {
            QCOMPARE(first, -1);
            QCOMPARE(library.lastWriteFault(), WriteFault::Damaged);
            QVERIFY(saveFailedText(library.lastWriteFault()).contains(libraryDamagedText()));
            QCOMPARE(library.itemCount(), 3);
            QCOMPARE(library.tree().nodeCount(), 3);
            return;
        }
        QCOMPARE(first, 3);
        QCOMPARE(library.lastWriteFault(), WriteFault::None);
        // The appended rows get consecutive numbers starting at next.
        for (int i = 0; i < appended; ++i)
            QCOMPARE(library.item(first + i, false)->itemNumber, next + i);
    }

    void upgradeRenamesOnly()
    {
        const QString file = olderLibrary(QStringLiteral("renames.edb"), true);
        // Yes to the single upgrade question.
        m_prompts.queueYesNo(true);
        int started = 0;
        int finished = 0;
        ReportLibrary library;
        // The two callbacks are the upgrade notice's start and finish, each expected exactly once.
        QCOMPARE(library.openLibrary(file, m_prompts, sortPath(), {[&] { ++started; }, [&] { ++finished; }}),
                 ReportLibrary::OpenResult::Opened);
        QCOMPARE(m_prompts.shown().size(), 1);
        QCOMPARE(m_prompts.last()->title, QStringLiteral("提示："));
        QCOMPARE(m_prompts.last()->text,
                 QStringLiteral(
                     "当前数据库需要升级以适应新版软件，升级过程可能要几分钟至十几分钟，请问是否升级？"));
        QCOMPARE(started, 1);
        QCOMPARE(finished, 1);
        // No field of the old department or address name is left, yet row 2 keeps the values
        // olderLibrary wrote.
        QVERIFY(library.database().fieldName(f::oldDepartment).isEmpty());
        QVERIFY(library.database().fieldName(f::oldAddress).isEmpty());
        QCOMPARE(library.item(2)->department, QStringLiteral("内科"));
        QCOMPARE(library.item(2)->address, QStringLiteral("北京2"));
        QCOMPARE(library.tree().nodeCount(), 12);
        QVERIFY(!QFileInfo::exists(sortPath())); // no rebuild
    }

    void upgradeRebuildsWithoutAddressKind()
    {
        const QString file = olderLibrary(QStringLiteral("rebuild.edb"), false);
        m_prompts.queueYesNo(true);
        ReportLibrary library;
        QCOMPARE(open(library, file), ReportLibrary::OpenResult::Opened);
        // The rebuilt table has the full current schema.
        QCOMPARE(library.database().fields().size(), 25);
        QCOMPARE(library.itemCount(), 12);
        int index = 0;
        for (const Row& row : kSample) {
            LibraryItem expected = itemFor(row);
            // Row i is expected with index i and item number i + 1 after the rebuild.
            expected.index = index;
            expected.itemNumber = index + 1;
            if (expected.isExamination()) {
                expected.department = QStringLiteral("内科");
                expected.address = QStringLiteral("北京%1").arg(index);
            }
            QCOMPARE(*library.item(index++), expected); // "地址标识" 0, every other value kept
        }
        QVERIFY(test::libraryProblem(library).isEmpty());
        // Neither the sort database nor its companion is left after the rebuild.
        QVERIFY(!QFileInfo::exists(sortPath()));
        QVERIFY(!QFileInfo::exists(RecordDatabase::companionPath(sortPath())));
        // The rebuilt pair is a report library of the current version: no question next time.
        library.close();
        m_prompts.clear();
        QCOMPARE(open(library, file), ReportLibrary::OpenResult::Opened);
        QVERIFY(m_prompts.shown().isEmpty());
    }

    void declinedUpgradeLeavesTheFileUnchanged()
    {
        const QString file = olderLibrary(QStringLiteral("declined.edb"), false);
        const QString companion = RecordDatabase::companionPath(file);
        // Both files are read before opening, so any write made by the declined opening would
        // show.
        const QByteArray before = contents(file);
        const QByteArray companionBefore = contents(companion);
        m_prompts.queueYesNo(false);
        {
            ReportLibrary library;
            QCOMPARE(open(library, file), ReportLibrary::OpenResult::UpgradeDeclined);
            // Declining still leaves the library open, with no tree read.
            QVERIFY(library.isOpen());
            QCOMPARE(library.tree().nodeCount(), 0);
            // Still held: another opener is kept out.
            RecordDatabase other;
            QVERIFY(!other.open(file, library::kTable, RecordDatabase::Sharing::Default));
        }
        QCOMPARE(contents(file), before);
        QCOMPARE(contents(companion), companionBefore);
        QVERIFY(!QFileInfo::exists(sortPath()));
        // Asked again at the next login.
        m_prompts.queueYesNo(false);
        ReportLibrary library;
        QCOMPARE(open(library, file), ReportLibrary::OpenResult::UpgradeDeclined);
        // The prompts were cleared only when this test started, so the second question makes two.
        QCOMPARE(m_prompts.shown().size(), 2);
    }

    void notReportDatabasesFail_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("text file") << "text";
        QTest::newRow("truncated") << "truncated";
        QTest::newRow("corrupt pages") << "corrupt";
        QTest::newRow("foreign table") << "foreign";
        QTest::newRow("table without tree fields") << "treeless";
        QTest::newRow("missing companion") << "noCompanion";
    }
    void notReportDatabasesFail()
    {
        QFETCH(QString, kind);
        const QString file = path(kind + QStringLiteral(".edb"));
        const QString companion = RecordDatabase::companionPath(file);
        // Each kind builds a file that must not open as a report library: plain text, a table of
        // another name, a library table without tree fields, or the sample damaged afterwards.
        if (kind == QLatin1String("text")) {
            QFile text(file);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write(QByteArray("患者名单\r\n").repeated(100));
        } else if (kind == QLatin1String("foreign")) {
            QVERIFY(RecordDatabase::create(file, QStringLiteral("patients"), library::schema()));
        } else if (kind == QLatin1String("treeless")) {
            QVERIFY(RecordDatabase::create(file, library::kTable, {{f::name, FieldType::Text, 30}}));
        } else {
            QCOMPARE(sampleLibrary(kind + QStringLiteral(".edb")), file);
            if (kind == QLatin1String("noCompanion"))
                QVERIFY(QFile::remove(companion));
            if (kind == QLatin1String("truncated"))
                QVERIFY(QFile::resize(file, QFileInfo(file).size() - 1024));
            if (kind == QLatin1String("corrupt")) {
                // Overwrite the table's pages behind the header and schema page.
                QFile bytes(file);
                QVERIFY(bytes.open(QIODevice::ReadWrite));
                bytes.seek(4096);
                bytes.write(QByteArray(bytes.size() - 4096, '\x5A'));
            }
        }
        ReportLibrary library;
        // Failing asks no question and leaves nothing open or loaded.
        QCOMPARE(open(library, file), ReportLibrary::OpenResult::Failed);
        QVERIFY(!library.isOpen());
        QCOMPARE(library.tree().nodeCount(), 0);
        QVERIFY(m_prompts.shown().isEmpty());
    }

    void workDatabasesLiveForTheRun()
    {
        const WorkingFiles files(path(QStringLiteral("run")));
        QVERIFY(QDir().mkpath(files.accessoryFolder()));
        const QString scratch = files.scratchDatabaseFile();
        {
            WorkDatabases work;
            QVERIFY(work.prepare(files));
            QVERIFY(work.scratchOpen());
            // "临时库" is an empty report library of the full schema.
            RecordDatabase probe;
            QVERIFY(probe.open(scratch, library::kTable, RecordDatabase::Sharing::Default));
            QCOMPARE(probe.fields().size(), 25);
            QCOMPARE(probe.recordCount(), 0);
            probe.close();
            // A sort database left by an upgrade goes at shutdown as well.
            QVERIFY(ReportLibrary::createLibrary(files.sortDatabaseFile()));
            // Closing the work databases removes the scratch database, the sort database and both
            // companions, as the loop below checks.
            work.close();
        }
        for (const QString& file : {scratch, RecordDatabase::companionPath(scratch), files.sortDatabaseFile(),
                                    RecordDatabase::companionPath(files.sortDatabaseFile())})
            QVERIFY2(!QFileInfo::exists(file), qPrintable(file));
    }

    void libraryHeldByAnotherProcessFails()
    {
        const QString file = sampleLibrary(QStringLiteral("held.edb"));
        QProcess holder;
        // The helper started in "hold" mode keeps the library open; output ready within ten
        // seconds marks that it holds the file.
        holder.start(QStringLiteral(CRASH_WRITER), {QStringLiteral("hold"), file});
        QVERIFY(holder.waitForReadyRead(10000));
        ReportLibrary library;
        QCOMPARE(open(library, file), ReportLibrary::OpenResult::Failed);
        // Once the holder is killed and finished, the same object opens the file with all twelve
        // rows.
        holder.kill();
        QVERIFY(holder.waitForFinished(10000));
        QCOMPARE(open(library, file), ReportLibrary::OpenResult::Opened);
        QCOMPARE(library.itemCount(), 12);
    }
};

QTEST_GUILESS_MAIN(TestReportLibrary)
#include "TestReportLibrary.moc"
