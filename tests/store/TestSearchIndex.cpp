/*
 * Checks the library's search index against reading every row: a fixed set of searches over a
 * varied sample must give the same hits both ways, report whether the index was used and whether
 * it alone decided, and keep agreeing after saves, deletions, reopenings, upgrades, writes made
 * past the index and damaged index pages. variedItems builds the sample, searches lists each
 * search with its expected hit nodes, and verifyAgreement runs them all at a named moment through
 * test::searchDisagreement. indexTables counts the search_<number> virtual tables, so tests see a
 * deleted month take its table with it.
 */
#include "store/RecordCommands.h"
#include "store/RecordSaver.h"
#include "store/SearchGrams.h"
#include "tests/store/DamagedPages.h"
#include "tests/store/EarlierVersions.h"
#include "tests/store/LibraryBuilder.h"
#include "tests/store/SearchAgreement.h"

#include <QTest>

using namespace tavrik;
using test::LibraryBuilder;
using test::TemporaryLibrary;

// Registered so SearchCriteria can be a QTest data column.
Q_DECLARE_METATYPE(tavrik::SearchCriteria)

namespace {

// What first meets a damaged page of the search index.
enum class Meets
{
    Save,
    // A save filed into a month not stored yet, which also writes the folder rows' table.
    NewMonthSave,
    Deletion,
    Search
};

} // namespace

// Registered for the same reason, as the damage test's data column.
Q_DECLARE_METATYPE(Meets)

