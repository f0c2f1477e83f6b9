/*
 * Drives the report form panel of the diagnosis page with simulated mouse and keyboard input. It
 * checks the panel's layout, its drop-down lists, the caption of its record button, its menus, its
 * hints and the settings it stores. Each test builds a Workstation, which seeds the settings file,
 * and then opens one Screen over it: a bare top-level page holding a hint line and the panel. A
 * test that needs a restart destroys its Screen and opens a second one on the same Workstation, so
 * only what went into the settings file carries over. Controls are found by accessible name, or by
 * text for labels, not by pointer.
 */
#include "app/AppSettings.h"
#include "report/ReportForm.h"
#include "support/ManualClock.h"
#include "support/ScriptedPrompts.h"
#include "ui/HintLine.h"
#include "ui/ReportCanvasWidget.h"
#include "ui/ReportFormMenus.h"
#include "ui/ReportFormPanel.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace tavrik;

namespace {

// One workstation home: its settings file outlives the windows opened on it, so a "restart"
// is a second window over the same file.
struct Workstation
{
    // Seeds two departments under sjks, each value a list of referring doctors ended by §, and the
    // examining doctors under jcys. listsFilledFromSettings expects the trailing § to add no empty
    // entry.
    Workstation()
    {
        store.writeValue(QStringLiteral("sjks"), QStringLiteral("内科"), QStringLiteral("张三§李四§"));
        store.writeValue(QStringLiteral("sjks"), QStringLiteral("外科"), QStringLiteral("王五§"));
        store.writeValue(QStringLiteral("jcys"), QStringLiteral("jcysxm"), QStringLiteral("赵医生§钱医生§"));
    }

    // Declared before store, because store's initializer takes a path inside this directory and
    // members are built in declaration order.
    QTemporaryDir home;
    SettingsStore store{home.filePath(QStringLiteral("set.dll"))};
    // Shared by every Screen opened on this workstation, so a restarted screen gets the same
    // prompts and clock.
    test::ScriptedPrompts prompts;
    test::ManualClock clock;
};

// The diagnosis page as far as the report form goes: the page, the hint line and the panel.
struct Screen
{
    // Loads the settings once, from the Workstation's store. Tests that seed a setting (address
    // kind, font size, button mode) write it to the store before they build the Screen.
    Screen(Workstation& station, LayoutKind layout)
        : settings(AppSettings::load(station.store)), context{WorkingFiles(station.home.path()),
                                                              station.store,
                                                              settings,
                                                              station.prompts,
                                                              station.clock,
                                                              layout}
    {
        // The page size depends on the layout: 994×687 for Compact and 1270×822 for any other
        // kind. The geometry tests compare absolute rectangles, so the page size is part of the
        // fixture.
        page.resize(layout == LayoutKind::Compact ? QSize(994, 687) : QSize(1270, 822));
        // The hint line is made first because the panel's constructor receives it. Both are
        // children of page, which deletes them, so the raw pointers need no cleanup.
        hintLine = new HintLine(&page);
        panel = new ReportFormPanel(context, hintLine, &page);
        // Shown and activated so that the focus and hover tests have a visible window. Tests that
        // rely on focus also wait for activation.
        page.show();
        page.activateWindow();
    }

    // Returns the first child of type T, in findChildren order, whose accessible name equals name,
    // or nullptr if none does. Because labels also match on their shown text, a caption whose text
    // changes, such as an age unit or an address kind, is found under its new text.
    template <typename T> T* find(const QString& name) const
    {
        for (T* control : page.findChildren<T*>()) {
            if (control->accessibleName() == name)
                return control;
            // if constexpr keeps the text() call out of instantiations such as QWidget or
            // QComboBox. Only label types match on text.
            if constexpr (std::is_base_of_v<QLabel, T>) {
                if (control->text() == name)
                    return control;
            }
        }
        return nullptr;
    }

    QLineEdit* line(const QString& name) const { return find<QLineEdit>(name); }
    QComboBox* dropDown(const QString& name) const { return find<QComboBox>(name); }
    QPlainTextEdit* editor(const QString& name) const { return find<QPlainTextEdit>(name); }
    QLabel* caption(const QString& text) const { return find<QLabel>(text); }
    ReportForm* form() const { return panel->form(); }
    QString hint() const { return hintLine->text(); }

