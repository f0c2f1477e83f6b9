/*
 * Qt Test cases for MainWindow: each case builds a Fixture holding a temporary home, working
 * files, a settings store, scripted prompts and a manual clock, with an AppContext built from
 * them, and constructs a MainWindow over that context. The cases check the title and tab captions,
 * which tabs are enabled before and after login, initial focus, the client size of each layout and
 * the vertical placement through centredTop. They also check when the hint line is rewritten, the
 * compact-only action on the tab bar and what it writes to the settings store, the first-paint
 * hook and the close signal.
 */
#include "support/ManualClock.h"
#include "support/ScriptedPrompts.h"
#include "ui/window/HintLine.h"
#include "ui/window/MainWindow.h"
#include <QApplication>
#include <QLineEdit>
#include "ui/login/LoginPage.h"
#include "ui/window/MainWindowGeometry.h"
#include "ui/window/StartupProbe.h"

#include <QAction>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace tavrik;

namespace {

// A window over a fresh run folder with scripted prompts.
struct Fixture
{
    // Members are initialised in declaration order, so home exists before files takes its path,
    // and files exists before store reads its settings file; context is built last. Unlike the
    // record-page fixture, settings is default-constructed and not loaded from store.
    explicit Fixture(LayoutKind layout = LayoutKind::Compact)
        : files(home.path()),
          store(files.settingsFile()), context{files, store, settings, prompts, clock, layout, home.filePath("桌面")}
    {
        // mkpath also creates any missing parents and succeeds when the folder already exists; its
        // result is not checked.
        QDir().mkpath(files.accessoryFolder());
    }

