/*
 * Checks a two-file record store: a main ".edb" file holds the scalar fields and a companion
 * ".edt" holds the memo and byte-set fields, and the two are kept row for row in step. Each case
 * builds its pair in one shared temporary folder, usually through `filled`, which closes its
 * handle before the case reopens the pair. The cases cover creating and reopening a pair, how
 * values round-trip in each field type, conditions and aggregates, removal with renumbering,
 * renaming fields, importing, saving a copy, and refusing damaged or mismatched pairs. Other cases
 * check that an open clears leftover files and that exclusive sharing keeps a second opener out.
 */
#include "store/RecordDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace tavrik;

namespace {

// Every pair here uses this table name, except the "otherTable" case, which creates one under a
// different name so that opening with this name must fail.
const QString kTable = QStringLiteral("表");

// Holds one field of each type, listed with the memo type between scalars, so that create has to
// reorder them. The text field holds only 6 bytes, and the truncation cases depend on that width.
QList<FieldSpec> sampleFields()
{
    return {{QStringLiteral("编号"), FieldType::Integer, 0},  {QStringLiteral("标记"), FieldType::Boolean, 0},
            {QStringLiteral("名称"), FieldType::Text, 6},     {QStringLiteral("正文"), FieldType::Memo, 0},
            {QStringLiteral("时间"), FieldType::DateTime, 0}, {QStringLiteral("图"), FieldType::Bytes, 0}};
}

// Each value is derived from the number so that records can be told apart. Even numbers set the
// flag, and the January day equals the number, so the number must be a valid day (1..31). The byte
// set is three copies of 'a'+number, so 2 gives "ccc" and 3 gives "ddd".
Record sample(int number, const QString& name)
{
    return {{QStringLiteral("编号"), number},
            {QStringLiteral("标记"), number % 2 == 0},
            {QStringLiteral("名称"), name},
            {QStringLiteral("正文"), QStringLiteral("正文%1").arg(number)},
            {QStringLiteral("时间"), QDateTime(QDate(2024, 1, number), QTime(8, 30, 15))},
            {QStringLiteral("图"), QByteArray(3, char('a' + number))}};
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Truncate makes the file hold exactly the given bytes even when it already existed; an empty
    // array leaves a zero-length file.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

class TestRecordDatabase : public QObject
{
    Q_OBJECT
private:
    // One folder serves the whole run and is removed with the object, so each case picks file
    // names that no other case uses.
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A database with records 1..count named A1, A2, ...
    QString filled(const QString& name, int count)
    {
        const QString file = path(name);
        // Returning an empty path on failure makes the caller's open fail at once instead of
        // working on a half-built pair.
        if (!RecordDatabase::create(file, kTable, sampleFields()))
            return {};
        // This handle closes when it leaves scope at the return, so the caller can reopen the
        // pair, even exclusively.
        RecordDatabase db;
        if (!db.open(file, kTable, RecordDatabase::Sharing::Default))
            return {};
        // Records are appended in order, so record number i holds sample(i).
        for (int i = 1; i <= count; ++i)
            db.addRecord(sample(i, QStringLiteral("A%1").arg(i)));
        return file;
    }

private Q_SLOTS:
    void createMakesThePairAndKeepsFieldOrder()
    {
        const QString file = path(QStringLiteral("pair.edb"));
        // Create writes both files in one call; the companion's name is the main name with ".edt"
        // in place of ".edb".
        QVERIFY(RecordDatabase::create(file, kTable, sampleFields()));
        QVERIFY(QFileInfo::exists(path(QStringLiteral("pair.edt"))));
        RecordDatabase db;
        QVERIFY(db.open(file, kTable, RecordDatabase::Sharing::Exclusive));
        // Scalars first (".edb"), then the memo and byte-set fields of the companion.
        const QList<FieldSpec> expected{sampleFields()[0], sampleFields()[1], sampleFields()[2],
                                        sampleFields()[4], sampleFields()[3], sampleFields()[5]};
        // fields() reports the stored order: indices 0, 1, 2 and 4 are the scalars, then 3 (memo)
        // and 5 (bytes). It does not keep the order given to create.
        QCOMPARE(db.fields(), expected);
        QCOMPARE(db.recordCount(), 0);
        // A known name resolves to itself and an unknown one to an empty string; the rename case
        // later uses this to see that an old name is gone.
        QCOMPARE(db.fieldName(QStringLiteral("名称")), QStringLiteral("名称"));
        QCOMPARE(db.fieldName(QStringLiteral("没有")), QString());
    }

    void companionPathFollowsTheExtension_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("companion");
        // The extension is matched regardless of case, but the replacement is always lowercase
        // ".edt". Only the last path component's extension changes, and a path without one gets
        // ".edt" appended.
        QTest::newRow("lower") << "/d/a.edb"
                               << "/d/a.edt";
        QTest::newRow("upper") << "/d/A.EDB"
                               << "/d/A.edt";
        QTest::newRow("edb in folder name") << "/edb/x.edb"
                                            << "/edb/x.edt";
        QTest::newRow("no extension") << "/d/a"
                                      << "/d/a.edt";
    }
    void companionPathFollowsTheExtension()
    {
        QFETCH(QString, path);
        QFETCH(QString, companion);
        QCOMPARE(RecordDatabase::companionPath(path), companion);
    }

    void valuesRoundTripInTheirTypes()
    {
        // A count of 0 yields a freshly created pair with no rows.
        const QString file = filled(QStringLiteral("round.edb"), 0);
        RecordDatabase db;
        QVERIFY(db.open(file, kTable, RecordDatabase::Sharing::Exclusive));
        // With no values, addRecord appends a blank row and returns its number; numbering starts
        // at 1.
        QCOMPARE(db.addRecord(), 1);
        const Record blank = *db.read(1);
        QCOMPARE(blank.value(QStringLiteral("编号")).toLongLong(), 0);
        QCOMPARE(blank.value(QStringLiteral("标记")).toBool(), false);
        QCOMPARE(blank.value(QStringLiteral("名称")).toString(), QString());
        // A blank date-time reads back as invalid rather than as some fixed date.
        QVERIFY(!blank.value(QStringLiteral("时间")).toDateTime().isValid());

        // A text longer than its field is cut at the GBK byte limit without splitting a character.
        QCOMPARE(db.addRecord(sample(2, QStringLiteral("ab张三丰"))), 2);
        const Record stored = *db.read(2);
        QCOMPARE(stored.value(QStringLiteral("名称")).toString(), QStringLiteral("ab张三"));
        QCOMPARE(stored.value(QStringLiteral("正文")).toString(), QStringLiteral("正文2"));
        QCOMPARE(stored.value(QStringLiteral("时间")).toDateTime(),
                 QDateTime(QDate(2024, 1, 2), QTime(8, 30, 15)));
        // sample(2) fills the byte set with 'a'+2, which is 'c'.
        QCOMPARE(stored.value(QStringLiteral("图")).toByteArray(), QByteArray("ccc"));
        QCOMPARE(stored.value(QStringLiteral("标记")).toBool(), true);

        // Write changes only the named fields, given in any order and spread over both files; the
        // other fields keep their values.
        QVERIFY(db.write(1, {{QStringLiteral("正文"), QStringLiteral("改")}, {QStringLiteral("编号"), 7}}));
        QCOMPARE(db.read(1, QStringLiteral("正文")).toString(), QStringLiteral("改"));
        QCOMPARE(db.read(1, QStringLiteral("编号")).toLongLong(), 7);
        // Only 2 records exist, so record 3 is out of range and the write fails. An unknown field
        // name also makes the whole write fail.
        QVERIFY(!db.write(3, {{QStringLiteral("编号"), 1}}));
        QVERIFY(!db.write(1, {{QStringLiteral("没有"), 1}}));
        // Record 0 does not exist because numbering starts at 1, so read returns an empty
        // optional.
        QVERIFY(!db.read(0));
    }

    void companionGrowsWithBytesAndTexts()
    {
        // One record is enough to give the write below a target.
        const QString file = filled(QStringLiteral("grow.edb"), 1);
        const QString companion = path(QStringLiteral("grow.edt"));
        // Sizes are taken before opening, so the baseline is the pair exactly as filled left it.
        const qint64 mainBefore = QFileInfo(file).size();
        const qint64 companionBefore = QFileInfo(companion).size();
        RecordDatabase db;
        QVERIFY(db.open(file, kTable, RecordDatabase::Sharing::Exclusive));
        QVERIFY(db.write(1, {{QStringLiteral("图"), QByteArray(300000, 'x')},
                             {QStringLiteral("正文"), QString(50000, u'文')}}));
        // Closing first makes the growth visible on disk before the sizes are measured.
        db.close();
        // The byte set alone is 300000 bytes, and the 50000-character memo supplies the rest of
        // the margin. The main file must not change size, because memo and byte-set values never
        // go there.
        QVERIFY(QFileInfo(companion).size() > companionBefore + 400000);
        QCOMPARE(QFileInfo(file).size(), mainBefore);
    }

    void conditionsFindCountAndExtremes()
    {
        // Six records: the even ones are 2, 4 and 6, the names are A1 to A6, and the dates are 1
        // to 6 January at 08:30:15.
        const QString file = filled(QStringLiteral("find.edb"), 6);
        RecordDatabase db;
        QVERIFY(db.open(file, kTable, RecordDatabase::Sharing::Exclusive));
        const Condition even = Condition::equal(QStringLiteral("标记"), true);
        // With no condition, count covers every row.
        QCOMPARE(db.count(even), 3);
        QCOMPARE(db.count(), 6);
        // find returns the first matching record number, or 0 when nothing matches.
        QCOMPARE(db.find(even), 2);
        // Starting the search at record 3 skips record 2, so the next even record found is 4.
        QCOMPARE(db.find(even, 3), 4);
        QCOMPARE(db.find(Condition::greater(QStringLiteral("编号"), 6)), 0);
        // Every name starts with "A", so the case-insensitive "a" matches all 6 and the
        // case-sensitive one matches none.
        QCOMPARE(db.count(Condition::containsIgnoringCase(QStringLiteral("名称"), QStringLiteral("a"))), 6);
        QCOMPARE(db.count(Condition::contains(QStringLiteral("名称"), QStringLiteral("a"))), 0);
        // Only record 5's memo, "正文5", contains "文5".
        QCOMPARE(db.count(Condition::contains(QStringLiteral("正文"), QStringLiteral("文5"))), 1);
        // The window covers 2, 3 and 4 January, giving 3. Day 1 at 08:30 is before it, and day 5
        // at 08:30 is after 23:59 on day 4.
        QCOMPARE(
            db.count(Condition::between(QStringLiteral("时间"), QDateTime(QDate(2024, 1, 2), QTime(0, 0)),
                                        QDateTime(QDate(2024, 1, 4), QTime(23, 59)))),
            3);
        // The odd records 1, 3 and 5, plus record 2 through the equality, give 4.
        QCOMPARE(db.count(!even || Condition::equal(QStringLiteral("编号"), 2)), 4);

        // maximum returns both the value and the record that holds it; among records 1, 3 and 5
        // that is 5, held by record 5.
        const auto largestOdd = db.maximum(QStringLiteral("编号"), !even);
        QCOMPARE(largestOdd.value.toLongLong(), 5);
        QCOMPARE(largestOdd.recordNumber, 5);
        QCOMPARE(db.minimum(QStringLiteral("编号")).recordNumber, 1);
        // With no matching row, the result is value 0 and record 0 rather than a failure.
        const auto none = db.maximum(QStringLiteral("编号"), Condition::greater(QStringLiteral("编号"), 99));
        QCOMPARE(none.value.toLongLong(), 0);
        QCOMPARE(none.recordNumber, 0);
        // A condition on an unknown field matches nothing instead of failing.
        QCOMPARE(db.count(Condition::equal(QStringLiteral("没有"), 1)), 0);
    }

    void removeRenumbersTheRest()
    {
        const QString file = filled(QStringLiteral("remove.edb"), 5);
        RecordDatabase db;
        QVERIFY(db.open(file, kTable, RecordDatabase::Sharing::Exclusive));
        // Removing by a companion field's value removes both halves of the rows.
        QCOMPARE(db.remove(Condition::contains(QStringLiteral("正文"), QStringLiteral("2")) ||
                           Condition::equal(QStringLiteral("编号"), 3)),
                 2);
        // The survivors 1, 4 and 5 are renumbered 1 to 3, so record 2 is now the former record 4
        // in both files.
        QCOMPARE(db.recordCount(), 3);
        QCOMPARE(db.read(2, QStringLiteral("名称")).toString(), QStringLiteral("A4"));
        QCOMPARE(db.read(2, QStringLiteral("正文")).toString(), QStringLiteral("正文4"));
        // The next row takes number 4, and its companion half is reached under that same number.
        QCOMPARE(db.addRecord(sample(9, QStringLiteral("B"))), 4);
        QCOMPARE(db.read(4, QStringLiteral("正文")).toString(), QStringLiteral("正文9"));
        // The companion table's own row count matches the main count, which shows no half of a
        // removed row was left behind.
        QCOMPARE(
            db.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + db.companionTable())->toInt(),
            4);
    }