    // Declared before context, which is built from it in the constructor's initializer list.
    AppSettings settings;
    AppContext context;
    QWidget page;
    HintLine* hintLine = nullptr;
    ReportFormPanel* panel = nullptr;
};

// Types text the way a keyboard does, one character per key event (Chinese included).
void type(QWidget* widget, const QString& text)
{
    // Each QChar goes out as a click of Qt::Key_unknown carrying that character as its text. The
    // widgets therefore get real key presses and emit their user-edit signals, which a setText
    // call would bypass.
    for (QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

// A null point, which includes an explicit (0,0), falls back to the widget's centre. The move is
// delivered with sendEvent to this widget alone, synchronously, with no buttons held.
void hover(QWidget* widget, QPoint position = QPoint())
{
    if (position.isNull())
        position = widget->rect().center();
    QMouseEvent move(QEvent::MouseMove, position, widget->mapToGlobal(position), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Matches both the exact text and visibility, so a hidden action that shares its text with the
// visible one, such as the per-field clear actions, is skipped.
QAction* visibleAction(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text && action->isVisible())
            return action;
    }
    return nullptr;
}

// Picks an item of a menu that the preceding mouse action opened (a submenu opens from its
// parent menu as the mouse passes over it).
void choose(QMenu* menu, const QString& item)
{
    // Walks up the parent widgets that are menus to the outermost one, which the preceding mouse
    // action should have opened, and checks that it is showing.
    QMenu* opened = menu;
    while (auto* parent = qobject_cast<QMenu*>(opened->parentWidget()))
        opened = parent;
    // QVERIFY2 returns only from this helper, so a failure here is recorded while the calling test
    // carries on. The message names the menu title or the missing item.
    QVERIFY2(opened->isVisible(), qPrintable(opened->title()));
    QAction* action = visibleAction(menu, item);
    QVERIFY2(action, qPrintable(item));
    // Triggering an action does not close the menu it sits in, so the outermost menu is hidden by
    // hand afterwards.
    action->trigger();
    opened->hide();
}

// Lists only the entries, not the edit text, so an editable box that holds typed text but has no
// entries gives an empty list.
QStringList items(const QComboBox* box)
{
    QStringList names;
    for (int entry = 0; entry < box->count(); ++entry)
        names << box->itemText(entry);
    return names;
}

} // namespace

class TestReportFormPanel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Rectangles are given in each control's parent coordinates, as QWidget::geometry returns
    // them. Names are accessible names, and several of them are shared with caption labels.
    void compactGeometry_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("name box") << "姓名" << QRect(37, 15, 70, 22);
        QTest::newRow("sex box") << "性别" << QRect(140, 15, 32, 22);
        QTest::newRow("age box") << "年龄" << QRect(205, 15, 32, 22);
        QTest::newRow("address box") << "地址" << QRect(282, 15, 90, 22);
        QTest::newRow("department") << "科室" << QRect(404, 15, 82, 22);
        QTest::newRow("canvas") << "诊断图片框" << QRect(12, 43, 472, 184);
        QTest::newRow("findings") << "超声所见：" << QRect(12, 246, 472, 154);
        QTest::newRow("impression") << "超声提示：" << QRect(12, 417, 472, 80);
        QTest::newRow("remarks") << "备注：" << QRect(12, 514, 474, 56);
        QTest::newRow("date") << "检查日期" << QRect(61, 577, 108, 22);
        QTest::newRow("referring") << "送检医师" << QRect(247, 577, 80, 20);
        QTest::newRow("examining") << "检查医师" << QRect(405, 577, 80, 20);
        QTest::newRow("group") << "诊断" << QRect(474, 0, 496, 606);
        QTest::newRow("record") << "记录备案" << QRect(6, 608, 150, 50);
        QTest::newRow("print") << "打印报告" << QRect(160, 608, 150, 50);
        QTest::newRow("blank strip") << "空白区" << QRect(314, 606, 516, 55);
        QTest::newRow("new") << "新建" << QRect(834, 608, 136, 50);
    }

