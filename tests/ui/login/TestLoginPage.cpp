/*
 * Drives the login page through a real main window, in both layouts where a test has a data table.
 * Each test builds a `Window` fixture over a fresh temporary folder holding an empty report
 * library. The tests check the first-use page and locking and unlocking the working tabs with a
 * password. They also cover a wrong database, a schema upgrade, and making or browsing for a
 * database. Dialogs are answered by the scripted prompts instead of a user. Results are read back
 * from widgets, settings and prompt records.
 */
#include "store/LoginSession.h"
#include "support/ManualClock.h"
#include "support/ScriptedPrompts.h"
#include "ui/login/FirstPasswordDialog.h"
#include "ui/login/LoginPage.h"
#include "ui/window/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tavrik;

namespace {

// A main window of one layout over a temporary run folder holding a report database.
struct Window
{
    // Member order matters: `files`, `store`, `database` and `context` are built from earlier
    // members, so `home` must come first and be created before them.
    QTemporaryDir home;
    WorkingFiles files{home.path()};
    SettingsStore store{files.settingsFile()};
    AppSettings settings;
    test::ScriptedPrompts prompts;
    test::ManualClock clock;
    // Holds references to the members above, so it must be declared after them and before
    // `window`.
    AppContext context;
    QString database = home.filePath(QStringLiteral("报告.edb"));
    std::unique_ptr<MainWindow> window;

    // An empty `password` leaves the settings without one. `withDatabase` false leaves the
    // database path unset, though the library file is still created.
    explicit Window(LayoutKind layout, const QString& password = {}, bool withDatabase = true)
        : context{files, store, settings, prompts, clock, layout, home.filePath("桌面")}
    {
        // The accessory folder is created before the main window is built.
        QDir().mkpath(files.accessoryFolder());
        ReportLibrary::createLibrary(database);
        if (!password.isEmpty())
            settings.setPassword(store, password);
        if (withDatabase)
            settings.setDatabasePath(store, database);
        // Built last, in the body, so the window starts from the password and database path
        // already written to the settings.
        window = std::make_unique<MainWindow>(context);
    }

    LoginPage& page() { return *window->loginPage(); }
    QTabWidget& pages() { return *window->pages(); }
    // True only when tabs 1 to 4 are all enabled; a mix of enabled and disabled tabs also gives
    // false.
    bool workingPagesEnabled()
    {
        for (int i = 1; i <= 4; ++i) {
            if (pages().isTabEnabled(i) != pages().isTabEnabled(1))
                return false;
        }
        return pages().isTabEnabled(1);
    }
    void typePassword(const QString& text)
    {
        page().passwordField()->clear();
        page().passwordField()->insert(text); // as typed, full-width characters included
    }
};

} // namespace

class TestLoginPage : public QObject
{
    Q_OBJECT
private:
    void layouts()
    {
        // Shared data table for the `_data` slots. Every test that uses it runs once per layout.
        QTest::addColumn<LayoutKind>("layout");
        QTest::newRow("compact") << LayoutKind::Compact;
        QTest::newRow("large") << LayoutKind::Large;
    }

private Q_SLOTS:
    void preparedPage_data() { layouts(); }
    void preparedPage()
    {
        QFETCH(LayoutKind, layout);
        // No password and no database path, so the page shows its first-use state.
        Window w(layout, {}, false);
        LoginPage& page = w.page();
        QCOMPARE(page.passwordField()->echoMode(), QLineEdit::Normal);
        // With no password set, the field shows this hint as plain, unmasked text rather than as a
        // placeholder.
        QCOMPARE(page.passwordField()->text(), QStringLiteral("未设密码可直接登录"));
        QCOMPARE(page.databaseField()->text(), QStringLiteral("数据库未指定"));
        QVERIFY(!page.firstUseHint()->isHidden());
        QCOMPARE(page.firstUseHint()->text(),
                 QStringLiteral("如果首次使用本软件，请先点击新建按钮，新建一超声数据库后再登录。"));
        QVERIFY(page.upgradeNotice()->isHidden());
        QCOMPARE(page.passwordField()->accessibleName(), QStringLiteral("登录密码"));
        QCOMPARE(page.databaseField()->accessibleName(), QStringLiteral("数据库"));
        QCOMPARE(page.newButton()->accessibleName(), QStringLiteral("新建"));

        // Clicking into the field masks it and takes the hint away.
        QTest::mouseClick(page.passwordField(), Qt::LeftButton);
        QCOMPARE(page.passwordField()->echoMode(), QLineEdit::Password);
        QVERIFY(page.passwordField()->text().isEmpty());

        // The settings change only after the page was built, so nothing shows until `preparePage`
        // reads them again.
        w.settings.setPassword(w.store, QStringLiteral("pw"));
        w.settings.setDatabasePath(w.store, w.home.filePath(QStringLiteral("报告")));
        page.preparePage();
        QCOMPARE(page.passwordField()->echoMode(), QLineEdit::Password);
        QVERIFY(page.passwordField()->text().isEmpty());
        // The path was stored without an extension, but the field is expected to show
        // `w.database`, the same name with ".edb".
        QCOMPARE(page.databaseField()->text(), w.database);
        QVERIFY(page.firstUseHint()->isHidden());
    }

