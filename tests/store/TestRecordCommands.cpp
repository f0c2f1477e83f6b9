/*
 * Exercises the record commands against a temporary report library. Each test builds a tree of
 * year, month and examination rows with LibraryBuilder and appends it. It then calls
 * deleteSubtree, the count functions, showCount or confirmDeletion and compares the result. After
 * a deletion, the table rows and the tree model are read back separately and compared, so a tree
 * that drifts from the table fails without a reload. The trace tests close the library and scan
 * the raw bytes of the database file and its companion for the deleted patient's markers. Prompts
 * are scripted, so the questions and count messages are checked without a user.
 */
#include "store/FreePages.h"
#include "store/RecordCommands.h"
#include "store/RecordDatabase.h"
#include "store/ReportLibrary.h"
#include "support/ScriptedPrompts.h"
#include "tests/store/LibraryBuilder.h"
#include "tests/store/LibraryInvariants.h"

#include <QFile>
#include <QTest>

using namespace tavrik;
using test::LibraryBuilder;
using test::TemporaryLibrary;

namespace {

// Captions of the table in row order, with each row's parent index: "5月@0".
QStringList tableRows(ReportLibrary& library)
{
    QStringList rows;
    // On an empty library the range is 0 to -1, and the list comes back empty. The third argument
    // is false here, while deletingAYear passes true when it also reads each examination's name.
    for (const LibraryItem& item : library.items(0, library.itemCount() - 1, false))
        rows << QStringLiteral("%1@%2").arg(item.caption).arg(item.parentIndex);
    return rows;
}

// The same picture drawn from the tree model, which must stay in step without a reload.
QStringList treeRows(ReportLibrary& library)
{
    QStringList rows;
    const RecordTreeModel& tree = library.tree();
    // Walks the nodes by index so their order matches the table's row order; a node and a row with
    // the same index must carry the same caption and parent.
    for (int node = 0; node < tree.nodeCount(); ++node)
        rows << QStringLiteral("%1@%2").arg(tree.caption(node)).arg(tree.parentNodeOf(node));
    return rows;
}

// Builds an expected list from UTF-16 literals, so expected rows can be written inline as u"..."
// without a QStringLiteral for each entry.
QStringList rows(std::initializer_list<const char16_t*> texts)
{
    QStringList list;
    for (const char16_t* text : texts)
        list << QString::fromUtf16(text);
    return list;
}

// Pictures large enough to spill over several pages of their own, each page marked.
const QByteArray kSecretPicture = QByteArray("DELETED-PICTURE-").repeated(1500);

// Lays out node 0 2023年, 1 its month, 2-3 its examinations, 4 2024年, 5 its month and 6-8 its
// examinations, with the secret patient at 7. The 2023 rows carry findings and a kept picture, so
// verifyNoTrace can tell a wiped file from one that lost everything.
LibraryBuilder buildSecretLibrary()
{
    LibraryBuilder b;
    b.year(2023);
    b.month(5);
    b.exam(1, QStringLiteral("丙")).findings = QStringLiteral("胆囊壁光滑");
    b.exam(2, QStringLiteral("丁")).picture = QByteArray("KEPT-PICTURE-").repeated(1500);
    b.year(2024);
    b.month(5);
    b.exam(1, QStringLiteral("甲")).findings = QStringLiteral("肝脏大小正常");
    // A reference into the builder, so the assignments below change the row that appendTo will
    // write.
    LibraryItem& secret = b.exam(2, QStringLiteral("魑魅"));
    secret.findings = QStringLiteral("魍魉之证");
    secret.address = QStringLiteral("鬯鬲村");
    secret.picture = kSecretPicture;
    b.exam(3, QStringLiteral("乙")).findings = QStringLiteral("肝脏大小正常");
    return b;
}

// Concatenates the raw bytes of the database file and its companion. A file that cannot be opened
// adds nothing instead of failing, so the caller's positive checks are what catch a missing file.
QByteArray filesOf(const QString& edb)
{
    QByteArray files;
    for (const QString& file : {edb, RecordDatabase::companionPath(edb)}) {
        QFile raw(file);
        if (raw.open(QIODevice::ReadOnly))
            files += raw.readAll();
    }
    return files;
}

// Neither file holds the secret patient's texts, pictures or index pairs; the first year's
// rows are still there to be found.
void verifyNoTrace(const QString& edb)
{
    const QByteArray files = filesOf(edb);
    // Each text is searched for as UTF-8 bytes, and the failure message names the text that was
    // found.
    for (const char16_t* text : {u"魑魅", u"魍魉", u"鬯鬲"})
        QVERIFY2(!files.contains(QString::fromUtf16(text).toUtf8()), qPrintable(QString::fromUtf16(text)));
    QVERIFY(!files.contains("DELETED-PICTURE-"));
    // These positive checks stop a pass that comes only from the files being empty or unreadable.
    QVERIFY(files.contains(QStringLiteral("胆囊壁光滑").toUtf8()));
    QVERIFY(files.contains("KEPT-PICTURE-"));
}

} // namespace

