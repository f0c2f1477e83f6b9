/*
 * Unit tests for IniFile, which reads and rewrites a GB18030 INI file in place. Reads of a missing
 * file give defaults, writes keep the file's layout and line endings, names match without letter
 * case, and long values and key listings are cut to byte limits. Names or values that could forge
 * entries are cleaned or refused. Further tests check that the file is parsed once per change,
 * that an unreadable file is never written over, and that owner-only mode tightens permissions.
 */
#include "app/IniFile.h"
#include "app/TextCodec.h"
#include "support/WriteLimits.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tavrik;

namespace {

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Turns a UTF-8 literal into the GB18030 bytes the file holds.
QByteArray gb(const char* utf8)
{
    return encodeGb18030(QString::fromUtf8(utf8));
}

// Each name is stem plus one character counted up from 甲 by code point, so the names differ only
// in their last character.
QStringList namesOf(int count, const QString& stem)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << stem + QString(QChar(u'甲' + i));
    return names;
}

} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString path() const { return m_dir.filePath(QStringLiteral("set.dll")); }

private Q_SLOTS:
    void init() { QFile::remove(path()); }

    void missingFileReadsDefaultsAndFirstWriteCreatesIt()
    {
        IniFile ini(path());
        QCOMPARE(ini.readValue(QStringLiteral("set"), QStringLiteral("bgdbt"), QStringLiteral("默认")),
                 QStringLiteral("默认"));
        QVERIFY(ini.listKeys(QStringLiteral("sjks")).isEmpty());
        QVERIFY(!QFile::exists(path()));

        // The first write creates the file with CRLF endings, the section header and the key.
        QVERIFY(ini.writeValue(QStringLiteral("set"), QStringLiteral("bgdbt"), QString()));
        QCOMPARE(readBytes(path()), QByteArray("[set]\r\nbgdbt=\r\n"));
        // An empty value is an entry, not a missing key.
        QCOMPARE(ini.readValue(QStringLiteral("set"), QStringLiteral("bgdbt"), QStringLiteral("默认")),
                 QString());
    }

    void writesKeepTheLayoutOfTheFile()
    {
        // LF endings (new lines follow them), a comment, blank separators and spacing around '=' are left
        // untouched.
        writeBytes(path(), gb("; 注释\n[set]\nztdx = 12\n\n[BZTP]\nbztp=默认\n\n[sjk]\nsjkdz=a.edb"));
        IniFile ini(path());
        // The key matches without case, so ZTDX rewrites the ztdx line in place. The lowercase
        // spelling is kept and the spaces around '=' are dropped.
        QVERIFY(ini.writeValue(QStringLiteral("set"), QStringLiteral("ZTDX"), QStringLiteral("14")));
        // A new key in an existing section goes after its last entry, before the blank separator.
        QVERIFY(ini.writeValue(QStringLiteral("set"), QStringLiteral("bgdzz"), QStringLiteral("1")));
        // sjk is the last section and its final line has no ending; the append supplies one before
        // the new line.
        QVERIFY(ini.writeValue(QStringLiteral("sjk"), QStringLiteral("other"), QStringLiteral("x")));
        // An unknown section is appended at the end of the file with its header.
        QVERIFY(ini.writeValue(QStringLiteral("新节"), QStringLiteral("键"), QStringLiteral("值")));
        QCOMPARE(readBytes(path()),
                 gb("; 注释\n[set]\nztdx=14\nbgdzz=1\n\n[BZTP]\nbztp=默认\n\n[sjk]\nsjkdz=a.edb\n"
                    "other=x\n[新节]\n键=值\n"));
        // Only set.dll is left in the folder, so nothing temporary remains after the writes.
        const QStringList leftovers = QDir(m_dir.path()).entryList(QDir::Files);
        QCOMPARE(leftovers, QStringList{QStringLiteral("set.dll")});
    }

    void namesCompareWithoutLetterCase()
    {
        writeBytes(path(), QByteArray("[Set]\r\nZtDx=12\r\n"));
        IniFile ini(path());
        QCOMPARE(ini.readValue(QStringLiteral("SET"), QStringLiteral("ztdx")), QStringLiteral("12"));
        // Deleting the only key keeps the section header.
        QVERIFY(ini.deleteKey(QStringLiteral("set"), QStringLiteral("ZTDX")));
        QCOMPARE(readBytes(path()), QByteArray("[Set]\r\n"));
    }

    void deleteSectionRemovesItsEntries()
    {
        writeBytes(path(), gb("[肝脏]\r\n正常=a\r\n[胆囊]\r\n正常=b\r\n"));
        IniFile ini(path());
        QVERIFY(ini.deleteSection(QStringLiteral("肝脏")));
        QCOMPARE(ini.listSections(), QStringList{QStringLiteral("胆囊")});
        QCOMPARE(readBytes(path()), gb("[胆囊]\r\n正常=b\r\n"));
    }

    void longValueIsCut_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        const QString ascii(10240, u'a');
        const QString chinese(5120, u'超');
        // 10240 one-byte characters are cut to 10239 bytes; a value of 10239 is kept whole.
        QTest::newRow("ascii 10240") << ascii << ascii.left(10239);
        QTest::newRow("ascii 10239 kept") << ascii.left(10239) << ascii.left(10239);
        // A two-byte character is never split: 5119 characters are 10238 bytes.
        QTest::newRow("chinese 10240 bytes") << chinese << chinese.left(5119);
    }
    void longValueIsCut()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        IniFile ini(path());
        QVERIFY(ini.writeValue(QStringLiteral("a"), QStringLiteral("k"), value));
        QCOMPARE(ini.readValue(QStringLiteral("a"), QStringLiteral("k")), expected);
    }

    void listingFitsIn254Bytes_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("listed");
        // A two-character name takes 4 bytes plus a zero byte, so 50 names use 250 of the 254. One
        // of the 4 remaining bytes is kept for the final zero, leaving 3, which hold one whole
        // character of the 51st name.
        const QStringList two = namesOf(51, QStringLiteral("科"));
        QTest::newRow("50 two-character names fit, the 51st comes back shortened")
            << two << (two.mid(0, 50) << QStringLiteral("科"));
        // A four-character name takes 9 bytes with its zero, so 28 names use 252. Of the 2 bytes
        // left, one is kept for the final zero, and one byte is no whole character.
        const QStringList four = namesOf(29, QStringLiteral("超声科"));
        QTest::newRow("28 four-character names fit, nothing of the 29th") << four << four.mid(0, 28);
        QTest::newRow("empty names are dropped")
            << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}
            << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    }
    void listingFitsIn254Bytes()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, listed);
        QByteArray bytes("[sjks]\r\n");
        for (const QString& name : names)
            bytes += encodeGb18030(name) + "=\r\n";
        writeBytes(path(), bytes);
        QCOMPARE(IniFile(path()).listKeys(QStringLiteral("sjks")), listed);
    }

    void rareCharactersSurviveTheRoundTrip()
    {
        // 𠀀 lies outside the Basic Multilingual Plane: a surrogate pair in QString and a four-byte
        // sequence in GB18030.
        const QString name = QStringLiteral("𠀀䶮");
        IniFile ini(path());
        QVERIFY(ini.writeValue(QStringLiteral("jcys"), QStringLiteral("jcysxm"), name + u'§'));
        QVERIFY(readBytes(path()).contains(encodeGb18030(name + u'§')));
        QCOMPARE(ini.readValue(QStringLiteral("jcys"), QStringLiteral("jcysxm")), name + u'§');
    }

    void lineBreakInAValueCannotForgeAnEntry()
    {
        IniFile ini(path());
        // The line breaks in the value must not start new lines in the file: afterwards set is the
        // only section and jcys has no dlmm entry.
        QVERIFY(ini.writeValue(QStringLiteral("set"), QStringLiteral("hrbs"),
                               QStringLiteral("a\r\n[jcys]\ndlmm=")));
        QVERIFY(ini.listSections() == QStringList{QStringLiteral("set")});
        QCOMPARE(ini.readValue(QStringLiteral("jcys"), QStringLiteral("dlmm"), QStringLiteral("none")),
                 QStringLiteral("none"));
    }

    // Names get the cleaning values get; a name that would not read back as written is refused
    // and the file is left alone.
    void namesThatCannotReadBackAreRefused_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QStringList>("keys"); // of section "sjks" afterwards
        // CRLF becomes one space, as the next row shows. The cleaned key, 内科 [jcys] dlmm=abc,
        // would still hold an '=', so it is refused.
        QTest::newRow("key that would set the password")
            << "sjks"
            << "内科\r\n[jcys]\r\ndlmm=abc" << false << QStringList{};
        QTest::newRow("forged header stays inside the key")
            << "sjks"
            << "内科\r\n[jcys]" << true << QStringList{"内科 [jcys]"};
        QTest::newRow("line break in a plain key") << "sjks"
                                                   << "外\n科" << true << QStringList{"外 科"};
        QTest::newRow("equals sign") << "sjks"
                                     << "外科=1" << false << QStringList{};
        // A key starting with '[' would read back as a section header, and one starting with ';'
        // as a comment.
        QTest::newRow("leading bracket") << "sjks"
                                         << "[set]" << false << QStringList{};
        QTest::newRow("leading semicolon") << "sjks"
                                           << ";注释科" << false << QStringList{};
        QTest::newRow("blank name") << "sjks"
                                    << "  " << false << QStringList{};
        // A ']' inside a section name is refused, while brackets inside a key are kept.
        QTest::newRow("bracket inside a section name") << "a]b"
                                                       << "k" << false << QStringList{};
        QTest::newRow("bracket inside a key") << "sjks"
                                              << "科[二]" << true << QStringList{"科[二]"};
    }
    void namesThatCannotReadBackAreRefused()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(bool, written);
        QFETCH(QStringList, keys);
        // Each row starts from a file with one jcys entry, which must stay the only key there
        // whatever the write did.
        writeBytes(path(), gb("[jcys]\r\njcysxm=王§\r\n"));
        IniFile ini(path());
        QCOMPARE(ini.writeValue(section, key, QStringLiteral("x")), written);
        QCOMPARE(ini.listKeys(QStringLiteral("sjks")), keys);
        QCOMPARE(ini.listKeys(QStringLiteral("jcys")), QStringList{QStringLiteral("jcysxm")});
        // A refused write must leave the bytes on disk unchanged.
        if (!written)
            QCOMPARE(readBytes(path()), gb("[jcys]\r\njcysxm=王§\r\n"));
    }

    // The file is parsed once per change: again after another program changed it (even to the
    // same size), not after this object's own writes.
    void parsedOncePerChange()
    {
        writeBytes(path(), QByteArray("[set]\r\nztdx=12\r\nbgdzz=1\r\n"));
        IniFile ini(path());
        // Repeated reads and listings come from the copy parsed once.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(ini.readValue(QStringLiteral("set"), QStringLiteral("ztdx")), QStringLiteral("12"));
            QCOMPARE(ini.listKeys(QStringLiteral("set")).size(), 2);
        }
        QCOMPARE(ini.parseCount(), 1);
        QVERIFY(ini.writeValue(QStringLiteral("set"), QStringLiteral("ztdx"), QStringLiteral("14")));
        QCOMPARE(ini.readValue(QStringLiteral("set"), QStringLiteral("ztdx")), QStringLiteral("14"));
        // The object's own write updates its parsed copy without a new parse; a fresh IniFile then
        // confirms the value reached the disk.
        QCOMPARE(ini.parseCount(), 1);
        QCOMPARE(IniFile(path()).readValue(QStringLiteral("set"), QStringLiteral("ztdx")),
                 QStringLiteral("14"));

        // The new contents are the same size as before, so detecting the change cannot rest on
        // size alone.
        writeBytes(path(), QByteArray("[set]\r\nztdx=10\r\nbgdzz=1\r\n"));
        QCOMPARE(ini.readValue(QStringLiteral("set"), QStringLiteral("ztdx")), QStringLiteral("10"));
        QCOMPARE(ini.parseCount(), 2);
        QFile::remove(path());
        // Once the file is gone, reads return the default again.
        QCOMPARE(ini.readValue(QStringLiteral("set"), QStringLiteral("ztdx"), QStringLiteral("无")),
                 QStringLiteral("无"));
    }

    // A file that is there but cannot be read (held by another program, another user's) reads
    // as defaults and is never written over: a write would keep only its own entry.
    void unreadableFileIsNotWrittenOver()
    {
        const QByteArray contents =
            gb("[jcys]\r\njcysxm=李医生§\r\ndlmm=verifier\r\n[sjk]\r\nsjkdz=/data/超声.edb\r\n");
        writeBytes(path(), contents);
        IniFile ini(path());
        {
            // UnreadableFile makes the file unreadable while in scope; where that cannot be done,
            // active() is false and the test is skipped.
            test::UnreadableFile unreadable(path());
            if (!unreadable.active())
                QSKIP("the file stays readable here");
            QCOMPARE(ini.readValue(QStringLiteral("sjk"), QStringLiteral("sjkdz"), QStringLiteral("无")),
                     QStringLiteral("无"));
            // Write, deleteKey and deleteSection all report failure rather than replacing the file
            // with only their own change.
            QVERIFY(!ini.writeValue(QStringLiteral("set"), QStringLiteral("ztdx"), QStringLiteral("12")));
            QVERIFY(!ini.deleteKey(QStringLiteral("jcys"), QStringLiteral("dlmm")));
            QVERIFY(!ini.deleteSection(QStringLiteral("sjk")));
        }
        // Once the scope ends the file is readable again, with its bytes as written before.
        QCOMPARE(readBytes(path()), contents);
        // Readable again: read afresh, and written as usual.
        QCOMPARE(ini.readValue(QStringLiteral("sjk"), QStringLiteral("sjkdz")),
                 QStringLiteral("/data/超声.edb"));
        QVERIFY(ini.writeValue(QStringLiteral("set"), QStringLiteral("ztdx"), QStringLiteral("12")));
        // The new entry goes after the old contents, so those remain a prefix of the file.
        QVERIFY(readBytes(path()).startsWith(contents));
    }

    // A file that holds a secret is readable by its owner only, from its temporary copy on.
    void ownerOnlyFiles()
    {
        writeBytes(path(), QByteArray("[jcys]\r\n"));
        // Group and other read bits are set first, so the test shows owner-only mode removing
        // them.
        QVERIFY(QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                  QFile::ReadOther));
        IniFile ini(path());
        ini.setOwnerOnly(true);
        QVERIFY(ini.writeValue(QStringLiteral("jcys"), QStringLiteral("dlmm"), QStringLiteral("verifier")));
        // The User bits mirror the Owner bits for the current user and are masked out; exactly
        // read and write for the owner must remain.
        QCOMPARE(QFile::permissions(path()) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "TestIniFile.moc"