    // Declared first, so it is destroyed last, and the folder with everything written into it is
    // removed only after the other members are gone.
    QTemporaryDir home;
    WorkingFiles files;
    SettingsStore store;
    AppSettings settings;
    test::ScriptedPrompts prompts;
    test::ManualClock clock;
    AppContext context;
};

// sendEvent delivers the move at once, without queuing, so a hint change it causes can be checked
// as soon as this returns.
void moveMouseOver(QWidget* widget)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Returns nullptr when no action on the tab bar has this object name; the caller verifies it.
QAction* compactOnlyAction(MainWindow& window)
{
    return window.pages()->tabBar()->findChild<QAction*>(QStringLiteral("compactOnlyAction"));
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void titlePagesAndLoginLock()
    {
        Fixture f;
        MainWindow window(f.context);
        QCOMPARE(window.windowTitle(), QStringLiteral("Tavrik超声工作站 V4.5"));
        const QStringList captions{QStringLiteral("登录"), QStringLiteral("诊断"), QStringLiteral("记录"),
                                   QStringLiteral("设置"), QStringLiteral("知识"), QStringLiteral("帮助")};
        QCOMPARE(window.pages()->count(), captions.size());
        for (int i = 0; i < captions.size(); ++i)
            QCOMPARE(window.pages()->tabText(i), captions[i]);
        // Index i of captions is tab i, and beforeLogin uses the same indices.
        QCOMPARE(window.pages()->currentIndex(), int(MainWindow::LoginIndex));

        // Until login only the login page and the help page can be chosen.
        const QList<bool> beforeLogin{true, false, false, false, false, true};
        for (int i = 0; i < captions.size(); ++i)
            QCOMPARE(window.pages()->isTabEnabled(i), beforeLogin[i]);
        window.setWorkingPagesEnabled(true);
        for (int i = 0; i < captions.size(); ++i)
            QVERIFY(window.pages()->isTabEnabled(i));
        // Disabling again closes the working pages but leaves help open, as before login.
        window.setWorkingPagesEnabled(false);
        QVERIFY(!window.pages()->isTabEnabled(MainWindow::KnowledgeIndex));
        QVERIFY(window.pages()->isTabEnabled(MainWindow::HelpIndex));
    }

    void firstActivationFocusesThePasswordWithoutTouchingIt()
    {
        Fixture f;
        MainWindow window(f.context);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QLineEdit* password = window.loginPage()->passwordField();
        // Focus is given through the event loop after activation, so the check polls instead of
        // reading it once.
        QTRY_COMPARE(QApplication::focusWidget(), password);
        // Focus alone is not a click: with no password set the hint text still stands.
        QCOMPARE(password->text(), QStringLiteral("未设密码可直接登录"));
    }

    void clientHeightOfEachLayout_data()
    {
        QTest::addColumn<LayoutKind>("layout");
        QTest::addColumn<int>("clientHeight");
        QTest::newRow("compact") << LayoutKind::Compact << 687;
        QTest::newRow("large") << LayoutKind::Large << 822;
    }
    void clientHeightOfEachLayout()
    {
        QFETCH(LayoutKind, layout);
        QFETCH(int, clientHeight);
        Fixture f(layout);
        MainWindow window(f.context);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The window height equals the height of the pages widget, so the pages fill the whole
        // client height in both layouts.
        QCOMPARE(window.height(), clientHeight);
        QCOMPARE(window.pages()->height(), clientHeight);
        if (layout == LayoutKind::Compact)
            QCOMPARE(window.width(), 994);
    }

    void centredTopFollowsTheWorkArea_data()
    {
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<int>("windowHeight");
        QTest::addColumn<int>("top");
        // Half of the bottom edge rounded down, minus half the window height rounded.
        QTest::newRow("768 screen, compact") << QRect(0, 0, 1366, 728) << 719 << 4;
        QTest::newRow("odd bottom edge") << QRect(0, 0, 1366, 729) << 719 << 4;
        QTest::newRow("1080 screen, large") << QRect(0, 0, 1920, 1040) << 854 << 93;
        QTest::newRow("task bar on top") << QRect(0, 40, 1920, 1040) << 854 << 113;
    }
    void centredTopFollowsTheWorkArea()
    {
        QFETCH(QRect, workArea);
        QFETCH(int, windowHeight);
        QFETCH(int, top);
        QCOMPARE(centredTop(workArea, windowHeight), top);
    }

    void windowIsPlacedOnThePrimaryWorkArea()
    {
        Fixture f;
        MainWindow window(f.context);
        const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
        // The centring uses the client height plus kDesignedFrameHeight, and the result is clamped
        // so the window never starts above the work area. The window is not shown, so its position
        // is set at construction.
        const int expected = std::max(work.top(), centredTop(work, window.height() + kDesignedFrameHeight));
        QCOMPARE(window.y(), expected);
    }

    void hintLineIsRewrittenOnlyOnChange()
    {
        Fixture f;
        MainWindow window(f.context);
        window.show();
        HintLine* hint = window.hintLine();
        QTabBar* tabs = window.pages()->tabBar();
        const int before = hint->rewriteCount();
        moveMouseOver(tabs);
        moveMouseOver(tabs);
        moveMouseOver(tabs);
        // Three moves over the same tabs give a single rewrite: the line is rewritten only when
        // its text changes.
        QCOMPARE(hint->rewriteCount(), before + 1);
        QVERIFY(hint->text().contains(QStringLiteral("只显示小界面")));

        window.showHint(QStringLiteral("甲"));
        window.showHint(QStringLiteral("甲"));
        // A second showHint with the same text does not count as a rewrite. The accessible name
        // follows the text.
        QCOMPARE(hint->rewriteCount(), before + 2);
        QCOMPARE(hint->text(), QStringLiteral("甲"));
        QCOMPARE(hint->accessibleName(), QStringLiteral("甲"));

        // Moving over the page area empties the line.
        moveMouseOver(window.pages()->currentWidget());
        QCOMPARE(hint->text(), QString());
    }

    void selectingAPageEmptiesTheHintLine()
    {
        Fixture f;
        MainWindow window(f.context);
        window.setWorkingPagesEnabled(true);
        // Working pages are enabled first so that the diagnosis tab can be selected. takeLast
        // removes the emission, so each pass reads its own signal.
        QSignalSpy selected(&window, &MainWindow::pageSelected);
        for (MainWindow::Page page :
             {MainWindow::DiagnosisIndex, MainWindow::HelpIndex, MainWindow::LoginIndex}) {
            window.showHint(QStringLiteral("提示文字"));
            window.selectPage(page);
            QCOMPARE(window.hintLine()->text(), QString());
            QCOMPARE(selected.takeLast().at(0).toInt(), int(page));
        }
    }

    void compactOnlyIsToggledFromThePageTabs()
    {
        Fixture f;
        MainWindow window(f.context);
        QAction* action = compactOnlyAction(window);
        QVERIFY(action);
        QVERIFY(window.pages()->tabBar()->actions().contains(action));
        // With ActionsContextMenu, a right click on the tabs shows the bar's actions, among them
        // this one.
        QCOMPARE(window.pages()->tabBar()->contextMenuPolicy(), Qt::ActionsContextMenu);
        QVERIFY(!action->isChecked());

        action->trigger();
        QVERIFY(action->isChecked());
        QCOMPARE(f.store.readValue(QStringLiteral("set"), QStringLiteral("zxsxjm")),
                 QStringLiteral("只显示小界面"));
        QCOMPARE(f.prompts.last()->title, QStringLiteral("提示"));
        // It takes effect at the next start: this window keeps its layout.
        QCOMPARE(window.layout(), LayoutKind::Compact);

        action->trigger();
        QVERIFY(!action->isChecked());
        // The default "missing" is not returned, so unchecking writes an empty value under the key
        // instead of removing it.
        QCOMPARE(
            f.store.readValue(QStringLiteral("set"), QStringLiteral("zxsxjm"), QStringLiteral("missing")),
            QString());
        // Each toggle shows one prompt: two triggers, two messages.
        QCOMPARE(f.prompts.messages().size(), 2);
    }

    // Start-up work the first window does not need runs once it has been drawn, and only once.
    void workWaitsForTheFirstPaint()
    {
        QWidget window;
        int runs = 0;
        // A plain QWidget is enough: the hook only needs a widget that gets painted.
        whenFirstPainted(&window, [&] { ++runs; });
        QCoreApplication::processEvents();
        QCOMPARE(runs, 0); // never shown, never drawn
        window.show();
        QVERIFY(QTest::qWaitFor([&] { return runs == 1; }));
        // A later repaint must not run the work again.
        window.repaint();
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);
    }

    void closingAnnouncesItself()
    {
        Fixture f;
        MainWindow window(f.context);
        window.show();
        QSignalSpy closing(&window, &MainWindow::aboutToClose);
        window.close();
        // One close emits aboutToClose exactly once.
        QCOMPARE(closing.size(), 1);
    }
};

// QTEST_MAIN supplies main with a QApplication. The moc include is needed because the Q_OBJECT
// class is defined in this .cpp.
QTEST_MAIN(TestMainWindow)
#include "TestMainWindow.moc"
