/*
 * Tests the record export: the text of its date column, which examinations an export filter lets
 * through, and whole exports to .xls and .xlsx read back by an independent sheet reader. Each
 * export goes through run(), which starts a RecordExport and waits for its finished signal, whose
 * first argument is the outcome. Exports that only read share one library built in initTestCase().
 * Tests that delete nodes mid-export build their own library, call removeSubtree from a progress
 * slot, then tell the exporter through nodesRemoved. Cancelled, empty and failed exports are
 * checked to leave no file.
 */
#include "SheetReader.h"
#include "output/RecordExport.h"
#include "output/RecordExportColumns.h"
#include "output/RecordExportFilter.h"
#include "store/LibraryItem.h"
#include "store/ReportLibrary.h"
#include "tests/store/LibraryBuilder.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

using namespace tavrik;
using namespace tavrik::test;

// These declarations let QTest data columns and QFETCH carry these types.
Q_DECLARE_METATYPE(tavrik::SheetRows)
Q_DECLARE_METATYPE(tavrik::ExportFilter)
Q_DECLARE_METATYPE(tavrik::LibraryItem)

namespace {

using Outcome = RecordExport::Outcome;

// The second character lies outside the Basic Multilingual Plane, so it takes a surrogate pair in
// QString and tests that names are not cut between the two halves.
const QString kRareName = QStringLiteral("张\U00020BB7");

// One examination's fields, copied onto a LibraryItem by the add lambda in examinations(); the
// strings are char16_t pointers so the table can be a constant array.
struct ExamSpec
{
    int day;
    const char16_t* name;
    int sex;
    QDateTime time;
    const char16_t* age;
    int ageUnit;
    int addressKind;
    const char16_t* address;
    const char16_t* department;
};

// Two months of 2023 with examinations around the edges the export cares about.
LibraryBuilder examinations()
{
    const auto at = [](int month, int day, int h, int m, int s) {
        return QDateTime(QDate(2023, month, day), QTime(h, m, s));
    };
    // The times cover the date column's forms (exact hour, midnight, seconds) and the edge of a
    // day (王五 at the 14th's last second); the rows are not in day order, and the export is
    // expected to keep the library's order.
    const ExamSpec may[] = {
        {15, u"张三", 1, at(5, 15, 8, 0, 0), u"35", 0, 2, u"MZ001", u"内科"},
        {15, u"李四", 0, at(5, 15, 0, 0, 0), u"3", 1, 0, u"北京市", u"外科"},
        {16, u"张\U00020BB7", 2, at(5, 16, 9, 5, 7), u"20", 2, 4, u"腹部", u"内科"},
        {14, u"王五", 1, at(5, 14, 23, 59, 59), u"60", 0, 3, u"12床", u"内科"},
    };
    LibraryBuilder builder;
    builder.year(2023);
    builder.month(5);
    const auto add = [&builder](const ExamSpec& spec) {
        LibraryItem& exam = builder.exam(spec.day, QString::fromUtf16(spec.name), spec.sex);
        exam.time = spec.time;
        exam.age = QString::fromUtf16(spec.age);
        exam.ageUnit = spec.ageUnit;
        exam.addressKind = spec.addressKind;
        exam.address = QString::fromUtf16(spec.address);
        exam.department = QString::fromUtf16(spec.department);
        // The impression's \r\n is expected back as \n in the sheet, and the findings never appear
        // in the expected rows.
        exam.impression = QStringLiteral("1.%1\r\n2.右肾结石").arg(exam.name);
        exam.findings = QStringLiteral("不导出的描述");
        exam.referringDoctor = QStringLiteral("李医生");
        exam.examiningDoctor = QStringLiteral("王医生");
    };
    for (const ExamSpec& spec : may)
        add(spec);
    // 赵六 is the only June examination and the only 儿科 one, so date and department filters can
    // leave it out.
    builder.month(6);
    add({1, u"赵六", 1, at(6, 1, 10, 0, 0), u"8", 0, 1, u"ZY9", u"儿科"});
    return builder;
}

// The rows an independent reader must find for the examinations above.
QStringList zhangSan()
{
    // Thirteen cells, one per export title; address kind 2 puts MZ001 in the seventh cell, while
    // 李四's kind 0, 王五's kind 3 and the rare name's kind 4 put theirs in the fifth, eighth and
    // ninth.
    return {"2023年5月15日8时",   "张三", "男",     "35岁",  "", "", "MZ001", "", "",
            "1.张三\n2.右肾结石", "内科", "李医生", "王医生"};
}
QStringList liSi()
{
    return {"2023年5月15日",      "李四", "未知",   "3月",   "北京市", "", "", "", "",
            "1.李四\n2.右肾结石", "外科", "李医生", "王医生"};
}
QStringList rareName()
{
    return {"2023年5月16日9时5分7秒",          kRareName, "女",     "20天",  "", "", "", "", "腹部",
            "1." + kRareName + "\n2.右肾结石", "内科",    "李医生", "王医生"};
}
QStringList wangWu()
{
    return {"2023年5月14日23时59分59秒", "王五", "男",     "60岁",  "", "", "", "12床", "",
            "1.王五\n2.右肾结石",        "内科", "李医生", "王医生"};
}

// Hidden files are listed too, so a temporary copy left beside the export would be counted.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

// A bare examination under node 1; the filter tests vary only its time and department.
LibraryItem examOn(const QDateTime& time, const QString& department = QStringLiteral("内科"))
{
    LibraryItem item;
    item.icon = MaleIcon;
    item.parentIndex = 1;
    item.name = QStringLiteral("张三");
    item.sex = 1;
    item.department = department;
    item.time = time;
    return item;
}

} // namespace