    void loginLockAndUnlock_data() { layouts(); }
    void loginLockAndUnlock()
    {
        QFETCH(LayoutKind, layout);
        Window w(layout, QStringLiteral("pw"));
        // Key and mouse events below need an active window, so the test waits for activation
        // first.
        w.window->show();
        QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
        LoginPage& page = w.page();

        // Enter does nothing before login.
        w.typePassword(QStringLiteral("pw"));
        // Even with the right password typed, Return does not log in on the first visit to the
        // page.
        QTest::keyClick(page.passwordField(), Qt::Key_Return);
        QVERIFY(!w.workingPagesEnabled());

        QTest::mouseClick(page.loginButton(), Qt::LeftButton);
        // A successful login raises no prompt at all.
        QVERIFY(w.prompts.shown().isEmpty());
        QVERIFY(w.workingPagesEnabled());
        QCOMPARE(w.pages().currentIndex(), int(MainWindow::DiagnosisIndex));
        QVERIFY(page.passwordField()->text().isEmpty());
        // After login the database row, the buttons beside it and the first-use hint are all
        // hidden, while the login button stays.
        for (QWidget* hidden :
             std::initializer_list<QWidget*>{page.databaseField(), page.databaseCaption(), page.newButton(),
                                             page.browseButton(), page.firstUseHint()})
            QVERIFY(hidden->isHidden());
        QVERIFY(!page.loginButton()->isHidden());

        // Back on the login page: locked, help still available, the database stays open.
        w.window->selectPage(MainWindow::LoginIndex);
        QVERIFY(!w.workingPagesEnabled());
        QVERIFY(w.pages().isTabEnabled(MainWindow::HelpIndex));
        QVERIFY(page.passwordField()->hasFocus());
        QVERIFY(page.library().isOpen());

        w.typePassword(QStringLiteral("bad"));
        QTest::mouseClick(page.loginButton(), Qt::LeftButton);
        QCOMPARE(w.prompts.messages(), QStringList{QStringLiteral("您输入的密码不正确。")});
        QCOMPARE(w.prompts.last()->icon, PromptIcon::None);
        QVERIFY(page.passwordField()->text().isEmpty());
        QVERIFY(page.passwordField()->hasFocus());
        QVERIFY(!w.workingPagesEnabled());

        // The test expects a full-width letter and an inner space to still match "pw", and Return
        // to log in this time.
        w.typePassword(QStringLiteral("ｐ w"));
        QTest::keyClick(page.passwordField(), Qt::Key_Return);
        QVERIFY(w.workingPagesEnabled());
        QCOMPARE(w.pages().currentIndex(), int(MainWindow::DiagnosisIndex));
    }

    void wrongDatabaseKeepsThePagesLocked()
    {
        // No password is set, so only the database path decides the outcome.
        Window w(LayoutKind::Compact);
        // Points the field at a file that does not exist. The path given in the settings is not
        // used.
        w.page().databaseField()->setText(w.home.filePath(QStringLiteral("无此库.edb")));
        QTest::mouseClick(w.page().loginButton(), Qt::LeftButton);
        QCOMPARE(w.prompts.messages(),
                 QStringList{QStringLiteral("数据库不正确！\r\n请点击新建按钮新建一个数据库，"
                                            "或点击浏览按钮指定本软件以前创建的数据库。")});
        QVERIFY(!w.workingPagesEnabled());
        QVERIFY(!w.page().databaseField()->isHidden());
    }

    void upgradeNoticeComesAndGoes()
    {
        Window w(LayoutKind::Large);
        // Rebuilds the library file at the same path with field 15 of the schema left out, so
        // login finds an older layout.
        QList<FieldSpec> older = library::schema();
        older.removeAt(15); // no "地址标识"
        QVERIFY(RecordDatabase::create(w.database, library::kTable, older));
        // The one yes/no prompt, asking to upgrade, is answered yes.
        w.prompts.queueYesNo(true);
        QTest::mouseClick(w.page().loginButton(), Qt::LeftButton);
        QCOMPARE(w.prompts.shown().size(), 1);
        QCOMPARE(w.prompts.last()->title, QStringLiteral("提示："));
        // The notice and the busy cursor are only expected during the upgrade. Afterwards the
        // notice is hidden but keeps its text, and no override cursor remains.
        QVERIFY(w.page().upgradeNotice()->isHidden());
        QCOMPARE(w.page().upgradeNotice()->text(), QStringLiteral(" 正在升级数据库，请勿关闭软件！"));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QVERIFY(w.workingPagesEnabled());
    }

