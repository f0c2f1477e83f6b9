/*
 * Exercises LoginSession against a fresh run folder per test: password checks at login and unlock,
 * the login page's texts, refusals for missing, foreign, oversized, older or unwritable databases,
 * and creating, replacing and browsing for databases. Each test builds its own Fixture, whose
 * AppContext hands the session the working files, the settings store, the in-memory settings,
 * scripted prompts and a manual clock. ScriptedPrompts records every dialog and message shown and
 * answers questions and file dialogs from what was queued, in order, so answers are queued before
 * the call that asks. Results are read back both from the session and from the settings, in memory
 * and reloaded from the store.
 */
#include "store/LoginSession.h"
#include "support/ManualClock.h"
#include "support/ScriptedPrompts.h"
#include "support/WriteLimits.h"
#include "tests/store/LibraryBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tavrik;

namespace {

// The prompt texts are compared exactly, line breaks included, so a change of wording in the
// session must be made here too.
const QString kNotADatabase =
    QStringLiteral("数据库不正确！\r\n"
                   "请点击新建按钮新建一个数据库，或点击浏览按钮指定本软件以前创建的数据库。");
const QString kWrongPassword = QStringLiteral("密码有误，请重新填写。");
const QString kCannotWrite = QStringLiteral("数据库未能创建：文件无法写入。\r\n请另选一个文件夹。");
const QString kFolderNotWritable =
    QStringLiteral("数据库未能创建：所选文件夹不存在或不可写入。\r\n请另选一个文件夹。");

// The number of rows of the library at path, or -1 when it does not open.
int rowsOf(const QString& path)
{
    // Opens the library apart from any session, with its own prompts and a sort file named after
    // path; any result other than Opened counts as not opening.
    test::ScriptedPrompts prompts;
    ReportLibrary library;
    if (library.openLibrary(path, prompts, path + QStringLiteral(".sort.edb")) !=
        ReportLibrary::OpenResult::Opened)
        return -1;
    // itemCount counts year and month rows as well, so appendNumberedExaminations with 3
    // examinations gives 5 rows: a year, a month and three examinations.
    return library.itemCount();
}

// A run folder with its settings, a valid report database "报告.edb" and scripted prompts.
struct Fixture
{
    // Members are built in declaration order, and each later one takes the earlier ones, so home
    // must precede files, files the store, and the context the session.
    QTemporaryDir home;
    WorkingFiles files{home.path()};
    SettingsStore store{files.settingsFile()};
    AppSettings settings;
    test::ScriptedPrompts prompts;
    test::ManualClock clock;
    AppContext context{files, store, settings, prompts, clock, LayoutKind::Compact};
    LoginSession session{context};
    QString database = home.filePath(QStringLiteral("报告.edb"));

    Fixture()
    {
        // The accessory folder is made up front, and an empty library pair is created at database,
        // so every test starts from a valid library with no rows.
        QDir().mkpath(files.accessoryFolder());
        ReportLibrary::createLibrary(database);
    }
};

} // namespace