// Each test's rows of data feed the test of the same name; run() and makeLibrary() are shared
// helpers.
class TestRecordExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One library for the exports that only read it.
    void initTestCase();

    void dateColumn_data();
    void dateColumn();
    void filter_data();
    void filter();
    void yearAndMonthNodesNeverMatch();

    void exportReadBack_data();
    void exportReadBack();
    void noRecordWritesNothing();
    void cancelLeavesNoFile_data();
    void cancelLeavesNoFile();
    void failedWrite();
    void deletionDuringScan();
    void deletingRowsSavedDuringTheExport_data();
    void deletingRowsSavedDuringTheExport();

private:
    // Returns Failed at once when start() refuses; otherwise waits up to 20 seconds, and a timeout
    // ends the whole program through qFatal.
    Outcome run(RecordExport& exporter, const ExportFilter& filter, const QString& path,
                ReportLibrary* library = nullptr);
    static std::unique_ptr<TemporaryLibrary> makeLibrary();

    // Read only once built; tests that change a library build their own so this tree stays as
    // initTestCase() left it.
    std::unique_ptr<TemporaryLibrary> m_library;
};

std::unique_ptr<TemporaryLibrary> TestRecordExport::makeLibrary()
{
    auto library = std::make_unique<TemporaryLibrary>();
    // Every export test depends on this library, so failing to open or fill it ends the program
    // rather than one test.
    if (!library->opened || !examinations().appendTo(library->library))
        qFatal("cannot build the test library");
    return library;
}

void TestRecordExport::initTestCase()
{
    m_library = makeLibrary();
}

Outcome TestRecordExport::run(RecordExport& exporter, const ExportFilter& filter, const QString& path,
                              ReportLibrary* library)
{
    QSignalSpy finished(&exporter, &RecordExport::finished);
    // A null library means the shared one.
    if (!exporter.start(library ? *library : m_library->library, filter, path))
        return Outcome::Failed;
    if (!finished.wait(20000))
        qFatal("the export did not finish");
    return finished.first().first().value<Outcome>();
}

void TestRecordExport::dateColumn_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("text");
    QTest::newRow("hour only") << QTime(8, 0) << "2023年5月15日8时";
    // Trailing zero parts are dropped: midnight leaves the date alone, but 0:00:07 keeps 0时0分 to
    // reach the seconds.
    QTest::newRow("midnight") << QTime(0, 0) << "2023年5月15日";
    QTest::newRow("minutes") << QTime(9, 5) << "2023年5月15日9时5分";
    QTest::newRow("seconds") << QTime(9, 5, 7) << "2023年5月15日9时5分7秒";
    QTest::newRow("seconds after midnight") << QTime(0, 0, 7) << "2023年5月15日0时0分7秒";
}