    void cancelledNewDatabaseChangesNothing()
    {
        Window w(LayoutKind::Compact);
        // Records every visibility change the page asks of the record tree while the new-database
        // flow runs.
        QSignalSpy tree(&w.page(), &LoginPage::recordTreeVisibleChanged);
        // No file name is queued, so the new-database dialog is taken as cancelled.
        QTest::mouseClick(w.page().newButton(), Qt::LeftButton);
        QCOMPARE(w.prompts.last()->title, QStringLiteral("新建数据库"));
        // The tree is hidden while the dialog is up and shown again afterwards: exactly two
        // signals, false then true.
        QCOMPARE(tree.size(), 2);
        QCOMPARE(tree.at(0).at(0).toBool(), false);
        QCOMPARE(tree.at(1).at(0).toBool(), true);
        // Cancelling leaves both the field and the stored path on the original database.
        QCOMPARE(w.page().databaseField()->text(), w.database);
        QCOMPARE(w.settings.databasePath, w.database);
    }

    void newDatabaseOffersTheFirstPassword_data() { layouts(); }
    void newDatabaseOffersTheFirstPassword()
    {
        QFETCH(LayoutKind, layout);
        Window w(layout);
        w.window->show();
        const QString chosen = w.home.filePath(QStringLiteral("新库"));
        // A name without an extension. The page is expected to make the ".edb" and ".edt" files
        // from it.
        w.prompts.queueFileName(chosen);
        bool checked = false;
        // The click below blocks in the modal password dialog's event loop, so this zero-delay
        // timer runs inside that loop and drives the dialog.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<FirstPasswordDialog*>(QApplication::activeModalWidget());
            // A failed check here only leaves the lambda, so `checked` stays false and the check
            // after the click catches it.
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("是否设置软件登录密码"));
            QCOMPARE(dialog->height(), 132);
            QCOMPARE(dialog->focusWidget(), dialog->okButton());
            QVERIFY(dialog->noPasswordChoice()->isChecked());
            // Clicking a password field switches the choice from no password to setting one.
            QTest::mouseClick(dialog->secondField(), Qt::LeftButton);
            QVERIFY(dialog->setPasswordChoice()->isChecked());
            QTest::keyClicks(dialog->firstField(), QStringLiteral("ab"));
            QTest::keyClicks(dialog->secondField(), QStringLiteral("ac"));
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
            QVERIFY(dialog->isVisible()); // different entries: emptied, asked again
            QVERIFY(dialog->firstField()->text().isEmpty());
            QVERIFY(dialog->secondField()->text().isEmpty());
            QTest::keyClicks(dialog->firstField(), QStringLiteral("ab"));
            // "ab" and "a b" are accepted as equal, so spaces are not counted in the password.
            QTest::keyClicks(dialog->secondField(), QStringLiteral("a b"));
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
            QVERIFY(!dialog->isVisible());
            checked = true;
        });
        QTest::mouseClick(w.page().newButton(), Qt::LeftButton);
        QVERIFY(checked);
        QCOMPARE(w.page().databaseField()->text(), chosen + QStringLiteral(".edb"));
        QVERIFY(QFileInfo::exists(chosen + QStringLiteral(".edt")));
        QVERIFY(w.settings.checkPassword(QStringLiteral("ab")));
        // The chosen password is left masked in the field, so the next login click below uses it
        // without typing.
        QCOMPARE(w.page().passwordField()->text(), QStringLiteral("ab"));
        QCOMPARE(w.page().passwordField()->echoMode(), QLineEdit::Password);
        QVERIFY(!w.workingPagesEnabled()); // the new database is opened by the next login

        QTest::mouseClick(w.page().loginButton(), Qt::LeftButton);
        QVERIFY(w.workingPagesEnabled());
        QCOMPARE(w.page().library().path(), chosen + QStringLiteral(".edb"));
    }

    void browseShowsTheChosenPath()
    {
        Window w(LayoutKind::Compact, {}, false);
        // The browse dialog's answer is stored and shown as given, extension included.
        w.prompts.queueFileName(QStringLiteral("/data/旧库.edb"));
        QTest::mouseClick(w.page().browseButton(), Qt::LeftButton);
        QCOMPARE(w.page().databaseField()->text(), QStringLiteral("/data/旧库.edb"));
        QCOMPARE(w.settings.databasePath, QStringLiteral("/data/旧库.edb"));
    }
};

// Creates the application and runs every private slot as a test, using the `_data` slot of the
// same name for rows.
QTEST_MAIN(TestLoginPage)
#include "TestLoginPage.moc"
