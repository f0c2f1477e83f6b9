/*
 * Runs the workstation's start-up against a throwaway run folder and desktop. Startup takes a
 * StartupEnvironment and does its work in run(); its results are then read back through files(),
 * settings(), layout() and launcherPath(), and shutdown() ends it. Other tests call the same steps
 * directly: prepareWorkingFiles on a WorkingFiles built from the run folder, chooseLayout, the
 * DesktopLauncher functions and resolveRunFolder. Optional StartupHooks let a test record the
 * order of database preparation and closing.
 */
#include "app/DefaultPersonalFiles.h"
#include "app/DesktopLauncher.h"
#include "app/Startup.h"
#include "app/TextCodec.h"
#include "app/WorkingFilesSetup.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tavrik;

namespace {

// An unreadable or missing file gives an empty array, so it never equals non-empty expected bytes.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Parent folders are made first, so files can be placed in folders start-up has not yet created. A
// failed open records a test failure and returns without writing.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Hex, so the digest compares directly with the literal digests below.
QByteArray sha256(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// A run folder and a desktop of their own for each test.
struct Sandbox
{
    // Removed with everything in it when the Sandbox is destroyed.
    QTemporaryDir root;
    // A non-ASCII name, so every path start-up builds passes through Unicode handling.
    QString runFolder() const { return root.filePath(QStringLiteral("程序")); }
    QString desktop() const { return root.filePath(QStringLiteral("Desktop")); }
    // Only a path. The executable is never created, and launchers just record it.
    QString executable() const { return runFolder() + QStringLiteral("/tavrik"); }
    // The default height of 768 falls below 900 and so gives the compact layout.
    StartupEnvironment environment(int screenHeight = 768) const
    {
        // Only the run folder is made here; the desktop folder is not.
        QDir().mkpath(runFolder());
        return {runFolder(), executable(), desktop(), screenHeight};
    }
};

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaultPersonalFilesHaveTheirExactBytes()
    {
        // Digests of the reference texts encoded as GBK with CR LF by an independent encoder.
        const QByteArray templates = defaultPersonalTemplateFile();
        // Both files are fixed texts, so their size and digest pin every byte, including GBK
        // encoding and CR LF line ends.
        QCOMPARE(templates.size(), 742);
        QCOMPARE(sha256(templates),
                 QByteArray("1cbab136681b246de4195611f10fa718af560b5cdc8f668c2cd1093c928a9669"));
        QVERIFY(templates.startsWith(QByteArray("[\xb8\xce\xd4\xe0]\r\n"))); // "[肝脏]"
        const QByteArray remarks = defaultPersonalRemarkFile();
        QCOMPARE(remarks.size(), 742);
        QCOMPARE(sha256(remarks),
                 QByteArray("0e0654afc9baf11d8163591bfad29e355ee10fb5e4caf0baff5854f0c173cefd"));
        // Exactly three CR LF line ends in the remark file.
        QCOMPARE(remarks.count("\r\n"), 3);
    }

    void emptyRunFolderGetsTheAccessoryFolderAndDefaults()
    {
        Sandbox box;
        Startup startup(box.environment());
        startup.run();
        const WorkingFiles& files = startup.files();
        // The accessory folder lies directly inside the run folder.
        QCOMPARE(files.accessoryFolder(), box.runFolder() + QStringLiteral("/工作站附属文件"));
        QVERIFY(QFileInfo(files.accessoryFolder()).isDir());
        QCOMPARE(readBytes(files.personalTemplateFile()), defaultPersonalTemplateFile());
        QCOMPARE(readBytes(files.personalRemarkFile()), defaultPersonalRemarkFile());
        // Nothing has been set yet, so there is no settings file.
        QVERIFY(!QFile::exists(files.settingsFile()));
        // With no settings file, the default report title is used.
        QCOMPARE(startup.settings().reportTitle, QStringLiteral("XX医院超声影像报告单"));
    }

    void oldInstallationIsMigrated()
    {
        Sandbox box;
        // environment() is called for its side effect of creating the run folder before
        // WorkingFiles is used.
        const WorkingFiles files(box.environment().runFolder);
        const QString beside = box.runFolder() + u'/';
        writeBytes(beside + QStringLiteral("set.dll"), "[set]\r\nbgdbt=旧标题\r\n");
        writeBytes(beside + QStringLiteral("个人模板.txt"), "[old]\r\nk=v\r\n");
        writeBytes(beside + QStringLiteral("标志图片.bmp"), "BM-old-logo");
        writeBytes(beside + QStringLiteral("个人备注.txt"), "[个人备注]\r\nmine=1\r\n");
        // Older copies already in the accessory folder. The files beside the program must replace
        // them.
        writeBytes(files.settingsFile(), "[set]\r\nbgdbt=older\r\n");
        writeBytes(files.personalTemplateFile(), "older");
        writeBytes(files.logoFile(), "older");

        prepareWorkingFiles(files);

        QCOMPARE(readBytes(files.settingsFile()), QByteArray("[set]\r\nbgdbt=旧标题\r\n"));
        // The User flags describe the current user and are masked off, so only owner, group and
        // other bits are compared: owner read and write, nothing more.
        QCOMPARE(QFile::permissions(files.settingsFile()) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(readBytes(files.personalTemplateFile()), QByteArray("[old]\r\nk=v\r\n"));
        QCOMPARE(readBytes(files.logoFile()), QByteArray("BM-old-logo"));
        // The old files are moved, not copied; none stays beside the program.
        for (const char* name : {"set.dll", "个人模板.txt", "标志图片.bmp"})
            QVERIFY2(!QFile::exists(beside + QString::fromUtf8(name)), name);
        // The remark file beside the program is neither moved nor used.
        QCOMPARE(readBytes(beside + QStringLiteral("个人备注.txt")), QByteArray("[个人备注]\r\nmine=1\r\n"));
        // The accessory folder had no remark file, so it gets the default.
        QCOMPARE(readBytes(files.personalRemarkFile()), defaultPersonalRemarkFile());
    }

    void legacyTemporaryFilesBesideTheProgramAreRemoved()
    {
        Sandbox box;
        const WorkingFiles files(box.environment().runFolder);
        const QStringList names{QStringLiteral("临时图片.bmp"), QStringLiteral("临时图片.jpg"),
                                QStringLiteral("排序库.edb"),   QStringLiteral("排序库.edt"),
                                QStringLiteral("临时库.edb"),   QStringLiteral("临时库.edt")};
        for (const QString& name : names) {
            writeBytes(box.runFolder() + u'/' + name, "x");
            writeBytes(files.accessoryFolder() + u'/' + name, "x");
        }
        prepareWorkingFiles(files);
        for (const QString& name : names) {
            QVERIFY(!QFile::exists(box.runFolder() + u'/' + name));
            // The same names inside the accessory folder are left alone.
            QVERIFY(QFile::exists(files.accessoryFolder() + u'/' + name)); // only beside the program
        }
    }

    // A write that a kill cut short leaves its copy under the workstation's own temporary name;
    // start-up removes every such copy in the accessory folder and beside the program (the help
    // file), and nothing else, whatever it is called.
    void copiesOfInterruptedWritesAreRemoved()
    {
        Sandbox box;
        const WorkingFiles files(box.environment().runFolder);
        const QStringList folders{files.accessoryFolder(), files.runFolder()};
        // A stale copy is ".tavrik-", 16 lowercase hex digits, then ".part".
        const QStringList stale{QStringLiteral(".tavrik-00000000000000aa.part"),
                                QStringLiteral(".tavrik-9f0e1d2c3b4a5968.part")};
        // Backups with other suffixes, a non-hex middle and uppercase hex all fall outside that
        // pattern and must survive.
        const QStringList kept{
            QStringLiteral("set.dll.bak"),        QStringLiteral("set.dll.backup"),
            QStringLiteral("set.dll.MPRDXJ"),     QStringLiteral("个人模板.txt.orig01"),
            QStringLiteral(".tavrik-notes.part"), QStringLiteral(".tavrik-9F0E1D2C3B4A5968.part")};
        for (const QString& folder : folders) {
            // Every file holds settings-like text, so the name alone decides what is removed.
            for (const QString& name : stale + kept)
                writeBytes(folder + u'/' + name, "[jcys]\r\ndlmm=x\r\n");
        }
        prepareWorkingFiles(files);
        for (const QString& folder : folders) {
            for (const QString& name : stale)
                QVERIFY2(!QFile::exists(folder + u'/' + name), qPrintable(name));
            for (const QString& name : kept)
                QVERIFY2(QFile::exists(folder + u'/' + name), qPrintable(name));
        }
    }

    // A settings file an older version left readable by everyone holds the password verifier.
    void settingsFileBecomesOwnerOnly()
    {
        Sandbox box;
        const WorkingFiles files(box.environment().runFolder);
        writeBytes(files.settingsFile(), "[jcys]\r\ndlmm=verifier\r\n");
        QVERIFY(QFile::setPermissions(files.settingsFile(), QFile::ReadOwner | QFile::WriteOwner |
                                                                QFile::ReadGroup | QFile::ReadOther));
        prepareWorkingFiles(files);
        QCOMPARE(QFile::permissions(files.settingsFile()) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(readBytes(files.settingsFile()), QByteArray("[jcys]\r\ndlmm=verifier\r\n"));
    }

    void shutdownClosesDatabasesThenDeletesTheWorkDatabases()
    {
        Sandbox box;
        QStringList calls;
        StartupHooks hooks;
        hooks.prepareWorkDatabases = [&](const WorkingFiles& files) {
            calls << QStringLiteral("prepare");
            // The prepare hook itself creates the scratch database that shutdown must later
            // delete.
            writeBytes(files.scratchDatabaseFile(), "db");
        };
        hooks.closeDatabases = [&] {
            // The files are still there while the databases close.
            calls << (QFile::exists(box.runFolder() + QStringLiteral("/工作站附属文件/临时库.edb"))
                          ? QStringLiteral("close")
                          : QStringLiteral("close after delete"));
        };
        Startup startup(box.environment(), hooks);
        startup.run();
        const QString accessory = startup.files().accessoryFolder() + u'/';
        // The remaining work database files are added after run(), so shutdown() must find them on
        // disk rather than remember them.
        for (const char* name : {"排序库.edb", "排序库.edt", "临时库.edt"})
            writeBytes(accessory + QString::fromUtf8(name), "db");
        startup.shutdown();
        // prepare runs once in run() and close once in shutdown(), before any file is deleted.
        QCOMPARE(calls, QStringList({QStringLiteral("prepare"), QStringLiteral("close")}));
        const QStringList left = QDir(accessory).entryList(QDir::Files, QDir::Name);
        // Afterwards only the two personal files remain. Every .edb and .edt file is gone, and no
        // settings file was ever written.
        QCOMPARE(left, QStringList({QStringLiteral("个人备注.txt"), QStringLiteral("个人模板.txt")}));
    }

    void layoutChoice_data()
    {
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<bool>("compactOnly");
        QTest::addColumn<LayoutKind>("layout");
        QTest::addColumn<QSize>("thumbnail");
        const QSize small(64, 64);
        const QSize big(75, 75);
        QTest::newRow("768") << 768 << false << LayoutKind::Compact << small;
        // 899 is the last height that gives the compact layout; 900 is the first that gives the
        // large one.
        QTest::newRow("899") << 899 << false << LayoutKind::Compact << small;
        QTest::newRow("900") << 900 << false << LayoutKind::Large << big;
        QTest::newRow("1080") << 1080 << false << LayoutKind::Large << big;
        // zxsxjm forces the compact layout at any height.
        QTest::newRow("768 zxsxjm") << 768 << true << LayoutKind::Compact << small;
        QTest::newRow("900 zxsxjm") << 900 << true << LayoutKind::Compact << small;
        QTest::newRow("1080 zxsxjm") << 1080 << true << LayoutKind::Compact << small;
    }
    void layoutChoice()
    {
        QFETCH(int, screenHeight);
        QFETCH(bool, compactOnly);
        QFETCH(LayoutKind, layout);
        QFETCH(QSize, thumbnail);
        const LayoutChoice choice = chooseLayout(screenHeight, compactOnly);
        QCOMPARE(choice.layout, layout);
        QCOMPARE(choice.thumbnail, thumbnail);

        // The same through start-up, with "zxsxjm" read from the settings file.
        Sandbox box;
        if (compactOnly)
            writeBytes(WorkingFiles(box.environment().runFolder).settingsFile(),
                       encodeGb18030(QStringLiteral("[set]\r\nzxsxjm=只显示小界面\r\n")));
        Startup startup(box.environment(screenHeight));
        startup.run();
        QCOMPARE(startup.layout().layout, layout);
    }

    void launcherIsCreatedOnce()
    {
        Sandbox box;
        Startup first(box.environment());
        first.run();
        const QString launcher = box.desktop() + u'/' + DesktopLauncher::fileName();
        QCOMPARE(first.launcherPath(), launcher);
        QCOMPARE(DesktopLauncher::target(launcher), box.executable());
        // The owner's execute bit must be set.
        QVERIFY(QFile::permissions(launcher) & QFile::ExeOwner);
        const QByteArray written = readBytes(launcher);

        Startup second(box.environment());
        second.run();
        QCOMPARE(second.launcherPath(), launcher);
        // A second start-up finds the launcher it made before and neither adds a file nor rewrites
        // this one.
        QCOMPARE(QDir(box.desktop()).entryList(QDir::Files).size(), 1);
        QCOMPARE(readBytes(launcher), written);
    }

    void existingLaunchersAreRecognisedByTheirTarget_data()
    {
        QTest::addColumn<QString>("otherTarget");
        QTest::addColumn<bool>("recognised");
        // An empty otherTarget means the existing launcher points at this program but under a
        // different file name.
        QTest::newRow("this program under another name") << QString() << true;
        QTest::newRow("a copy in another folder") << QStringLiteral("/opt/其他 副本/tavrik") << false;
    }
    void existingLaunchersAreRecognisedByTheirTarget()
    {
        QFETCH(QString, otherTarget);
        QFETCH(bool, recognised);
        Sandbox box;
        const QString program = otherTarget.isEmpty() ? box.executable() : otherTarget;
        // Named like ours when it points elsewhere: the new launcher must not overwrite it.
        const QString existing = box.desktop() + u'/' +
                                 (recognised ? QStringLiteral("超声.desktop") : DesktopLauncher::fileName());
        // The existing launcher is built with the same contents() the program uses.
        writeBytes(existing, DesktopLauncher::contents(program, QStringLiteral("/tmp")));
        QCOMPARE(DesktopLauncher::target(existing), program);

        const QString found = DesktopLauncher::ensure(box.desktop(), box.executable(), box.runFolder());
        // A launcher aimed at this program is reused under its own name. One aimed elsewhere is
        // kept, and a second file is made under another name.
        QCOMPARE(found == existing, recognised);
        QCOMPARE(DesktopLauncher::target(found), box.executable());
        // The other copy's launcher is left pointing where it did.
        QCOMPARE(DesktopLauncher::target(existing), program);
        QCOMPARE(QDir(box.desktop()).entryList(QDir::Files).size(), recognised ? 1 : 2);
    }

    void launcherTargetReadsTheExecLine_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("target");
        QTest::newRow("plain") << QByteArray("[Desktop Entry]\nType=Application\nExec=/usr/bin/tavrik %f\n")
                               << QStringLiteral("/usr/bin/tavrik");
        QTest::newRow("quoted with escapes")
            << QByteArray("[Desktop Entry]\nExec=\"/home/a b/\\\\$x/\xe8\xb6\x85\xe5\xa3\xb0\" --x\n")
            << QStringLiteral("/home/a b/$x/超声");
        // An Exec line counts only inside the [Desktop Entry] group. Elsewhere the result is
        // empty.
        QTest::newRow("Exec of another group")
            << QByteArray("[Desktop Action New]\nExec=/usr/bin/tavrik\n") << QString();
    }
    void launcherTargetReadsTheExecLine()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QString, target);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.desktop"));
        writeBytes(path, entry);
        QCOMPARE(DesktopLauncher::target(path), target);
    }

