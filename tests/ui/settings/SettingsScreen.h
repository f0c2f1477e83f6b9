#pragma once
// Fixture shared by the settings page tests: a workstation home whose settings file outlives the
// windows opened on it (a restart is a new snapshot loaded from that file and a new window), and
// the whole main window of one layout over it, logged in to a fresh report database.
#include "tests/ui/diagnosis/ReportFormScreen.h"
#include "app/AppSettings.h"
#include "app/TextCodec.h"
#include "capture/ReportPictures.h"
#include "store/ReportLibrary.h"
#include "support/ManualClock.h"
#include "support/ScriptedPrompts.h"
#include "ui/diagnosis/DiagnosisPage.h"
#include "ui/login/LoginPage.h"
#include "ui/window/MainWindow.h"
#include "ui/diagnosis/ReportFormPanel.h"
#include "ui/records/ReportPrinting.h"
#include "ui/settings/SettingsPage.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace tavrik::test {

struct SettingsHome
{
    SettingsHome()
    {
        QDir().mkpath(files.accessoryFolder());
        const QString path = home.filePath(QStringLiteral("超声.edb"));
        if (!ReportLibrary::createLibrary(path))
            qFatal("cannot create the test library");
        store.writeValue(QStringLiteral("sjk"), QStringLiteral("sjkdz"), path);
    }

    // The settings file as text (GB18030 on disk).
    QString fileText() const
    {
        QFile file(files.settingsFile());
        return file.open(QIODevice::ReadOnly) ? decodeGb18030(file.readAll()) : QString();
    }
    // What a restart reads from the file.
    AppSettings reloaded() { return AppSettings::load(store); }

    QTemporaryDir home;
    WorkingFiles files{home.path()};
    SettingsStore store{files.settingsFile()};
    ScriptedPrompts prompts;
    ManualClock clock;
};

struct SettingsWindow
{
    explicit SettingsWindow(SettingsHome& home, LayoutKind layout = LayoutKind::Compact,
                            const QString& password = QString())
        : home(home), settings(AppSettings::load(home.store)), context{home.files,   home.store, settings,
                                                                       home.prompts, home.clock, layout}
    {
        window = std::make_unique<MainWindow>(context);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("window not exposed");
        // Without a password the hint text in the password field is accepted.
        if (!password.isEmpty())
            window->loginPage()->passwordField()->setText(password);
        QTest::mouseClick(window->loginPage()->loginButton(), Qt::LeftButton);
        if (!window->loginPage()->session().loggedIn())
            qFatal("not logged in");
        window->selectPage(MainWindow::SettingsIndex);
        home.prompts.clear();
    }

    SettingsPage* page() const
    {
        return qobject_cast<SettingsPage*>(window->pages()->widget(MainWindow::SettingsIndex));
    }
    const SettingsPage::Controls& c() const { return page()->controls(); }
    ReportFormPanel* formPanel() const { return window->diagnosisPage()->reportForm(); }
    ReportForm* form() const { return formPanel()->form(); }
    // The page the diagnosis page's print button would print now.
    ReportPage printedPage() const
    {
        return diagnosisReportPage(context, *formPanel(), *window->diagnosisPage()->reportPictures());
    }
    QString stored(const QString& section, const QString& key) const
    {
        return home.store.readValue(section, key);
    }

    // Picks an entry of a drop-down with the arrow keys, as a user does.
    static void pick(QComboBox* box, const QString& entry)
    {
        const int target = box->findText(entry, Qt::MatchExactly);
        QVERIFY2(target >= 0, qPrintable(entry));
        for (int presses = 0; box->currentIndex() != target && presses <= box->count(); ++presses)
            QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(box->currentIndex(), target);
    }

    // Types into an editable drop-down (replacing its text) and presses a button.
    static void typeInto(QComboBox* box, const QString& text)
    {
        box->clearEditText();
        type(box->lineEdit(), text);
    }
    static void typeInto(QLineEdit* box, const QString& text)
    {
        box->clear();
        type(box, text);
    }
    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    SettingsHome& home;
    AppSettings settings;
    AppContext context;
    std::unique_ptr<MainWindow> window;
};

// Both layouts, as a data table's rows.
inline void layoutRows()
{
    QTest::addColumn<int>("layout");
    QTest::newRow("compact") << int(LayoutKind::Compact);
    QTest::newRow("large") << int(LayoutKind::Large);
}

// One message the page showed: its title, text and icon.
struct Told
{
    QString title;
    QString text;
    PromptIcon icon = PromptIcon::None;
    bool operator==(const Told&) const = default;
};

inline QList<Told> told(const ScriptedPrompts& prompts)
{
    QList<Told> messages;
    for (const ScriptedPrompts::Shown& shown : prompts.shown())
        messages.append({shown.title, shown.text, shown.icon});
    return messages;
}

inline Told tip(const QString& text, PromptIcon icon = PromptIcon::None)
{
    return {QStringLiteral("提示"), text, icon};
}

inline Told done(const QString& text)
{
    return {QStringLiteral("操作成功"), text, PromptIcon::Information};
}

// A drop-down of the report header on the diagnosis page.
inline QComboBox* headerDropDown(const SettingsWindow& w, const QString& name)
{
    for (QComboBox* box : w.formPanel()->findChildren<QComboBox*>()) {
        if (box->accessibleName() == name)
            return box;
    }
    return nullptr;
}

enum class Operation
{
    Add,
    Remove
};

// Chooses the operation of a group and presses its "确定".
inline void confirm(QComboBox* operation, QPushButton* button, Operation which)
{
    SettingsWindow::pick(operation,
                         which == Operation::Add ? QStringLiteral("增加") : QStringLiteral("删除"));
    SettingsWindow::click(button);
}

// Pastes text into a box the way a user does (line breaks included).
inline void paste(QLineEdit* box, const QString& text)
{
    box->clear();
    QGuiApplication::clipboard()->setText(text);
    box->paste();
}

} // namespace tavrik::test

Q_DECLARE_METATYPE(tavrik::test::Operation)
Q_DECLARE_METATYPE(tavrik::test::Told)