namespace {

// Criteria for a keyword search over scope, dropping hits that match exclusion when one is given.
SearchCriteria keyword(const QString& word, SearchScope scope = SearchScope::AllItems,
                       const QString& exclusion = {})
{
    SearchCriteria c;
    c.keyword = word;
    c.scope = scope;
    c.exclusion = exclusion;
    return c;
}

// Criteria on patient name and doctors; an empty field does not restrict, so only the doctor
// decides in a doctor-only search.
SearchCriteria names(const QString& name, const QString& referring = {}, const QString& examining = {})
{
    SearchCriteria c;
    c.name = name;
    c.referringDoctor = referring;
    c.examiningDoctor = examining;
    return c;
}

// Texts that try every rule of the search and every way the index could lose a row:
// 2024年 (0) > 5月 (1) > 15—张三 (2), 15—李四 (3), 16—LI (4), 16—𠮷野 (5);
// 6月 (6) > 1—王男 (7), 2—ǅ文 (8); 2025年 (9) > 1月 (10) > 3—张伟 (11)
QList<LibraryItem> variedItems()
{
    // b.exam returns a reference to the new item, so the fields below are set in place before
    // items() copies the list.
    LibraryBuilder b;
    b.year(2024);
    b.month(5);
    LibraryItem& zhang = b.exam(15, QStringLiteral("张三"));
    zhang.findings = QStringLiteral("肝内见一无回声区。\r\n右肾结石样强回声。");
    zhang.impression = QStringLiteral("肝囊肿");
    zhang.referringDoctor = QStringLiteral("赵医生");
    zhang.examiningDoctor = QStringLiteral("周医生");
    zhang.age = QStringLiteral("45");
    zhang.addressKind = 3;
    zhang.address = QStringLiteral("12床");
    zhang.department = QStringLiteral("内科");
    LibraryItem& li = b.exam(15, QStringLiteral("李四"), kSexOther);
    li.findings = QStringLiteral("CDFI：血流信号未见异常。ABC");
    li.impression = QStringLiteral("肾囊肿");
    li.remarks = QStringLiteral("建议复查");
    li.referringDoctor = QStringLiteral("王志强");
    li.examiningDoctor = QStringLiteral("周医生");
    li.time = QDateTime(QDate(2024, 5, 15), QTime(9, 5, 7));
    // One field ends with the character the next begins with: "3床旁" spans the two.
    li.address = QStringLiteral("3床");
    li.department = QStringLiteral("床旁超声");
    LibraryItem& upper = b.exam(16, QStringLiteral("LI"));
    // Full-width letters, the Kelvin sign and Greek capitals fold like their small letters.
    upper.findings = QStringLiteral("回声ＢＣ均匀，Kelvin5\u212Ax，ΣΑΣ");
    upper.impression = QStringLiteral("男性乳腺发育");
    upper.age = QStringLiteral("3");
    upper.ageUnit = 2;
    upper.addressKind = kNoAddressKind;
    LibraryItem& rare = b.exam(16, QStringLiteral("𠮷野"), kSexOther);
    // A control character that marks an index group must not move the pairs after it.
    rare.findings = QStringLiteral("肾\u0005结石样改变\u0004囊肿");
    rare.impression = QStringLiteral("未见异常");
    b.month(6);
    LibraryItem& wang = b.exam(1, QStringLiteral("王男"), kSexOther);
    wang.impression = QStringLiteral("胆结石");
    wang.remarks = QStringLiteral("女性患者哈哈");
    wang.time = QDateTime(QDate(2024, 6, 1), QTime(0, 0));
    LibraryItem& title = b.exam(2, QStringLiteral("ǅ文"));
    title.findings = QStringLiteral("\"quoted\" text (AND) * NEAR");
    title.impression = QStringLiteral("肾结石");
    title.referringDoctor = QStringLiteral("王志强");
    QList<LibraryItem> items = b.items();
    // A second year, one examination.
    const int yearIndex = int(items.size());
    // yearIndex is the row the new year takes, and the new month names it as its parent.
    items << LibraryItem::yearNode(2025) << LibraryItem::monthNode(1, yearIndex);
    // The 2025 examination starts as a copy of 张三 (row 2), keeping his impression 肝囊肿 and
    // examining doctor 周医生, which is why node 11 joins the 囊肿 and 周医生 searches.
    LibraryItem late = items[2];
    late.parentIndex = yearIndex + 1;
    late.name = QStringLiteral("张伟");
    late.caption = QStringLiteral("3—张伟");
    late.findings = QStringLiteral("囊肿");
    late.time = QDateTime(QDate(2025, 1, 3), QTime(14, 0));
    items << late;
    return items;
}

// The searches the agreement tests run: every rule, words the index can and cannot narrow by.
struct NamedSearch
{
    const char* name;
    SearchCriteria criteria;
    bool indexed;     // the index narrows this search
    bool decided;     // the index alone decides it (no row read)
    QList<int> nodes; // hits in the varied sample, newest first
};

// Each search is used both by the data-driven test and by verifyAgreement.
QList<NamedSearch> searches()
{
    const auto findings = SearchScope::Findings;
    const auto impression = SearchScope::Impression;
    SearchCriteria doctorAndKeyword = names({}, QStringLiteral("王志强"));
    doctorAndKeyword.keyword = QStringLiteral("结石");
    SearchCriteria nameAndExclusion = names(QStringLiteral("张三"));
    nameAndExclusion.exclusion = QStringLiteral("囊肿");
    nameAndExclusion.scope = impression;
    SearchCriteria nameAndOneCharacter = names(QStringLiteral("张三"));
    nameAndOneCharacter.keyword = QStringLiteral("肝");
    // 囊肿 alone hits 11, 5, 3 and 2; excluding 复查 drops node 3, whose remarks read 建议复查, giving 11,
    // 5 and 2.
    SearchCriteria exclusionOfAWord =
        keyword(QStringLiteral("囊肿"), SearchScope::AllItems, QStringLiteral("复查"));
    // Hits are listed by row from the end, not by date. A keyword like 强回声区 finds nothing though
    // its pairs all occur, because the phrase keeps their order. Words that form no pair (张, 男) or
    // hold a blank or line break are not narrowed by the index; most name searches are narrowed
    // but need the rows to decide.
    return {
        {"two characters, every item", keyword(QStringLiteral("囊肿")), true, true, {11, 5, 3, 2}},
        {"three characters", keyword(QStringLiteral("肾结石")), true, true, {8, 2}},
        {"findings only, past a control character",
         keyword(QStringLiteral("结石"), findings),
         true,
         true,
         {5, 2}},
        {"impression only", keyword(QStringLiteral("囊肿"), impression), true, true, {11, 3, 2}},
        {"every pair there, not in a row", keyword(QStringLiteral("强回声区")), true, true, {}},
        {"a pair repeated", keyword(QStringLiteral("哈哈哈")), true, true, {}},
        {"a pair repeated, held", keyword(QStringLiteral("者哈哈")), true, true, {7}},
        {"a phrase never runs across two fields", keyword(QStringLiteral("3床旁")), true, true, {}},
        {"the end of one field", keyword(QStringLiteral("3床")), true, true, {3}},
        {"any letter case", keyword(QStringLiteral("cdfi")), true, true, {3}},
        {"full-width letters", keyword(QStringLiteral("ｂｃ均")), true, true, {4}},
        {"Kelvin sign", keyword(QStringLiteral("5kx")), true, true, {4}},
        {"Greek capitals", keyword(QStringLiteral("σας")), true, true, {4}},
        {"title-case letter", keyword(QStringLiteral("ǆ文")), true, true, {8}},
        {"characters of the query syntax",
         keyword(QStringLiteral("\"quoted\" text (and)")),
         false,
         false,
         {8}},
        {"query syntax without blanks", keyword(QStringLiteral("(and)*")), true, true, {}},
        {"query syntax words", keyword(QStringLiteral("(and)")), true, true, {8}},
        {"a line break in the word", keyword(QStringLiteral("。\r\n右")), false, false, {2}},
        {"date and time", keyword(QStringLiteral("5月15日10时30分")), true, true, {2}},
        {"midnight has no hour", keyword(QStringLiteral("6月1日0时")), true, true, {}},
        {"caption", keyword(QStringLiteral("15—张")), true, true, {2}},
        {"year caption", keyword(QStringLiteral("25年")), true, true, {11, 9}},
        {"address kind code", keyword(QStringLiteral("-1")), true, true, {4}},
        {"a word never spans two fields", keyword(QStringLiteral("张三肝")), true, true, {}},
        {"keyword 男 means male patients", keyword(QStringLiteral("男")), false, false, {11, 8, 7, 4, 2}},
        {"exclusion 女 drops female patients",
         keyword(QStringLiteral("囊肿"), SearchScope::AllItems, QStringLiteral("女")),
         true,
         false,
         {11, 2}},
        {"exclusion of a word", exclusionOfAWord, true, true, {11, 5, 2}},
        {"exclusion only",
         keyword({}, impression, QStringLiteral("结石")),
         false,
         false,
         {11, 10, 9, 6, 5, 4, 3, 2, 1, 0}},
        {"name, exact case", names(QStringLiteral("li")), true, false, {}},
        {"name", names(QStringLiteral("LI")), true, false, {4}},
        {"name with a supplementary character", names(QStringLiteral("𠮷野")), true, false, {5}},
        {"Chinese name", names(QStringLiteral("张三")), true, true, {2}},
        {"one-character name", names(QStringLiteral("张")), false, false, {11, 2}},
        {"name and a one-character keyword", nameAndOneCharacter, true, false, {2}},
        {"name and exclusion", nameAndExclusion, true, true, {}},
        {"examining doctor", names({}, {}, QStringLiteral("周医生")), true, true, {11, 3, 2}},
        {"referring doctor and keyword", doctorAndKeyword, true, true, {8}},
    };
}

// Hit nodes in the order the search returned them, compared with expected lists given newest
// first.
QList<int> nodesOf(const QList<SearchHit>& hits)
{
    QList<int> nodes;
    for (const SearchHit& hit : hits)
        nodes << hit.node;
    return nodes;
}

// Every search of the table gives the same hits through the index as by reading every row.
void verifyAgreement(ReportLibrary& library, const char* when)
{
    for (const NamedSearch& search : searches()) {
        const QString problem = test::searchDisagreement(library, search.criteria);
        // The moment and the search name label the failure, so one call after each change shows
        // which search disagreed.
        QVERIFY2(
            problem.isEmpty(),
            qPrintable(
                QStringLiteral("%1, %2: %3").arg(QLatin1String(when), QLatin1String(search.name), problem)));
    }
}

// Counts tables named search_ plus a digit that are virtual; their shadow tables such as
// search_<n>_data are not CREATE VIRTUAL statements, so the LIKE leaves them out. Gives -1 when
// the query yields nothing.
int indexTables(ReportLibrary& library)
{
    const auto count = library.database().connection().scalar(
        QStringLiteral("SELECT COUNT(*) FROM main.sqlite_schema WHERE name GLOB 'search_[0-9]*' AND sql LIKE "
                       "'CREATE VIRTUAL%'"));
    return count ? count->toInt() : -1;
}

// Report values for saveRecord: a male patient examined at 10:00 on date, with the given findings
// and an impression of 胆囊结石; the date decides the year and month the save files under.
ReportValues reportOn(const QDate& date, const QString& name, const QString& findings)
{
    ReportValues values;
    values.patientName = name;
    values.sex = QStringLiteral("男");
    values.examDate = QDateTime(date, QTime(10, 0));
    values.findings = findings;
    values.impression = QStringLiteral("胆囊结石");
    return values;
}

} // namespace

