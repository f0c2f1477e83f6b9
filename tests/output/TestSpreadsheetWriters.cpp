/*
 * Qt Test cases for the workbook writers, run against a temporary folder. Each write goes through
 * writeWorkbook, and the result code is checked. Where the sheet reader is available, the file is
 * read back and compared with the rows. Most data-driven slots repeat every case for both Xls and
 * Xlsx. Other cases cover how withSheetSuffix and sheetFormatOf pick a path and format, the row
 * and column bounds of biff8Workbook, and that cancelling through SheetWriteHooks leaves no new
 * file and keeps an older one untouched. Writes into an unusable path must fail and leave nothing
 * behind.
 */
#include "SheetReader.h"
#include "output/Biff8Writer.h"
#include "output/WorkbookFile.h"

#include <QDir>
#include <QTest>

using namespace tavrik;
using namespace tavrik::test;

// Lets SheetRows travel as a data column type through QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(tavrik::SheetRows)

namespace {

// Every test writes with this style, so sheetNameAndCellFormat expects "sheet1" as the only sheet
// name and this font and size in the cell style it reads back.
const SheetStyle kStyle{QStringLiteral("sheet1"), QStringLiteral("宋体"), 10};
const QString kRareName = QStringLiteral("张\U00020BB7\u4DAE"); // outside the BMP, and CJK extension A

// Any format other than Xlsx gets ".xls".
QString suffixOf(SheetFormat format)
{
    return format == SheetFormat::Xlsx ? QStringLiteral(".xlsx") : QStringLiteral(".xls");
}

// Many distinct strings of growing length: the shared string table runs over many records.
SheetRows manyStrings()
{
    SheetRows rows;
    // 300 rows of 10 cells give 3000 texts, each made distinct by its number row * 10 + column;
    // column c adds c * 7 more characters, so column 9 adds 63.
    for (int row = 0; row < 300; ++row) {
        QStringList cells;
        for (int column = 0; column < 10; ++column)
            cells << QStringLiteral("第%1行").arg(row * 10 + column) + QString(column * 7, u'超');
        rows << cells;
    }
    return rows;
}

// One text whose surrogate pair would straddle the end of the first string table record.
SheetRows pairAtRecordEnd()
{
    // The first record holds 8 bytes of counts and 3 of string header before 4106 characters.
    return {{QString(4105, u'a') + QStringLiteral("\U00020BB7") + QString(5000, u'b')}};
}

// QDir::Hidden is included so that hidden leftovers, not only plain files, make the listing
// differ; directories are excluded.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

class TestSpreadsheetWriters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readerSeesEveryCell_data();
    void readerSeesEveryCell();
    void sheetNameAndCellFormat_data();
    void sheetNameAndCellFormat();
    void suffixChoosesFormat_data();
    void suffixChoosesFormat();
    void xlsRowLimit();
    void cancelLeavesNoFile_data();
    void cancelLeavesNoFile();
    void failedWrite_data();
    void failedWrite();
};

void TestSpreadsheetWriters::readerSeesEveryCell_data()
{
    QTest::addColumn<SheetFormat>("format");
    QTest::addColumn<SheetRows>("rows");
    const SheetRows texts{
        {QStringLiteral("姓名"), QStringLiteral("诊断"), QString(), QStringLiteral("tail")},
        {kRareName, QStringLiteral("1.肝囊肿\r\n2.右肾结石"), QStringLiteral("a\"b,c"), QString()},
        {QString(), QString(), QString(), QStringLiteral("€ 35岁")}};
    // The surrogate pair occupies positions kCellTextLimit - 1 and kCellTextLimit, so a cut at the
    // limit would fall between its halves; the expected cells come from asRead, which decides how
    // such a text reads back.
    const SheetRows tooLong{{QString(kCellTextLimit - 1, u'x') + QStringLiteral("\U00020BB7") + u'y'}};
    for (SheetFormat format : {SheetFormat::Xls, SheetFormat::Xlsx}) {
        // The format prefix keeps the row names unique across the eight rows.
        const QByteArray name = format == SheetFormat::Xls ? "xls " : "xlsx ";
        QTest::newRow(name + "texts, line breaks, empty cells") << format << texts;
        QTest::newRow(name + "string table over many records") << format << manyStrings();
        QTest::newRow(name + "pair at a record end") << format << pairAtRecordEnd();
        QTest::newRow(name + "text over the cell limit") << format << tooLong;
    }
}

