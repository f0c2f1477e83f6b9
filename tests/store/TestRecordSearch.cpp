/*
 * Tests the record search: caption stepping, criteria cleanup, the exclusion-overlap check, date
 * text and field matching, and full searches over a small sample library. It also covers the
 * RecordSearch start/stop cycle and its prompts, scans that continue after a subtree is deleted,
 * agreement between indexed and full-scan results, and damaged text pages. Most searches run
 * through searchAll, which steps a RecordScan slice by slice until it reports no more work.
 * Read-only cases share one sample library built in initTestCase. Cases that delete nodes or
 * damage pages build their own TemporaryLibrary, so the shared sample stays as its comment
 * describes.
 */
#include "store/RecordCommands.h"
#include "store/RecordSearch.h"
#include "store/ReportLibrary.h"
#include "support/ScriptedPrompts.h"
#include "tests/store/DamagedPages.h"
#include "tests/store/LibraryBuilder.h"
#include "tests/store/SearchAgreement.h"

#include <QSignalSpy>
#include <QTest>

using namespace tavrik;
using test::LibraryBuilder;
using test::TemporaryLibrary;

// Registering these types lets QTest::addColumn and QFETCH carry SearchCriteria and
// RecordScan::Method as data columns.
Q_DECLARE_METATYPE(tavrik::SearchCriteria)
Q_DECLARE_METATYPE(tavrik::RecordScan::Method)

namespace {

// Builds criteria for the common case of name, keyword, exclusion and scope; the doctor fields
// stay at their defaults, and the scope defaults to all items.
SearchCriteria criteria(const QString& name, const QString& keyword, const QString& exclusion = {},
                        SearchScope scope = SearchScope::AllItems)
{
    SearchCriteria c;
    c.name = name;
    c.keyword = keyword;
    c.exclusion = exclusion;
    c.scope = scope;
    return c;
}

// 2024年 (0) > 5月 (1) > 15—张三 (2, male: 肝囊肿), 15—李四 (3, female: 肾囊肿),
// 16—王男 (4, female, name holds 男), 17—LI (5, male: "ABC" in the findings);
// 6月 (6) > 1—张小 (7, male: 肾结石, referred by 赵医生), 2—赵女 (8, female: 胆结石, 女性患者 in the remarks)
void buildSample(LibraryBuilder& b)
{
    b.year(2024);
    b.month(5);
    LibraryItem& zhang = b.exam(15, QStringLiteral("张三"));
    zhang.findings = QStringLiteral("肝内见一无回声区。");
    zhang.impression = QStringLiteral("肝囊肿");
    zhang.examiningDoctor = QStringLiteral("周医生");
    LibraryItem& li = b.exam(15, QStringLiteral("李四"), kSexOther);
    li.impression = QStringLiteral("肾囊肿");
    li.examiningDoctor = QStringLiteral("周医生");
    LibraryItem& wang = b.exam(16, QStringLiteral("王男"), kSexOther);
    wang.impression = QStringLiteral("未见异常");
    LibraryItem& upper = b.exam(17, QStringLiteral("LI"));
    upper.findings = QStringLiteral("回声ABC均匀");
    upper.impression = QStringLiteral("男性乳腺发育");
    b.month(6);
    LibraryItem& small = b.exam(1, QStringLiteral("张小"));
    small.impression = QStringLiteral("肾结石");
    small.referringDoctor = QStringLiteral("赵医生");
    small.time = QDateTime(QDate(2024, 6, 1), QTime(0, 0));
    LibraryItem& zhao = b.exam(2, QStringLiteral("赵女"), kSexOther);
    zhao.impression = QStringLiteral("胆结石");
    zhao.remarks = QStringLiteral("女性患者");
    zhao.time = QDateTime(QDate(2024, 6, 2), QTime(10, 30));
}

// Reduces hits to their node numbers in list order, so a whole result and its order can be
// compared in one QCOMPARE.
QList<int> nodesOf(const QList<SearchHit>& hits)
{
    QList<int> nodes;
    for (const SearchHit& hit : hits)
        nodes << hit.node;
    return nodes;
}

// Runs a scan to the end: step appends the hits of up to sliceRows rows and returns false once
// nothing is left. A small default slice of 3 makes even the sample take several steps. The hits
// then go through test::filledHits before they are returned.
QList<SearchHit> searchAll(ReportLibrary& library, const SearchCriteria& c, int sliceRows = 3)
{
    RecordScan scan(library, c);
    QList<SearchHit> hits;
    while (scan.step(sliceRows, hits)) {
    }
    return test::filledHits(library, hits);
}

} // namespace

