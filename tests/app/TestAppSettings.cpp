/*
 * Unit tests for AppSettings over a SettingsStore backed by a GB18030 file in a temporary folder.
 * They cover defaults, stored values, clamping of the capture rectangle with write-back, doctor
 * and department lists, the salted password verifier and its bounds, and address captions. Most
 * tests build a store, load a snapshot, change it through AppSettings, then read back the store,
 * the raw file or a fresh load.
 */
#include "app/AppSettings.h"
#include "app/PasswordVerifier.h"
#include "app/SettingsStore.h"
#include "app/TextCodec.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tavrik;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares as no bytes.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY inside this helper returns from the helper only, so the calling test goes on after a
// failed open; the failure is still recorded.
void writeText(const QString& path, const QString& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Written as GB18030 bytes, the same encoding the settings code reads, so the Chinese values
    // round-trip.
    file.write(encodeGb18030(text));
}

} // namespace

class TestAppSettings : public QObject
{
    Q_OBJECT
private:
    // One temporary folder serves the whole test object; init removes the file before each test so
    // no test sees another's writes.
    QTemporaryDir m_dir;
    QString path() const { return m_dir.filePath(QStringLiteral("set.dll")); }

private Q_SLOTS:
    // QtTest calls init before every test function, and for data-driven tests before every row.
    void init() { QFile::remove(path()); }

    void missingFileGivesDefaultsAndWritesNothing()
    {
        SettingsStore store(path());
        const AppSettings s = AppSettings::load(store);
        QVERIFY(s.departments.isEmpty());
        QVERIFY(s.examiningDoctors.isEmpty());
        QVERIFY(!s.hasPassword());
        // With no password set, checkPassword accepts the empty string.
        QVERIFY(s.checkPassword(QString()));
        QCOMPARE(s.addressCaption(), QStringLiteral("地址"));
        QCOMPARE(s.inputFontSize, 10);
        QCOMPARE(s.reportTitle, QStringLiteral("XX医院超声影像报告单"));
        QVERIFY(!s.paperA4);
        QVERIFY(s.reportTypeColour);
        // The list runs left, width, top, height, matching the order of the expected values.
        QCOMPARE(QList<int>({s.captureLeft, s.captureWidth, s.captureTop, s.captureHeight}),
                 QList<int>({0, 458, 0, 343}));
        QVERIFY(s.captureCardMode);
        QVERIFY(!s.auditEnabled);
        QCOMPARE(s.templateButtonMode, QStringLiteral("默认"));
        QCOMPARE(s.logoMode, QStringLiteral("默认"));
        QVERIFY(!s.compactOnly);
        // Loading from a missing file must not create it.
        QVERIFY(!QFile::exists(path()));
    }

    void storedValuesAreLoaded()
    {
        // The text mixes the sections set, dz, sjk and BZTP with CRLF endings, and mbjztdx holds
        // text that is no number.
        writeText(path(),
                  QStringLiteral("[set]\r\nztdx=12\r\nbgdbt=县医院报告\r\nbgdzz=1\r\nbgdlx=1\r\ncjfs=1\r\n"
                                 "qybgsh=真\r\nxsanniu=显示\r\nzxsxjm=只显示小界面\r\nmbjztdx=abc\r\n"
                                 "[dz]\r\ndzh=2\r\n[sjk]\r\nsjkdz=/data/超声.edb\r\n"
                                 "[BZTP]\r\nbztp=自选\r\ntbhy=-150\r\n"));
        SettingsStore store(path());
        const AppSettings s = AppSettings::load(store);
        QCOMPARE(s.inputFontSize, 12);
        QCOMPARE(s.templateTabFontSize, 0); // not a number
        QCOMPARE(s.reportTitle, QStringLiteral("县医院报告"));
        QVERIFY(s.paperA4);
        QVERIFY(!s.reportTypeColour);
        QVERIFY(!s.captureCardMode);
        QVERIFY(s.auditEnabled);
        QCOMPARE(s.templateButtonMode, QStringLiteral("显示"));
        QVERIFY(s.compactOnly);
        // The code 2 under [dz] dzh gives this caption, a code the addressCaptions table does not
        // cover.
        QCOMPARE(s.addressCaption(), QStringLiteral("门诊号"));
        QCOMPARE(s.databasePath, QStringLiteral("/data/超声.edb"));
        QCOMPARE(s.logoMode, QStringLiteral("自选"));
        QCOMPARE(s.logoShiftX, -150);
        // The snapshot and what follows read the file parsed once.
        QCOMPARE(AppSettings::referringDoctorsOf(store, QStringLiteral("内科")), QStringList());
        QCOMPARE(store.parseCount(), 1);
    }