void TestSpreadsheetWriters::readerSeesEveryCell()
{
    // Reading the file back needs the sheet reader, and this macro guards the test on it.
    SKIP_WITHOUT_SHEET_READER();
    QFETCH(SheetFormat, format);
    QFETCH(SheetRows, rows);
    QTemporaryDir dir;
    // A Chinese file name exercises non-ASCII paths in both writers.
    const QString path = dir.filePath(QStringLiteral("名单") + suffixOf(format));
    QCOMPARE(writeWorkbook(path, kStyle, rows), SheetWriteResult::Written);
    const auto read = readSheetCells(path);
    QVERIFY(read);
    // The expectation is asRead(rows), not rows itself, so whatever the reader makes of long or
    // special texts is taken from asRead.
    QCOMPARE(*read, asRead(rows));
    // Nothing but the workbook is left in the folder.
    QCOMPARE(filesIn(dir.path()), QStringList{QFileInfo(path).fileName()});
}

void TestSpreadsheetWriters::sheetNameAndCellFormat_data()
{
    QTest::addColumn<SheetFormat>("format");
    QTest::newRow("xls") << SheetFormat::Xls;
    QTest::newRow("xlsx") << SheetFormat::Xlsx;
}

void TestSpreadsheetWriters::sheetNameAndCellFormat()
{
    SKIP_WITHOUT_SHEET_READER();
    QFETCH(SheetFormat, format);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("format") + suffixOf(format));
    const SheetRows rows{{QStringLiteral("日期"), QStringLiteral("姓名")}, {QStringLiteral("x"), QString()}};
    QCOMPARE(writeWorkbook(path, kStyle, rows), SheetWriteResult::Written);
    // cellStyles is a set, so the comparison below holds only if every cell read carries the same
    // style string, including the empty second cell of the second row.
    const auto facts = readSheetFacts(path, 2, 2);
    QVERIFY(facts);
    QCOMPARE(facts->sheetNames, QStringList{QStringLiteral("sheet1")});
    QCOMPARE(facts->cellStyles, QSet<QString>{QStringLiteral("宋体 10 wrap")});
}

void TestSpreadsheetWriters::suffixChoosesFormat_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("path");
    QTest::addColumn<SheetFormat>("format");
    // The suffix check ignores case ("a.XLSX" stays Xlsx). A name with no suffix or a foreign
    // suffix gets ".xls" appended, so "a.txt" becomes "a.txt.xls".
    QTest::newRow("xls") << "a.xls"
                         << "a.xls" << SheetFormat::Xls;
    QTest::newRow("xlsx, upper case") << "a.XLSX"
                                      << "a.XLSX" << SheetFormat::Xlsx;
    QTest::newRow("no ending") << "名单"
                               << "名单.xls" << SheetFormat::Xls;
    QTest::newRow("another ending") << "a.txt"
                                    << "a.txt.xls" << SheetFormat::Xls;
}

void TestSpreadsheetWriters::suffixChoosesFormat()
{
    QFETCH(QString, chosen);
    QFETCH(QString, path);
    QFETCH(SheetFormat, format);
    QCOMPARE(withSheetSuffix(chosen), path);
    // The format is read from the path that withSheetSuffix returned, so every chosen name ends up
    // with a format.
    QCOMPARE(sheetFormatOf(withSheetSuffix(chosen)), format);
}