    void compactGeometry()
    {
        QFETCH(QString, control);
        QFETCH(QRect, rect);
        Workstation station;
        Screen screen(station, LayoutKind::Compact);
        QWidget* widget = nullptr;
        for (QWidget* candidate : screen.page.findChildren<QWidget*>()) {
            // Labels are skipped because a caption can carry the same name as its box. The last
            // non-label match wins.
            if (candidate->accessibleName() == control && !qobject_cast<QLabel*>(candidate))
                widget = candidate;
        }
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), rect);
    }

    void largeLayoutKeepsItsRelations()
    {
        Workstation station;
        Screen screen(station, LayoutKind::Large);
        // In the Large layout the panel sits at x=556 on the 1270-wide page. The address box is
        // 100 wide there, against 90 in Compact.
        QCOMPARE(screen.panel->geometry(), QRect(556, 0, 700, 740));
        QCOMPARE(screen.panel->canvas()->size(), QSize(592, 231));
        QCOMPARE(screen.line(QStringLiteral("地址"))->geometry(), QRect(351, 18, 100, 24));
        // A two-character caption is 26 wide in the Large layout. A three-character one is 36
        // wide, as addressKindShiftsAndSurvivesRestart shows.
        QCOMPARE(screen.caption(QStringLiteral("地址"))->width(), 26);
        // Header above the canvas, canvas above the texts, texts above the date row.
        const int canvasBottom = screen.panel->canvas()->geometry().bottom();
        QVERIFY(screen.line(QStringLiteral("姓名"))->geometry().bottom() < screen.panel->canvas()->y());
        QVERIFY(canvasBottom < screen.editor(QStringLiteral("超声所见："))->y());
        QVERIFY(screen.editor(QStringLiteral("备注："))->geometry().bottom() <
                screen.find<QDateEdit>(QStringLiteral("检查日期"))->y());
        // rect() is in the panel's own coordinates while geometry() is in the parent's, so this
        // check holds only while the drop-down is a direct child of the panel.
        QVERIFY(screen.panel->rect().contains(screen.dropDown(QStringLiteral("检查医师"))->geometry()));
    }

    void sexBoxAndCaption()
    {
        Workstation station;
        Screen screen(station, LayoutKind::Compact);
        QVERIFY(QTest::qWaitForWindowActive(&screen.page));
        QLineEdit* box = screen.line(QStringLiteral("性别"));
        QLabel* caption = screen.caption(QStringLiteral("性别"));

        // A single click toggles the box, and from empty the first value is 男.
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(box->text(), QStringLiteral("男"));
        QVERIFY(box->hasFocus());
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(box->text(), QStringLiteral("女"));
        // Typed text is not limited to the two values: 不详 reaches the form as the sex, and the
        // next click turns it into 男.
        box->selectAll();
        type(box, QStringLiteral("不详"));
        QCOMPARE(screen.form()->sex(), QStringLiteral("不详"));
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(box->text(), QStringLiteral("男"));
        // A double click leaves 女 whether the box held 男 or already held 女.
        QTest::mouseDClick(box, Qt::LeftButton);
        QCOMPARE(box->text(), QStringLiteral("女"));
        QTest::mouseDClick(box, Qt::LeftButton);
        QCOMPARE(box->text(), QStringLiteral("女"));

        // A click on the caption toggles the form's sex the same way, and a double click on it
        // also gives 女.
        QTest::mouseClick(caption, Qt::LeftButton);
        QCOMPARE(screen.form()->sex(), QStringLiteral("男"));
        QTest::mouseClick(caption, Qt::LeftButton);
        QCOMPARE(screen.form()->sex(), QStringLiteral("女"));
        QTest::mouseDClick(caption, Qt::LeftButton);
        QCOMPARE(screen.form()->sex(), QStringLiteral("女"));

        // Tabbing into a box holding only blanks fills in "男".
        screen.line(QStringLiteral("姓名"))->setFocus();
        box->selectAll();
        // Key events sent straight to the box do not move focus, which stays on the name box. The
        // following setFocus is therefore a real focus-in, with Tab as its reason.
        type(box, QStringLiteral("  "));
        QVERIFY(!box->hasFocus());
        box->setFocus(Qt::TabFocusReason);
        QCOMPARE(box->text(), QStringLiteral("男"));
    }

    void listsFilledFromSettings()
    {
        Workstation station;
        Screen screen(station, LayoutKind::Compact);
        // The referring list starts empty even though both departments have doctors stored, and
        // the department box has no current entry (-1).
        QCOMPARE(items(screen.dropDown(QStringLiteral("科室"))), QStringList({"内科", "外科"}));
        QCOMPARE(items(screen.dropDown(QStringLiteral("检查医师"))), QStringList({"赵医生", "钱医生"}));
        QCOMPARE(items(screen.dropDown(QStringLiteral("送检医师"))), QStringList());
        QCOMPARE(screen.dropDown(QStringLiteral("科室"))->currentIndex(), -1);
    }

    void selectingDepartmentListsItsDoctors()
    {
        Workstation station;
        Screen screen(station, LayoutKind::Compact);
        QComboBox* department = screen.dropDown(QStringLiteral("科室"));
        QComboBox* referring = screen.dropDown(QStringLiteral("送检医师"));
        // A referring name is typed and the form marked saved first, so the test can see the
        // department change empty the referring box and turn the record caption back to 记录备案.
        type(referring->lineEdit(), QStringLiteral("某医生"));
        screen.form()->markSaved();

        // From index -1, Key_Down selects entry 0, the first department, and the next Key_Down
        // selects the second.
        QTest::keyClick(department, Qt::Key_Down);
        QCOMPARE(department->currentText(), QStringLiteral("内科"));
        QCOMPARE(items(referring), QStringList({"张三", "李四"}));
        QCOMPARE(referring->currentText(), QString());
        QCOMPARE(referring->currentIndex(), -1);
        // Choosing a department shows the paper hint. paperA4 is false by default, so it is the
        // false variant.
        QCOMPARE(screen.hint(), ReportForm::paperHint(false));
        QCOMPARE(screen.panel->recordButton()->text(), QStringLiteral("记录备案"));

        QTest::keyClick(department, Qt::Key_Down);
        QCOMPARE(items(referring), QStringList({"王五"}));

        // Choosing a referring doctor from its list takes the name.
        QTest::keyClick(referring, Qt::Key_Down);
        QCOMPARE(screen.form()->referringDoctor(), QStringLiteral("王五"));
    }

    void typingDepartmentWithBlankFindsIt()
    {
        Workstation station;
        Screen screen(station, LayoutKind::Compact);
        QComboBox* department = screen.dropDown(QStringLiteral("科室"));
        QComboBox* referring = screen.dropDown(QStringLiteral("送检医师"));
        // This is set on the Screen's settings after the panel is built, yet paperHint(true) is
        // expected below, so the flag is read when the hint is made.
        screen.settings.paperA4 = true;

        // 内 alone matches no department and the list stays empty. After " 科" the text is 内 科 with
        // a blank, yet the first department's doctors appear. So matching ignores the blank, while
        // the form keeps the text as it was typed.
        type(department->lineEdit(), QStringLiteral("内"));
        QVERIFY(items(referring).isEmpty());
        type(department->lineEdit(), QStringLiteral(" 科"));
        QCOMPARE(screen.form()->department(), QStringLiteral("内 科"));
        QCOMPARE(items(referring), QStringList({"张三", "李四"}));
        QCOMPARE(screen.hint(), ReportForm::paperHint(true));
    }

    void everyKeystrokeEmptiesReferringDoctor()
    {
        Workstation station;
        Screen screen(station, LayoutKind::Compact);
        QComboBox* department = screen.dropDown(QStringLiteral("科室"));
        QComboBox* referring = screen.dropDown(QStringLiteral("送检医师"));
        type(department->lineEdit(), QStringLiteral("外科"));
        QCOMPARE(items(referring), QStringList({"王五"}));

        // Each pass types a full referring name and then one more character into the department,
        // giving 外科一 and then 外科一二. That keystroke clears the referring text, the form's referring
        // doctor and the list.
        for (const QString& key : {QStringLiteral("一"), QStringLiteral("二")}) {
            type(referring->lineEdit(), QStringLiteral("王五"));
            QCOMPARE(screen.form()->referringDoctor(), QStringLiteral("王五"));
            type(department->lineEdit(), key);
            QCOMPARE(referring->currentText(), QString());
            QCOMPARE(screen.form()->referringDoctor(), QString());
            QVERIFY(items(referring).isEmpty());
        }
        // Back to the exact name: the list returns.
        QTest::keyClick(department->lineEdit(), Qt::Key_Backspace);
        QTest::keyClick(department->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(department->currentText(), QStringLiteral("外科"));
        QCOMPARE(items(referring), QStringList({"王五"}));
    }

    void withoutDepartmentsTypingLeavesReferringDoctor()
    {
        Workstation station;
        // With both department keys removed there is nothing to match. Typing a department then
        // leaves the typed referring doctor in place, both in the box and in the form.
        station.store.deleteKey(QStringLiteral("sjks"), QStringLiteral("内科"));
        station.store.deleteKey(QStringLiteral("sjks"), QStringLiteral("外科"));
        Screen screen(station, LayoutKind::Compact);
        QComboBox* department = screen.dropDown(QStringLiteral("科室"));
        QComboBox* referring = screen.dropDown(QStringLiteral("送检医师"));
        QCOMPARE(department->count(), 0);
        type(referring->lineEdit(), QStringLiteral("孙医生"));
        type(department->lineEdit(), QStringLiteral("眼科"));
        QCOMPARE(referring->currentText(), QStringLiteral("孙医生"));
        QCOMPARE(screen.form()->referringDoctor(), QStringLiteral("孙医生"));
        QCOMPARE(screen.form()->department(), QStringLiteral("眼科"));
    }

    void addressKindShiftsAndSurvivesRestart_data()
    {
        QTest::addColumn<LayoutKind>("layout");
        QTest::addColumn<QRect>("box");
        QTest::addColumn<QRect>("wideBox");
        QTest::addColumn<QRect>("departmentBox");
        QTest::addColumn<QRect>("wideDepartmentBox");
        // Compact: a three-character caption moves the address box 10 to the right (282 to 292),
        // and the department box starts 10 further right and shrinks from 82 to 72.
        QTest::newRow("compact") << LayoutKind::Compact << QRect(282, 15, 90, 22) << QRect(292, 15, 90, 22)
                                 << QRect(404, 15, 82, 22) << QRect(414, 15, 72, 22);
        // Large: the address box moves 10 to the right and shrinks from 100 to 90, while the
        // department box does not change.
        QTest::newRow("large") << LayoutKind::Large << QRect(351, 18, 100, 24) << QRect(361, 18, 90, 24)
                               << QRect(486, 18, 202, 24) << QRect(486, 18, 202, 24);
    }

    void addressKindShiftsAndSurvivesRestart()
    {
        QFETCH(LayoutKind, layout);
        QFETCH(QRect, box);
        QFETCH(QRect, wideBox);
        QFETCH(QRect, departmentBox);
        QFETCH(QRect, wideDepartmentBox);
        Workstation station;
        {
            Screen screen(station, layout);
            QLineEdit* address = screen.line(QStringLiteral("地址"));
            QLabel* caption = screen.caption(QStringLiteral("地址"));
            QCOMPARE(address->geometry(), box);
            QCOMPARE(screen.dropDown(QStringLiteral("科室"))->geometry(), departmentBox);
            type(address, QStringLiteral("A区12"));
            // Marked saved so that the caption check further down can show that the kind change
            // left the report unedited.
            screen.form()->markSaved();

            // A right press on the caption opens the address-kind menu, found here by its object
            // name. Choosing 住院号 stores "1" under dz/dzh.
            QTest::mousePress(caption, Qt::RightButton);
            choose(screen.page.findChild<QMenu*>(QStringLiteral("地址标识右键")), QStringLiteral("住院号"));
            QCOMPARE(station.store.readValue(QStringLiteral("dz"), QStringLiteral("dzh")),
                     QStringLiteral("1"));
            QCOMPARE(caption->text(), QStringLiteral("住院号"));
            QCOMPARE(caption->width(), 36);
            QCOMPARE(address->geometry(), wideBox);
            QCOMPARE(address->text(), QStringLiteral("A区12"));
            // The box's accessible name follows the caption, which is why the restarted screen
            // finds the box as 住院号.
            QCOMPARE(address->accessibleName(), QStringLiteral("住院号"));
            QCOMPARE(screen.dropDown(QStringLiteral("科室"))->geometry(), wideDepartmentBox);
            // Changing the kind is no edit of the report.
            QCOMPARE(screen.panel->recordButton()->text(), QStringLiteral("记录成功！"));

            // The hover hint quotes the current caption rather than 地址.
            hover(caption);
            QCOMPARE(screen.hint(),
                     QStringLiteral("右击<住院号>标签，可选择“地址/住院号/门诊号/床号/部位”等标题。"));
        }
        Screen restarted(station, layout);
        QCOMPARE(restarted.caption(QStringLiteral("住院号"))->width(), 36);
        QCOMPARE(restarted.line(QStringLiteral("住院号"))->geometry(), wideBox);
        QCOMPARE(restarted.dropDown(QStringLiteral("科室"))->geometry(), wideDepartmentBox);

        // Back to a two-character caption: the table's positions again.
        QTest::mousePress(restarted.caption(QStringLiteral("住院号")), Qt::RightButton);
        choose(restarted.panel->menus()->addressKindMenu(), QStringLiteral("床号"));
        // 床号 has two characters, so the box and the department box go back to the narrow-caption
        // rectangles.
        QCOMPARE(restarted.line(QStringLiteral("床号"))->geometry(), box);
        QCOMPARE(restarted.dropDown(QStringLiteral("科室"))->geometry(), departmentBox);
    }

    void unknownStoredAddressKindGivesEmptyWideCaption()
    {
        Workstation station;
        // An unknown stored kind gives an empty caption but still the wide-caption positions: 292
        // and 414 in Compact.
        station.store.writeValue(QStringLiteral("dz"), QStringLiteral("dzh"), QStringLiteral("7"));
        Screen screen(station, LayoutKind::Compact);
        QLineEdit* address = screen.line(QStringLiteral("地址"));
        QCOMPARE(address->geometry(), QRect(292, 15, 90, 22));
        QCOMPARE(screen.dropDown(QStringLiteral("科室"))->geometry(), QRect(414, 15, 72, 22));
        QCOMPARE(screen.form()->addressCaption(), QString());
        // A hint is shown first, so an empty hint after hovering proves that it was replaced.
        screen.hintLine->showHint(QStringLiteral("x"));
        hover(address);
        QCOMPARE(screen.hint(), QString());
    }

    // Each row names an action, either kind:accessible name or a bare keyword, and the record
    // caption expected after it. 记录备案 means the action counted as an edit of a saved report, and
    // 记录成功！ means it did not.
    void recordCaption_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("caption");
        for (const char* box : {"姓名", "性别", "年龄", "地址"})
            QTest::newRow(box) << QStringLiteral("line:") + QString::fromUtf8(box) << "记录备案";
        for (const char* box : {"超声所见：", "超声提示：", "备注："})
            QTest::newRow(box) << QStringLiteral("editor:") + QString::fromUtf8(box) << "记录备案";
        for (const char* box : {"科室", "送检医师", "检查医师"})
            QTest::newRow(box) << QStringLiteral("dropdown:") + QString::fromUtf8(box) << "记录备案";
        QTest::newRow("date") << "date"
                              << "记录备案";
        QTest::newRow("canvas double click") << "canvas"
                                             << "记录备案";
        // A right press on the record button turns the caption back to 记录备案, as its hint says.
        QTest::newRow("record right press") << "record right"
                                            << "记录备案";
        QTest::newRow("age unit") << "age unit"
                                  << "记录成功！";
        QTest::newRow("font size") << "font size"
                                   << "记录成功！";
    }

    void recordCaption()
    {
        QFETCH(QString, action);
        QFETCH(QString, caption);
        Workstation station;
        Screen screen(station, LayoutKind::Compact);
        QPushButton* record = screen.panel->recordButton();
        QCOMPARE(record->text(), QStringLiteral("记录备案"));
        // markSaved alone turns the caption to 记录成功！, the state that every row starts from.
        screen.form()->markSaved();
        QCOMPARE(record->text(), QStringLiteral("记录成功！"));

        // section(':', 1) yields the name after the prefix. For bare keywords it is empty and goes
        // unused.
        const QString target = action.section(u':', 1);
        if (action.startsWith(u"line:"))
            type(screen.line(target), QStringLiteral("字"));
        else if (action.startsWith(u"editor:"))
            type(screen.editor(target), QStringLiteral("字"));
        else if (action.startsWith(u"dropdown:"))
            type(screen.dropDown(target)->lineEdit(), QStringLiteral("字"));
        else if (action == u"date")
            QTest::keyClick(screen.find<QDateEdit>(QStringLiteral("检查日期")), Qt::Key_Up);
        else if (action == u"canvas")
            QTest::mouseDClick(screen.panel->canvas(), Qt::LeftButton);
        else if (action == u"record right")
            QTest::mousePress(record, Qt::RightButton);
        else if (action == u"age unit") {
            QTest::mousePress(screen.caption(QStringLiteral("年龄")), Qt::RightButton);
            choose(screen.page.findChild<QMenu*>(QStringLiteral("年龄单位右键")), QStringLiteral("月"));
            // The one-character unit caption 月 is 16 wide, at x=236.
            QCOMPARE(screen.caption(QStringLiteral("月"))->geometry(), QRect(236, 15, 16, 22));
            QCOMPARE(screen.form()->ageUnit(), AgeUnit::Months);
        } else if (action == u"font size") {
            // Mouse events of a QPlainTextEdit arrive through its viewport, so the press goes
            // there.
            QTest::mousePress(screen.editor(QStringLiteral("超声所见："))->viewport(), Qt::RightButton);
            choose(screen.panel->menus()->fontSizeMenu(), QStringLiteral("小四12磅"));
        }
        QCOMPARE(record->text(), caption);
    }

    void recordClickAsksForTheSave()
    {
        Workstation station;
        Screen screen(station, LayoutKind::Compact);
        QSignalSpy requested(screen.panel, &ReportFormPanel::recordRequested);
        QTest::mouseClick(screen.panel->recordButton(), Qt::LeftButton);
        // A left click emits recordRequested once. A right press does not emit it again.
        QCOMPARE(requested.size(), 1);
        QTest::mousePress(screen.panel->recordButton(), Qt::RightButton);
        QCOMPARE(requested.size(), 1);
    }

    void newReportKeepsDepartmentDoctorsDateAndAgeUnit()
    {
        Workstation station;
        Screen screen(station, LayoutKind::Compact);
        // Waits until the page is active so that the focus check at the end has meaning.
        QVERIFY(QTest::qWaitForWindowActive(&screen.page));
        QSignalSpy selectionCleared(screen.panel, &ReportFormPanel::selectionClearRequested);
        type(screen.line(QStringLiteral("姓名")), QStringLiteral("张三"));
        QTest::mouseClick(screen.line(QStringLiteral("性别")), Qt::LeftButton);
        type(screen.line(QStringLiteral("年龄")), QStringLiteral("3"));
        type(screen.line(QStringLiteral("地址")), QStringLiteral("城关"));
        QTest::keyClick(screen.dropDown(QStringLiteral("科室")), Qt::Key_Down);
        // Key_Down takes the first doctor of the first department chosen just before.
        QTest::keyClick(screen.dropDown(QStringLiteral("送检医师")), Qt::Key_Down);
        type(screen.dropDown(QStringLiteral("检查医师"))->lineEdit(), QStringLiteral("孙医生"));
        // The date is moved one step and captured, so that the new report can be shown to keep a
        // changed date.
        QTest::keyClick(screen.find<QDateEdit>(QStringLiteral("检查日期")), Qt::Key_Up);
        const QDateTime date = screen.form()->examDate();
        QTest::mousePress(screen.caption(QStringLiteral("岁")), Qt::RightButton);
        choose(screen.panel->menus()->ageUnitMenu(), QStringLiteral("天"));
        for (const QString& name :
             {QStringLiteral("超声所见："), QStringLiteral("超声提示："), QStringLiteral("备注：")})
            type(screen.editor(name), QStringLiteral("文字"));
        screen.form()->markSaved();

        // A left click on 新建 empties the patient lines and the three texts. It keeps the
        // department, both doctors, the date and the age unit, and turns the caption back to 记录备案.
        QTest::mouseClick(screen.panel->newButton(), Qt::LeftButton);
        for (const QString& name :
             {QStringLiteral("姓名"), QStringLiteral("性别"), QStringLiteral("年龄"), QStringLiteral("地址")})
            QVERIFY2(screen.line(name)->text().isEmpty(), qPrintable(name));
        for (const QString& name :
             {QStringLiteral("超声所见："), QStringLiteral("超声提示："), QStringLiteral("备注：")})
            QVERIFY2(screen.editor(name)->toPlainText().isEmpty(), qPrintable(name));
        QCOMPARE(screen.dropDown(QStringLiteral("科室"))->currentText(), QStringLiteral("内科"));
        QCOMPARE(screen.dropDown(QStringLiteral("送检医师"))->currentText(), QStringLiteral("张三"));
        QCOMPARE(screen.dropDown(QStringLiteral("检查医师"))->currentText(), QStringLiteral("孙医生"));
        QCOMPARE(screen.form()->examDate(), date);
        QCOMPARE(screen.find<QDateEdit>(QStringLiteral("检查日期"))->date(), date.date());
        // The unit caption still reads 天, 16 wide at x=236.
        QCOMPARE(screen.caption(QStringLiteral("天"))->geometry(), QRect(236, 15, 16, 22));
        QCOMPARE(screen.panel->recordButton()->text(), QStringLiteral("记录备案"));
        // Focus goes to the name box, and selectionClearRequested fires once.
        QVERIFY(screen.line(QStringLiteral("姓名"))->hasFocus());
        QCOMPARE(selectionCleared.size(), 1);
    }

    void newReportWithGrabWithoutVideoKeepsCanvas()
    {
        Workstation station;
        Screen screen(station, LayoutKind::Compact);
        QImage picture(100, 80, QImage::Format_RGB32);
        picture.fill(Qt::black);
        screen.panel->canvas()->setPicture(picture);
        type(screen.editor(QStringLiteral("超声所见：")), QStringLiteral("肝脏"));
        type(screen.line(QStringLiteral("姓名")), QStringLiteral("李四"));
        QSignalSpy selectionCleared(screen.panel, &ReportFormPanel::selectionClearRequested);
        screen.hintLine->showHint(QString());

        // A right press on 新建 empties the texts and the name but keeps the picture, unlike the
        // left click below.
        QTest::mousePress(screen.panel->newButton(), Qt::RightButton);
        QVERIFY(screen.editor(QStringLiteral("超声所见："))->toPlainText().isEmpty());
        QVERIFY(screen.line(QStringLiteral("姓名"))->text().isEmpty());
        QCOMPARE(screen.panel->canvas()->picture(), picture);
        // The picture is drawn unscaled and centred on the 472×184 compact canvas: (472−100)/2 =
        // 186 and (184−80)/2 = 52.
        QCOMPARE(screen.panel->canvas()->pictureRect(), QRect(186, 52, 100, 80));
        QCOMPARE(selectionCleared.size(), 1);
        // The hint was emptied beforehand, and this check shows that the right press set none.
        QCOMPARE(screen.hint(), QString());

        // A left click blanks the canvas.
        QTest::mouseClick(screen.panel->newButton(), Qt::LeftButton);
        QVERIFY(screen.panel->canvas()->picture().isNull());
    }

    void blankStrip_data()
    {
        QTest::addColumn<bool>("rightClick");
        QTest::newRow("double click") << false;
        QTest::newRow("right click") << true;
    }

    void blankStrip()
    {
        QFETCH(bool, rightClick);
        Workstation station;
        Screen screen(station, LayoutKind::Compact);
        type(screen.line(QStringLiteral("姓名")), QStringLiteral("王五"));
        type(screen.line(QStringLiteral("年龄")), QStringLiteral("40"));
        for (const QString& name :
             {QStringLiteral("超声所见："), QStringLiteral("超声提示："), QStringLiteral("备注：")})
            type(screen.editor(name), QStringLiteral("文字"));
        screen.form()->markSaved();

        // A double click empties findings, impression and remarks. A right click empties only
        // findings and impression. Both keep the patient lines and count as an edit.
        if (rightClick)
            QTest::mousePress(screen.panel->blankStrip(), Qt::RightButton);
        else
            QTest::mouseDClick(screen.panel->blankStrip(), Qt::LeftButton);
        QVERIFY(screen.editor(QStringLiteral("超声所见："))->toPlainText().isEmpty());
        QVERIFY(screen.editor(QStringLiteral("超声提示："))->toPlainText().isEmpty());
        QCOMPARE(screen.editor(QStringLiteral("备注："))->toPlainText(),
                 rightClick ? QStringLiteral("文字") : QString());
        QCOMPARE(screen.line(QStringLiteral("姓名"))->text(), QStringLiteral("王五"));
        QCOMPARE(screen.line(QStringLiteral("年龄"))->text(), QStringLiteral("40"));
        QCOMPARE(screen.panel->recordButton()->text(), QStringLiteral("记录备案"));
    }

    void storedFontSizeSetsEditors()
    {
        Workstation station;
        // 13 is written to the store before the screen opens.
        station.store.writeValue(QStringLiteral("set"), QStringLiteral("ztdx"), QStringLiteral("13"));
        Screen screen(station, LayoutKind::Compact);
        for (const QString& name :
             {QStringLiteral("超声所见："), QStringLiteral("超声提示："), QStringLiteral("备注：")})
            QCOMPARE(screen.editor(name)->font().pointSize(), 13);
        // 13 is not a size in the menu, so the entry lookup gives -1, while the editors still use
        // 13 points.
        QCOMPARE(textFontSizeEntry(screen.form()->textFontSize()), -1);
        // Opening the window does not store the size again.
        QCOMPARE(station.store.readValue(QStringLiteral("set"), QStringLiteral("ztdx")),
                 QStringLiteral("13"));
    }

    void fontSizeMenuSetsAndStores()
    {
        Workstation station;
        Screen screen(station, LayoutKind::Compact);
        QSignalSpy entries(screen.form(), &ReportForm::settingsFontSizeEntryRequested);
        // The report menu opens on release of the right button, not on press.
        QTest::mousePress(screen.editor(QStringLiteral("备注："))->viewport(), Qt::RightButton);
        QVERIFY(!screen.panel->menus()->reportMenu()->isVisible());
        QTest::mouseRelease(screen.editor(QStringLiteral("备注："))->viewport(), Qt::RightButton);
        QVERIFY(screen.panel->menus()->reportMenu()->isVisible());
        QMenu* sizes = screen.panel->menus()->reportMenu()->findChild<QMenu*>(QStringLiteral("字体大小"));
        QVERIFY(sizes);
        // The size submenu holds five sizes. 四号14磅 sets all three editors to 14, stores "14" under
        // set/ztdx and emits entry 4 once.
        QCOMPARE(sizes->actions().size(), 5);
        choose(sizes, QStringLiteral("四号14磅"));
        for (const QString& name :
             {QStringLiteral("超声所见："), QStringLiteral("超声提示："), QStringLiteral("备注：")})
            QCOMPARE(screen.editor(name)->font().pointSize(), 14);
        QCOMPARE(station.store.readValue(QStringLiteral("set"), QStringLiteral("ztdx")),
                 QStringLiteral("14"));
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.at(0).at(0).toInt(), 4);
    }

    void reportMenuShowsOnlyTheClickedBoxClear_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("field");
        QTest::newRow("findings") << "超声所见：" << int(ReportField::Findings);
        QTest::newRow("impression") << "超声提示：" << int(ReportField::Impression);
        QTest::newRow("remarks") << "备注：" << int(ReportField::Remarks);
    }

    void reportMenuShowsOnlyTheClickedBoxClear()
    {
        QFETCH(QString, box);
        QFETCH(int, field);
        Workstation station;
        Screen screen(station, LayoutKind::Compact);
        for (const QString& name :
             {QStringLiteral("超声所见："), QStringLiteral("超声提示："), QStringLiteral("备注：")})
            type(screen.editor(name), QStringLiteral("文字"));
        // The menu opens from the viewport, because that is where the editor's mouse events
        // arrive.
        QWidget* viewport = screen.editor(box)->viewport();
        QTest::mousePress(viewport, Qt::RightButton);
        QTest::mouseRelease(viewport, Qt::RightButton);
        QMenu* menu = screen.page.findChild<QMenu*>(QStringLiteral("报告右键"));
        QVERIFY(menu && menu->isVisible());
        // The report menu holds a clear action for each field, all with the same text. Only the
        // clicked box's action is visible, and it is the same QAction as the panel's clearAction
        // for that field.
        QList<QAction*> visibleClears;
        for (QAction* action : menu->actions()) {
            if (action->text() == u"清空" && action->isVisible())
                visibleClears << action;
        }
        QCOMPARE(visibleClears.size(), 1);
        QCOMPARE(visibleClears.first(), screen.panel->menus()->clearAction(ReportField(field)));
        // choose picks the visible action, so only the clicked box is emptied.
        choose(menu, QStringLiteral("清空"));
        QVERIFY(screen.editor(box)->toPlainText().isEmpty());
        for (const QString& other :
             {QStringLiteral("超声所见："), QStringLiteral("超声提示："), QStringLiteral("备注：")}) {
            if (other != box)
                QCOMPARE(screen.editor(other)->toPlainText(), QStringLiteral("文字"));
        }
    }

    void captionDoubleClickEmptiesItsBox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("findings") << "超声所见：";
        QTest::newRow("impression") << "超声提示：";
        QTest::newRow("remarks") << "备注：";
    }

    void captionDoubleClickEmptiesItsBox()
    {
        QFETCH(QString, box);
        Workstation station;
        Screen screen(station, LayoutKind::Compact);
        for (const QString& name :
             {QStringLiteral("超声所见："), QStringLiteral("超声提示："), QStringLiteral("备注：")})
            type(screen.editor(name), QStringLiteral("一行"));
        QTest::keyClick(screen.editor(box), Qt::Key_Return);
        type(screen.editor(box), QStringLiteral("二行"));
        // The field is Findings plus 1 for impression plus 2 for remarks, which assumes that the
        // three ReportField values follow each other in that order. The form keeps the typed line
        // break as CR LF.
        QCOMPARE(screen.form()->text(ReportField(int(ReportField::Findings) + (box == u"超声提示：") +
                                                 2 * (box == u"备注："))),
                 QStringLiteral("一行\r\n二行"));
        screen.form()->markSaved();
        // A double click on the caption empties its box and counts as an edit.
        QTest::mouseDClick(screen.caption(box), Qt::LeftButton);
        QVERIFY(screen.editor(box)->toPlainText().isEmpty());
        QCOMPARE(screen.panel->recordButton()->text(), QStringLiteral("记录备案"));
    }

    void textsWrittenByOthersAppear()
    {
        Workstation station;
        Screen screen(station, LayoutKind::Compact);
        // Text appended with CR LF shows in the editor with a plain line feed. Once a key is
        // typed, the form's text has CR LF again, so the conversion works in both directions.
        screen.form()->appendFindings(QStringLiteral("肝脏大小正常。\r\n"));
        screen.form()->appendFindings(QStringLiteral("胆囊壁光滑。"));
        QCOMPARE(screen.editor(QStringLiteral("超声所见："))->toPlainText(),
                 QStringLiteral("肝脏大小正常。\n胆囊壁光滑。"));
        type(screen.editor(QStringLiteral("超声所见：")), QStringLiteral("！"));
        QCOMPARE(screen.form()->findings(), QStringLiteral("肝脏大小正常。\r\n胆囊壁光滑。！"));
    }

    // The kind decides how hints() finds the widget. An empty hint means that hovering must clear
    // whatever hint was showing.
    void hints_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("hint");
        const QString age = QStringLiteral("右击<年龄>标签，年龄单位可选择岁/月/天。");
        const QString department = QStringLiteral("每个送检科室只需输入一次，之后可在下拉列表中选择。");
        QTest::newRow("name caption") << "label"
                                      << "姓名"
                                      << "";
        QTest::newRow("name box") << "line"
                                  << "姓名"
                                  << "";
        QTest::newRow("sex caption")
            << "label"
            << "性别"
            << "单击<性别>标签，性别输入框内容在男/女之间互换，双击<性别>标签只显示“女”。";
        QTest::newRow("sex box")
            << "line"
            << "性别"
            << "单击性别输入框，性别输入框内容在男/女之间互换，双击性别输入框只显示“女”。";
        QTest::newRow("age caption") << "label"
                                     << "年龄" << age;
        QTest::newRow("age box") << "line"
                                 << "年龄" << age;
        // The unit caption shows the same hint as the age caption and the age box.
        QTest::newRow("unit caption") << "label"
                                      << "岁" << age;
        QTest::newRow("address caption") << "label"
                                         << "地址"
                                         << "右击<地址>标签，可选择“地址/住院号/门诊号/床号/部位”等标题。";
        QTest::newRow("address box") << "line"
                                     << "地址"
                                     << "右击<地址>标签，可选择“地址/住院号/门诊号/床号/部位”等标题。";
        QTest::newRow("department caption") << "label"
                                            << "科室" << department;
        QTest::newRow("department") << "dropdown"
                                    << "科室" << department;
        QTest::newRow("referring")
            << "dropdown"
            << "送检医师"
            << "指定送检科室后，科室中医师名单自动呈现在下拉列表中，新名单只需输入一次。";
        QTest::newRow("examining") << "dropdown"
                                   << "检查医师"
                                   << "每个检查医师姓名只需输入一次，之后可在下拉列表中选择。";
        QTest::newRow("impression caption") << "label"
                                            << "超声提示："
                                            << "双击<超声提示>标签可清空超声提示输入框中的内容。";
        QTest::newRow("remarks caption") << "label"
                                         << "备注："
                                         << "双击<备注>标签可清空备注输入框中的内容。";
        QTest::newRow("findings box") << "editor"
                                      << "超声所见："
                                      << "右击<超声所见输入框>可设置输入字体大小，或选择清空其内容。";
        QTest::newRow("impression box") << "editor"
                                        << "超声提示："
                                        << "右击<超声提示输入框>可设置输入字体大小，或选择清空其内容。";
        QTest::newRow("remarks box") << "editor"
                                     << "备注："
                                     << "右击<备注输入框>可设置输入字体大小，或选择清空其内容。";
        QTest::newRow("record")
            << "widget"
            << "记录备案"
            << "当<记录备案>按钮标题为“记录成功！”或“记录失败！”时，右击可把标题恢复为“记录备案”。";
        QTest::newRow("new") << "widget"
                             << "新建"
                             << "左键单击<新建>按钮只初始化不截图，右键单击<新建>按钮则初始化并截图。";
        QTest::newRow("blank strip")
            << "widget"
            << "空白区"
            << "右击<打印报告><新建>两按钮之间空白区可清空报告图片、超声所见、超声提示。";
        QTest::newRow("canvas")
            << "widget"
            << "诊断图片框"
            << "诊断图片为一幅时双击可清除，诊断图片为两幅时，其中一幅图片被双击，可将其清除。";
        QTest::newRow("group") << "widget"
                               << "诊断"
                               << "";
    }

    void hints()
    {
        QFETCH(QString, kind);
        QFETCH(QString, control);
        QFETCH(QString, hint);
        Workstation station;
        Screen screen(station, LayoutKind::Compact);
        QWidget* widget = nullptr;
        if (kind == u"label")
            widget = screen.caption(control);
        else if (kind == u"line")
            widget = screen.line(control);
        else if (kind == u"dropdown")
            widget = screen.dropDown(control);
        else if (kind == u"editor")
            widget = screen.editor(control)->viewport();
        else
            widget = screen.find<QWidget>(control);
        QVERIFY(widget);
        // A hint is shown first, so that rows expecting an empty hint prove it was cleared. The
        // hover goes near the top-left corner rather than to the centre.
        screen.hintLine->showHint(QStringLiteral("之前的提示"));
        hover(widget, QPoint(2, 2));
        QCOMPARE(screen.hint(), hint);
    }

    void personalTemplateButtonFollowsMouse_data()
    {
        QTest::addColumn<LayoutKind>("layout");
        QTest::addColumn<int>("revealX");
        // revealX is the first caption column, in caption coordinates, where hovering reveals the
        // personal template button: 438 in Compact and 643 in Large.
        QTest::newRow("compact") << LayoutKind::Compact << 438;
        QTest::newRow("large") << LayoutKind::Large << 643;
    }

    void personalTemplateButtonFollowsMouse()
    {
        QFETCH(LayoutKind, layout);
        QFETCH(int, revealX);
        const QString captionHint = QStringLiteral("双击<超声所见>标签可清空超声所见输入框中的内容。");
        const QString buttonHint = QStringLiteral("单击个人模板按钮可弹出个人模板窗口。");
        Workstation station;
        Screen screen(station, layout);
        QToolButton* button = screen.panel->personalTemplateButton();
        QLabel* caption = screen.caption(QStringLiteral("超声所见："));
        QCOMPARE(button->accessibleName(), QStringLiteral("个人模板"));
        QVERIFY(button->isHidden());
        // The hidden button lies inside the findings caption's area.
        QVERIFY(caption->geometry().contains(button->geometry().center()));

        // At revealX the button shows and the hint names it. One pixel to the left it hides and
        // the caption's own hint returns.
        hover(caption, QPoint(revealX, 10));
        QVERIFY(button->isVisible());
        QCOMPARE(screen.hint(), buttonHint);
        hover(caption, QPoint(revealX - 1, 10));
        QVERIFY(button->isHidden());
        QCOMPARE(screen.hint(), captionHint);

        // Moving into the panel, the canvas or the findings viewport hides the button again.
        for (QWidget* area :
             {static_cast<QWidget*>(screen.panel), static_cast<QWidget*>(screen.panel->canvas()),
              screen.editor(QStringLiteral("超声所见："))->viewport()}) {
            hover(caption, QPoint(revealX + 5, 10));
            QVERIFY(button->isVisible());
            hover(area, QPoint(3, 3));
            QVERIFY(button->isHidden());
        }

        // Clicking it asks for the personal template window (which the lead wires).
        QSignalSpy requested(screen.panel, &ReportFormPanel::personalTemplateRequested);
        hover(caption, QPoint(revealX + 5, 10));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(requested.size(), 1);
    }

    void personalTemplateButtonShownBySetting()
    {
        Workstation station;
        // With 显示 stored, the button shows from the start and stays up when the mouse leaves.
        // Hovering at x=450, past Compact's 438, still gives the caption's hint. The mode 默认 hides
        // it.
        station.store.writeValue(QStringLiteral("set"), QStringLiteral("xsanniu"), QStringLiteral("显示"));
        Screen screen(station, LayoutKind::Compact);
        QToolButton* button = screen.panel->personalTemplateButton();
        QLabel* caption = screen.caption(QStringLiteral("超声所见："));
        QVERIFY(button->isVisible());
        hover(caption, QPoint(450, 10));
        QCOMPARE(screen.hint(), QStringLiteral("双击<超声所见>标签可清空超声所见输入框中的内容。"));
        hover(screen.editor(QStringLiteral("超声所见："))->viewport());
        QVERIFY(button->isVisible());
        screen.panel->applyTemplateButtonMode(QStringLiteral("默认"));
        QVERIFY(button->isHidden());
    }
};

QTEST_MAIN(TestReportFormPanel)
#include "TestReportFormPanel.moc"
