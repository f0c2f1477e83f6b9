/*
 * Opens the main window over a settings file that has not been written yet, in a temporary home,
 * with scripted prompts, a manual clock and the compact layout. It then checks the title, the six
 * tabs, the caption of the second tab and which tabs start enabled.
 */
#include "support/ManualClock.h"
#include "support/ScriptedPrompts.h"
#include "ui/HintLine.h"
#include "ui/MainWindow.h"

#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace tavrik;

class TestMainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void titleAndPages()
    {
        QTemporaryDir home;
        SettingsStore store(home.filePath(QStringLiteral("set.dll")));
        AppSettings settings;
        test::ScriptedPrompts prompts;
        test::ManualClock clock;
        AppContext context{WorkingFiles(home.path()), store, settings, prompts, clock, LayoutKind::Compact};
        MainWindow window(context);
        QCOMPARE(window.windowTitle(), QStringLiteral("Tavrik超声工作站 V4.5"));
        QCOMPARE(window.pages()->count(), 6);
        QCOMPARE(window.pages()->tabText(1), QStringLiteral("诊断"));
        // Only two tabs are checked: tab 1 starts disabled and tab 5, the last one, starts
        // enabled.
        QVERIFY(!window.pages()->isTabEnabled(1));
        QVERIFY(window.pages()->isTabEnabled(5));
    }
};

QTEST_MAIN(TestMainWindow)
#include "TestMainWindow.moc"