// Each slot is one test. A slot ending in _data feeds rows to the slot of the same name without
// that suffix, which reads them back with QFETCH.
class TestRecordCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void commandCaptions()
    {
        // recordCommandOf maps a menu caption to a command and yields an empty result for an
        // unknown caption, as the last check shows.
        QCOMPARE(recordCommandOf(QStringLiteral("统计此日人数")), RecordCommand::CountDay);
        QCOMPARE(recordCommandOf(QStringLiteral("删除此月全部记录")), RecordCommand::DeleteMonth);
        QCOMPARE(recordCommandOf(QStringLiteral("删除此年全部记录")), RecordCommand::DeleteYear);
        QVERIFY(!recordCommandOf(QStringLiteral("删除")));
    }

    void onlyExaminationOfAMonthLeavesTheEmptyMonth()
    {
        TemporaryLibrary t;
        LibraryBuilder b;
        b.year(2024);
        b.month(5);
        b.exam(15, QStringLiteral("张三"));
        QVERIFY(t.opened && b.appendTo(t.library));

        // Node 2 is the only examination under 0 2024年 and 1 5月, so deleting it leaves the month
        // with no children.
        const Deletion deletion = deleteSubtree(t.library, 2);
        QCOMPARE(deletion.removed, 1);
        QCOMPARE(deletion.nodeToSelect, 1); // no sibling: the month before it
        QCOMPARE(tableRows(t.library), rows({u"2024年@-1", u"5月@0"}));
        QCOMPARE(treeRows(t.library), tableRows(t.library));
        // Both counts drop to 0 while the empty month and year rows stay in place.
        QCOMPARE(countMonth(t.library, 1), 0);
        QCOMPARE(countYear(t.library, 0), 0);
    }

    // 2024年 > 5月 > 1—甲, 2—乙, 3—丙: which node is selected after deleting each.
    void nodeSelectedAfterDeletingAnExamination_data()
    {
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("selectedCaption");
        // Nodes are 0 year, 1 month and 2-4 examinations. After node 2 is deleted the later rows
        // shift up, so the next examination, 2—乙, now sits at index 2. When the last one goes
        // there is no next sibling, so its predecessor at 3 is chosen.
        QTest::newRow("first: the next one") << 2 << 2 << QStringLiteral("2—乙");
        QTest::newRow("middle: the next one") << 3 << 3 << QStringLiteral("3—丙");
        QTest::newRow("last: the previous one") << 4 << 3 << QStringLiteral("2—乙");
    }
    void nodeSelectedAfterDeletingAnExamination()
    {
        QFETCH(int, deleted);
        QFETCH(int, selected);
        QFETCH(QString, selectedCaption);
        TemporaryLibrary t;
        LibraryBuilder b;
        b.year(2024);
        b.month(5);
        b.exam(1, QStringLiteral("甲"));
        b.exam(2, QStringLiteral("乙"));
        b.exam(3, QStringLiteral("丙"));
        QVERIFY(t.opened && b.appendTo(t.library));

        const Deletion deletion = deleteSubtree(t.library, deleted);
        QCOMPARE(deletion.removed, 1);
        QCOMPARE(deletion.nodeToSelect, selected);
        // Checks the caption as well as the index, so a selection that points at the right slot
        // but the wrong row fails.
        QCOMPARE(t.library.item(selected, false)->caption, selectedCaption);
        QCOMPARE(countMonth(t.library, 1), 2);
        // An empty string from libraryProblem means the invariant checks found nothing wrong.
        QCOMPARE(test::libraryProblem(t.library), QString());
        QCOMPARE(treeRows(t.library), tableRows(t.library));
    }

    // 2023年 (0) > 5月 > 2 exams, 6月 > 1 exam; 2024年 (6) > 1月 > 1 exam, 2月 > 1 exam;
    // 2025年 (11) > 3月 > 1 exam.
    void deletingAYear_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("remaining");
        // Rows are 0 2023年 to 5 1—丙, 6 2024年 to 10 4—戊, and 11 2025年 to 13 5—己. Deleting 2023年
        // removes six rows, so 2024年 moves from 6 to 0 and every parent index drops by 6: 1月 was
        // @7 and is now @1's parent 0.
        QTest::newRow("first year, index 0: all rows renumbered from 0")
            << 0 << 0
            << rows({u"2024年@-1", u"1月@0", u"3—丁@1", u"2月@0", u"4—戊@3", u"2025年@-1", u"3月@5",
                     u"5—己@6"});
        // Deleting node 6 removes rows 6-10, so 2025年 moves from 11 to 6. Its month's parent
        // becomes 6 and 5—己's parent goes from 12 to 7.
        QTest::newRow("middle year: the later year's months point at its new index")
            << 6 << 6
            << rows({u"2023年@-1", u"5月@0", u"1—甲@1", u"2—乙@1", u"6月@0", u"1—丙@4", u"2025年@-1",
                     u"3月@6", u"5—己@7"});
        // Removing rows 11-13 leaves no later row, so the selection falls back to 10, the last
        // examination of 2024.
        QTest::newRow("last year: the row before it")
            << 11 << 10
            << rows({u"2023年@-1", u"5月@0", u"1—甲@1", u"2—乙@1", u"6月@0", u"1—丙@4", u"2024年@-1",
                     u"1月@6", u"3—丁@7", u"2月@6", u"4—戊@9"});
    }
    void deletingAYear()
    {
        QFETCH(int, year);
        QFETCH(int, selected);
        QFETCH(QStringList, remaining);
        TemporaryLibrary t;
        LibraryBuilder b;
        b.year(2023);
        b.month(5);
        b.exam(1, QStringLiteral("甲"));
        b.exam(2, QStringLiteral("乙"));
        b.month(6);
        b.exam(1, QStringLiteral("丙"));
        b.year(2024);
        b.month(1);
        b.exam(3, QStringLiteral("丁"));
        b.month(2);
        b.exam(4, QStringLiteral("戊"));
        b.year(2025);
        b.month(3);
        b.exam(5, QStringLiteral("己"));
        QVERIFY(t.opened && b.appendTo(t.library));

        QList<int> progress;
        // The callback records each progress value; the checks below need at least one report and
        // a final 100.
        const Deletion deletion = deleteSubtree(t.library, year, [&](int percent) { progress << percent; });
        QCOMPARE(deletion.nodeToSelect, selected);
        // Rising, ending at 100 once the deletion is over.
        QVERIFY(!progress.isEmpty() && progress.last() == 100);
        // adjacent_find with greater_equal finds the first pair where a value is not smaller than
        // the next one. Getting end() means the values strictly rise, so a repeated percentage
        // fails too.
        QVERIFY(std::adjacent_find(progress.begin(), progress.end(), std::greater_equal<>()) ==
                progress.end());
        QCOMPARE(tableRows(t.library), remaining);
        QCOMPARE(treeRows(t.library), remaining);
        QCOMPARE(test::libraryProblem(t.library), QString());
        // The examinations keep their own texts and pictures after moving up.
        for (const LibraryItem& item : t.library.items(0, t.library.itemCount() - 1, true)) {
            // Captions have the form day—name, so the text after the em dash must equal the stored
            // name. A moved examination carrying another row's fields fails here.
            if (item.isExamination())
                QCOMPARE(item.name, item.caption.section(u'\u2014', 1));
        }
    }

    void deletingAMonthKeepsTheOthers()
    {
        TemporaryLibrary t;
        LibraryBuilder b;
        b.year(2024);
        b.month(5);
        b.exam(1, QStringLiteral("甲"));
        b.month(6);
        b.exam(2, QStringLiteral("乙"));
        b.exam(3, QStringLiteral("丙"));
        b.month(7);
        b.exam(4, QStringLiteral("丁"));
        QVERIFY(t.opened && b.appendTo(t.library));

        // Node 3 is 6月 (0 year, 1 5月, 2 its examination, 3 6月, 4-5 its examinations, 6 7月).
        // Removing it takes 6月 and its two examinations, three rows in all.
        const Deletion deletion = deleteSubtree(t.library, 3);
        QCOMPARE(deletion.removed, 3);
        QCOMPARE(deletion.nodeToSelect, 3); // 7月 moved into its place
        QCOMPARE(tableRows(t.library), rows({u"2024年@-1", u"5月@0", u"1—甲@1", u"7月@0", u"4—丁@3"}));
        // Two examinations remain in the year, one under 5月 and one under 7月.
        QCOMPARE(countYear(t.library, 0), 2);
    }

    // The parent row showing the open folder is stored closed; the tree keeps its picture.
    void openParentIsStoredClosed()
    {
        TemporaryLibrary t;
        LibraryBuilder b;
        b.year(2024);
        b.month(5);
        b.exam(1, QStringLiteral("甲"));
        b.exam(2, QStringLiteral("乙"));
        QVERIFY(t.opened && b.appendTo(t.library));
        // Opening both the month and the year marks them expanded with open-folder icons. The
        // deletion must reset this state for the parent only.
        QVERIFY(t.library.setNodeState(1, true, OpenFolderIcon, OpenFolderSelectedIcon));
        QVERIFY(t.library.setNodeState(0, true, OpenFolderIcon, OpenFolderSelectedIcon));

        // Deletes 2—乙 at node 3, whose parent is month node 1.
        deleteSubtree(t.library, 3);
        const LibraryItem month = *t.library.item(1, false);
        QCOMPARE(month.icon, int(ClosedFolderIcon));
        QCOMPARE(month.selectedIcon, int(ClosedFolderSelectedIcon));
        QCOMPARE(month.expanded, false);
        // The stored row is closed while the tree model still shows the open icon, so table and
        // tree differ in this one field.
        QCOMPARE(t.library.tree().icon(1), int(OpenFolderIcon));
        // Only the parent changes; the year above it stays open.
        QCOMPARE(t.library.item(0, false)->icon, int(OpenFolderIcon));
    }

    void deletingANodeThatIsNotThere()
    {
        TemporaryLibrary t;
        QVERIFY(t.opened);
        // On an empty library node 0 does not exist. The deletion removes nothing, and the counts
        // return 0 for a missing node 3 instead of failing.
        QCOMPARE(deleteSubtree(t.library, 0).removed, 0);
        QCOMPARE(countMonth(t.library, 3), 0);
        QCOMPARE(countDay(t.library, 3), 0);
    }

    // A day split over two month nodes with the same caption counts only under the chosen one;
    // "1—" never counts the 15th.
    // A deleted examination must not stay readable in the files: not its texts, not its
    // picture, not the search index's pairs of its name and texts (one examination of a month
    // is taken out of that month's index, the others stay).
    // Node 0 2023年, 1 5月, 2-3 its examinations, 4 2024年, 5 5月, 6-8 its examinations, the
    // middle one (7) a patient whose texts and pictures are to go without a trace.
    void deletedDataLeavesNoTraceInTheFiles_data()
    {
        QTest::addColumn<int>("node");
        QTest::addColumn<int>("removed");
        QTest::addColumn<bool>("manyFreePages");
        QTest::newRow("an examination") << 7 << 1 << false;
        // The removed counts follow the layout. The month takes itself and its three examinations,
        // which is 4, and the year adds its own row, which is 5.
        QTest::newRow("its month") << 5 << 4 << false;
        QTest::newRow("its year") << 4 << 5 << false;
        // A file with many free pages zeroes what it frees as it goes.
        QTest::newRow("an examination, many free pages") << 7 << 1 << true;
        QTest::newRow("its year, many free pages") << 4 << 5 << true;
    }
    void deletedDataLeavesNoTraceInTheFiles()
    {
        QFETCH(int, node);
        QFETCH(int, removed);
        QFETCH(bool, manyFreePages);
        TemporaryLibrary t;
        LibraryBuilder b = buildSecretLibrary();
        if (manyFreePages) {
            b.year(2025);
            b.month(1);
            // 24 << 20 is 24 MiB of filler, so deleting this examination leaves the file with many
            // free pages.
            b.exam(1, QStringLiteral("戊")).picture = QByteArray(24 << 20, 'F');
        }
        QVERIFY(t.opened && b.appendTo(t.library));
        // Nodes 9-11 are the added year, month and examination. Deleting them first frees the
        // large picture's pages before the row's own deletion runs.
        if (manyFreePages)
            QCOMPARE(deleteSubtree(t.library, 9).removed, 3);
        QCOMPARE(deleteSubtree(t.library, node).removed, removed);
        // Closes the library so the scan reads the files as they were left on disk.
        t.library.close();
        verifyNoTrace(t.dir.filePath(QStringLiteral("超声.edb")));
    }

    // The disk fills up while the search index is updated inside a deletion: SQLite then rolls
    // the whole transaction back, and the deletion must stop there, not run its remaining
    // statements one by one; once there is room again it goes through without a trace.
    void aFullDiskDuringTheIndexStepDeletesNothing()
    {
        TemporaryLibrary t;
        LibraryBuilder b = buildSecretLibrary();
        // The forty extra examinations land under 2024's month after 乙, so node 7 is still the
        // secret patient. Their long findings enlarge the index work done by the deletion.
        for (int i = 0; i < 40; ++i)
            b.exam(10, QStringLiteral("患者%1").arg(i)).findings =
                QStringLiteral("肝脏大小正常，包膜光滑%1").arg(i).repeated(20);
        QVERIFY(t.opened && b.appendTo(t.library));
        // Taken before the failed deletion, so the counts after it can be compared.
        const int rows = t.library.itemCount();
        sql::Connection& connection = t.library.database().connection();
        // Room for the deletion's mark, no more.
        const qint64 pages = connection.scalar(QStringLiteral("PRAGMA main.page_count"))->toLongLong();
        const qint64 free = connection.scalar(QStringLiteral("PRAGMA main.freelist_count"))->toLongLong();
        // Caps the file at its current page count, plus one page only when the freelist is empty.
        // For example, 500 pages with none free gives a cap of 501, so the index update runs out
        // of room.
        QVERIFY(connection.exec(
            QStringLiteral("PRAGMA main.max_page_count = %1").arg(pages + (free == 0 ? 1 : 0))));

        // removeSubtree reports 0. The record count, the tree node count and the secret row at 7
        // then show that nothing was removed.
        QCOMPARE(t.library.removeSubtree(7), 0);
        QCOMPARE(t.library.database().recordCount(), qint64(rows));
        QCOMPARE(t.library.tree().nodeCount(), rows);
        QCOMPARE(test::libraryProblem(t.library), QString());
        QCOMPARE(t.library.item(7, false)->name, QStringLiteral("魑魅"));

        // Lifts the cap to a large limit, so the same deletion now has room and succeeds.
        QVERIFY(connection.exec(QStringLiteral("PRAGMA main.max_page_count = 1073741823")));
        QCOMPARE(deleteSubtree(t.library, 7).removed, 1);
        // The index ends Ready rather than being left unusable by the failed attempt before.
        QCOMPARE(t.library.searchIndex().state(), SearchIndex::State::Ready);
        t.library.close();
        verifyNoTrace(t.dir.filePath(QStringLiteral("超声.edb")));
    }

    // Stopped after the deletion's commit, before its freed pages were zeroed: the next opening
    // zeroes them.
    void openingFinishesAnInterruptedOverwrite()
    {
        TemporaryLibrary t;
        QVERIFY(t.opened && buildSecretLibrary().appendTo(t.library));
        t.library.close();
        const QString edb = t.dir.filePath(QStringLiteral("超声.edb"));
        {
            // Opens the files directly, outside the library, to repeat a deletion up to its commit
            // and stop before the freed pages are zeroed.
            sql::Connection connection;
            QVERIFY(connection.open(edb, false));
            sql::Statement attach = connection.prepare(QStringLiteral("ATTACH ?1 AS edt"));
            attach.bind(1, RecordDatabase::companionPath(edb));
            QVERIFY(attach.run());
            freepages::DeferredOverwrite deferred(connection);
            sql::Transaction transaction(connection);
            // The mark is set inside the transaction, so it commits together with the deletes. Its
            // remaining after the commit is what the next opening acts on.
            QVERIFY(deferred.mark());
            // Keys above 4 are deleted from both the companion and the main table, leaving the
            // four rows counted after reopening.
            QVERIFY(connection.exec(QStringLiteral("DELETE FROM edt.\"超声库\" WHERE _key > 4")));
            QVERIFY(connection.exec(QStringLiteral("DELETE FROM main.\"超声库\" WHERE _key > 4")));
            QVERIFY(transaction.commit());
            QVERIFY(freepages::marked(connection));
        }
        // The pictures are still in the freed pages.
        QVERIFY(filesOf(edb).contains("DELETED-PICTURE-"));
        // Reopening through the library must find the mark, zero the freed pages and clear the
        // mark.
        QCOMPARE(t.library.openLibrary(edb, t.prompts, t.dir.filePath(QStringLiteral("sort.edb"))),
                 ReportLibrary::OpenResult::Opened);
        QVERIFY(!freepages::marked(t.library.database().connection()));
        QCOMPARE(t.library.itemCount(), 4);
        t.library.close();
        verifyNoTrace(edb);
    }

    void countingADay_data()
    {
        QTest::addColumn<int>("examination");
        QTest::addColumn<int>("count");
        // Node 2 is on the 15th under the first 5月 with 乙 beside it, so the count is 2. Node 8
        // sits under the second 5月 and counts only itself, although the captions match. Node 4 is
        // on the 1st, so the two 15ths beside it are left out.
        QTest::newRow("15th under the first 5月") << 2 << 2;
        QTest::newRow("15th under the second 5月") << 8 << 1;
        QTest::newRow("1st: not the 15th") << 4 << 1;
        QTest::newRow("15th under 6月") << 6 << 1;
    }
    void countingADay()
    {
        QFETCH(int, examination);
        QFETCH(int, count);
        TemporaryLibrary t;
        LibraryBuilder b;
        b.year(2024);
        b.month(5);                       // 1
        b.exam(15, QStringLiteral("甲")); // 2
        b.exam(15, QStringLiteral("乙")); // 3
        b.exam(1, QStringLiteral("丙"));  // 4
        b.month(6);                       // 5
        b.exam(15, QStringLiteral("丁")); // 6
        b.month(5);                       // 7: saved out of date order
        b.exam(15, QStringLiteral("戊")); // 8
        QVERIFY(t.opened && b.appendTo(t.library));
        QCOMPARE(countDay(t.library, examination), count);
    }

    void countMessages_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("node");
        QTest::addColumn<QString>("message");
        // Nodes are 0 2023年, 1 5月, 2-4 its examinations (two on the 15th), 5 6月, 6 its examination
        // and 7 2024年. That gives 2, 3 and 4 for day, month and year.
        QTest::newRow("day") << QStringLiteral("统计此日人数") << 2 << QStringLiteral("此日人数为：2");
        QTest::newRow("month") << QStringLiteral("统计此月人数") << 1 << QStringLiteral("此月人数为：3");
        QTest::newRow("year") << QStringLiteral("统计此年人数") << 0 << QStringLiteral("此年人数为：4");
        // Node 7 is a year with no months, so its count is 0 rather than an error.
        QTest::newRow("year without months")
            << QStringLiteral("统计此年人数") << 7 << QStringLiteral("此年人数为：0");
    }
    void countMessages()
    {
        QFETCH(QString, command);
        QFETCH(int, node);
        QFETCH(QString, message);
        TemporaryLibrary t;
        LibraryBuilder b;
        b.year(2023);
        b.month(5);
        b.exam(15, QStringLiteral("甲"));
        b.exam(15, QStringLiteral("乙"));
        b.exam(16, QStringLiteral("丙"));
        b.month(6);
        b.exam(1, QStringLiteral("丁"));
        b.year(2024);
        QVERIFY(t.opened && b.appendTo(t.library));

        test::ScriptedPrompts prompts;
        QVERIFY(showCount(t.library, prompts, *recordCommandOf(command), node));
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.last()->title, QStringLiteral("提示"));
        QCOMPARE(prompts.last()->text, message);
        QCOMPARE(prompts.last()->icon, PromptIcon::None);
        // A delete command is not a count, so showCount returns false for it.
        QVERIFY(!showCount(t.library, prompts, RecordCommand::DeleteItem, node));
    }

    void questionsBeforeDeleting_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("goesOn");
        const QString month = QStringLiteral("此操作将会删除此月全部记录，请问是否继续？");
        const QString year = QStringLiteral("此操作将会删除此年全部记录，请问是否继续？");
        QTest::newRow("month, yes") << int(RecordCommand::DeleteMonth) << true << month << true;
        QTest::newRow("month, no") << int(RecordCommand::DeleteMonth) << false << month << false;
        QTest::newRow("year, yes") << int(RecordCommand::DeleteYear) << true << year << true;
        QTest::newRow("year, no") << int(RecordCommand::DeleteYear) << false << year << false;
        // Deleting one examination goes on without a question, so the queued false answer has no
        // effect and the result is true.
        QTest::newRow("one examination asks nothing")
            << int(RecordCommand::DeleteItem) << false << QString() << true;
    }
    void questionsBeforeDeleting()
    {
        QFETCH(int, command);
        QFETCH(bool, answer);
        QFETCH(QString, question);
        QFETCH(bool, goesOn);
        test::ScriptedPrompts prompts;
        // One answer is queued for the yes/no prompt. For month and year, confirmDeletion's result
        // must equal that answer.
        prompts.queueYesNo(answer);
        // The data column stores the command as an int, so it is cast back to RecordCommand here.
        QCOMPARE(confirmDeletion(prompts, RecordCommand(command)), goesOn);
        if (question.isEmpty()) {
            QVERIFY(prompts.shown().isEmpty());
            return;
        }
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.last()->kind, test::ScriptedPrompts::Shown::YesNo);
        QCOMPARE(prompts.last()->title, QStringLiteral("询问"));
        QCOMPARE(prompts.last()->text, question);
    }
};

// Runs the tests with a core application object and no GUI.
QTEST_GUILESS_MAIN(TestRecordCommands)
#include "TestRecordCommands.moc"