class TestRecordSearch : public QObject
{
    Q_OBJECT
private:
    // Built once and shared by every case below that reads the sample, so none of those cases may
    // delete or change its rows.
    TemporaryLibrary m_sample;

private Q_SLOTS:
    void initTestCase()
    {
        LibraryBuilder b;
        buildSample(b);
        // Both the open and the append must succeed; otherwise every later case would test an
        // empty library.
        QVERIFY(m_sample.opened && b.appendTo(m_sample.library));
    }

    // Stepping up runs 关键字 → 描述 → 诊断 → 关键字, and stepping down runs the same cycle backwards. A
    // caption outside the cycle comes back unchanged.
    void scopeSpinner_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("next");
        QTest::newRow("all, up") << QStringLiteral("关键字") << true << QStringLiteral("描述");
        QTest::newRow("findings, up") << QStringLiteral("描述") << true << QStringLiteral("诊断");
        QTest::newRow("impression, up") << QStringLiteral("诊断") << true << QStringLiteral("关键字");
        QTest::newRow("all, down") << QStringLiteral("关键字") << false << QStringLiteral("诊断");
        QTest::newRow("impression, down") << QStringLiteral("诊断") << false << QStringLiteral("描述");
        QTest::newRow("findings, down") << QStringLiteral("描述") << false << QStringLiteral("关键字");
        QTest::newRow("no scope stays") << QStringLiteral("其他") << true << QStringLiteral("其他");
    }
    void scopeSpinner()
    {
        QFETCH(QString, caption);
        QFETCH(bool, up);
        QFETCH(QString, next);
        QCOMPARE(stepScopeCaption(caption, up), next);
    }

    // fromFields takes name, referring doctor, examining doctor and keyword as its first four
    // fields, as the checks below show.
    void criteriaLoseTheirBlanks()
    {
        const SearchCriteria c = SearchCriteria::fromFields(
            QStringLiteral(" 张 三 "), QStringLiteral("赵\u3000医生"), QStringLiteral("  "),
            QStringLiteral("肝 囊肿"), QStringLiteral(""), SearchScope::Findings);
        QCOMPARE(c.name, QStringLiteral("张三"));
        QCOMPARE(c.referringDoctor, QStringLiteral("赵医生"));
        QVERIFY(c.examiningDoctor.isEmpty());
        QCOMPARE(c.keyword, QStringLiteral("肝囊肿"));
        QVERIFY(!c.isEmpty());
        // When every field holds only blanks, the criteria count as empty, the same case that
        // makes RecordSearch refuse to start.
        QVERIFY(SearchCriteria::fromFields(QStringLiteral(" "), {}, {}, QStringLiteral("\u3000"), {},
                                           SearchScope::AllItems)
                    .isEmpty());
    }

    // The exclusion is tested against the keyword under any scope, but against the name only under
    // the all-items scope; the comparison is case-sensitive, and an empty exclusion never
    // overlaps.
    void exclusionOverlap_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("exclusion");
        QTest::addColumn<int>("scope");
        QTest::addColumn<bool>("overlaps");
        const int all = int(SearchScope::AllItems);
        const int impression = int(SearchScope::Impression);
        QTest::newRow("in the keyword")
            << QString() << QStringLiteral("肾囊肿") << QStringLiteral("囊肿") << impression << true;
        QTest::newRow("in the name, scope all")
            << QStringLiteral("张三") << QString() << QStringLiteral("三") << all << true;
        QTest::newRow("in the name, scope impression")
            << QStringLiteral("张三") << QString() << QStringLiteral("三") << impression << false;
        // B does not overlap abc, even though keyword matching in the searches below ignores case.
        QTest::newRow("exact case only")
            << QString() << QStringLiteral("abc") << QStringLiteral("B") << all << false;
        QTest::newRow("apart") << QStringLiteral("张") << QStringLiteral("结石") << QStringLiteral("肾")
                               << all << false;
        QTest::newRow("no exclusion")
            << QStringLiteral("张") << QStringLiteral("结石") << QString() << all << false;
    }
    void exclusionOverlap()
    {
        QFETCH(QString, name);
        QFETCH(QString, keyword);
        QFETCH(QString, exclusion);
        QFETCH(int, scope);
        QFETCH(bool, overlaps);
        QCOMPARE(criteria(name, keyword, exclusion, SearchScope(scope)).exclusionOverlaps(), overlaps);
    }

    // Only the parts that carry something are written. Midnight gives the date alone, and a whole
    // hour ends at 时. Any seconds bring in the minutes too, even when they are zero, as in
    // 10时0分5秒.
    void dateText_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("midnight") << QDateTime(QDate(2023, 5, 7), QTime(0, 0))
                                  << QStringLiteral("2023年5月7日");
        QTest::newRow("seconds") << QDateTime(QDate(2023, 12, 15), QTime(9, 5, 7))
                                 << QStringLiteral("2023年12月15日9时5分7秒");
        QTest::newRow("seconds, no minutes")
            << QDateTime(QDate(2023, 1, 1), QTime(10, 0, 5)) << QStringLiteral("2023年1月1日10时0分5秒");
        QTest::newRow("minutes") << QDateTime(QDate(2023, 1, 1), QTime(0, 30))
                                 << QStringLiteral("2023年1月1日0时30分");
        QTest::newRow("hour") << QDateTime(QDate(2023, 1, 1), QTime(14, 0))
                              << QStringLiteral("2023年1月1日14时");
        QTest::newRow("none") << QDateTime() << QString();
    }
    void dateText()
    {
        QFETCH(QDateTime, time);
        QFETCH(QString, text);
        QCOMPARE(searchDateText(time), text);
        // The stored form of the date reads the same in a search.
        const QByteArray stored =
            time.isValid() ? time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toUtf8() : QByteArray();
        SearchRow row;
        row.storedTime = stored;
        if (!text.isEmpty())
            QVERIFY(SearchMatcher(criteria({}, text)).textsMatch(row));
    }

    // Every field from the caption to the date is a text of its own; codes read as numbers.
    void allItemsTexts_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("found");
        QTest::newRow("sex code") << QStringLiteral("2") << true;
        QTest::newRow("age unit code") << QStringLiteral("1") << true;
        QTest::newRow("address kind code") << QStringLiteral("4") << true;
        QTest::newRow("age") << QStringLiteral("35") << true;
        QTest::newRow("address") << QStringLiteral("b区") << true;
        QTest::newRow("department") << QStringLiteral("内科") << true;
        QTest::newRow("remarks") << QStringLiteral("复查") << true;
        QTest::newRow("two fields together") << QStringLiteral("35B区") << false;
        QTest::newRow("a code not held") << QStringLiteral("0") << false;
    }
    // Each code field (sex, age unit, address kind) is matched as the text of its number, and each
    // other field as its own string. The keyword b区 finds B区, so keyword matching ignores case.
    // 35B区 fails because age and address are never joined into one text.
    void allItemsTexts()
    {
        QFETCH(QString, keyword);
        QFETCH(bool, found);
        const QByteArray age = QStringLiteral("35").toUtf8();
        const QByteArray address = QStringLiteral("B区").toUtf8();
        const QByteArray department = QStringLiteral("内科").toUtf8();
        const QByteArray remarks = QStringLiteral("三月后复查").toUtf8();
        SearchRow row;
        row.sex = kSexOther;
        row.ageUnit = 1;
        row.age = age;
        row.addressKind = 4;
        row.address = address;
        row.department = department;
        row.remarks = remarks;
        QCOMPARE(SearchMatcher(criteria({}, keyword)).matches(row), found);
    }

    // Hits over the sample library, newest first.
    void searches_data()
    {
        QTest::addColumn<SearchCriteria>("c");
        QTest::addColumn<QList<int>>("nodes");
        const auto all = SearchScope::AllItems;
        const auto impression = SearchScope::Impression;
        const auto findings = SearchScope::Findings;
        // The sex of a patient counts as a text in the all-items scope: 张三, LI and 张小 are found as
        // male, 王男 by the name, and LI also through 男性 in the impression.
        QTest::newRow("男, all items: every male patient and 王男's name and LI's 男性")
            << criteria({}, QStringLiteral("男")) << QList<int>{7, 5, 4, 2};
        QTest::newRow("男, impression only")
            << criteria({}, QStringLiteral("男"), {}, impression) << QList<int>{5};
        // The sex text of kSexOther reads 女 (see the icon test below), so 李四, 王男 and 赵女 are found.
        // No other text in the sample holds 女.
        QTest::newRow("女, all items: female patients and none else")
            << criteria({}, QStringLiteral("女")) << QList<int>{8, 4, 3};
        // The exclusion also tests the sex text: 李四 (3) has 肾囊肿 but is dropped as female, so only
        // 张三 (2) remains.
        QTest::newRow("囊肿 without 女: female patients dropped though their texts lack 女")
            << criteria({}, QStringLiteral("囊肿"), QStringLiteral("女")) << QList<int>{2};
        QTest::newRow("结石 without 男 drops male patients")
            << criteria({}, QStringLiteral("结石"), QStringLiteral("男")) << QList<int>{8};
        QTest::newRow("女 with exclusion: texts containing it drop the female patient")
            << criteria({}, QStringLiteral("女"), QStringLiteral("患者")) << QList<int>{4, 3};
        // In the findings scope, the lower-case keyword still finds ABC in LI's findings; under
        // the impression scope the same word finds nothing.
        QTest::newRow("abc finds ABC in the findings")
            << criteria({}, QStringLiteral("abc"), {}, findings) << QList<int>{5};
        QTest::newRow("abc, impression only finds nothing")
            << criteria({}, QStringLiteral("abc"), {}, impression) << QList<int>{};
        // The name criterion is case-sensitive, unlike the keyword.
        QTest::newRow("name li does not find LI") << criteria(QStringLiteral("li"), {}) << QList<int>{};
        QTest::newRow("name LI") << criteria(QStringLiteral("LI"), {}) << QList<int>{5};
        QTest::newRow("name and keyword")
            << criteria(QStringLiteral("张"), QStringLiteral("结石")) << QList<int>{7};
        // Folder captions are searched too: the year node 0 is listed through 2024年. The month
        // nodes 1 and 6 are not listed, since 5月 and 6月 lack 年; each examination matches through
        // its date text.
        QTest::newRow("年 lists the year node among the hits")
            << criteria({}, QStringLiteral("年")) << QList<int>{8, 7, 5, 4, 3, 2, 0};
        QTest::newRow("month caption") << criteria({}, QStringLiteral("6月")) << QList<int>{8, 7, 6};
        QTest::newRow("the date's text form")
            << criteria({}, QStringLiteral("5月15日10时30分")) << QList<int>{3, 2};
        // 张小 is stored at midnight, so its date text ends at 6月1日 and never holds 0时.
        QTest::newRow("midnight has no hour") << criteria({}, QStringLiteral("6月1日0时")) << QList<int>{};
        // With only an exclusion, every node whose impression lacks 囊肿 is a hit, folders included.
        // Only 张三 (2) and 李四 (3) are dropped.
        QTest::newRow("exclusion only lists folders too")
            << criteria({}, {}, QStringLiteral("囊肿"), impression) << QList<int>{8, 7, 6, 5, 4, 1, 0};
        QTest::newRow("a word never spans two fields")
            << criteria({}, QStringLiteral("张三肝")) << QList<int>{};
        // A doctor criterion on its own is enough to search; 周医生 is the examining doctor of 张三 and
        // 李四.
        SearchCriteria doctors;
        doctors.examiningDoctor = QStringLiteral("周医生");
        QTest::newRow("examining doctor") << doctors << QList<int>{3, 2};
        // 赵女 also has 结石 but no referring doctor, so only 张小, referred by 赵医生, passes both tests;
        // a part of the doctor's name is enough.
        SearchCriteria referring;
        referring.referringDoctor = QStringLiteral("赵");
        referring.keyword = QStringLiteral("结石");
        QTest::newRow("referring doctor and keyword") << referring << QList<int>{7};
        // In the findings scope the exclusion is tested against the findings only, not the sex, so
        // the female 赵女 stays in the result.
        QTest::newRow("exclusion of 女 in scope findings is a plain word")
            << criteria(QStringLiteral("赵"), {}, QStringLiteral("女"), findings) << QList<int>{8};
        Q_UNUSED(all);
    }
    void searches()
    {
        QFETCH(SearchCriteria, c);
        QFETCH(QList<int>, nodes);
        QCOMPARE(nodesOf(searchAll(m_sample.library, c)), nodes);
    }

    // Hits are numbered from 1 in the order listed. A path joins the captions from the year down,
    // each followed by a backslash. A folder hit has the closed-folder icon and an empty sex text.
    void hitsCarryNumbersPathsIconsAndSex()
    {
        const QList<SearchHit> hits = searchAll(m_sample.library, criteria({}, QStringLiteral("2024年")));
        QCOMPARE(hits.size(), 7);
        for (int i = 0; i < hits.size(); ++i)
            QCOMPARE(hits[i].number, i + 1);
        QCOMPARE(hits[0].label, QStringLiteral("赵女"));
        QCOMPARE(hits[0].path, QStringLiteral("2024年\\6月\\2—赵女\\"));
        QCOMPARE(hits[0].icon(), int(OtherSexIcon));
        QCOMPARE(hits[0].sexText(), QStringLiteral("女"));
        QCOMPARE(hits[1].icon(), int(MaleIcon));
        QCOMPARE(hits[1].sexText(), QStringLiteral("男"));
        QCOMPARE(hits.last().label, QStringLiteral("2024年"));
        QCOMPARE(hits.last().path, QStringLiteral("2024年\\"));
        QCOMPARE(hits.last().icon(), int(ClosedFolderIcon));
        QCOMPARE(hits.last().sexText(), QString());
        NodePaths paths(m_sample.library);
        QCOMPARE(paths.pathOf(6), QStringLiteral("2024年\\6月\\"));
        // A node that does not exist has an empty path rather than a failure.
        QCOMPARE(paths.pathOf(99), QString());
    }

    // Each refusal shows one prompt with its own title and text, and leaves the search idle, so a
    // new start can follow.
    void emptyAndOverlappingCriteriaAreRefused()
    {
        test::ScriptedPrompts prompts;
        RecordSearch search(prompts);
        search.setLibrary(&m_sample.library);
        QCOMPARE(search.start(SearchCriteria{}), RecordSearch::Start::NothingToSearch);
        QCOMPARE(prompts.last()->title, QStringLiteral("提示"));
        QCOMPARE(prompts.last()->text, QStringLiteral("您还没有输入要搜索的内容呢~"));
        QVERIFY(!search.isRunning());
        // 张 in the exclusion lies inside the name 张三 under the all-items scope, which
        // exclusionOverlaps reports as an overlap.
        QCOMPARE(search.start(criteria(QStringLiteral("张三"), {}, QStringLiteral("张"))),
                 RecordSearch::Start::ExclusionOverlaps);
        QCOMPARE(prompts.last()->title, QStringLiteral("错误"));
        QCOMPARE(prompts.last()->text, QStringLiteral("排除字与搜索内容有重叠！"));
        QCOMPARE(prompts.last()->icon, PromptIcon::Warning);
        QVERIFY(!search.isRunning());
    }

    void aRunningSearchIgnoresASecondStartAndStopsKeepingItsHits()
    {
        test::ScriptedPrompts prompts;
        RecordSearch search(prompts);
        search.setLibrary(&m_sample.library);
        // With two rows per slice, the first hitsFound signal carries only nodes 8 and 7, which
        // leaves time to stop before the rest.
        search.setSliceRows(2);
        QSignalSpy found(&search, &RecordSearch::hitsFound);
        QSignalSpy finished(&search, &RecordSearch::finished);
        QCOMPARE(search.start(criteria({}, QStringLiteral("2024"))), RecordSearch::Start::Started);
        QVERIFY(search.isRunning());
        // A second start while running is refused as Busy, and the running search keeps its own
        // criteria.
        QCOMPARE(search.start(criteria({}, QStringLiteral("张"))), RecordSearch::Start::Busy);
        QVERIFY(found.wait(5000));
        search.requestStop();
        QVERIFY(search.stopRequested());
        // finished is sent once, with true as its first argument because a stop was requested.
        // Afterwards both the running flag and the stop request are cleared.
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toBool(), true);
        QVERIFY(!search.isRunning() && !search.stopRequested());
        // The first slice (nodes 8 and 7) was found; nothing after the stop.
        QList<SearchHit> hits;
        for (const QList<QVariant>& signal : found)
            hits += signal.first().value<QList<SearchHit>>();
        hits = test::filledHits(m_sample.library, hits);
        QCOMPARE(nodesOf(hits), (QList<int>{8, 7}));
        QCOMPARE(hits.last().number, 2);
        // Stopping shows no prompt, unlike the refusals above.
        QVERIFY(prompts.shown().isEmpty());
    }

    void completeSearchReportsNotStopped()
    {
        test::ScriptedPrompts prompts;
        RecordSearch search(prompts);
        search.setLibrary(&m_sample.library);
        QSignalSpy found(&search, &RecordSearch::hitsFound);
        QSignalSpy finished(&search, &RecordSearch::finished);
        QCOMPARE(search.start(criteria(QStringLiteral("张"), {})), RecordSearch::Start::Started);
        // finishNow completes the whole search before it returns, since finished is already
        // counted on the next line. Its argument is false because nothing asked it to stop.
        search.finishNow();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toBool(), false);
        // With the default slice size, both hits for 张 arrive in the first hitsFound signal.
        QCOMPARE(nodesOf(found.first().first().value<QList<SearchHit>>()), (QList<int>{7, 2}));
    }

    // A deletion between two slices: the scan goes on at the renumbered rows, testing every
    // remaining row once; hits already listed follow their nodes.
    void deletionDuringAScan()
    {
        TemporaryLibrary t;
        LibraryBuilder b;
        buildSample(b);
        QVERIFY(t.opened && b.appendTo(t.library));
        // An exclusion-only scan, so every node whose impression lacks 囊肿 is a hit, folders
        // included.
        RecordScan scan(t.library, criteria({}, {}, QStringLiteral("囊肿"), SearchScope::Impression));
        QList<SearchHit> hits;
        QVERIFY(scan.step(2, hits)); // nodes 8 and 7
        // 5月 (1..5) goes; 6月 becomes node 1, its examinations 2 and 3.
        QCOMPARE(deleteSubtree(t.library, 1).removed, 5);
        // The scan must be told of the removal before its next step, so that it continues at the
        // renumbered rows rather than the old row numbers.
        scan.nodesRemoved();
        // Hits on nodes 1 to 5 are dropped, and later nodes shift down by 5, so the listed 8 and 7
        // become 3 and 2.
        removeHitsOfNodes(hits, 1, 5, t.library);
        while (scan.step(2, hits)) {
        }
        hits = test::filledHits(t.library, hits);
        // The old 6月 (now node 1) and the year node 0 are found in the later steps, each once.
        QCOMPARE(nodesOf(hits), (QList<int>{3, 2, 1, 0}));
        QCOMPARE(hits[2].path, QStringLiteral("2024年\\6月\\"));
        QCOMPARE(hits[0].label, QStringLiteral("赵女"));
    }

    // The same while the index decides alone: the month whose hits were listed first goes; its
    // hits go from the list and the tables not yet asked still are.
    void deletionDuringASearchTheIndexDecides()
    {
        TemporaryLibrary t;
        LibraryBuilder b;
        buildSample(b);
        QVERIFY(t.opened && b.appendTo(t.library));
        RecordScan scan(t.library, criteria({}, QStringLiteral("2024")));
        // decidedByIndex: the keyword 2024 is settled by the index without reading any text.
        QVERIFY(scan.decidedByIndex());
        QList<SearchHit> hits;
        QVERIFY(scan.step(2, hits));
        QCOMPARE(nodesOf(test::filledHits(t.library, hits)), (QList<int>{8, 7}));
        QCOMPARE(deleteSubtree(t.library, 6).removed, 3); // 6月 and its two examinations
        scan.nodesRemoved();
        // The listed hits 8 and 7 lie inside the removed range 6 to 8, so both are dropped from
        // the list.
        removeHitsOfNodes(hits, 6, 3, t.library);
        while (scan.step(2, hits)) {
        }
        QCOMPARE(nodesOf(test::filledHits(t.library, hits)), (QList<int>{5, 4, 3, 2, 0}));
        // The first remaining hit, node 5, keeps number 3 because numbers 1 and 2 were already
        // shown for the removed hits.
        QCOMPARE(hits.first().number, 3); // running numbers stay as they were shown
    }

    // The first screen comes from the first rows of the newest table, the rest of it later: the
    // hits and their order are those of reading every row, whatever the slice.
    void aTableOfManyHitsIsAskedInTwoGoes_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("sliceRows");
        QTest::newRow("in every examination and the year") << QStringLiteral("2024") << 3;
        QTest::newRow("in every other examination") << QStringLiteral("囊肿") << 3;
        QTest::newRow("large slices") << QStringLiteral("2024") << 4000;
    }
    void aTableOfManyHitsIsAskedInTwoGoes()
    {
        QFETCH(QString, word);
        QFETCH(int, sliceRows);
        TemporaryLibrary t;
        LibraryBuilder b;
        // 480 examinations over two months, with day 1 + i % 28 and every odd one holding 肝囊肿. So
        // 2024 hits every examination and 囊肿 hits every other one.
        b.year(2024);
        for (int month : {5, 6}) {
            b.month(month);
            for (int i = 0; i < 240; ++i)
                b.exam(1 + i % 28, QStringLiteral("患者%1").arg(i)).impression =
                    i % 2 ? QStringLiteral("肝囊肿") : QStringLiteral("未见异常");
        }
        QVERIFY(t.opened && b.appendTo(t.library));
        RecordScan indexed(t.library, criteria({}, word));
        QVERIFY(indexed.decidedByIndex());
        RecordScan scanned(t.library, criteria({}, word), RecordScan::Method::FullScan);
        QList<SearchHit> found;
        QList<SearchHit> read;
        while (indexed.step(sliceRows, found)) {
        }
        while (scanned.step(sliceRows, read)) {
        }
        // The indexed result must equal a full read of every row, in the same order, for small and
        // large slices alike.
        QCOMPARE(nodesOf(test::filledHits(t.library, found)), nodesOf(read));
    }

    // A damaged page of the companion file (the texts) must not end a search: every readable hit
    // is listed, through the index and by reading every row, in slices of any size, and the rows
    // that could not be read are counted. Rows are read one by one through item() to know which.
    void aDamagedPageHidesOnlyItsOwnRows_data()
    {
        QTest::addColumn<RecordScan::Method>("method");
        QTest::addColumn<int>("sliceRows");
        QTest::addColumn<bool>("indexed");
        QTest::newRow("through the index") << RecordScan::Method::Indexed << 3 << true;
        QTest::newRow("every row, small slices") << RecordScan::Method::FullScan << 3 << false;
        QTest::newRow("every row, one slice") << RecordScan::Method::FullScan << 4000 << false;
    }
    void aDamagedPageHidesOnlyItsOwnRows()
    {
        QFETCH(RecordScan::Method, method);
        QFETCH(int, sliceRows);
        QFETCH(bool, indexed);
        TemporaryLibrary t;
        QVERIFY(t.opened);
        constexpr int examinations = 60;
        // The helper fills a library with the given number of examinations and damages part of its
        // text file. The check requires that it reports some damage.
        QVERIFY(test::damageTextsOfAFilledLibrary(t.library, t.prompts, examinations) > 0);
        QList<int> readable;
        int unreadable = 0;
        // Examinations are nodes examinations+1 down to 2, walked newest first like the hits. An
        // item that cannot be read marks an unreadable row.
        for (int node = examinations + 1; node >= 2; --node)
            t.library.item(node, false) ? void(readable << node) : void(++unreadable);
        // Some rows, but fewer than half, must be unreadable, so both the hidden and the listed
        // rows are exercised.
        QVERIFY2(unreadable > 0 && unreadable < examinations / 2, qPrintable(QString::number(unreadable)));

        // The exclusion "女" (no female patient here) keeps the index from deciding alone: the
        // rows it names are read.
        RecordScan scan(t.library, criteria({}, QStringLiteral("囊肿"), QStringLiteral("女")), method);
        QCOMPARE(scan.usesIndex(), indexed);
        QList<SearchHit> hits;
        while (scan.step(sliceRows, hits)) {
        }
        // Every readable examination matches here, and only those, in descending order. The
        // numbers stay consecutive with no gaps where unreadable rows were skipped.
        QCOMPARE(nodesOf(hits), readable);
        QCOMPARE(hits.last().number, int(readable.size()));
        // Each unreadable row is counted once, however the rows fall into slices.
        QCOMPARE(scan.unreadableRows(), unreadable);

        // Decided by the index alone, no text is read: every examination is listed, those on the
        // damaged page too, each line read from its main row when shown.
        if (indexed) {
            RecordScan decided(t.library, criteria({}, QStringLiteral("囊肿")));
            QVERIFY(decided.decidedByIndex());
            hits.clear();
            while (decided.step(sliceRows, hits)) {
            }
            QList<int> all;
            for (int node = examinations + 1; node >= 2; --node)
                all << node;
            // Without reading texts, the damaged rows are listed too, and nothing counts as
            // unreadable.
            QCOMPARE(nodesOf(test::filledHits(t.library, hits)), all);
            QCOMPARE(decided.unreadableRows(), 0);
        }

        // A search that needs no text of the companion file reads every row.
        RecordScan byName(t.library, criteria(QStringLiteral("患者"), {}), method);
        hits.clear();
        while (byName.step(sliceRows, hits)) {
        }
        // A name-only search reads only the main rows, so all 60 examinations are found and none
        // is unreadable.
        QCOMPARE(hits.size(), examinations);
        QCOMPARE(byName.unreadableRows(), 0);
    }

    void hitsOfRemovedNodes()
    {
        QList<SearchHit> hits;
        for (int node : {9, 7, 5, 4, 2})
            hits << SearchHit{node, int(hits.size()) + 1, true, kSexMale, {}, {}};
        // Removing two nodes from node 4 drops the hits on 4 and 5. The hits past the range move
        // down by two, so 9 becomes 7 and 7 becomes 5, while node 2 lies before the range and
        // keeps its number.
        removeHitsOfNodes(hits, 4, 2);
        QCOMPARE(nodesOf(hits), (QList<int>{7, 5, 2}));
        QCOMPARE(hits[2].number, 5); // running numbers stay as they were shown
    }
};

// Runs the tests with a non-GUI application object; hitsFound and finished still need its event
// loop, which QSignalSpy::wait turns.
QTEST_GUILESS_MAIN(TestRecordSearch)
#include "TestRecordSearch.moc"