    void renameField()
    {
        const QString file = filled(QStringLiteral("rename.edb"), 1);
        RecordDatabase db;
        QVERIFY(db.open(file, kTable, RecordDatabase::Sharing::Exclusive));
        // A main-file field and a companion field can both be renamed.
        QVERIFY(db.renameField(QStringLiteral("名称"), QStringLiteral("新名")));
        QVERIFY(db.renameField(QStringLiteral("正文"), QStringLiteral("新文")));
        // This fails because "新名" is already taken by the first rename. Renaming a field that does
        // not exist fails too.
        QVERIFY(!db.renameField(QStringLiteral("编号"), QStringLiteral("新名")));
        QVERIFY(!db.renameField(QStringLiteral("没有"), QStringLiteral("别的")));
        // Reopening shows the new names are stored in the files, not only held by the open object.
        db.close();
        QVERIFY(db.open(file, kTable, RecordDatabase::Sharing::Exclusive));
        QCOMPARE(db.read(1, QStringLiteral("新名")).toString(), QStringLiteral("A1"));
        QCOMPARE(db.read(1, QStringLiteral("新文")).toString(), QStringLiteral("正文1"));
        // After the rename, the old name no longer resolves.
        QCOMPARE(db.fieldName(QStringLiteral("名称")), QString());
    }

