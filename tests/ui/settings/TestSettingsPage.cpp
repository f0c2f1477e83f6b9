/*
 * Tests the settings page in both layouts: its groups and starting state, the password change, the
 * report title and mark, report type, paper, font size, the audit and template switches, capture
 * mode and the logo box. Each test builds a SettingsWindow over a SettingsHome, drives controls
 * with the test helpers, then checks the value under the "set", "jcys" or "BZTP" section, the
 * recorded prompts, and whichever part of the main window mirrors the setting: printed page, hint
 * line, print menus, capture menu or form editors. Several tests close a window in an inner block
 * and build another, or call home.reloaded(), to show that a stored value reads back after a
 * restart. A switch turned back to its default is checked through the raw file text "key=\r\n", an
 * empty value.
 */
#include "tests/ui/settings/SettingsScreen.h"
#include "capture/CaptureSession.h"
#include "store/LoginSession.h"
#include "ui/window/HintLine.h"
#include "ui/settings/LogoWindow.h"
#include "ui/records/ReportPrintControl.h"
#include "ui/records/ReportPrinting.h"
#include "ui/pictures/VideoGroup.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>

using namespace tavrik;
using test::confirm;
using test::done;
using test::headerDropDown;
using test::Operation;
using test::paste;
using test::SettingsHome;
using test::SettingsWindow;
using test::tip;
using test::told;
using test::Told;

namespace {

// Section holding the page's single-key options: title, mark, paper, report type, font size,
// audit, template button and capture mode, as used below.
const QString kSet = QStringLiteral("set");
// Section whose keys are departments, each valued with its referring doctors followed by "§".
const QString kDepartments = QStringLiteral("sjks");

} // namespace

