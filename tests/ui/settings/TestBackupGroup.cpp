// The settings page's group "数据库备份" in the real window: the backup place, "立即备份" with its
// progress and result in the hint line, the automatic backup at the first login of a day, the
// warning on the login page, "检查数据库" and "从备份恢复".
#include "SettingsScreen.h"
#include "backup/BackupFolder.h"
#include "backup/BackupSettings.h"
#include "ui/settings/BackupGroup.h"
#include "ui/settings/BackupRunner.h"
#include "ui/settings/RestoreWindow.h"
#include "ui/window/HintLine.h"

#include <QLabel>
#include <QListWidget>
#include <QSpinBox>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// Section of the settings store that holds every backup key this test reads or writes: "bfwz",
// "zjjc", "bfzq" and "zdrq".
const QString kSection = QStringLiteral("backup");

// Appends count examinations of 2024-05-day to the window's open library.
void addExaminations(SettingsWindow& w, int count, int day)
{
    // The rows go to the library of the login page, the same library that backup, check and
    // restore act on.
    ReportLibrary& library = w.window->loginPage()->library();
    QList<LibraryItem> rows;
    // A negative monthIndex means the library has no month node yet, so a year node and a May node
    // are appended first. The year lands at index itemCount() and the month right after it, at
    // itemCount() + 1. In an empty library the year is 0, the month is 1, and the examinations
    // hang under 1.
    int month = library.latestNodes().monthIndex;
    if (month < 0) {
        rows << LibraryItem::yearNode(2024) << LibraryItem::monthNode(5, library.itemCount());
        month = library.itemCount() + 1;
    }
    for (int i = 0; i < count; ++i) {
        LibraryItem exam;
        exam.parentIndex = month;
        exam.name = QStringLiteral("患者%1_%2").arg(day).arg(i);
        exam.icon = MaleIcon;
        exam.selectedIcon = MaleSelectedIcon;
        exam.caption = QString::number(day) + u'\u2014' + exam.name;
        // Each examination is i minutes past ten, so count must stay below 60 for the time to be
        // valid.
        exam.time = QDateTime(QDate(2024, 5, day), QTime(10, i));
        rows << exam;
    }
    // A failing QVERIFY here returns only from this helper; the failure is still recorded for the
    // calling test.
    QVERIFY(library.appendItems(rows) >= 0);
}

BackupGroup* groupOf(const SettingsWindow& w)
{
    return w.page()->backupGroup();
}

QString hint(const SettingsWindow& w)
{
    return w.window->hintLine()->text();
}

void waitForRunner(const SettingsWindow& w)
{
    // The runner does backup and check work off the GUI thread; the generous timeout covers a slow
    // disk.
    QTRY_VERIFY_WITH_TIMEOUT(!groupOf(w)->runner()->busy(), 30000);
    QTest::qWait(20); // the result is posted after the worker ends
}

} // namespace