    void importMatchesFieldsByNameAndType()
    {
        // The source has an extra field, lacks "标记", and holds "编号" as text (incompatible).
        const QString source = path(QStringLiteral("source.edb"));
        QVERIFY(RecordDatabase::create(source, kTable,
                                       {{QStringLiteral("编号"), FieldType::Text, 10},
                                        {QStringLiteral("名称"), FieldType::Memo, 0},
                                        {QStringLiteral("多余"), FieldType::Integer, 0},
                                        {QStringLiteral("图"), FieldType::Bytes, 0}}));
        {
            // The braces close this handle before the target imports from the source file.
            RecordDatabase db;
            QVERIFY(db.open(source, kTable, RecordDatabase::Sharing::Default));
            db.addRecord({{QStringLiteral("编号"), QStringLiteral("12")},
                          {QStringLiteral("名称"), QStringLiteral("很长的名字呀")},
                          {QStringLiteral("多余"), 5},
                          {QStringLiteral("图"), QByteArray("jpg")}});
        }
        // The target holds records 1 and 2, and the import appends after them.
        const QString target = filled(QStringLiteral("target.edb"), 2);
        RecordDatabase db;
        QVERIFY(db.open(target, kTable, RecordDatabase::Sharing::Exclusive));
        QVERIFY(db.importFrom(source));
        QCOMPARE(db.recordCount(), 3);
        // The single source row becomes record 3. Its memo "名称" is matched by name into the 6-byte
        // text field and cut to three 2-byte characters.
        const Record imported = *db.read(3);
        QCOMPARE(imported.value(QStringLiteral("名称")).toString(), QStringLiteral("很长的")); // 6 bytes
        // Text does not fit an integer field, so "12" is not copied and the field keeps its blank
        // value 0.
        QCOMPARE(imported.value(QStringLiteral("编号")).toLongLong(), 0);
        QCOMPARE(imported.value(QStringLiteral("图")).toByteArray(), QByteArray("jpg"));
        // The source has no "正文", so that field stays empty, and the extra source field is
        // ignored.
        QCOMPARE(imported.value(QStringLiteral("正文")).toString(), QString());
        // Rows that were there before the import keep their values.
        QCOMPARE(db.read(2, QStringLiteral("正文")).toString(), QStringLiteral("正文2"));
        // Importing from the pair's own file fails, and so does importing from a file that does
        // not exist.
        QVERIFY(!db.importFrom(target));
        QVERIFY(!db.importFrom(path(QStringLiteral("missing.edb"))));
    }