// The settings page in both layouts: its groups and initial state, the password, the report
// options and the switches, each with the rest of the window it keeps in step.
class TestSettingsPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Every group, control and note is there, inside the page, named, and the groups do not
    // overlap.
    void pageHoldsEveryGroup_data() { test::layoutRows(); }
    void pageHoldsEveryGroup()
    {
        QFETCH(int, layout);
        SettingsHome home;
        SettingsWindow w(home, LayoutKind(layout));
        SettingsPage* page = w.page();
        QVERIFY(page);
        // The settings tab is found by MainWindow::SettingsIndex and must carry the expected
        // title.
        QCOMPARE(w.window->pages()->tabText(MainWindow::SettingsIndex), QStringLiteral("设置"));

        QStringList titles;
        QList<QRect> frames;
        // Only group boxes that are direct children of the page are taken; each is compared with
        // every earlier frame, so any overlapping pair fails and names the later group.
        for (QGroupBox* group : page->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
            titles << group->title();
            for (const QRect& other : frames)
                QVERIFY2(!other.intersects(group->geometry()), qPrintable(group->title()));
            frames << group->geometry();
            QVERIFY(page->rect().contains(group->geometry()));
        }
        // findChildren returns children in child order, so this compares the groups' order as well
        // as their titles.
        QCOMPARE(titles, QStringList({"超声检查医师增删", "软件登录密码修改", "送检科室设置", "送检科室医师",
                                      "报告单标题设置", "超声报告类型", "报告单纸张大小", "输入字体大小",
                                      "医院网络"}));
        QStringList notes;
        for (QLabel* label : page->findChildren<QLabel*>()) {
            // Notes are recognised by their leading full-width opening parenthesis.
            if (label->text().startsWith(u'（'))
                notes << label->text();
        }
        QCOMPARE(
            notes,
            QStringList({"（公共密码，更改后请告知每位超声医师）", "（先设置好此项，才能设置科室内的医师）",
                         "（先设置好送检科室，然后才能设置此项）", "（如：某某医院超声影像报告单）",
                         "（可选B超报告或彩超报告）", "（可选A4纸或16开纸）", "（诊断报告输入字体大小）"}));

        const SettingsPage::Controls& c = w.c();
        QCOMPARE(test::items(c.examiningOperation), QStringList({"增加", "删除"}));
        QCOMPARE(test::items(c.reportType), QStringList({"彩超报告", "B超报告"}));
        // The A4 entry carries a leading blank; later tests match " A4纸" exactly.
        QCOMPARE(test::items(c.paper), QStringList({"16开纸", " A4纸"}));
        QCOMPARE(test::items(c.fontSize),
                 QStringList({"小五 9磅", "默认 10磅", "五号 11磅", "小四 12磅", "四号 14磅"}));
        // named and names are parallel lists: named[i] must have names[i] as its accessible name,
        // and both department boxes share one name.
        const QList<QWidget*> named{c.examiningDoctor, c.oldPassword, c.newPassword,
                                    c.confirmation,    c.department,  c.referringDepartment,
                                    c.referringDoctor, c.title,       c.mark,
                                    c.reportType,      c.paper,       c.fontSize};
        const QStringList names{"检查医师", "原密码",     "新密码",   "再确认",   "送检科室",   "送检科室",
                                "送检医师", "报告单标题", "互认标识", "报告类型", "报告单纸张", "字体大小"};
        for (int i = 0; i < named.size(); ++i) {
            QCOMPARE(named[i]->accessibleName(), names[i]);
            // mapTo gives each widget's origin in page coordinates, so nested controls are checked
            // against the page rectangle too.
            QVERIFY(page->rect().contains(QRect(named[i]->mapTo(page, QPoint()), named[i]->size())));
        }
        for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
            // Every button's accessible name equals its visible text.
            QCOMPARE(button->accessibleName(), button->text());
            QVERIFY(page->rect().contains(QRect(button->mapTo(page, QPoint()), button->size())));
        }
        QCOMPARE(c.oldPassword->echoMode(), QLineEdit::Password);
    }

    // The page at window creation follows the settings file.
    void initialStateFollowsTheFile_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("fresh install") << false;
        QTest::newRow("every option set") << true;
    }
    void initialStateFollowsTheFile()
    {
        // False leaves the settings file empty, so every check takes its default side.
        QFETCH(bool, stored);
        SettingsHome home;
        if (stored) {
            home.store.writeValue(kDepartments, QStringLiteral("内科"), QStringLiteral("张三§"));
            home.store.writeValue(kDepartments, QStringLiteral("外科"), QString());
            home.store.writeValue(QStringLiteral("jcys"), QStringLiteral("jcysxm"),
                                  QStringLiteral("赵医生§钱医生§"));
            // Each pair is written under the "set" section, converting both C strings from UTF-8.
            for (const auto& [key, value] : std::initializer_list<std::pair<const char*, const char*>>{
                     {"bgdbt", "某某医院超声影像报告单"},
                     {"hrbs", "互认"},
                     {"bgdzz", "1"},
                     {"bgdlx", "1"},
                     {"ztdx", "13"},
                     {"qybgsh", "真"},
                     {"xsanniu", "显示"},
                     {"cjfs", "1"}})
                home.store.writeValue(kSet, QString::fromUtf8(key), QString::fromUtf8(value));
            home.store.writeValue(QStringLiteral("BZTP"), QStringLiteral("bztp"), QStringLiteral("不显"));
        }
        SettingsWindow w(home);
        const SettingsPage::Controls& c = w.c();
        QCOMPARE(test::items(c.examiningDoctor), stored ? QStringList({"赵医生", "钱医生"}) : QStringList());
        QCOMPARE(test::items(c.department), stored ? QStringList({"内科", "外科"}) : QStringList());
        QCOMPARE(test::items(c.referringDepartment), test::items(c.department));
        // All four boxes start with no text, even when their lists are filled.
        for (QComboBox* box : {c.examiningDoctor, c.department, c.referringDepartment, c.referringDoctor})
            QCOMPARE(box->currentText(), QString());
        // The referring-doctor box stays empty until a department is picked.
        QCOMPARE(c.referringDoctor->count(), 0);
        // With no stored title the page shows the default title.
        QCOMPARE(c.title->text(),
                 stored ? QStringLiteral("某某医院超声影像报告单") : QStringLiteral("XX医院超声影像报告单"));
        QCOMPARE(c.mark->text(), stored ? QStringLiteral("互认") : QString());
        QCOMPARE(c.paper->currentText(), stored ? QStringLiteral(" A4纸") : QStringLiteral("16开纸"));
        QCOMPARE(c.reportType->currentText(),
                 stored ? QStringLiteral("B超报告") : QStringLiteral("彩超报告"));
        // 13 points is none of the five sizes.
        QCOMPARE(c.fontSize->currentIndex(), stored ? -1 : 1);
        QCOMPARE(c.audit->isChecked(), stored);
        QCOMPARE(c.templateButton->isChecked(), stored);
        // The form panel's personal template button is shown only when the template switch is
        // stored on.
        QCOMPARE(w.formPanel()->personalTemplateButton()->isVisibleTo(w.formPanel()), stored);
        // A stored capture mode of "1" ticks the video-box radio; without it the capture-card
        // radio is ticked.
        QCOMPARE(c.boxMode->isChecked(), stored);
        QCOMPARE(c.cardMode->isChecked(), !stored);
        // Ticked whatever the stored logo.
        QVERIFY(c.logo->isChecked());
        // The ticked logo box does not open the logo window at start-up.
        QVERIFY(!w.page()->logoWindow()->isVisible());
        QVERIFY(home.prompts.shown().isEmpty());
    }

    // Without a password the old box must stay empty; a new password typed in full-width letters
    // is kept in its half-width form (as a verifier only), so login with half-width letters works,
    // after a restart too.
    void passwordIsSetWhereNoneWas()
    {
        SettingsHome home;
        SettingsWindow w(home);
        const SettingsPage::Controls& c = w.c();
        // With no password set, any text in the old box is refused.
        SettingsWindow::typeInto(c.oldPassword, QStringLiteral("x"));
        SettingsWindow::typeInto(c.newPassword, QStringLiteral("Ａｂ １"));
        SettingsWindow::typeInto(c.confirmation, QStringLiteral("Ａｂ １"));
        SettingsWindow::click(c.passwordConfirm);
        QCOMPARE(told(home.prompts),
                 QList<Told>{tip(QStringLiteral("原密码不正确，请重新输入。"), PromptIcon::Information)});
        QCOMPARE(c.oldPassword->text(), QString());
        QCOMPARE(QApplication::focusWidget(), c.oldPassword);
        QCOMPARE(c.newPassword->text(), QStringLiteral("Ａｂ １"));
        QVERIFY(!w.settings.hasPassword());

        home.prompts.clear();
        // When the confirmation differs, both new-password boxes are cleared and focus goes to the
        // new password.
        SettingsWindow::typeInto(c.confirmation, QStringLiteral("Ａｂ 2"));
        SettingsWindow::click(c.passwordConfirm);
        QCOMPARE(told(home.prompts), QList<Told>{tip(QStringLiteral("新密码与确认码不一致，请重新填写。"),
                                                     PromptIcon::Information)});
        QCOMPARE(c.newPassword->text(), QString());
        QCOMPARE(c.confirmation->text(), QString());
        QCOMPARE(QApplication::focusWidget(), c.newPassword);

        home.prompts.clear();
        SettingsWindow::typeInto(c.newPassword, QStringLiteral("Ａｂ １"));
        // "Ａｂ １" and "Ab1" are accepted as equal: full-width letters fold to half-width and blanks
        // are dropped before comparing.
        SettingsWindow::typeInto(c.confirmation, QStringLiteral("Ab1"));
        SettingsWindow::click(c.passwordConfirm);
        QCOMPARE(told(home.prompts), QList<Told>{tip(QStringLiteral("修改密码成功"))});
        for (QLineEdit* box : {c.oldPassword, c.newPassword, c.confirmation})
            QCOMPARE(box->text(), QString());
        const QString stored = w.stored(QStringLiteral("jcys"), QStringLiteral("dlmm"));
        // Only a verifier beginning "pbkdf2-sha256$" is stored, and the plain text never appears
        // in the file.
        QVERIFY(stored.startsWith(QStringLiteral("pbkdf2-sha256$")));
        QVERIFY(!home.fileText().contains(QStringLiteral("Ab1")));
        // The check is given the text through LoginSession::typedPassword, the same way a login
        // passes it, both in this run and after a reload.
        QVERIFY(w.settings.checkPassword(LoginSession::typedPassword(QStringLiteral("Ab1"))));
        QVERIFY(home.reloaded().checkPassword(LoginSession::typedPassword(QStringLiteral("Ab1"))));
    }

    // With a password set, a wrong old one changes nothing; the right one may empty it, after
    // which login asks for none.
    void passwordChangeChecksTheOldOne()
    {
        SettingsHome home;
        AppSettings first = AppSettings::load(home.store);
        // The password is set directly through AppSettings before any window exists.
        first.setPassword(home.store, QStringLiteral("abc"));
        // The verifier is kept so a refused change can be shown to leave it exactly as it was.
        const QString verifier = home.store.readValue(QStringLiteral("jcys"), QStringLiteral("dlmm"));
        SettingsWindow w(home, LayoutKind::Compact, QStringLiteral("abc"));
        const SettingsPage::Controls& c = w.c();
        SettingsWindow::typeInto(c.oldPassword, QStringLiteral("abd"));
        SettingsWindow::click(c.passwordConfirm);
        QCOMPARE(told(home.prompts),
                 QList<Told>{tip(QStringLiteral("原密码不正确，请重新输入。"), PromptIcon::Information)});
        QCOMPARE(w.stored(QStringLiteral("jcys"), QStringLiteral("dlmm")), verifier);

        home.prompts.clear();
        // " ａ b c" matches "abc" once blanks are dropped and full-width letters folded; with the
        // new boxes empty, the password is removed.
        SettingsWindow::typeInto(c.oldPassword, QStringLiteral(" ａ b c"));
        SettingsWindow::click(c.passwordConfirm);
        QCOMPARE(told(home.prompts), QList<Told>{tip(QStringLiteral("修改密码成功"))});
        // An empty stored value means no password, and a reload reports none.
        QCOMPARE(w.stored(QStringLiteral("jcys"), QStringLiteral("dlmm")), QString());
        QVERIFY(!home.reloaded().hasPassword());
    }

    // Title and mark: blanks removed, stored, printed; an empty title prints "超声影像报告单" for
    // the rest of the run and the default title after a restart.
    void reportTitleAndMark()
    {
        SettingsHome home;
        {
            SettingsWindow w(home);
            const SettingsPage::Controls& c = w.c();
            // Inner and trailing blanks are removed before storing and printing.
            SettingsWindow::typeInto(c.title, QStringLiteral("某某 医院超声影像报告单 "));
            SettingsWindow::click(c.titleConfirm);
            SettingsWindow::typeInto(c.mark, QStringLiteral(" 互 认"));
            SettingsWindow::click(c.markConfirm);
            QCOMPARE(told(home.prompts), (QList<Told>{tip(QStringLiteral("报告单标题设置成功")),
                                                      tip(QStringLiteral("互认标识设置成功"))}));
            QCOMPARE(w.stored(kSet, QStringLiteral("bgdbt")), QStringLiteral("某某医院超声影像报告单"));
            QCOMPARE(w.stored(kSet, QStringLiteral("hrbs")), QStringLiteral("互认"));
            // printedPage shows what the report would print with the current settings.
            ReportPage page = w.printedPage();
            QCOMPARE(page.title, QStringLiteral("某某医院超声影像报告单"));
            QCOMPARE(page.mark, QStringLiteral("互认"));

            home.prompts.clear();
            // Confirming an empty title shows its fallback in the prompt and stores an empty
            // value; the fallback is printed for the rest of the run.
            c.title->clear();
            SettingsWindow::click(c.titleConfirm);
            c.mark->clear();
            SettingsWindow::click(c.markConfirm);
            QCOMPARE(told(home.prompts), (QList<Told>{tip(QStringLiteral("报告单标题：超声影像报告单 ")),
                                                      tip(QStringLiteral("取消互认标识成功"))}));
            QVERIFY(home.fileText().contains(QStringLiteral("bgdbt=\r\n")));
            QVERIFY(home.fileText().contains(QStringLiteral("hrbs=\r\n")));
            page = w.printedPage();
            QCOMPARE(page.title, QStringLiteral("超声影像报告单"));
            QCOMPARE(page.mark, QString());
        }
        SettingsWindow restarted(home);
        // After a restart an empty stored title gives the default title, not the fallback used
        // during the run.
        QCOMPARE(restarted.c().title->text(), QStringLiteral("XX医院超声影像报告单"));
        QCOMPARE(restarted.printedPage().title, QStringLiteral("XX医院超声影像报告单"));
    }

    // The switches and lists that store one key each, and what they change at once.
    void optionsStoreTheirKeys()
    {
        SettingsHome home;
        {
            SettingsWindow w(home);
            const SettingsPage::Controls& c = w.c();
            SettingsWindow::pick(c.reportType, QStringLiteral("B超报告"));
            // Choosing B超 stores "1" and turns off colour both in memory and on the printed page.
            QCOMPARE(w.stored(kSet, QStringLiteral("bgdlx")), QStringLiteral("1"));
            QVERIFY(!w.settings.reportTypeColour);
            QVERIFY(!w.printedPage().colourReport);
            SettingsWindow::click(c.audit);
            QCOMPARE(w.stored(kSet, QStringLiteral("qybgsh")), QStringLiteral("真"));
            QVERIFY(w.printedPage().auditLine);
            SettingsWindow::click(c.templateButton);
            QCOMPARE(w.stored(kSet, QStringLiteral("xsanniu")), QStringLiteral("显示"));
            QVERIFY(w.formPanel()->personalTemplateButton()->isVisibleTo(w.formPanel()));
        }
        {
            SettingsWindow w(home);
            const SettingsPage::Controls& c = w.c();
            QCOMPARE(c.reportType->currentText(), QStringLiteral("B超报告"));
            QVERIFY(c.audit->isChecked() && c.templateButton->isChecked());
            // Choosing 彩超 again stores an empty value for the key.
            SettingsWindow::pick(c.reportType, QStringLiteral("彩超报告"));
            QVERIFY(home.fileText().contains(QStringLiteral("bgdlx=\r\n")));
            QVERIFY(w.settings.reportTypeColour);
            QVERIFY(w.printedPage().colourReport);
            SettingsWindow::click(c.audit);
            QVERIFY(home.fileText().contains(QStringLiteral("qybgsh=\r\n")));
            QVERIFY(!w.printedPage().auditLine);
            SettingsWindow::click(c.templateButton);
            // The template switch stores "默认" when turned off, not an empty value.
            QCOMPARE(w.stored(kSet, QStringLiteral("xsanniu")), QStringLiteral("默认"));
            QVERIFY(!w.formPanel()->personalTemplateButton()->isVisibleTo(w.formPanel()));
        }
        // None of these options shows a prompt.
        QVERIFY(home.prompts.shown().isEmpty());
    }

    // The page's paper list and the print buttons' menus change one setting and follow each other.
    void paperFollowsThePrintMenus()
    {
        SettingsHome home;
        SettingsWindow w(home);
        const SettingsPage::Controls& c = w.c();
        SettingsWindow::pick(c.paper, QStringLiteral(" A4纸"));
        QCOMPARE(w.stored(kSet, QStringLiteral("bgdzz")), QStringLiteral("1"));
        QVERIFY(w.settings.paperA4);
        // The hint line names the current paper and how to switch to the other one.
        QCOMPARE(
            w.window->hintLine()->text(),
            QStringLiteral("当前用A4纸打印报告，若需16开纸打印请右击<打印报告>按钮或到设置标签页进行设置。"));
        SettingsWindow::pick(c.paper, QStringLiteral("16开纸"));
        QVERIFY(home.fileText().contains(QStringLiteral("bgdzz=\r\n")));
        QCOMPARE(
            w.window->hintLine()->text(),
            QStringLiteral("当前用16开纸打印报告，若需A4纸打印请右击<打印报告>按钮或到设置标签页进行设置。"));

        // Each print button's menu moves the page's list.
        const QList<ReportPrintControl*> controls = w.window->findChildren<ReportPrintControl*>();
        // Exactly two print controls; each one's menu must move the page's paper list both ways.
        QCOMPARE(controls.size(), 2);
        for (ReportPrintControl* control : controls) {
            for (QAction* action : control->menu()->actions()) {
                if (action->text() == QStringLiteral("用A4纸打印"))
                    action->trigger();
            }
            QCOMPARE(c.paper->currentText(), QStringLiteral(" A4纸"));
            // choosePaper(false) sets 16开纸 through the control and the page's list follows.
            control->choosePaper(false);
            QCOMPARE(c.paper->currentText(), QStringLiteral("16开纸"));
        }
        // Opening the tab sets the list from the setting again.
        w.window->selectPage(MainWindow::DiagnosisIndex);
        w.settings.paperA4 = true;
        w.window->selectPage(MainWindow::SettingsIndex);
        QCOMPARE(c.paper->currentText(), QStringLiteral(" A4纸"));
    }

    // "四号 14磅" stores 14 and sets the three report editors; the report's font menu moves the list.
    void fontSizeBothWays()
    {
        SettingsHome home;
        SettingsWindow w(home);
        const SettingsPage::Controls& c = w.c();
        SettingsWindow::pick(c.fontSize, QStringLiteral("四号 14磅"));
        // The stored value is the entry's point size alone.
        QCOMPARE(w.stored(kSet, QStringLiteral("ztdx")), QStringLiteral("14"));
        QCOMPARE(w.form()->textFontSize(), 14);
        const QList<QPlainTextEdit*> editors = w.formPanel()->findChildren<QPlainTextEdit*>();
        // The form panel holds exactly three plain text editors, each set to the chosen size.
        QCOMPARE(editors.size(), 3);
        for (QPlainTextEdit* editor : editors)
            QCOMPARE(editor->font().pointSize(), 14);
        QCOMPARE(home.reloaded().inputFontSize, 14);

        // Setting the size from the report side moves the page's list and stores the new size.
        w.form()->setTextFontSize(9, true, true);
        QCOMPARE(c.fontSize->currentText(), QStringLiteral("小五 9磅"));
        QCOMPARE(w.stored(kSet, QStringLiteral("ztdx")), QStringLiteral("9"));
    }

    // The radio buttons, the capture mode menu and "cjfs" always agree.
    void captureModeAgreesWithTheMenu()
    {
        SettingsHome home;
        SettingsWindow w(home);
        const SettingsPage::Controls& c = w.c();
        QMenu* menu = w.window->diagnosisPage()->videoGroup()->captureModeMenu();
        // Returns the capture menu's action with the given text, or null; the cast gives both
        // returns the same QAction* type.
        auto item = [menu](const QString& text) {
            for (QAction* action : menu->actions()) {
                if (action->text() == text)
                    return action;
            }
            return static_cast<QAction*>(nullptr);
        };
        SettingsWindow::click(c.boxMode);
        // The video-box radio stores "1", checks the matching menu item and sets the capture
        // session's mode.
        QCOMPARE(w.stored(kSet, QStringLiteral("cjfs")), QStringLiteral("1"));
        QVERIFY(item(QStringLiteral("通过视频框取图"))->isChecked());
        QVERIFY(!item(QStringLiteral("通过采集卡取图"))->isChecked());
        QVERIFY(!w.settings.captureCardMode);
        QCOMPARE(w.window->diagnosisPage()->videoGroup()->session()->captureMode(), CaptureMode::VideoBox);

        // Triggering the card item in the menu moves the radios and stores an empty value.
        item(QStringLiteral("通过采集卡取图"))->trigger();
        QVERIFY(c.cardMode->isChecked() && !c.boxMode->isChecked());
        QVERIFY(home.fileText().contains(QStringLiteral("cjfs=\r\n")));
        QVERIFY(w.settings.captureCardMode);
    }

    // Unticking stores "不显"; ticking, or a right click in any state, opens the logo window.
    void logoCheckBox()
    {
        SettingsHome home;
        SettingsWindow w(home);
        QCheckBox* logo = w.c().logo;
        LogoWindow* logoWindow = w.page()->logoWindow();
        // The hint line is cleared first so the hover text below must come from the logo box.
        w.window->showHint(QString());
        test::hover(logo);
        QCOMPARE(w.window->hintLine()->text(),
                 QStringLiteral("勾选或右击<显示医疗标志>选择框均可弹出医疗标志设置窗口。"));

        // Unticking stores "不显" in the BZTP section, leaves the logo window closed and prints no
        // logo.
        SettingsWindow::click(logo);
        QVERIFY(!logo->isChecked());
        QCOMPARE(w.stored(QStringLiteral("BZTP"), QStringLiteral("bztp")), QStringLiteral("不显"));
        QCOMPARE(w.settings.logoMode, QStringLiteral("不显"));
        QVERIFY(!logoWindow->isVisible());
        QCOMPARE(w.printedPage().logoMode, LogoMode::None);

        // A right click opens the logo window without changing the tick, and the window is not
        // modal.
        QTest::mouseClick(logo, Qt::RightButton);
        QVERIFY(logoWindow->isVisible());
        QVERIFY(!logo->isChecked());
        QVERIFY(!logoWindow->isModal());
        logoWindow->close();

        SettingsWindow::click(logo);
        QVERIFY(logo->isChecked());
        QVERIFY(logoWindow->isVisible());
        // Opening alone chooses nothing.
        QCOMPARE(w.settings.logoMode, QStringLiteral("不显"));
        // The built-in choice in the logo window stores "默认" and the printed page then uses the
        // built-in logo.
        QTest::mouseClick(logoWindow->builtInButton(), Qt::LeftButton);
        QCOMPARE(w.stored(QStringLiteral("BZTP"), QStringLiteral("bztp")), QStringLiteral("默认"));
        QCOMPARE(w.printedPage().logoMode, LogoMode::BuiltIn);
        // None of these steps shows a prompt.
        QVERIFY(home.prompts.shown().isEmpty());
    }

    // A title or a mark pasted with a line break is kept as one line and reads back the same.
    void titleAndMarkStayOneLine()
    {
        SettingsHome home;
        {
            SettingsWindow w(home);
            // Pasting keeps the line break in the edit; confirming stores the text without it.
            paste(w.c().title, QStringLiteral("某医院\r\n超声报告单"));
            SettingsWindow::click(w.c().titleConfirm);
            paste(w.c().mark, QStringLiteral("[互认]\n=1"));
            SettingsWindow::click(w.c().markConfirm);
            QCOMPARE(w.settings.reportTitle, QStringLiteral("某医院超声报告单"));
        }
        const AppSettings restarted = home.reloaded();
        QCOMPARE(restarted.reportTitle, QStringLiteral("某医院超声报告单"));
        // The mark is a value, so "[" and "=" are kept while the line break is dropped.
        QCOMPARE(restarted.mutualRecognitionMark, QStringLiteral("[互认]=1"));
        // Only these two sections exist, so the pasted "[互认]" did not become a section.
        QCOMPARE(IniFile(home.files.settingsFile()).listSections(), QStringList({"sjk", "set"}));
    }
};

// QTEST_MAIN creates the application object and runs every private slot; the moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestSettingsPage)
#include "TestSettingsPage.moc"
