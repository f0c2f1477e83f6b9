#pragma once
// Fixture shared by the record page GUI tests: the whole window of one layout over a fresh
// report database in a temporary home, logged in through the login page.
#include "app/AppSettings.h"
#include "store/ReportLibrary.h"
#include "support/ManualClock.h"
#include "support/ScriptedPrompts.h"
#include "ui/login/LoginPage.h"
#include "ui/window/MainWindow.h"
#include "ui/records/RecordPage.h"
#include "ui/records/RecordTreeView.h"

#include <QAbstractButton>
#include <QDir>
#include <QMenu>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace tavrik::test {

// Controls whose accessible name differs from the caption they show ("name ≠ caption"): a screen
// reader would announce something else than what is on the screen. A control without a name of
// its own is announced by its caption and agrees.
inline QStringList namesDifferingFromCaptions(const QWidget* root)
{
    QStringList differing;
    for (const QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
        if (!button->text().isEmpty() && !button->accessibleName().isEmpty() &&
            button->accessibleName() != button->text())
            differing << button->accessibleName() + QStringLiteral(" ≠ ") + button->text();
    }
    for (const QGroupBox* group : root->findChildren<QGroupBox*>()) {
        if (!group->title().isEmpty() && !group->accessibleName().isEmpty() &&
            group->accessibleName() != group->title())
            differing << group->accessibleName() + QStringLiteral(" ≠ ") + group->title();
    }
    return differing;
}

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

    // A left click on a node as the user does it (its ancestors opened first).
    void clickNode(int node) const
    {
        window->selectPage(MainWindow::RecordIndex);
        const QModelIndex index = library().tree().indexOfNode(node);
        for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
            tree()->expand(parent);
        tree()->scrollTo(index);
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualRect(index).center());
    }

    // Clicks the node, opens the tree's context menu on it and chooses caption; false when the
    // menu does not offer it.
    bool chooseNodeCommand(int node, const QString& caption) const
    {
        clickNode(node);
        const QModelIndex index = library().tree().indexOfNode(node);
        QTest::mousePress(tree()->viewport(), Qt::RightButton, {}, tree()->visualRect(index).center());
        QMenu* menu = page()->nodeMenu();
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isVisible() && action->text() == caption)
                chosen = action;
        }
        if (chosen)
            chosen->trigger();
        menu->hide();
        return chosen;
    }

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