void TestRecordExport::dateColumn()
{
    QFETCH(QTime, time);
    QFETCH(QString, text);
    const QStringList cells = exportCells(examOn(QDateTime(QDate(2023, 5, 15), time)));
    QCOMPARE(cells.size(), exportTitles().size());
    QCOMPARE(cells.first(), text);
}

void TestRecordExport::filter_data()
{
    QTest::addColumn<ExportFilter>("filter");
    QTest::addColumn<LibraryItem>("item");
    QTest::addColumn<bool>("matches");
    const QDate may14(2023, 5, 14);
    const QDate may15(2023, 5, 15);
    const QDate may16(2023, 5, 16);
    const LibraryItem lateOn15 = examOn(QDateTime(may15, QTime(23, 59, 59)));
    const LibraryItem earlyOn16 = examOn(QDateTime(may16, QTime(0, 0)));
    // 所有科 matches any department, as an empty department does.
    const ExportFilter all = ExportFilter::build(may15, may15, QStringLiteral("所有科"));
    QTest::newRow("one day, its last second") << all << lateOn15 << true;
    QTest::newRow("one day, the next midnight") << all << earlyOn16 << false;
    // The dates are given in reverse order yet 16 May still matches, so the range is taken from
    // the earlier to the later date.
    QTest::newRow("swapped dates") << ExportFilter::build(may16, may14, QString()) << earlyOn16 << true;
    QTest::newRow("empty department: all")
        << ExportFilter::build(may15, may15, QString()) << examOn(QDateTime(may15, {}), QString()) << true;
    // Both the ASCII space and the full-width space are dropped before comparing.
    QTest::newRow("department without its blanks")
        << ExportFilter::build(may15, may15, QStringLiteral(" 内　科")) << lateOn15 << true;
    QTest::newRow("department is not a prefix")
        << ExportFilter::build(may15, may15, QStringLiteral("内")) << lateOn15 << false;
    // An item without a valid time never matches, whatever the range.
    QTest::newRow("no date") << all << examOn(QDateTime()) << false;
    const auto person = [&](const QString& name, const QString& sex) {
        return ExportFilter::build(may15, may15, QStringLiteral("所有科"), name, sex);
    };
    QTest::newRow("this person") << person(QStringLiteral("张三"), QStringLiteral("男")) << lateOn15 << true;
    QTest::newRow("same name, other sex")
        << person(QStringLiteral("张三"), QStringLiteral("女")) << lateOn15 << false;
    // An empty sex in the filter matches no one.
    QTest::newRow("unknown sex matches no one")
        << person(QStringLiteral("张三"), QString()) << lateOn15 << false;
    QTest::newRow("name compared exactly")
        << person(QStringLiteral("张三 "), QStringLiteral("男")) << lateOn15 << false;
}

void TestRecordExport::filter()
{
    QFETCH(ExportFilter, filter);
    QFETCH(LibraryItem, item);
    QFETCH(bool, matches);
    QCOMPARE(filter.matches(item), matches);
}

void TestRecordExport::yearAndMonthNodesNeverMatch()
{
    // With a range of two centuries and no department, only the kind of node can make these fail.
    const ExportFilter all = ExportFilter::build(QDate(1900, 1, 1), QDate(2100, 1, 1), QString());
    LibraryItem month = LibraryItem::monthNode(5, 0);
    month.time = QDateTime(QDate(2023, 5, 1), QTime(0, 0));
    QVERIFY(!all.matches(LibraryItem::yearNode(2023)));
    QVERIFY(!all.matches(month));
    // The month node is still refused with the open-folder icon, so the icon alone does not decide
    // it.
    month.icon = OpenFolderIcon;
    QVERIFY(!all.matches(month));
}