    // Each number is limited on both sides to what the bars can set; a damaged or hand-edited
    // file must not overflow the rectangle made of them.
    void captureAreaIsCorrectedAndWrittenBack_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("corrected");
        QTest::addColumn<int>("value");
        // The expected loaded number is the corrected text read as an int, so each row only states
        // the stored text and the text the store must hold after loading.
        const auto row = [](const char* name, const char* key, const char* stored, const char* corrected) {
            QTest::newRow(name) << key << stored << corrected << QString::fromLatin1(corrected).toInt();
        };
        // Width is held to 15..458 and height to 15..343. Left and top go up to 443 and 328, each
        // the full extent less the 15 minimum. That limit does not depend on the stored width, as
        // the left-300 row shows.
        row("width 600", "jtqkd", "600", "458");
        row("left -5", "jtqzb", "-5", "0");
        row("top -1", "jtqdb", "-1", "0");
        row("height 344", "jtqgd", "344", "343");
        // A left of 300 with the whole width stays: the grab reaches past the frame.
        row("left 300", "jtqzb", "300", "300");
        row("left 900", "jtqzb", "900", "443");
        // The int maximum lands on the same 443 as 900 does.
        row("left at the int maximum", "jtqzb", "2147483647", "443");
        row("top at the int maximum", "jtqdb", "2147483647", "328");
        row("width 10", "jtqkd", "10", "15");
        row("width at the int minimum", "jtqkd", "-2147483648", "15");
        row("height at the int minimum", "jtqgd", "-2147483648", "15");
        // Text beyond the int range clamps to the upper bound 343, while text beyond 64 bits reads
        // as 0 and so becomes the lower bound 15.
        row("height beyond the int range", "jtqgd", "9999999999", "343");
        // Text that is no number (so is one beyond 64 bits) reads as 0: a left of 0 stays as
        // stored, a width of 0 is too small.
        QTest::newRow("left not a number") << "jtqzb"
                                           << "abc"
                                           << "abc" << 0;
        row("width not a number", "jtqkd", "abc", "15");
        row("width beyond 64 bits", "jtqkd", "99999999999999999999", "15");
    }
    void captureAreaIsCorrectedAndWrittenBack()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, corrected);
        QFETCH(int, value);
        SettingsStore store(path());
        // The raw text is stored first; load must clamp the field and write the corrected text
        // back to the same key.
        store.writeValue(QStringLiteral("set"), key, stored);
        const AppSettings s = AppSettings::load(store);
        QCOMPARE(store.readValue(QStringLiteral("set"), key), corrected);
        // Picks the field for the row's key; any key other than the three named falls through to
        // captureHeight, which here is jtqgd.
        const int loaded = key == u"jtqzb"   ? s.captureLeft
                           : key == u"jtqkd" ? s.captureWidth
                           : key == u"jtqdb" ? s.captureTop
                                             : s.captureHeight;
        QCOMPARE(loaded, value);
    }

    void examiningDoctorsAccumulateInOrder()
    {
        SettingsStore store(path());
        AppSettings s = AppSettings::load(store);
        // Each add appends the name followed by § to the jcysxm entry of section jcys, in the
        // order added.
        s.addExaminingDoctor(store, QStringLiteral("张三"));
        s.addExaminingDoctor(store, QStringLiteral("李四"));
        QCOMPARE(store.readValue(QStringLiteral("jcys"), QStringLiteral("jcysxm")),
                 QStringLiteral("张三§李四§"));
        // Checking the raw bytes shows the list reached the disk GB18030-encoded, not only the
        // store.
        QVERIFY(readBytes(path()).contains(encodeGb18030(QStringLiteral("张三§李四§"))));

        AppSettings reloaded = AppSettings::load(store);
        QCOMPARE(reloaded.examiningDoctors, QStringList({QStringLiteral("张三"), QStringLiteral("李四")}));
        // Removal drops the name together with its § separator, from both examiningDoctorsText and
        // the stored entry.
        reloaded.removeExaminingDoctor(store, QStringLiteral("张三"));
        QCOMPARE(reloaded.examiningDoctorsText, QStringLiteral("李四§"));
        QCOMPARE(store.readValue(QStringLiteral("jcys"), QStringLiteral("jcysxm")), QStringLiteral("李四§"));
    }

    void departmentsAndTheirReferringDoctors()
    {
        SettingsStore store(path());
        AppSettings s = AppSettings::load(store);
        // Departments are the keys of section sjks; each key's value is that department's
        // referring doctors joined by §, as the read of 外科 below shows.
        s.addDepartment(store, QStringLiteral("内科"));
        s.addDepartment(store, QStringLiteral("外科"));
        // addReferringDoctor is static and writes to the store directly, not to the snapshot s.
        AppSettings::addReferringDoctor(store, QStringLiteral("外科"), QStringLiteral("王五"));
        AppSettings::addReferringDoctor(store, QStringLiteral("外科"), QStringLiteral("赵六"));
        // A department without referring doctors is still a department.
        const AppSettings reloaded = AppSettings::load(store);
        QCOMPARE(reloaded.departments, QStringList({QStringLiteral("内科"), QStringLiteral("外科")}));
        QVERIFY(AppSettings::referringDoctorsOf(store, QStringLiteral("内科")).isEmpty());
        AppSettings::removeReferringDoctor(store, QStringLiteral("外科"), QStringLiteral("王五"));
        QCOMPARE(store.readValue(QStringLiteral("sjks"), QStringLiteral("外科")), QStringLiteral("赵六§"));

        // Removing a department also removes its referring doctors, as the empty lookup that
        // follows confirms.
        s.removeDepartment(store, QStringLiteral("外科"));
        QCOMPARE(AppSettings::load(store).departments, QStringList{QStringLiteral("内科")});
        QVERIFY(AppSettings::referringDoctorsOf(store, QStringLiteral("外科")).isEmpty());
    }

    void onlyDepartmentsThatFitTheListingAreLoaded()
    {
        QString text = QStringLiteral("[sjks]\r\n");
        QStringList names;
        for (int i = 0; i < 60; ++i) {
            // Two Chinese characters of two bytes each plus two ASCII digits give the 6 bytes per
            // name.
            names << QStringLiteral("科室") + QString::number(i).rightJustified(2, u'0'); // 6 bytes
            text += names.last() + QStringLiteral("=\r\n");
        }
        writeText(path(), text);
        SettingsStore store(path());
        // 36 names of 6 bytes (7 with their zero byte) take 252 of the 254 bytes; one byte of
        // the 37th would fit, which is not a whole character.
        QCOMPARE(AppSettings::load(store).departments, names.mid(0, 36));

        // Adding a department the listing does not show keeps its referring doctors.
        AppSettings::addReferringDoctor(store, names.last(), QStringLiteral("王五"));
        // names.last() is the 60th name, outside the 36 that load lists.
        AppSettings s = AppSettings::load(store);
        s.addDepartment(store, names.last());
        QCOMPARE(AppSettings::referringDoctorsOf(store, names.last()), QStringList{QStringLiteral("王五")});
    }

    void passwordIsStoredAsASaltedVerifier()
    {
        SettingsStore store(path());
        AppSettings s = AppSettings::load(store);
        // The stored text has the form scheme$iterations$salt$hash, which the '$' split in
        // iterationCountIsBounded relies on.
        s.setPassword(store, QStringLiteral("abc123"));
        const QString stored = store.readValue(QStringLiteral("jcys"), QStringLiteral("dlmm"));
        QVERIFY(stored.startsWith(QStringLiteral("pbkdf2-sha256$")));
        QVERIFY(!stored.contains(QStringLiteral("abc123")));

        const AppSettings reloaded = AppSettings::load(store);
        QVERIFY(reloaded.hasPassword());
        QVERIFY(reloaded.checkPassword(QStringLiteral("abc123")));
        QVERIFY(!reloaded.checkPassword(QStringLiteral("abc124")));
        // Once a password is set, the empty string no longer matches.
        QVERIFY(!reloaded.checkPassword(QString()));

        s.setPassword(store, QStringLiteral("abc123"));
        QVERIFY(store.readValue(QStringLiteral("jcys"), QStringLiteral("dlmm")) != stored); // fresh salt

        // An empty password leaves an empty entry: the read returns empty text rather than the
        // default missing.
        s.setPassword(store, QString());
        QCOMPARE(store.readValue(QStringLiteral("jcys"), QStringLiteral("dlmm"), QStringLiteral("missing")),
                 QString());
        QVERIFY(!AppSettings::load(store).hasPassword());
    }

    // The file holding the verifier is readable by its owner only.
    void settingsFileIsOwnerOnly()
    {
        SettingsStore store(path());
        AppSettings s = AppSettings::load(store);
        s.setPassword(store, QStringLiteral("abc123"));
        // Qt reports User bits for the current user besides the Owner bits. Masking them out and
        // then requiring exactly ReadOwner and WriteOwner means no group or other bit is set.
        QCOMPARE(QFile::permissions(path()) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner);
    }

    // The iteration count comes from the file: outside a sane range the verifier is taken as
    // tampered with and matches nothing, before any work is spent on it.
    void iterationCountIsBounded_data()
    {
        QTest::addColumn<int>("iterations");
        QTest::addColumn<bool>("accepted");
        // 9999 is refused even though the hash would match, so 10000 is the lowest count
        // checkPassword accepts.
        QTest::newRow("below the range") << 9999 << false;
        QTest::newRow("lowest accepted") << 10000 << true;
    }
    void iterationCountIsBounded()
    {
        QFETCH(int, iterations);
        QFETCH(bool, accepted);
        AppSettings s;
        // makeVerifier builds a correct verifier with the given count, so each row tests only the
        // iteration bound.
        s.passwordVerifier = password::makeVerifier(QStringLiteral("pw"), iterations);
        QCOMPARE(s.checkPassword(QStringLiteral("pw")), accepted);
        // The same verifier claiming ten million iterations (seconds per login) is refused.
        QStringList parts = s.passwordVerifier.split(u'$');
        // parts[1] is the iteration-count field of the verifier.
        parts[1] = QStringLiteral("10000000");
        s.passwordVerifier = parts.join(u'$');
        QVERIFY(!s.checkPassword(QStringLiteral("pw")));
    }

    void malformedVerifierMatchesNothing_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("old scrambled text") << "x7#k";
        QTest::newRow("wrong scheme") << "md5$1$c2FsdA==$AAAA";
        // 999999999 lies above the accepted range, like the ten-million case.
        QTest::newRow("absurd iteration count") << "pbkdf2-sha256$999999999$c2FsdA==$AAAA";
        // '@' is not a base64 character, so the salt cannot be decoded.
        QTest::newRow("bad base64") << "pbkdf2-sha256$1$@@@$AAAA";
    }
    void malformedVerifierMatchesNothing()
    {
        QFETCH(QString, stored);
        AppSettings s;
        s.passwordVerifier = stored;
        // Using the stored text itself as the password must not match either.
        QVERIFY(!s.checkPassword(stored));
        QVERIFY(!s.checkPassword(QString()));
    }

    void pbkdf2MatchesPublishedVectors()
    {
        // Fixed PBKDF2-HMAC-SHA256 vectors with 64-byte output check pbkdf2Sha256 on its own,
        // apart from makeVerifier and the stored format.
        QCOMPARE(password::pbkdf2Sha256("passwd", "salt", 1, 64).toHex(),
                 QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                            "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"));
        QCOMPARE(password::pbkdf2Sha256("Password", "NaCl", 80000, 64).toHex(),
                 QByteArray("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
                            "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"));
    }

    void compactOnlyToggles()
    {
        SettingsStore store(path());
        // toggleCompactOnly returns the new state: true on the first call with no entry, false on
        // the second.
        QVERIFY(AppSettings::toggleCompactOnly(store));
        QCOMPARE(store.readValue(QStringLiteral("set"), QStringLiteral("zxsxjm")),
                 QStringLiteral("只显示小界面"));
        QVERIFY(AppSettings::load(store).compactOnly);
        QVERIFY(!AppSettings::toggleCompactOnly(store));
        // Turning it off leaves an empty entry, not a removed key, since the default missing is
        // not returned.
        QCOMPARE(store.readValue(QStringLiteral("set"), QStringLiteral("zxsxjm"), QStringLiteral("missing")),
                 QString());
        QVERIFY(!AppSettings::load(store).compactOnly);
    }

    void addressCaptions_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("caption");
        // Codes 0, 1 and 4 each have a caption; code 5 and text that is no number give an empty
        // caption.
        QTest::newRow("0") << "0"
                           << "地址";
        QTest::newRow("1") << "1"
                           << "住院号";
        QTest::newRow("4") << "4"
                           << "部位";
        QTest::newRow("5") << "5"
                           << "";
        QTest::newRow("text") << "x"
                              << "";
    }
    void addressCaptions()
    {
        QFETCH(QString, code);
        QFETCH(QString, caption);
        QCOMPARE(addressCaptionFor(code), caption);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestAppSettings)
#include "TestAppSettings.moc"