    void saveAsReplacesThePair()
    {
        const QString file = filled(QStringLiteral("save.edb"), 3);
        // The target already exists with one record, so the later count shows that saveAs replaces
        // the pair rather than adding to it.
        const QString copy = filled(QStringLiteral("copy.edb"), 1);
        writeBytes(copy + QStringLiteral("-journal"), QByteArray(512, 'j')); // stale journal is not replayed
        {
            RecordDatabase db;
            QVERIFY(db.open(file, kTable, RecordDatabase::Sharing::Exclusive));
            QVERIFY(db.saveAs(copy));
            // Saving onto the file that is currently open is refused.
            QVERIFY(!db.saveAs(file));
        }
        // The stale journal beside the replaced copy is gone rather than left to be replayed.
        QVERIFY(!QFileInfo::exists(copy + QStringLiteral("-journal")));
        RecordDatabase db;
        QVERIFY(db.open(copy, kTable, RecordDatabase::Sharing::Exclusive));
        // The copy has 3 records, not 1 + 3.
        QCOMPARE(db.recordCount(), 3);
        // Record 3 came from sample(3), whose byte set is 'a'+3, that is "ddd".
        QCOMPARE(db.read(3, QStringLiteral("图")).toByteArray(), QByteArray(3, 'd'));
    }

