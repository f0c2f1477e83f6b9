/*
 * Tests writeWholeFile and WholeFileWriter, which write into a copy beside the target and replace
 * the target only when the write commits. Each failure case compares a full listing of the folder
 * before and after, with hidden entries included, so a leftover copy shows up. The cleanup slot
 * runs after every test and resets setNamedCopiesOnly, a static setting, so a test that turns it
 * on does not carry it into the next one. Other tests cover a name at the file system's length
 * limit, kept permissions, and the removal of copies left by interrupted writes.
 */
#include "app/WholeFileWriter.h"
#include "support/WriteLimits.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace tavrik;

namespace {

// Sorted by name, so two listings compare equal whenever the same entries are present.
QStringList entriesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // An unreadable or missing path yields an empty array, which then fails any comparison with
    // expected content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writePlain(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failure here returns from this helper only, though QtTest still marks the running test as
    // failed.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestWholeFileWriter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A write that fails leaves the folder as it was: the older file whole, no copy beside it.
    void cleanup() { WholeFileWriter::setNamedCopiesOnly(false); }

    void failedWriteLeavesTheFolderAsItWas_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("named");
        // Each of the four failures runs twice, once with setNamedCopiesOnly off and once with it
        // on, giving eight rows.
        for (const bool named : {false, true}) {
            const char* copy = named ? ", named copy" : "";
            QTest::addRow("full disk%s", copy) << QStringLiteral("full disk") << named;
            QTest::addRow("read-only folder%s", copy) << QStringLiteral("read-only folder") << named;
            QTest::addRow("a folder by that name%s", copy) << QStringLiteral("folder") << named;
            QTest::addRow("named like a copy%s", copy) << QStringLiteral("copy name") << named;
        }
    }
    void failedWriteLeavesTheFolderAsItWas()
    {
        QFETCH(QString, failure);
        QFETCH(bool, named);
        WholeFileWriter::setNamedCopiesOnly(named);
        QTemporaryDir dir;
        QString target = dir.filePath(QStringLiteral("报告.pdf"));
        // A directory holding the target's name makes the replacement impossible. In the copy-name
        // case the target itself carries a name of the writer's own copies. Otherwise an older
        // file is put there to be kept.
        if (failure == u"folder")
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("报告.pdf")));
        else if (failure == u"copy name")
            target = dir.filePath(QStringLiteral(".tavrik-0123456789abcdef.part"));
        else
            writePlain(target, "older");
        const QStringList before = entriesIn(dir.path());
        // 64 KiB, well past the 4096-byte size limit of the full-disk case.
        const QByteArray bytes(64 * 1024, 'x');
        {
            // Both are held in optionals inside this block, so their lifetime ends before the
            // folder is listed again.
            std::optional<test::FileSizeLimit> fullDisk;
            std::optional<test::ReadOnlyFolder> readOnly;
            if (failure == u"full disk") {
                fullDisk.emplace(4096);
                // If the platform sets no limit, the write would succeed, so the row is skipped
                // rather than failed.
                if (!fullDisk->active())
                    QSKIP("no file size limit here");
            } else if (failure == u"read-only folder") {
                readOnly.emplace(dir.path());
                if (!readOnly->active())
                    QSKIP("the folder takes new files all the same");
            }
            QVERIFY(!writeWholeFile(target, bytes));
        }
        QCOMPARE(entriesIn(dir.path()), before);
        // Only the full-disk and read-only rows had an older file, and its content must be
        // unchanged.
        if (failure != u"folder" && failure != u"copy name")
            QCOMPARE(readBytes(target), QByteArray("older"));
    }

    // The copy's name does not grow with the file's: a name of the full 255 bytes is written
    // (a copy named after the file would be too long for the file system).
    void longestNameIsWritten()
    {
        QTemporaryDir dir;
        // 83 characters of three UTF-8 bytes each, plus four for ".pdf": 249 + 4 = 253.
        const QString name = QString(83, QChar(u'张')) + QStringLiteral(".pdf"); // 253 bytes
        QVERIFY(name.toUtf8().size() >= 250 && name.toUtf8().size() <= 255);
        const QString target = dir.filePath(name);
        QVERIFY(writeWholeFile(target, "%PDF"));
        QCOMPARE(readBytes(target), QByteArray("%PDF"));
        // Only the target remains, so the copy was renamed into place and nothing else stayed
        // behind.
        QCOMPARE(entriesIn(dir.path()), QStringList{name});
    }

    // The file it replaces keeps its permissions; a file holding a secret is the owner's only.
    void permissions()
    {
        QTemporaryDir dir;
        const QString shared = dir.filePath(QStringLiteral("shared.txt"));
        writePlain(shared, "old");
        const QFile::Permissions groupRead =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(shared, groupRead));
        QVERIFY(writeWholeFile(shared, "new"));
        // Replacing the file keeps the group read bit that was set on the older one.
        QCOMPARE(QFile::permissions(shared), groupRead);
        QVERIFY(writeWholeFile(shared, "secret", true));
        // The User bits describe the running user's access, so they are masked out. After a write
        // with the third argument true, only owner read and write remain, with no group or other
        // bits.
        QCOMPARE(QFile::permissions(shared) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
    }

    // Only the copies of this writer are removed, and of those not one still being written.
    void onlyCopiesOfInterruptedWritesAreRemoved()
    {
        WholeFileWriter::setNamedCopiesOnly(true);
        QTemporaryDir dir;
        // These names match exactly: a dot, "tavrik-", sixteen lowercase hex digits and ".part".
        // Each name in kept differs in one way: upper case, fifteen digits, an extra suffix, no
        // leading dot, a prefix, or another program's pattern.
        const QStringList stale{QStringLiteral(".tavrik-0123456789abcdef.part"),
                                QStringLiteral(".tavrik-ffffffffffffffff.part")};
        const QStringList kept{QStringLiteral(".tavrik-0123456789ABCDEF.part"),
                               QStringLiteral(".tavrik-0123456789abcde.part"),
                               QStringLiteral(".tavrik-0123456789abcdef.part.bak"),
                               QStringLiteral("tavrik-0123456789abcdef.part"),
                               QStringLiteral("报告.tavrik-0123456789abcdef.part"),
                               QStringLiteral("set.dll.AbCdEf"),
                               QStringLiteral("检查记录.xls.0123abcd.part"),
                               QStringLiteral(".gsf-save-AB12CD")};
        for (const QString& name : stale + kept)
            writePlain(dir.filePath(name), "x");
        // Opened and written but not committed, so its copy sits in the folder while the removal
        // runs.
        WholeFileWriter underWay(dir.filePath(QStringLiteral("检查记录.xls")));
        QVERIFY(underWay.open());
        QVERIFY(underWay.write("workbook"));
        const QString copy = QFileInfo(underWay.copyPath()).fileName();
        // The live copy matches the pattern, yet removeInterruptedWrites must leave it alone, so
        // the count is 2, not 3.
        QVERIFY(isInterruptedWriteName(copy));

        QCOMPARE(removeInterruptedWrites(dir.path()), stale.size());
        QStringList expected = kept;
        expected << copy;
        expected.sort();
        QCOMPARE(entriesIn(dir.path()), expected);
        // The commit still succeeds after the removal and gives the target the written content.
        QVERIFY(underWay.commit());
        QCOMPARE(readBytes(dir.filePath(QStringLiteral("检查记录.xls"))), QByteArray("workbook"));
    }

    // A write given up, or one whose object goes without a commit, takes its copy along.
    void uncommittedWriteLeavesNothing()
    {
        WholeFileWriter::setNamedCopiesOnly(true);
        QTemporaryDir dir;
        {
            // Goes out of scope at the closing brace without a commit, so its copy must be gone by
            // the final listing.
            WholeFileWriter dropped(dir.filePath(QStringLiteral("a.txt")));
            QVERIFY(dropped.open());
            QVERIFY(dropped.write("partial"));
            QVERIFY(QFile::exists(dropped.copyPath()));
        }
        WholeFileWriter cancelled(dir.filePath(QStringLiteral("b.txt")));
        QVERIFY(cancelled.open());
        cancelled.cancel();
        // A cancelled write cannot be committed afterwards, and the empty listing shows that
        // neither copy nor target was left.
        QVERIFY(!cancelled.commit());
        QCOMPARE(entriesIn(dir.path()), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestWholeFileWriter)
#include "TestWholeFileWriter.moc"