void TestRecordExport::exportReadBack_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<ExportFilter>("filter");
    QTest::addColumn<SheetRows>("examinations");
    const QDate may15(2023, 5, 15);
    const QDate may16(2023, 5, 16);
    const QString all = QStringLiteral("所有科");
    // The expected rows follow from the filters: 15–16 May takes three but not 王五 on the 14th; one
    // day takes only the 15th; 内科 drops 李四 (外科) and 赵六 (儿科).
    for (const QString& suffix : {QStringLiteral(".xls"), QStringLiteral(".xlsx")}) {
        const QByteArray tag = suffix.toLatin1() + ": ";
        QTest::newRow(tag + "swapped dates")
            << suffix << ExportFilter::build(may16, may15, all) << SheetRows{zhangSan(), liSi(), rareName()};
        QTest::newRow(tag + "one day")
            << suffix << ExportFilter::build(may15, may15, QString()) << SheetRows{zhangSan(), liSi()};
        QTest::newRow(tag + "department")
            << suffix << ExportFilter::build(QDate(2023, 5, 1), QDate(2023, 6, 30), QStringLiteral("内科"))
            << SheetRows{zhangSan(), rareName(), wangWu()};
        QTest::newRow(tag + "this person") << suffix
                                           << ExportFilter::build(QDate(2023, 1, 1), QDate(2023, 12, 31), all,
                                                                  kRareName, QStringLiteral("女"))
                                           << SheetRows{rareName()};
    }
}

void TestRecordExport::exportReadBack()
{
    SKIP_WITHOUT_SHEET_READER();
    QFETCH(QString, suffix);
    QFETCH(ExportFilter, filter);
    QFETCH(SheetRows, examinations);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("导出") + suffix);
    RecordExport exporter;
    // Two rows per slice spreads the eight nodes over four slices, so the scan is checked across
    // several slices.
    exporter.setSliceRows(2);
    QCOMPARE(run(exporter, filter, path), Outcome::Written);
    const auto read = readSheetCells(path);
    QVERIFY(read);
    QCOMPARE(*read, asRead(SheetRows{exportTitles()} + examinations));
    // Exactly one file: the export leaves no temporary copy behind.
    QCOMPARE(filesIn(dir.path()).size(), 1);
}

void TestRecordExport::noRecordWritesNothing()
{
    QTemporaryDir dir;
    RecordExport exporter;
    const ExportFilter nobody =
        ExportFilter::build(QDate(2023, 5, 15), QDate(2023, 5, 15), QStringLiteral("眼科"));
    // No examination is in 眼科, so the outcome is NoRecords and no file is made.
    QCOMPARE(run(exporter, nobody, dir.filePath(QStringLiteral("a.xls"))), Outcome::NoRecords);
    QCOMPARE(filesIn(dir.path()), QStringList());
}

void TestRecordExport::cancelLeavesNoFile_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("cancelAtProgress");
    // The scan reads one row per slice; half the progress is the scan.
    QTest::newRow("xls, while reading") << ".xls" << 1;
    QTest::newRow("xls, once writing") << ".xls" << RecordExport::kProgressEnd / 2;
    QTest::newRow("xlsx, once writing") << ".xlsx" << RecordExport::kProgressEnd / 2;
}

void TestRecordExport::cancelLeavesNoFile()
{
    QFETCH(QString, suffix);
    QFETCH(int, cancelAtProgress);
    QTemporaryDir dir;
    RecordExport exporter;
    exporter.setSliceRows(1);
    connect(&exporter, &RecordExport::progress, this, [&](int value) {
        // The slot may call cancel() more than once, as progress keeps arriving after the
        // threshold.
        if (value >= cancelAtProgress)
            exporter.cancel();
    });
    const ExportFilter year = ExportFilter::build(QDate(2023, 1, 1), QDate(2023, 12, 31), QString());
    QCOMPARE(run(exporter, year, dir.filePath(QStringLiteral("a") + suffix)), Outcome::Cancelled);
    QCOMPARE(filesIn(dir.path()), QStringList());
    QVERIFY(!exporter.isRunning());
}