class TestSearchIndex : public QObject
{
    Q_OBJECT
private:
    // One library filled once in initTestCase and afterwards only searched by the data-driven
    // tests.
    TemporaryLibrary m_sample;

private Q_SLOTS:
    void initTestCase()
    {
        // appendItems returning 0 means the sample starts at row 0, so the node numbers in
        // searches() match.
        QVERIFY(m_sample.opened && m_sample.library.appendItems(variedItems()) == 0);
        QCOMPARE(m_sample.library.searchIndex().state(), SearchIndex::State::Ready);
    }

    // The phrase keeps every pair in order, repeated ones too.
    void phraseQuery_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("terms");
        // terms counts the pairs joined by " + ": 囊肿 is one pair, 哈哈哈 keeps both 哈哈 pairs, and
        // AbaB gives ab, ba, ab. 𠮷𠮷野 is three characters in five UTF-16 units, and its two pairs
        // show pairs are taken per character. A blank or tab gives no query.
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("one character") << QStringLiteral("囊") << 0;
        QTest::newRow("two characters") << QStringLiteral("囊肿") << 1;
        QTest::newRow("a pair repeated") << QStringLiteral("哈哈哈") << 2;
        QTest::newRow("letter case folds") << QStringLiteral("AbaB") << 3;
        QTest::newRow("a blank") << QStringLiteral("肝 囊") << 0;
        QTest::newRow("a tab") << QStringLiteral("肝\t囊") << 0;
        QTest::newRow("supplementary characters") << QStringLiteral("𠮷𠮷野") << 2;
    }
    void phraseQuery()
    {
        QFETCH(QString, word);
        QFETCH(int, terms);
        // The count must be the same whether the phrase is limited to the findings group or
        // searches every group.
        for (const std::optional<grams::Group> group :
             {std::optional<grams::Group>(grams::Group::Findings), std::optional<grams::Group>()}) {
            const QString query = grams::phraseQuery(word, group);
            // An empty query counts as zero terms.
            QCOMPARE(query.isEmpty() ? 0 : query.count(QStringLiteral(" + ")) + 1, terms);
        }
    }

    void indexAgreesWithReadingEveryRow_data()
    {
        QTest::addColumn<SearchCriteria>("criteria");
        QTest::addColumn<bool>("indexed");
        QTest::addColumn<bool>("decided");
        QTest::addColumn<QList<int>>("nodes");
        for (const NamedSearch& search : searches())
            QTest::newRow(search.name) << search.criteria << search.indexed << search.decided << search.nodes;
    }
    void indexAgreesWithReadingEveryRow()
    {
        QFETCH(SearchCriteria, criteria);
        QFETCH(bool, indexed);
        QFETCH(bool, decided);
        QFETCH(QList<int>, nodes);
        bool usedIndex = false;
        bool decidedByIndex = false;
        // The helper reports any difference between indexed and row-by-row hits, and whether the
        // index was used and alone decided.
        const QString problem =
            test::searchDisagreement(m_sample.library, criteria, &usedIndex, &decidedByIndex);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(usedIndex, indexed);
        QCOMPARE(decidedByIndex, decided);
        // The indexed hits must also be the expected nodes, not merely agree with the rows.
        QCOMPARE(nodesOf(test::searchHits(m_sample.library, criteria, RecordScan::Method::Indexed)), nodes);
    }

    // Saves in the same month, in a new month, out of date order; then an examination, a
    // month and a year deleted. The index follows every change in the same transaction.
    void agreementSurvivesSavesAndDeletions()
    {
        TemporaryLibrary t;
        QVERIFY(t.opened && t.library.appendItems(variedItems()) == 0);
        ReportLibrary& library = t.library;
        // The saves land in the existing 2025年1月 (row 12), in a new 2月 (rows 13 and 14) and in a
        // new 2023年7月 appended last despite its earlier date (rows 15 to 17).
        QVERIFY(saveRecord(library,
                           reportOn(QDate(2025, 1, 9), QStringLiteral("钱囊"), QStringLiteral("囊肿样")),
                           {}) > 0);
        QVERIFY(saveRecord(library,
                           reportOn(QDate(2025, 2, 1), QStringLiteral("孙LI"), QStringLiteral("cdfi")),
                           {}) > 0);
        QVERIFY(saveRecord(library,
                           reportOn(QDate(2023, 7, 4), QStringLiteral("张三丰"), QStringLiteral("肾结石")),
                           {}) > 0);
        verifyAgreement(library, "after saves");
        // Row 17, saved last with the earliest date, comes first: hits follow row order.
        QCOMPARE(nodesOf(test::searchHits(library, keyword(QStringLiteral("肾结石")),
                                          RecordScan::Method::Indexed)),
                 (QList<int>{17, 8, 2}));
        const int tables = indexTables(library);

        QCOMPARE(deleteSubtree(library, 3).removed, 1); // 15—李四
        verifyAgreement(library, "after an examination went");
        QCOMPARE(indexTables(library), tables);
        // After 15—李四 went, 6月 is row 5; its table goes with it, one virtual table fewer.
        QCOMPARE(deleteSubtree(library, 5).removed, 3); // 6月 and its two examinations
        verifyAgreement(library, "after a month went");
        QCOMPARE(indexTables(library), tables - 1);
        // The 2024年 subtree is now 2024年, 5月 and three examinations; 5月's table goes as well.
        QCOMPARE(deleteSubtree(library, 0).removed, 5); // 2024年
        verifyAgreement(library, "after a year went");
        QCOMPARE(indexTables(library), tables - 2);
        // Left are 张伟 (2), with 囊肿 in findings and impression, and 钱囊 (3), saved with findings
        // 囊肿样.
        QCOMPARE(
            nodesOf(test::searchHits(library, keyword(QStringLiteral("囊肿")), RecordScan::Method::Indexed)),
            (QList<int>{3, 2}));
        QCOMPARE(library.searchIndex().state(), SearchIndex::State::Ready);

        // Reopened, the index is used as it was left.
        const QString path = library.path();
        library.close();
        QCOMPARE(library.openLibrary(path, t.prompts, t.dir.filePath(QStringLiteral("sort.edb"))),
                 ReportLibrary::OpenResult::Opened);
        verifyAgreement(library, "reopened");
    }

    // A file of the version before the index opens, gets its index (inside the notice of an
    // upgrade) and finds what a library that always had the index finds.
    void libraryWithoutIndexGetsOneAtOpening()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("before.edb"));
        // Writes the sample in the form a version without the index leaves it.
        QVERIFY(test::writeLibraryWithoutSearchIndex(path, variedItems()));
        test::ScriptedPrompts prompts;
        ReportLibrary library;
        int started = 0;
        int finished = 0;
        const ReportLibrary::UpgradeNotice notice{[&] { ++started; }, [&] { ++finished; }};
        QCOMPARE(library.openLibrary(path, prompts, dir.filePath(QStringLiteral("sort.edb")), notice),
                 ReportLibrary::OpenResult::Opened);
        // Adding the index asks nothing but runs inside the upgrade notice.
        QVERIFY(prompts.shown().isEmpty());
        QCOMPARE(started, 1);
        QCOMPARE(finished, 1);
        QCOMPARE(library.searchIndex().state(), SearchIndex::State::Ready);
        for (const NamedSearch& search : searches()) {
            bool usedIndex = false;
            QCOMPARE(
                nodesOf(test::searchHits(library, search.criteria, RecordScan::Method::Indexed, &usedIndex)),
                search.nodes);
            QCOMPARE(usedIndex, search.indexed);
        }
        library.close();
        QCOMPARE(library.openLibrary(path, prompts, dir.filePath(QStringLiteral("sort.edb")), notice),
                 ReportLibrary::OpenResult::Opened);
        // The second opening finds the index and does not start the notice again.
        QCOMPARE(started, 1);
    }

    // The rebuild of an older table through the work database ends with an index as well.
    void upgradedLibraryGetsItsIndex()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("older.edb"));
        // An older schema without the address kind, which upgradeRebuildsWithoutAddressKind shows
        // goes the rebuild path.
        QVERIFY(RecordDatabase::create(path, library::kTable, test::olderSchema(false)));
        {
            RecordDatabase db;
            QVERIFY(db.open(path, library::kTable, RecordDatabase::Sharing::Default));
            const QList<LibraryItem> items = variedItems();
            for (int i = 0; i < int(items.size()); ++i)
                QVERIFY(db.addRecord(test::olderRecord(items[i], i)) > 0);
        }
        test::ScriptedPrompts prompts;
        // Yes to the upgrade question.
        prompts.queueYesNo(true);
        ReportLibrary library;
        QCOMPARE(library.openLibrary(path, prompts, dir.filePath(QStringLiteral("sort.edb"))),
                 ReportLibrary::OpenResult::Opened);
        QCOMPARE(library.searchIndex().state(), SearchIndex::State::Ready);
        verifyAgreement(library, "after the upgrade");
        QCOMPARE(
            nodesOf(test::searchHits(library, keyword(QStringLiteral("囊肿")), RecordScan::Method::Indexed)),
            (QList<int>{11, 5, 3, 2}));
    }

    // Rows written past the index (as a version without it writes them) make it stale: searches
    // read every row until the next opening rebuilds it.
    void writesPastTheIndexMakeItStale()
    {
        TemporaryLibrary t;
        QVERIFY(t.opened && t.library.appendItems(variedItems()) == 0);
        ReportLibrary& library = t.library;
        // A copy of 张三 placed under 2025年1月 (row 10) with findings of its own.
        LibraryItem exam = variedItems().at(2);
        exam.parentIndex = 10;
        exam.findings = QStringLiteral("旁路写入");
        Record record = exam.toRecord();
        // The row index is set by hand because this write goes straight to the database, not
        // through the library.
        record.insert(library::field::index, library.itemCount());
        QVERIFY(library.database().addRecord(record) > 0);
        QCOMPARE(library.itemCount(), 13);
        QCOMPARE(library.searchIndex().state(), SearchIndex::State::Stale);
        bool usedIndex = true;
        QCOMPARE(nodesOf(test::searchHits(library, keyword(QStringLiteral("旁路写入")),
                                          RecordScan::Method::Indexed, &usedIndex)),
                 (QList<int>{12}));
        // A stale index is passed over, so the hit comes from reading the rows.
        QVERIFY(!usedIndex);
        // A save keeps the rows but leaves the index alone while it is stale.
        QVERIFY(saveRecord(library,
                           reportOn(QDate(2025, 1, 9), QStringLiteral("钱七"), QStringLiteral("后存")),
                           {}) > 0);
        QCOMPARE(library.searchIndex().state(), SearchIndex::State::Stale);

        const QString path = library.path();
        library.close();
        QCOMPARE(library.openLibrary(path, t.prompts, t.dir.filePath(QStringLiteral("sort.edb"))),
                 ReportLibrary::OpenResult::Opened);
        QCOMPARE(library.searchIndex().state(), SearchIndex::State::Ready);
        QCOMPARE(nodesOf(test::searchHits(library, keyword(QStringLiteral("旁路写入")),
                                          RecordScan::Method::Indexed, &usedIndex)),
                 (QList<int>{12}));
        QVERIFY(usedIndex);
        verifyAgreement(library, "rebuilt");
        // A deletion past the index makes it stale as well.
        QCOMPARE(library.database().remove(Condition::equal(library::field::index, 13)), 1);
        QCOMPARE(library.searchIndex().state(), SearchIndex::State::Stale);
    }

    // One page of the index's tables damaged: a save or a deletion goes through without the
    // index (SQLite may roll the whole first attempt back) and the doctor is told once; a search
    // reads the rows instead. Later writes leave the index alone, and the next opening discards
    // and rebuilds it, leaving a sound file. Tables: the pairs and the term index of the month
    // that 2025年1月 files under (owner = the month's key), and the table of the year and month rows.
    void aDamagedIndexStopsNoSaveOrDeletion_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<Meets>("meets");
        // %1 is replaced by the key of the latest month; search_0 is the table of the year and
        // month rows, written by a save into a new month or by a month's deletion.
        QTest::newRow("a month's pairs, save") << "search_%1_data" << Meets::Save;
        QTest::newRow("a month's term index, save") << "search_%1_idx" << Meets::Save;
        QTest::newRow("the folders' pairs, save") << "search_0_data" << Meets::NewMonthSave;
        QTest::newRow("a month's pairs, deletion") << "search_%1_data" << Meets::Deletion;
        QTest::newRow("the folders' pairs, deletion") << "search_0_data" << Meets::Deletion;
        QTest::newRow("a month's pairs, search") << "search_%1_data" << Meets::Search;
    }
    void aDamagedIndexStopsNoSaveOrDeletion()
    {
        QFETCH(QString, table);
        QFETCH(Meets, meets);
        TemporaryLibrary t;
        QVERIFY(t.opened && t.library.appendItems(variedItems()) == 0);
        ReportLibrary& library = t.library;
        const QString path = library.path();
        const QString sort = t.dir.filePath(QStringLiteral("sort.edb"));
        // The key of 2025年1月, the latest month, is part of its tables' names.
        const qint64 monthKey = library.keyOfNode(library.latestNodes().monthIndex);
        const qint64 page = test::rootPageOf(library.database().connection(),
                                             table.replace(QStringLiteral("%1"), QString::number(monthKey)));
        QVERIFY(page > 0);
        library.close();
        QVERIFY(test::damagePage(path, page));
        // Opening still succeeds with the damaged page.
        QCOMPARE(library.openLibrary(path, t.prompts, sort), ReportLibrary::OpenResult::Opened);

        // The month 2025年1月 (10, 11) goes, or a report is saved under it or in a new month.
        switch (meets) {
        case Meets::Save:
        case Meets::NewMonthSave: {
            const QDate date = meets == Meets::Save ? QDate(2025, 1, 9) : QDate(2025, 2, 1);
            const int saved =
                saveRecord(library, reportOn(date, QStringLiteral("钱囊"), QStringLiteral("损坏后存")), {});
            // The saved row is the last one and holds its findings: the save went through despite
            // the damage.
            QCOMPARE(saved, library.itemCount() - 1);
            QCOMPARE(library.item(saved)->findings, QStringLiteral("损坏后存"));
            break;
        }
        case Meets::Deletion: {
            const int rows = library.itemCount();
            // Node 10 is 2025年1月 with its one examination.
            QCOMPARE(deleteSubtree(library, 10).removed, 2);
            QCOMPARE(library.itemCount(), rows - 2);
            break;
        }
        case Meets::Search:
            QCOMPARE(nodesOf(test::searchHits(library, keyword(QStringLiteral("囊肿")),
                                              RecordScan::Method::Indexed)),
                     (QList<int>{11, 5, 3, 2}));
            // A search meeting the damage reads the rows instead and marks the index damaged.
            QVERIFY(library.searchIndex().markedDamaged());
            break;
        }
        // No write fault is recorded; the damage shows only through the notice.
        QCOMPARE(library.lastWriteFault(), WriteFault::None);
        // Writes that met the damage raise the notice once; a search raises none.
        QCOMPARE(library.takeIndexDamageNotice(), meets != Meets::Search);
        QVERIFY(!library.takeIndexDamageNotice());
        QVERIFY(library.searchIndex().state() != SearchIndex::State::Ready);
        // Later writes leave the index alone and tell nothing more.
        const int second = saveRecord(
            library, reportOn(QDate(2025, 2, 2), QStringLiteral("孙丽"), QStringLiteral("再存囊肿")), {});
        QCOMPARE(second, library.itemCount() - 1);
        QVERIFY(!library.takeIndexDamageNotice());
        // The new row is found by reading rows, since the index was left alone.
        QCOMPARE(nodesOf(test::searchHits(library, keyword(QStringLiteral("再存囊肿")),
                                          RecordScan::Method::Indexed)),
                 (QList<int>{second}));

        library.close();
        QCOMPARE(library.openLibrary(path, t.prompts, sort), ReportLibrary::OpenResult::Opened);
        QCOMPARE(library.searchIndex().state(), SearchIndex::State::Ready);
        QVERIFY(!library.searchIndex().markedDamaged());
        // The rebuilt file passes SQLite's integrity check.
        QCOMPARE(
            library.database().connection().scalar(QStringLiteral("PRAGMA main.integrity_check"))->toString(),
            QStringLiteral("ok"));
        verifyAgreement(library, "rebuilt after damage");
        bool usedIndex = false;
        QCOMPARE(nodesOf(test::searchHits(library, keyword(QStringLiteral("再存囊肿")),
                                          RecordScan::Method::Indexed, &usedIndex)),
                 (QList<int>{second}));
        QVERIFY(usedIndex);
    }
};

QTEST_GUILESS_MAIN(TestSearchIndex)
#include "TestSearchIndex.moc"