void TestSpreadsheetWriters::xlsRowLimit()
{
    // Builds the BIFF8 workbook in memory with no file: exactly kXlsRowLimit rows are accepted,
    // one more is rejected.
    SheetRows rows(kXlsRowLimit, QStringList{QStringLiteral("x")});
    QVERIFY(biff8Workbook(kStyle, rows));
    rows << QStringList{QStringLiteral("one too many")};
    QVERIFY(!biff8Workbook(kStyle, rows));
    // A single row of 257 cells must be rejected as well.
    QVERIFY(!biff8Workbook(kStyle, {QStringList(257, QStringLiteral("x"))}));
}

void TestSpreadsheetWriters::cancelLeavesNoFile_data()
{
    QTest::addColumn<SheetFormat>("format");
    QTest::addColumn<int>("cancelAfterRows");
    // With 0, cancelled is true on its first call, because rowsDone starts at 0.
    QTest::newRow("xls, at once") << SheetFormat::Xls << 0;
    QTest::newRow("xls, midway") << SheetFormat::Xls << 150;
    QTest::newRow("xlsx, midway") << SheetFormat::Xlsx << 150;
    // Past the last row: the cancel comes while the file is being finished.
    QTest::newRow("xlsx, finishing") << SheetFormat::Xlsx << 300;
}

void TestSpreadsheetWriters::cancelLeavesNoFile()
{
    QFETCH(SheetFormat, format);
    QFETCH(int, cancelAfterRows);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("名单") + suffixOf(format));
    int rowsDone = 0;
    SheetWriteHooks hooks;
    // The writer's progress reports the rows done so far; cancelled turns true once that count
    // reaches cancelAfterRows. manyStrings has 300 rows, so a limit of 300 cancels only after the
    // last row is reported.
    hooks.progress = [&](int done) { rowsDone = done; };
    hooks.cancelled = [&] { return rowsDone >= cancelAfterRows; };
    // A cancelled write must leave the folder empty, with no partial or temporary file.
    QCOMPARE(writeWorkbook(path, kStyle, manyStrings(), hooks), SheetWriteResult::Cancelled);
    QCOMPARE(filesIn(dir.path()), QStringList());

    // An older file of that name stays as it was.
    QFile older(path);
    QVERIFY(older.open(QIODevice::WriteOnly));
    older.write("older");
    older.close();
    // The hooks capture rowsDone by reference and it still holds the first run's count; without
    // the reset, the second write would cancel at its first check instead of at the chosen row.
    rowsDone = 0;
    QCOMPARE(writeWorkbook(path, kStyle, manyStrings(), hooks), SheetWriteResult::Cancelled);
    QVERIFY(older.open(QIODevice::ReadOnly));
    QCOMPARE(older.readAll(), QByteArray("older"));
    // The older file is still the only entry, so the cancelled write left no temporary file beside
    // it.
    QCOMPARE(filesIn(dir.path()).size(), 1);
}

void TestSpreadsheetWriters::failedWrite_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::newRow("missing folder, xls") << "missing/a.xls";
    QTest::newRow("missing folder, xlsx") << "missing/a.xlsx";
    QTest::newRow("a folder by that name") << "folder.xls";
}

void TestSpreadsheetWriters::failedWrite()
{
    QFETCH(QString, relativePath);
    QTemporaryDir dir;
    // Made for every row; only the third row writes to this name, where a file cannot replace a
    // directory.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.xls")));
    const QString path = dir.filePath(relativePath);
    QCOMPARE(writeWorkbook(path, kStyle, {{QStringLiteral("x")}}), SheetWriteResult::Failed);
    // QDir::Files leaves out the folder.xls directory, so an empty list means the failed write
    // created no file.
    QCOMPARE(filesIn(dir.path()), QStringList());
}

// Runs with a QCoreApplication only; the moc include is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_GUILESS_MAIN(TestSpreadsheetWriters)
#include "TestSpreadsheetWriters.moc"