void TestRecordExport::failedWrite()
{
    QTemporaryDir dir;
    RecordExport exporter;
    const ExportFilter year = ExportFilter::build(QDate(2023, 1, 1), QDate(2023, 12, 31), QString());
    // The folder missing does not exist; listing every entry checks that the export did not create
    // it either.
    QCOMPARE(run(exporter, year, dir.filePath(QStringLiteral("missing/a.xls"))), Outcome::Failed);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// The tree renumbers on deletion; rows already read are not read again and none is skipped.
void TestRecordExport::deletionDuringScan()
{
    SKIP_WITHOUT_SHEET_READER();
    const auto changing = makeLibrary();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.xls"));
    RecordExport exporter;
    exporter.setSliceRows(4); // the year, May, 张三 and 李四
    bool deleted = false;
    connect(&exporter, &RecordExport::progress, this, [&](int value) {
        // The deletion happens at the first nonzero progress, after the first slice of four nodes
        // has been read.
        if (deleted || value == 0)
            return;
        deleted = true;
        // 李四 (node 3) goes after it was read: the rest move up by one.
        QCOMPARE(changing->library.removeSubtree(3), 1);
        // Without this the exporter's next index would point one node too far and skip the rare
        // name.
        exporter.nodesRemoved(3, 1);
    });
    const ExportFilter year = ExportFilter::build(QDate(2023, 1, 1), QDate(2023, 12, 31), QString());
    QCOMPARE(run(exporter, year, path, &changing->library), Outcome::Written);
    QVERIFY(deleted);
    const auto read = readSheetCells(path);
    QVERIFY(read);
    QCOMPARE(read->size(), 6); // titles, 张三, 李四 (read before), 张𠮷, 王五, 赵六
    QCOMPARE(read->at(3).at(1), kRareName);
    QCOMPARE(read->at(5).at(1), QStringLiteral("赵六"));
}

void TestRecordExport::deletingRowsSavedDuringTheExport_data()
{
    // At the start: 0 2023, 1 5月, 2 甲, 3 乙, 4 丙, 5 6月, 6 丁. A record saved meanwhile becomes
    // node 7 (outside the dates); then a node is deleted.
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QStringList>("names");
    // Node 7 is the record saved meanwhile, dated 2022 and outside the range, so all four original
    // rows remain.
    QTest::newRow("the record saved meanwhile") << 7 << QStringList{"甲", "乙", "丙", "丁"};
    // Removing June takes 丁 with it, so only the May rows remain.
    QTest::newRow("June with the record saved meanwhile") << 5 << QStringList{"甲", "乙", "丙"};
}

// Rows saved after the export began are not exported; deleting them must not cut rows off the
// end of those that were there from the start.
void TestRecordExport::deletingRowsSavedDuringTheExport()
{
    QFETCH(int, deleted);
    QFETCH(QStringList, names);
    SKIP_WITHOUT_SHEET_READER();
    TemporaryLibrary changing;
    LibraryBuilder rows;
    rows.year(2023);
    rows.month(5);
    for (const char16_t* name : {u"甲", u"乙", u"丙"})
        rows.exam(15, QString::fromUtf16(name)).time = QDateTime(QDate(2023, 5, 15), QTime(9, 0));
    rows.month(6);
    rows.exam(1, QStringLiteral("丁")).time = QDateTime(QDate(2023, 6, 1), QTime(9, 0));
    QVERIFY(changing.opened && rows.appendTo(changing.library));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.xls"));
    RecordExport exporter;
    exporter.setSliceRows(2);
    bool changed = false;
    connect(&exporter, &RecordExport::progress, this, [&](int value) {
        if (changed || value == 0)
            return;
        changed = true;
        // A copy of 丁 under the same parent, renamed and dated 2022; appendItems returns the index
        // of the first appended item, 7.
        LibraryItem saved = changing.library.item(6).value();
        saved.name = QStringLiteral("新");
        saved.time = QDateTime(QDate(2022, 1, 1), QTime(9, 0));
        QCOMPARE(changing.library.appendItems({saved}), 7);
        const int removed = changing.library.removeSubtree(deleted);
        QVERIFY(removed > 0);
        // The exporter is told how many nodes went, which for June is more than one.
        exporter.nodesRemoved(deleted, removed);
    });
    const ExportFilter year = ExportFilter::build(QDate(2023, 1, 1), QDate(2023, 12, 31), QString());
    QCOMPARE(run(exporter, year, path, &changing.library), Outcome::Written);
    QVERIFY(changed);
    const auto read = readSheetCells(path);
    QVERIFY(read);
    QStringList exported;
    // Row 0 holds the titles; column 1 is the name.
    for (int r = 1; r < read->size(); ++r)
        exported << read->at(r).at(1);
    QCOMPARE(exported, names);
}

QTEST_GUILESS_MAIN(TestRecordExport)
#include "TestRecordExport.moc"
