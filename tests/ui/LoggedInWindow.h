#pragma once
// Fixture shared by the record page GUI tests: the whole window of one layout over a fresh
// report database in a temporary home, logged in through the login page.
#include "app/AppSettings.h"
#include "store/ReportLibrary.h"
#include "support/ManualClock.h"
#include "support/ScriptedPrompts.h"
#include "ui/LoginPage.h"
#include "ui/MainWindow.h"
#include "ui/RecordPage.h"
#include "ui/RecordTreeView.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace tavrik::test {

struct LoggedInWindow
{
    explicit LoggedInWindow(LayoutKind layout)
        : files(home.path()), store(files.settingsFile()),
          settings(AppSettings::load(store)), context{files, store, settings, prompts, clock, layout, home.filePath("桌面")}
    {
        QDir().mkpath(files.accessoryFolder());
        const QString path = home.filePath(QStringLiteral("超声.edb"));
        if (!ReportLibrary::createLibrary(path))
            qFatal("cannot create the test library");
        settings.setDatabasePath(store, path);
        window = std::make_unique<MainWindow>(context);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("window not exposed");
        // No password is set: the hint text in the password field is accepted.
        QTest::mouseClick(window->loginPage()->loginButton(), Qt::LeftButton);
        if (!window->loginPage()->session().loggedIn())
            qFatal("not logged in");
    }

    RecordPage* page() const { return window->recordPage(); }
    ReportLibrary& library() const { return window->loginPage()->library(); }
    RecordTreeView* tree() const { return page()->tree(); }

    QTemporaryDir home;
    WorkingFiles files;
    SettingsStore store;
    AppSettings settings;
    ScriptedPrompts prompts;
    ManualClock clock;
    AppContext context;
    std::unique_ptr<MainWindow> window;
};

} // namespace tavrik::test