class TestLoginSession : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // With no password set, the untouched hint or an emptied field logs in and any other text is
    // refused; with one set, typed text is compared after full-width letters become half-width and
    // blanks, the ideographic space among them, are dropped, while letter case still counts.
    void passwordAtLogin_data()
    {
        QTest::addColumn<QString>("password"); // set beforehand; empty: none
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("no password, hint untouched") << "" << LoginSession::kPasswordHint << true;
        QTest::newRow("no password, field emptied") << ""
                                                    << "" << true;
        QTest::newRow("no password, text typed") << ""
                                                 << "123" << false;
        QTest::newRow("right password") << "abc12"
                                        << "abc12" << true;
        QTest::newRow("full-width password") << "abc12"
                                             << "ａｂｃ１２" << true;
        QTest::newRow("password with blanks") << "abc12"
                                              << " ab　c 12 " << true;
        QTest::newRow("wrong password") << "abc12"
                                        << "abc" << false;
        QTest::newRow("hint is no password when one is set")
            << "abc12" << LoginSession::kPasswordHint << false;
        QTest::newRow("letter case counts") << "abc12"
                                            << "ABC12" << false;
    }
    void passwordAtLogin()
    {
        QFETCH(QString, password);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        Fixture f;
        // An empty password column leaves the settings without a password.
        if (!password.isEmpty())
            f.settings.setPassword(f.store, password);
        const auto result = f.session.login(typed, f.database);
        QCOMPARE(result == LoginSession::LoginResult::LoggedIn, accepted);
        QCOMPARE(f.session.loggedIn(), accepted);
        // A refusal shows exactly one message, with the "提示" title and the information icon, and
        // leaves the library closed.
        if (!accepted) {
            QCOMPARE(f.prompts.messages(), QStringList{kWrongPassword});
            QCOMPARE(f.prompts.last()->title, QStringLiteral("提示"));
            QCOMPARE(f.prompts.last()->icon, PromptIcon::Information);
            QVERIFY(!f.session.library().isOpen());
        } else {
            QVERIFY(f.prompts.shown().isEmpty());
            QVERIFY(f.session.library().isOpen());
        }
    }

    // With nothing stored, the page shows the password field unmasked with its hint, the database
    // placeholder text and the first-use hint.
    void preparedPage()
    {
        Fixture f;
        LoginSession::PageSetup setup = f.session.preparePage();
        QVERIFY(!setup.passwordMasked);
        QCOMPARE(setup.passwordText, QStringLiteral("未设密码可直接登录"));
        QCOMPARE(setup.databaseText, QStringLiteral("数据库未指定"));
        QVERIFY(setup.firstUseHintVisible);

        // A stored path without ".edb" is shown, and logged in, with it.
        f.settings.setDatabasePath(f.store, f.home.filePath(QStringLiteral("报告")));
        // Once a password is set, the field is masked and empty and the first-use hint is hidden.
        f.settings.setPassword(f.store, QStringLiteral("pw"));
        setup = f.session.preparePage();
        QVERIFY(setup.passwordMasked);
        QVERIFY(setup.passwordText.isEmpty());
        QVERIFY(!setup.firstUseHintVisible);
        // The stored "报告" comes back as the existing "报告.edb", and logging in with that text opens
        // the library at that path.
        QCOMPARE(setup.databaseText, f.database);
        QCOMPARE(f.session.login(QStringLiteral("pw"), setup.databaseText),
                 LoginSession::LoginResult::LoggedIn);
        QCOMPARE(f.session.library().path(), f.database);

        // This stored path is shown exactly as stored, with no ".edb" added after ".bak".
        f.settings.setDatabasePath(f.store, QStringLiteral("D:/X.EDB.bak"));
        QCOMPARE(f.session.preparePage().databaseText, QStringLiteral("D:/X.EDB.bak"));
    }

    // An empty field, one of blanks only, or the placeholder text all count as no database chosen.
    void noDatabaseChosen_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "  ";
        QTest::newRow("not chosen") << "数据库未指定";
    }
    void noDatabaseChosen()
    {
        QFETCH(QString, field);
        Fixture f;
        QCOMPARE(f.session.login(LoginSession::kPasswordHint, field), LoginSession::LoginResult::NoDatabase);
        QCOMPARE(f.prompts.messages(),
                 QStringList{QStringLiteral(
                     "请点击新建按钮新建一数据库，或点击浏览按钮指定本软件以前创建的数据库。")});
    }

    // The limit is 2'144'000'000 bytes of the companion file: one byte over asks whether to log in
    // anyway, and a file of exactly the limit is not asked about.
    void companionSizeQuestion_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("one byte over, no") << qint64(2'144'000'001) << false << true << false;
        QTest::newRow("one byte over, yes") << qint64(2'144'000'001) << true << true << true;
        QTest::newRow("exactly the limit") << qint64(2'144'000'000) << false << false << true;
    }
    void companionSizeQuestion()
    {
        QFETCH(qint64, size);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(bool, loggedIn);
        Fixture f;
        // A real companion grown (sparsely) to the size; the data it holds stays readable.
        QVERIFY(QFile::resize(RecordDatabase::companionPath(f.database), size));
        // When no question is asked, the queued answer is never taken.
        f.prompts.queueYesNo(answer);
        const auto result = f.session.login(LoginSession::kPasswordHint, f.database);
        QCOMPARE(f.session.loggedIn(), loggedIn);
        if (asked) {
            QCOMPARE(f.prompts.shown().size(), 1);
            const auto& question = f.prompts.shown().first();
            QCOMPARE(question.kind, test::ScriptedPrompts::Shown::YesNo);
            QCOMPARE(question.title, QStringLiteral("提示"));
            QCOMPARE(question.text,
                     QStringLiteral("当前数据库数据量接近上限，建议点击新建按钮另建一个数据库。\r\n"
                                    "您是否仍要登录当前数据库？"));
            // The question defaults to no, so simply confirming the dialog does not log in.
            QVERIFY(!question.defaultYes);
        } else {
            QVERIFY(f.prompts.shown().isEmpty());
        }
        // Only a declined question is checked for SizeDeclined; an accepted one logs in, as the
        // loggedIn column says.
        if (!answer && asked) {
            QCOMPARE(result, LoginSession::LoginResult::SizeDeclined);
            QVERIFY(!f.session.library().isOpen());
        }
    }

    void notAReportDatabase()
    {
        Fixture f;
        // A text file given the ".edb" name stands for a file that is not a report database.
        const QString text = f.home.filePath(QStringLiteral("说明.edb"));
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a database");
        file.close();
        QCOMPARE(f.session.login(LoginSession::kPasswordHint, text), LoginSession::LoginResult::NotADatabase);
        QCOMPARE(f.prompts.messages(), QStringList{kNotADatabase});
        QCOMPARE(f.prompts.last()->icon, PromptIcon::Information);
        QVERIFY(!f.session.loggedIn());
        // The refused file leaves no rows in the session's tree.
        QCOMPARE(f.session.library().tree().nodeCount(), 0);
        // A database that is missing altogether gives the same message and creates nothing.
        f.prompts.clear();
        const QString missing = f.home.filePath(QStringLiteral("无.edb"));
        QCOMPARE(f.session.login(LoginSession::kPasswordHint, missing),
                 LoginSession::LoginResult::NotADatabase);
        QVERIFY(!QFileInfo::exists(missing));
        QCOMPARE(f.prompts.messages(), QStringList{kNotADatabase});
    }

    void declinedUpgradeDoesNotLogIn()
    {
        Fixture f;
        const QString older = f.home.filePath(QStringLiteral("旧.edb"));
        QList<FieldSpec> fields = library::schema();
        // Dropping this field from the schema yields a database in the layout of an older version,
        // so opening it asks whether to upgrade.
        fields.removeAt(15); // "地址标识"
        QVERIFY(RecordDatabase::create(older, library::kTable, fields));
        f.prompts.queueYesNo(false);
        QCOMPARE(f.session.login(LoginSession::kPasswordHint, older),
                 LoginSession::LoginResult::UpgradeDeclined);
        QVERIFY(!f.session.loggedIn());
        // Lock fails because the declined upgrade left the session logged out.
        QVERIFY(!f.session.lock());
        QCOMPARE(f.prompts.messages(), QStringList());
    }

    void lockAndUnlock()
    {
        Fixture f;
        // Locking needs a logged-in session.
        QVERIFY(!f.session.lock()); // not logged in: nothing to lock
        f.settings.setPassword(f.store, QStringLiteral("pw"));
        QCOMPARE(f.session.login(QStringLiteral("pw"), f.database), LoginSession::LoginResult::LoggedIn);
        QVERIFY(f.session.lock());
        QVERIFY(f.session.locked());
        QVERIFY(f.session.library().isOpen()); // nothing is closed by locking

        // A wrong unlock shows its own message, with no icon, and the session stays locked.
        QVERIFY(!f.session.unlock(QStringLiteral("wrong")));
        QCOMPARE(f.prompts.messages(), QStringList{QStringLiteral("您输入的密码不正确。")});
        QCOMPARE(f.prompts.last()->title, QStringLiteral("提示"));
        QCOMPARE(f.prompts.last()->icon, PromptIcon::None);
        QVERIFY(f.session.locked());
        // Unlocking folds full-width letters as login does, so "ｐｗ" matches "pw".
        QVERIFY(f.session.unlock(QStringLiteral("ｐｗ")));
        QVERIFY(!f.session.locked());
        QVERIFY(f.session.loggedIn());
    }

    void unlockWithoutPasswordTakesAnEmptyField()
    {
        Fixture f;
        QCOMPARE(f.session.login(LoginSession::kPasswordHint, f.database),
                 LoginSession::LoginResult::LoggedIn);
        // With no password set, only an empty field unlocks; any typed text, "x" here, is refused.
        QVERIFY(f.session.lock());
        QVERIFY(!f.session.unlock(QStringLiteral("x")));
        QVERIFY(f.session.unlock(QString()));
    }

    void cancelledNewDatabaseChangesNothing()
    {
        Fixture f;
        f.settings.setDatabasePath(f.store, f.database);
        QCOMPARE(f.session.login(LoginSession::kPasswordHint, f.database),
                 LoginSession::LoginResult::LoggedIn);
        // With no file name queued, the save dialog counts as cancelled and newDatabase returns
        // nothing.
        QCOMPARE(f.session.newDatabase(), std::nullopt);
        const auto& dialog = f.prompts.shown().last();
        QCOMPARE(dialog.kind, test::ScriptedPrompts::Shown::SaveFile);
        QCOMPARE(dialog.title, QStringLiteral("新建数据库"));
        // The filter holds a shown text and a pattern joined by "|", the text using full-width
        // parentheses.
        QCOMPARE(dialog.filter, QStringLiteral("数据库文件（*.edb）|*.edb"));
        QVERIFY(QFileInfo(dialog.startFolder).isDir());
        // A cancelled dialog keeps the session logged in, the library open and the stored path as
        // it was.
        QVERIFY(f.session.loggedIn());
        QVERIFY(f.session.library().isOpen());
        QCOMPARE(f.settings.databasePath, f.database);
    }

    // The dialogs start in the documents folder, or in the home folder when there is none (a
    // missing start folder would be offered as the file name).
    void databaseDialogsStartInAnExistingFolder()
    {
        QTemporaryDir home;
        // HOME is replaced before the fixture is built so the standard locations resolve under the
        // temporary folder, and it is put back at the end.
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        Fixture f;
        QCOMPARE(f.session.newDatabase(), std::nullopt);
        // With no Documents folder under HOME, the dialog starts in HOME itself.
        QCOMPARE(f.prompts.shown().last().startFolder, home.path());

        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
        QCOMPARE(f.session.newDatabase(), std::nullopt);
        // Once Documents exists, the dialog starts in the documents location.
        QCOMPARE(f.prompts.shown().last().startFolder,
                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        qputenv("HOME", oldHome);
    }

    void newDatabaseIsCreatedAndRemembered()
    {
        Fixture f;
        QCOMPARE(f.session.login(LoginSession::kPasswordHint, f.database),
                 LoginSession::LoginResult::LoggedIn);
        const QString chosen = f.home.filePath(QStringLiteral("新库"));
        f.prompts.queueFileName(chosen);
        // A chosen name without its extension gets ".edb" added, and the returned path carries it.
        QCOMPARE(f.session.newDatabase(), chosen + QStringLiteral(".edb"));
        // Creating a database logs out and closes the library that was open.
        QVERIFY(!f.session.loggedIn());
        QVERIFY(!f.session.library().isOpen());
        // Both files of the pair exist: the ".edb" path and its ".edt" companion.
        QVERIFY(QFileInfo::exists(chosen + QStringLiteral(".edt")));
        QCOMPARE(f.settings.databasePath, chosen + QStringLiteral(".edb"));
        // The new path is stored both in the in-memory settings and in the settings file that load
        // reads back.
        QCOMPARE(AppSettings::load(f.store).databasePath, chosen + QStringLiteral(".edb"));
        QCOMPARE(f.session.login(LoginSession::kPasswordHint, chosen + QStringLiteral(".edb")),
                 LoginSession::LoginResult::LoggedIn);
    }

    // The dialog's name may come without its extension; the question is asked for the name with it.
    void newDatabaseAsksBeforeReplacingOne()
    {
        Fixture f;
        QVERIFY(test::appendNumberedExaminations(f.database, 3));
        // The name is typed without ".edb", yet the question that follows names the full path of
        // the existing "报告.edb".
        const QString typed = f.home.filePath(QStringLiteral("报告"));
        f.prompts.queueFileName(typed);
        f.prompts.queueYesNo(false);
        // Two prompts are shown: the save dialog and the question, which is declined.
        QCOMPARE(f.session.newDatabase(), std::nullopt);
        QCOMPARE(f.prompts.shown().size(), 2);
        const auto& question = f.prompts.shown().last();
        QCOMPARE(question.kind, test::ScriptedPrompts::Shown::YesNo);
        QCOMPARE(question.title, QStringLiteral("询问"));
        QCOMPARE(question.text,
                 QStringLiteral("“%1”已存在。\r\n新建将以空数据库替换它，其中的全部记录将被删除。"
                                "\r\n是否替换？")
                     .arg(f.database));
        QVERIFY(!question.defaultYes);
        // Declining keeps the five rows and stores no path.
        QCOMPARE(rowsOf(f.database), 5);
        QVERIFY(f.settings.databasePath.isEmpty());

        f.prompts.queueFileName(typed);
        f.prompts.queueYesNo(true);
        // Accepting replaces the pair with an empty one and stores its path.
        QCOMPARE(f.session.newDatabase(), f.database);
        QCOMPARE(rowsOf(f.database), 0);
        QCOMPARE(f.settings.databasePath, f.database);
        // Only the two files of the pair match "报告.*" once the replacement is done.
        QCOMPARE(QDir(f.home.path()).entryList({QStringLiteral("报告.*")}, QDir::Files),
                 (QStringList{QStringLiteral("报告.edb"), QStringLiteral("报告.edt")}));
    }

    // Replacing a database that another running copy holds would send that copy's saves to files
    // without a name; it is refused, and the held database keeps its records.
    void databaseHeldElsewhereIsNotReplaced()
    {
        Fixture f;
        QVERIFY(test::appendNumberedExaminations(f.database, 3));
        QProcess holder;
        // The helper process opens the database and holds it; its first output is taken as the
        // sign that it holds the file.
        holder.start(QStringLiteral(CRASH_WRITER), {QStringLiteral("hold"), f.database});
        QVERIFY(holder.waitForReadyRead(10000));
        f.prompts.queueFileName(f.database);
        f.prompts.queueYesNo(true);
        // Even with the replacement accepted, a database held by another process is not replaced
        // and nothing is returned.
        QCOMPARE(f.session.newDatabase(), std::nullopt);
        QCOMPARE(f.prompts.messages(),
                 QStringList{QStringLiteral("数据库未能创建：“%1”正被另一个程序使用，不能替换。\r\n"
                                            "请关闭使用它的程序后再试，或另选一个文件名。")
                                 .arg(f.database)});
        QVERIFY(f.settings.databasePath.isEmpty());
        // The holder is killed and waited for so the files are free before the rows are counted
        // again.
        holder.kill();
        QVERIFY(holder.waitForFinished(10000));
        QCOMPARE(rowsOf(f.database), 5);
    }

    // A failed creation is said, with its reason; nothing is remembered and no half pair is left.
    void failedCreationIsReported_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("message");
        // A read-only folder and a missing one give the same folder message; refused writes give
        // the file message.
        QTest::newRow("read-only folder") << "read-only" << kFolderNotWritable;
        QTest::newRow("missing folder") << "missing" << kFolderNotWritable;
        QTest::newRow("writes refused as on a full disk") << "size limit" << kCannotWrite;
    }
    void failedCreationIsReported()
    {
        QFETCH(QString, refusal);
        QFETCH(QString, message);
        Fixture f;
        const QString folder = f.home.filePath(QStringLiteral("库"));
        QVERIFY(QDir().mkpath(folder));
        QString chosen = QDir(folder).filePath(QStringLiteral("新库.edb"));
        // The guards are optionals so that the row decides which one is set up, and each can be
        // ended before the checks below run.
        std::optional<test::ReadOnlyFolder> readOnly;
        std::optional<test::FileSizeLimit> sizeLimit;
        if (refusal == u"read-only") {
            readOnly.emplace(folder);
            // Some systems let the test write into a folder despite its mode, and then the case
            // cannot be run.
            if (!readOnly->active())
                QSKIP("this system lets the test write into a read-only folder");
        } else if (refusal == u"missing") {
            chosen = f.home.filePath(QStringLiteral("无/新库.edb"));
        } else {
            // Writes beyond 4096 bytes are refused, as on a full disk.
            sizeLimit.emplace(4096);
            QVERIFY(sizeLimit->active());
        }
        f.prompts.queueFileName(chosen);
        QCOMPARE(f.session.newDatabase(), std::nullopt);
        // The write limit and the folder's mode are undone before the checks, so listing the
        // folder and reloading the settings run without them.
        sizeLimit.reset();
        readOnly.reset();
        QCOMPARE(f.prompts.messages(), QStringList{message});
        QVERIFY(f.settings.databasePath.isEmpty());
        QCOMPARE(AppSettings::load(f.store).databasePath, QString());
        // No file of the pair is left behind in the folder.
        QVERIFY(QDir(folder).entryList(QDir::Files).isEmpty());
    }

    void loginInAReadOnlyFolderSaysSo()
    {
        Fixture f;
        // The folder holding an existing, valid database is made read-only, so only the folder
        // refuses writes.
        test::ReadOnlyFolder readOnly(f.home.path());
        if (!readOnly.active())
            QSKIP("this system lets the test write into a read-only folder");
        QCOMPARE(f.session.login(LoginSession::kPasswordHint, f.database),
                 LoginSession::LoginResult::FolderNotWritable);
        QCOMPARE(f.prompts.messages(),
                 QStringList{QStringLiteral("数据库所在的文件夹不可写入，无法登录此数据库。\r\n"
                                            "请把数据库移到可写入的文件夹，或点击新建按钮新建一个数据库。")});
        QVERIFY(!f.session.loggedIn());
    }

    // The settings file keeps a value on one line: a path with a line break would come back with
    // a blank in its place, naming a file that does not exist.
    void pathsWithLineBreaksAreRefused()
    {
        Fixture f;
        // The file name holds a line break, which the settings file could not keep on one line.
        const QString broken = f.home.filePath(QStringLiteral("a\nb.edb"));
        const QString pathMessage = QStringLiteral("数据库路径中含有换行符，无法保存，请重新选择。");
        f.prompts.queueFileName(broken);
        QCOMPARE(f.session.newDatabase(), std::nullopt);
        // newDatabase refuses the path before creating anything.
        QVERIFY(!QFileInfo::exists(broken));
        f.prompts.queueFileName(broken);
        // browseDatabase refuses the same path with the same message.
        QCOMPARE(f.session.browseDatabase(), std::nullopt);
        QCOMPARE(f.prompts.messages(), (QStringList{pathMessage, pathMessage}));
        QCOMPARE(AppSettings::load(f.store).databasePath, QString());
    }

    void browseStoresThePathUnchanged()
    {
        Fixture f;
        // With no name queued, the open dialog is cancelled and nothing is stored.
        QCOMPARE(f.session.browseDatabase(), std::nullopt);
        QCOMPARE(f.prompts.last()->title, QStringLiteral("打开数据库"));
        QVERIFY(f.settings.databasePath.isEmpty());
        f.prompts.queueFileName(QStringLiteral("/data/旧库"));
        // Browsing stores the chosen path as it is, with no ".edb" added, unlike newDatabase.
        QCOMPARE(f.session.browseDatabase(), QStringLiteral("/data/旧库"));
        QCOMPARE(AppSettings::load(f.store).databasePath, QStringLiteral("/data/旧库"));
    }

    void firstRunPassword()
    {
        Fixture f;
        using Result = LoginSession::FirstPasswordResult;
        // When the first dialog is not accepted, the result is Closed and no password is stored.
        QCOMPARE(f.session.acceptFirstPassword(false, QStringLiteral("a"), QStringLiteral("b")),
                 Result::Closed);
        QVERIFY(!f.settings.hasPassword());
        // Two entries that differ, "ab" and "abc", ask for another try and store nothing.
        QCOMPARE(f.session.acceptFirstPassword(true, QStringLiteral("ab"), QStringLiteral("abc")),
                 Result::Retry);
        QVERIFY(!f.settings.hasPassword());
        // "ａｂ 1" and "ａｂ1" both fold to "ab1", so they match and the password is stored.
        QCOMPARE(f.session.acceptFirstPassword(true, QStringLiteral("ａｂ 1"), QStringLiteral("ａｂ1")),
                 Result::Closed);
        QVERIFY(f.settings.hasPassword());
        // Stored as login compares it: typed in half-width it matches.
        QCOMPARE(f.session.login(QStringLiteral("ab1"), f.database), LoginSession::LoginResult::LoggedIn);
        // The stored verifier does not contain the folded password as plain text.
        QVERIFY(!AppSettings::load(f.store).passwordVerifier.contains(QStringLiteral("ab1")));
    }
};

QTEST_GUILESS_MAIN(TestLoginSession)
#include "TestLoginSession.moc"