    void runFolderChoice()
    {
        QTemporaryDir dir;
        // An existing folder given first is taken as it is.
        QCOMPARE(resolveRunFolder(dir.path(), QStringLiteral("/usr/bin"), QStringLiteral("/data")),
                 dir.path());
        // With nothing given first, the program's folder is used if it exists.
        QCOMPARE(resolveRunFolder(QString(), dir.path(), QStringLiteral("/data")), dir.path());
        // A program folder that does not exist falls back to the third argument.
        QCOMPARE(resolveRunFolder(QString(), QStringLiteral("/nonexistent/folder"), QStringLiteral("/data")),
                 QStringLiteral("/data"));
        // An installed program keeps no doctor's files beside it, even run by an administrator who
        // could write there.
        for (const char* installed : {"/usr/lib/tavrik", "/usr/bin", "/opt/tavrik/bin"})
            QCOMPARE(resolveRunFolder(QString(), QString::fromLatin1(installed), QStringLiteral("/data")),
                     QStringLiteral("/data"));
        // Matching respects path boundaries, so "/usrdata" is not taken as lying under "/usr".
        QVERIFY(!isSystemProgramFolder(QStringLiteral("/usrdata/tavrik")));
        QVERIFY(!isSystemProgramFolder(QStringLiteral("/home/doctor/tavrik")));
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "TestStartup.moc"