class TestBackupGroup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void backUpNowShowsResultAndLastBackup()
    {
        SettingsHome home;
        QTemporaryDir folder;
        SettingsWindow w(home);
        QVERIFY(w.window->loginPage()->backupWarning()->text().contains(
            QStringLiteral("尚无验证通过的数据库备份")));
        addExaminations(w, 12, 3);
        const BackupGroup::Controls& c = groupOf(w)->controls();
        QCOMPARE(c.lastBackup->text(), QStringLiteral("尚无验证通过的备份"));

        // No backup place is set yet, so the click only writes a request for one into the hint
        // line.
        SettingsWindow::click(c.backupNow);
        QCOMPARE(hint(w), QStringLiteral("请先在设置页的“数据库备份”中填写备份位置。"));

        SettingsWindow::typeInto(c.folder, folder.path());
        SettingsWindow::click(c.folderConfirm);
        // Confirming the place stores it at once under "bfwz", before any backup has run.
        QCOMPARE(w.stored(kSection, QStringLiteral("bfwz")), folder.path());
        QCOMPARE(told(home.prompts).last(),
                 tip(QStringLiteral("备份位置已设置为“%1”。").arg(QDir::toNativeSeparators(folder.path())),
                     PromptIcon::Information));

        SettingsWindow::click(c.backupNow);
        waitForRunner(w);
        // QTRY_ because the result reaches the hint line through the event loop after the worker
        // has ended.
        QTRY_COMPARE(hint(w), QStringLiteral("数据库备份完成并已验证：共 12 例检查，保存在“%1”。")
                                  .arg(QDir::toNativeSeparators(folder.path())));
        // The time shown is the test clock's "now", which is 2024-05-15 10:30; the count of 12 is
        // the number of examinations added above.
        QCOMPARE(c.lastBackup->text(),
                 QStringLiteral("最近一次验证通过的备份：2024-05-15 10:30，位于“%1”，共 12 例检查")
                     .arg(QDir::toNativeSeparators(folder.path())));
        QVERIFY(w.window->loginPage()->backupWarning()->isHidden());
        QCOMPARE(backupfolder::verifiedBackups(folder.path()).size(), 1);
        // "zjjc" keeps the number of examinations in the last verified backup.
        QCOMPARE(w.stored(kSection, QStringLiteral("zjjc")), QStringLiteral("12"));
    }

    // The first login of a day backs up when the last backup is older than the interval.
    void automaticBackupAtFirstLogin_data()
    {
        QTest::addColumn<QString>("interval");
        QTest::addColumn<int>("ageDays");
        QTest::addColumn<bool>("backsUp");
        // An ageDays of -1 means no verified backup is recorded at all.
        QTest::newRow("daily, none yet") << "1" << -1 << true;
        QTest::newRow("daily, yesterday") << "1" << 1 << true;
        // Three days is under the seven-day interval, so no automatic backup starts.
        QTest::newRow("weekly, three days ago") << "7" << 3 << false;
        QTest::newRow("weekly, eight days ago") << "7" << 8 << true;
    }

    void automaticBackupAtFirstLogin()
    {
        QFETCH(QString, interval);
        QFETCH(int, ageDays);
        QFETCH(bool, backsUp);
        SettingsHome home;
        QTemporaryDir folder;
        BackupSettings settings = BackupSettings::load(home.store);
        settings.setFolder(home.store, folder.path());
        home.store.writeValue(kSection, QStringLiteral("bfzq"), interval);
        // The recorded backup is dated ageDays before the test clock and has 0 examinations.
        if (ageDays >= 0)
            settings.recordVerified(home.store, home.clock.now().addDays(-ageDays), folder.path(), 0);
        SettingsWindow w(home);
        // The wait also runs when no backup is expected, so a run started by mistake would still
        // leave a backup to be counted.
        waitForRunner(w);
        QCOMPARE(backupfolder::verifiedBackups(folder.path()).size(), backsUp ? 1 : 0);
        if (backsUp) {
            QTRY_VERIFY(hint(w).startsWith(QStringLiteral("数据库备份完成并已验证")));
            // "zdrq" holds the day of the automatic backup, which is the test clock's day.
            QCOMPARE(w.stored(kSection, QStringLiteral("zdrq")), QStringLiteral("2024-05-15"));
        }
    }

    // The login page warns while no verified backup is newer than twice the interval.
    void loginPageWarning_data()
    {
        QTest::addColumn<QString>("interval");
        QTest::addColumn<int>("ageDays");
        QTest::addColumn<QString>("warning");
        QTest::newRow("none")
            << "1" << -1
            << QStringLiteral(
                   "尚无验证通过的数据库备份：请在设置页的“数据库备份”中填写备份位置，并点击“立即备份”。");
        // Two days is exactly twice the daily interval and still gets no warning; only an age
        // beyond twice the interval warns.
        QTest::newRow("daily, two days") << "1" << 2 << QString();
        // With the clock at 2024-05-15 10:30, three days back gives 2024-05-12 10:30; twice the
        // interval of 1 gives "2 天".
        QTest::newRow("daily, three days")
            << "1" << 3
            << QStringLiteral("最近一次验证通过的数据库备份是 2024-05-12 10:30，已超过 2 "
                              "天，请尽快在设置页点击“立即备份”。");
        QTest::newRow("weekly, ten days") << "7" << 10 << QString();
        // Fifteen days back gives 2024-04-30 10:30; twice the weekly interval gives "14 天".
        QTest::newRow("weekly, fifteen days")
            << "7" << 15
            << QStringLiteral("最近一次验证通过的数据库备份是 2024-04-30 10:30，已超过 14 "
                              "天，请尽快在设置页点击“立即备份”。");
    }

    void loginPageWarning()
    {
        QFETCH(QString, interval);
        QFETCH(int, ageDays);
        QFETCH(QString, warning);
        SettingsHome home;
        home.store.writeValue(kSection, QStringLiteral("bfzq"), interval);
        BackupSettings settings = BackupSettings::load(home.store);
        if (ageDays >= 0)
            settings.recordVerified(home.store, home.clock.now().addDays(-ageDays), QStringLiteral("/backup"),
                                    3);
        SettingsWindow w(home);
        QLabel* label = w.window->loginPage()->backupWarning();
        QCOMPARE(label->text(), warning);
        // The label must be visible exactly when it has text, so an empty warning never leaves a
        // blank line on the login page.
        QCOMPARE(!label->isHidden(), !warning.isEmpty());
    }

    void checkDatabaseOfSoundLibrary()
    {
        SettingsHome home;
        SettingsWindow w(home);
        addExaminations(w, 5, 4);
        SettingsWindow::click(groupOf(w)->controls().check);
        waitForRunner(w);
        // The check reports through one message box; QTRY_ waits for it to be posted after the
        // worker ends.
        QTRY_COMPARE(home.prompts.messages().size(), 1);
        QVERIFY(home.prompts.messages().first().startsWith(
            QStringLiteral("数据库检查完毕，未发现问题：共 5 例检查")));
        // The hint line carries only the short verdict, without the counts given in the message
        // box.
        QCOMPARE(hint(w), QStringLiteral("数据库检查完毕，未发现问题。"));
    }

    // The current pair stays beside the library under a dated name; the library is the backup's.
    void restoreThroughTheWindow()
    {
        SettingsHome home;
        QTemporaryDir folder;
        SettingsWindow w(home);
        addExaminations(w, 4, 5);
        const BackupGroup::Controls& c = groupOf(w)->controls();
        SettingsWindow::typeInto(c.folder, folder.path());
        SettingsWindow::click(c.folderConfirm);
        SettingsWindow::click(c.backupNow);
        waitForRunner(w);
        // These two examinations on May 20 exist only in the live library and not in the backup.
        // They are added under the existing month node, so the count goes from 2 + 4 to 8.
        addExaminations(w, 2, 20);
        ReportLibrary& library = w.window->loginPage()->library();
        QCOMPARE(library.itemCount(), 8);
        // Prompts from the backup are cleared, so only those of the restore are counted below.
        home.prompts.clear();
        // The new clock time becomes the suffix of the name under which the current database is
        // kept: 20240521_090000.
        home.clock.set(QDateTime(QDate(2024, 5, 21), QTime(9, 0)));

        SettingsWindow::click(c.restore);
        RestoreWindow* window = groupOf(w)->restoreWindow();
        QVERIFY(window);
        // Only the single backup made above is listed, and its entry names its 4 examinations.
        QCOMPARE(window->list()->count(), 1);
        QVERIFY(window->list()->item(0)->text().contains(QStringLiteral("4 例检查")));
        // The queued yes answers the confirmation that the restore button asks for.
        home.prompts.queueYesNo(true);
        SettingsWindow::click(window->restoreButton());

        // The current database is kept in the library's own folder, not in the backup folder.
        const QString kept = QDir(QFileInfo(library.path()).path())
                                 .filePath(QStringLiteral("超声_恢复前_20240521_090000.edb"));
        QVERIFY(QFileInfo::exists(kept));
        QVERIFY(QFileInfo::exists(RecordDatabase::companionPath(kept)));
        QVERIFY(library.isOpen());
        // 6 is the year node, the month node and the 4 examinations of the backup; the 2 from May
        // 20 are gone.
        QCOMPARE(library.itemCount(), 6);
        const QStringList messages = home.prompts.messages();
        QCOMPARE(messages.size(), 1);
        // The result lists what the backup lacks against the replaced database, with the range of
        // dates of the missing examinations.
        QVERIFY2(messages[0].contains(
                     QStringLiteral("缺少原数据库中的 2 例检查（检查日期 2024-05-20 至 2024-05-20）")),
                 qPrintable(messages[0]));
        // The first prompt shown after the clear names the file under which the replaced database
        // was kept.
        QVERIFY(
            home.prompts.shown().first().text.contains(QStringLiteral("超声_恢复前_20240521_090000.edb")));
    }
};

QTEST_MAIN(TestBackupGroup)
#include "TestBackupGroup.moc"