    void badFilesFailToOpen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("not a database") << "text";
        QTest::newRow("empty file") << "empty";
        QTest::newRow("truncated") << "truncated";
        QTest::newRow("truncated companion") << "truncatedCompanion";
        QTest::newRow("missing companion") << "noCompanion";
        QTest::newRow("companion not a database") << "textCompanion";
        QTest::newRow("other table") << "otherTable";
        QTest::newRow("companion of another pair") << "otherPair";
        QTest::newRow("missing file") << "missing";
        QTest::newRow("folder") << "folder";
    }
    void badFilesFailToOpen()
    {
        QFETCH(QString, kind);
        // Each data row works on its own file name, taken from its kind.
        const QString file = path(kind + QStringLiteral(".edb"));
        const QString companion = RecordDatabase::companionPath(file);
        // Both files hold bytes that are not a database at all.
        if (kind == QLatin1String("text")) {
            writeBytes(file, QByteArray("这不是数据库").repeated(200));
            writeBytes(companion, QByteArray("x").repeated(4096));
        } else if (kind == QLatin1String("empty")) {
            writeBytes(file, {});
            writeBytes(companion, {});
        } else if (kind == QLatin1String("otherTable")) {
            // A valid pair, but created for a table other than the one being opened.
            QVERIFY(RecordDatabase::create(file, QStringLiteral("别的表"), sampleFields()));
        } else if (kind == QLatin1String("otherPair")) {
            // A whole pair is built, then its companion is replaced by the companion of a second
            // pair with the same table and the same records. Only the identity the pair carries
            // can tell the two apart. The comparison also checks that filled succeeded.
            QCOMPARE(filled(kind + QStringLiteral(".edb"), 3), file);
            const QString other = filled(QStringLiteral("other.edb"), 3);
            QFile::remove(companion);
            QVERIFY(QFile::copy(RecordDatabase::companionPath(other), companion));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(m_dir.path()).mkdir(kind + QStringLiteral(".edb")));
        } else if (kind != QLatin1String("missing")) {
            // The remaining kinds all start from a valid three-record pair.
            QCOMPARE(filled(kind + QStringLiteral(".edb"), 3), file);
            RecordDatabase db;
            QVERIFY(db.open(file, kTable, RecordDatabase::Sharing::Default));
            // Writing 20000 bytes makes the companion big enough that halving it removes stored
            // data, not just header space.
            QVERIFY(db.write(1, {{QStringLiteral("图"), QByteArray(20000, 'p')}}));
            db.close();
            if (kind == QLatin1String("noCompanion"))
                QFile::remove(companion);
            if (kind == QLatin1String("textCompanion"))
                writeBytes(companion, QByteArray("not sqlite").repeated(100));
            // The main file is cut for "truncated" and the companion otherwise; only kinds
            // starting with "truncated" are resized.
            const QString victim = kind == QLatin1String("truncated") ? file : companion;
            if (kind.startsWith(QLatin1String("truncated")))
                QVERIFY(QFile::resize(victim, QFileInfo(victim).size() / 2));
        }
        RecordDatabase db;
        // Every kind must fail and leave the object closed.
        QVERIFY(!db.open(file, kTable, RecordDatabase::Sharing::Exclusive));
        QVERIFY(!db.isOpen());
        if (kind == QLatin1String("noCompanion"))
            QVERIFY(!QFileInfo::exists(companion)); // never created by opening
    }

    // Pairs written before files carried an identity open as they are; so does a main file without
    // one beside a companion with one. A main file with an identity needs its companion to share it.
    void missingIdentityIsCompatible_data()
    {
        QTest::addColumn<QStringList>("stripped");
        QTest::addColumn<bool>("opens");
        QTest::newRow("neither file") << QStringList{QStringLiteral("main"), QStringLiteral("edt")} << true;
        QTest::newRow("main file only") << QStringList{QStringLiteral("main")} << true;
        QTest::newRow("companion only") << QStringList{QStringLiteral("edt")} << false;
    }
    void missingIdentityIsCompatible()
    {
        QFETCH(QStringList, stripped);
        QFETCH(bool, opens);
        // Builds a valid two-record pair, then strips the identity tables through a raw connection
        // that bypasses the store's own checks.
        const QString file = filled(QStringLiteral("older.edb"), 2);
        {
            // The braces end this connection before the store reopens the pair.
            sql::Connection connection;
            QVERIFY(connection.open(file, false));
            // Attaching the companion as schema "edt" lets the loop address either file by the
            // strings "main" and "edt".
            QVERIFY(connection.exec(
                QStringLiteral("ATTACH '%1' AS edt").arg(RecordDatabase::companionPath(file))));
            for (const QString& schema : stripped)
                QVERIFY(connection.exec(QStringLiteral("DROP TABLE %1.\"_pair\"").arg(schema)));
        }
        RecordDatabase db;
        // Whether the pair opens must match the expectation for the data row, and a pair that
        // opens must still read its companion data.
        QCOMPARE(db.open(file, kTable, RecordDatabase::Sharing::Exclusive), opens);
        if (opens)
            QCOMPARE(db.read(2, QStringLiteral("正文")).toString(), QStringLiteral("正文2"));
    }

    // Kills leave staged pairs and super-journals that no journal names; opening removes them
    // and nothing else.
    void leftoversOfKillsGoAtOpen()
    {
        const QString file = filled(QStringLiteral("left.edb"), 3);
        // The staged ".new" copies, the journal of one of them, and a super-journal name are the
        // kinds of file a killed save leaves behind.
        const QStringList leftovers{QStringLiteral("left.edb-mj0A1B2C9D4"), QStringLiteral("left.edb.new"),
                                    QStringLiteral("left.edt.new"), QStringLiteral("left.edb.new-journal")};
        for (const QString& name : leftovers)
            writeBytes(path(name), QByteArray(600, 'x'));
        // A name that only begins like a super-journal must survive, so removal depends on the
        // name's full shape.
        writeBytes(path(QStringLiteral("left.edb-mjnotes")), "kept");
        RecordDatabase db;
        QVERIFY(db.open(file, kTable, RecordDatabase::Sharing::Exclusive));
        // Clearing the leftovers does not disturb the pair's own data.
        QCOMPARE(db.recordCount(), 3);
        for (const QString& name : leftovers)
            QVERIFY2(!QFileInfo::exists(path(name)), qPrintable(name));
        QVERIFY(QFileInfo::exists(path(QStringLiteral("left.edb-mjnotes"))));
    }

    void exclusiveSharingKeepsOthersOut()
    {
        const QString file = filled(QStringLiteral("lock.edb"), 1);
        RecordDatabase first;
        QVERIFY(first.open(file, kTable, RecordDatabase::Sharing::Exclusive));
        RecordDatabase second;
        // While the first holder is exclusive, a second open fails whether it asks for exclusive
        // or default sharing.
        QVERIFY(!second.open(file, kTable, RecordDatabase::Sharing::Exclusive));
        QVERIFY(!second.open(file, kTable, RecordDatabase::Sharing::Default));
        first.close();
        // Once the first holder closes, the same object can open the pair.
        QVERIFY(second.open(file, kTable, RecordDatabase::Sharing::Exclusive));
    }
};

QTEST_GUILESS_MAIN(TestRecordDatabase)
#include "TestRecordDatabase.moc"
