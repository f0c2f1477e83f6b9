/*
 * Qt Test cases drive a Screen built over a Workstation, in the compact or the large layout, and
 * check the group "诊断". They cover the exact rectangles of its named controls, the sex box and
 * caption cycling between "男" and "女", how picking or typing a department refills the
 * referring-doctor list from stored choices, how the address-kind menu moves and resizes boxes and
 * is written to the store so a later Screen on the same Workstation starts with it, and which
 * actions turn the record button caption from "记录成功！" back to "记录备案". Controls are reached by
 * accessible name through Screen's helpers. Each test builds its own Workstation, so stored values
 * only carry over inside a single test.
 */
#include "tests/ui/diagnosis/ReportFormScreen.h"

using namespace tavrik;
using namespace tavrik::test;

// The group "诊断": placement, patient header, drop-down lists, address kind and the record caption.
class TestReportFormPanel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs an accessible name with the rectangle expected in the compact layout. The
    // header boxes share y 15 and height 22 and follow each other left to right, for example the
    // name box spans x 37 to 106 and the sex box starts at 140.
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
        // The blank strip fills the gap between the print and new buttons: print ends at x 309
        // (160 + 150 − 1), the strip runs 314 to 829 (314 + 516 − 1), and new starts at 834,
        // leaving 4 pixels on each side.
        QTest::newRow("blank strip") << "空白区" << QRect(314, 606, 516, 55);
        QTest::newRow("new") << "新建" << QRect(834, 608, 136, 50);
    }

    // Looks each control up by scanning every descendant of the page rather than through a Screen
    // helper, so this one test covers text boxes, drop-downs, editors, buttons and the group
    // alike.
    void compactGeometry()
    {
        QFETCH(QString, control);
        QFETCH(QRect, rect);
        Workstation station;
        Screen screen(station, LayoutKind::Compact);
        QWidget* widget = nullptr;
        for (QWidget* candidate : screen.page.findChildren<QWidget*>()) {
            // Captions carry the same accessible name as their box (the label "姓名" beside the line
            // edit "姓名"), so labels are skipped. If several non-label widgets match, the last one
            // in findChildren order is kept.
            if (candidate->accessibleName() == control && !qobject_cast<QLabel*>(candidate))
                widget = candidate;
        }
        // Fails the row when no non-label widget carries the name, before geometry() would be
        // called on a null pointer.
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), rect);
    }

    // In the large layout only the panel, the canvas size and the address box and caption are
    // pinned to exact numbers. The rest is checked by vertical order and containment.
    void largeLayoutKeepsItsRelations()
    {
        Workstation station;
        Screen screen(station, LayoutKind::Large);
        QCOMPARE(screen.panel->geometry(), QRect(556, 0, 700, 740));
        QCOMPARE(screen.panel->canvas()->size(), QSize(592, 231));
        // Large-layout address box: 100 wide at x 351 with a 26-wide caption, against 90 wide at x
        // 282 in compact.
        QCOMPARE(screen.line(QStringLiteral("地址"))->geometry(), QRect(351, 18, 100, 24));
        QCOMPARE(screen.caption(QStringLiteral("地址"))->width(), 26);
        // Header above the canvas, canvas above the texts, texts above the date row.
        const int canvasBottom = screen.panel->canvas()->geometry().bottom();
        QVERIFY(screen.line(QStringLiteral("姓名"))->geometry().bottom() < screen.panel->canvas()->y());
        QVERIFY(canvasBottom < screen.editor(QStringLiteral("超声所见："))->y());
        QVERIFY(screen.editor(QStringLiteral("备注："))->geometry().bottom() <
                screen.find<QDateEdit>(QStringLiteral("检查日期"))->y());
        QVERIFY(screen.panel->rect().contains(screen.dropDown(QStringLiteral("检查医师"))->geometry()));
    }

    // Waits for the page to be the active window because hasFocus() only reports true for a widget
    // in the active window.
    void sexBoxAndCaption()
    {
        Workstation station;
        Screen screen(station, LayoutKind::Compact);
        QVERIFY(QTest::qWaitForWindowActive(&screen.page));
        QLineEdit* box = screen.line(QStringLiteral("性别"));
        QLabel* caption = screen.caption(QStringLiteral("性别"));

        // A click on the empty box writes "男" and leaves focus there. The next click swaps to "女".
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(box->text(), QStringLiteral("男"));
        QVERIFY(box->hasFocus());
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(box->text(), QStringLiteral("女"));
        // Free text is accepted: after "不详" is typed, the form reports it as the sex, and a
        // following click replaces it with "男".
        box->selectAll();
        type(box, QStringLiteral("不详"));
        QCOMPARE(screen.form()->sex(), QStringLiteral("不详"));
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(box->text(), QStringLiteral("男"));
        // A double click ends on "女" whether the box held "男" or already held "女".
        QTest::mouseDClick(box, Qt::LeftButton);
        QCOMPARE(box->text(), QStringLiteral("女"));
        QTest::mouseDClick(box, Qt::LeftButton);
        QCOMPARE(box->text(), QStringLiteral("女"));

        // Clicking the caption toggles the box the same way, seen here through the form's sex()
        // rather than the box text.
        QTest::mouseClick(caption, Qt::LeftButton);
        QCOMPARE(screen.form()->sex(), QStringLiteral("男"));
        QTest::mouseClick(caption, Qt::LeftButton);
        QCOMPARE(screen.form()->sex(), QStringLiteral("女"));
        QTest::mouseDClick(caption, Qt::LeftButton);
        QCOMPARE(screen.form()->sex(), QStringLiteral("女"));

        // Tabbing into a box holding only blanks fills in "男".
        screen.line(QStringLiteral("姓名"))->setFocus();
        box->selectAll();
        // The box is filled with two blanks while focus sits on the name box. The check below
        // confirms that typing did not move focus into it.
        type(box, QStringLiteral("  "));
        QVERIFY(!box->hasFocus());
        // Focus arrives with TabFocusReason, the case the comment above describes. The box is then
        // expected to read "男".
        box->setFocus(Qt::TabFocusReason);
        QCOMPARE(box->text(), QStringLiteral("男"));
    }

    // Department and examining-doctor lists come from the stored settings in this order. The
    // referring-doctor list stays empty until a department is chosen, and the department box
    // starts with no current item (index −1).
    void listsFilledFromSettings()
    {
        Workstation station;
        Screen screen(station, LayoutKind::Compact);
        QCOMPARE(items(screen.dropDown(QStringLiteral("科室"))), QStringList({"内科", "外科"}));
        QCOMPARE(items(screen.dropDown(QStringLiteral("检查医师"))), QStringList({"赵医生", "钱医生"}));
        QCOMPARE(items(screen.dropDown(QStringLiteral("送检医师"))), QStringList());
        QCOMPARE(screen.dropDown(QStringLiteral("科室"))->currentIndex(), -1);
    }

    // A referring doctor is typed and the form marked saved first, so that the later checks show
    // the department pick both emptying that doctor and returning the record caption to "记录备案".
    void selectingDepartmentListsItsDoctors()
    {
        Workstation station;
        Screen screen(station, LayoutKind::Compact);
        QComboBox* department = screen.dropDown(QStringLiteral("科室"));
        QComboBox* referring = screen.dropDown(QStringLiteral("送检医师"));
        type(referring->lineEdit(), QStringLiteral("某医生"));
        screen.form()->markSaved();

        // Down on a box at index −1 selects the first entry "内科". The referring list is replaced
        // by that department's doctors, and its text and index are cleared.
        QTest::keyClick(department, Qt::Key_Down);
        QCOMPARE(department->currentText(), QStringLiteral("内科"));
        QCOMPARE(items(referring), QStringList({"张三", "李四"}));
        QCOMPARE(referring->currentText(), QString());
        QCOMPARE(referring->currentIndex(), -1);
        // This Screen leaves settings.paperA4 untouched and expects the hint paperHint(false). The
        // next test sets it to true and expects paperHint(true).
        QCOMPARE(screen.hint(), ReportForm::paperHint(false));
        QCOMPARE(screen.panel->recordButton()->text(), QStringLiteral("记录备案"));

        // A second Down moves to "外科", whose stored list holds only "王五".
        QTest::keyClick(department, Qt::Key_Down);
        QCOMPARE(items(referring), QStringList({"王五"}));

        // Choosing a referring doctor from its list takes the name.
        QTest::keyClick(referring, Qt::Key_Down);
        QCOMPARE(screen.form()->referringDoctor(), QStringLiteral("王五"));
    }

    // Typing appends, so the department text becomes "内" and then "内 科". "内" alone matches no
    // department and leaves the list empty. "内 科" finds the doctors of "内科" while the form keeps
    // the text with the blank.
    void typingDepartmentWithBlankFindsIt()
    {
        Workstation station;
        Screen screen(station, LayoutKind::Compact);
        QComboBox* department = screen.dropDown(QStringLiteral("科室"));
        QComboBox* referring = screen.dropDown(QStringLiteral("送检医师"));
        // Set before any typing so that the hint shown when the department is found reflects A4
        // paper.
        screen.settings.paperA4 = true;

        type(department->lineEdit(), QStringLiteral("内"));
        QVERIFY(items(referring).isEmpty());
        type(department->lineEdit(), QStringLiteral(" 科"));
        QCOMPARE(screen.form()->department(), QStringLiteral("内 科"));
        QCOMPARE(items(referring), QStringList({"张三", "李四"}));
        QCOMPARE(screen.hint(), ReportForm::paperHint(true));
    }

    // Once "外科" is found, every further key that makes the text miss a stored department empties
    // the referring doctor, both in the box and in the form, along with its list.
    void everyKeystrokeEmptiesReferringDoctor()
    {
        Workstation station;
        Screen screen(station, LayoutKind::Compact);
        QComboBox* department = screen.dropDown(QStringLiteral("科室"));
        QComboBox* referring = screen.dropDown(QStringLiteral("送检医师"));
        type(department->lineEdit(), QStringLiteral("外科"));
        QCOMPARE(items(referring), QStringList({"王五"}));

        // Round one types "外科一" and round two "外科一二". Each round first retypes "王五" so that the
        // emptying is seen afresh.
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

    // Deletes both department entries from the "sjks" section before the Screen is built, so the
    // department box starts with zero items.
    void withoutDepartmentsTypingLeavesReferringDoctor()
    {
        Workstation station;
        station.store.deleteKey(QStringLiteral("sjks"), QStringLiteral("内科"));
        station.store.deleteKey(QStringLiteral("sjks"), QStringLiteral("外科"));
        Screen screen(station, LayoutKind::Compact);
        QComboBox* department = screen.dropDown(QStringLiteral("科室"));
        QComboBox* referring = screen.dropDown(QStringLiteral("送检医师"));
        QCOMPARE(department->count(), 0);
        type(referring->lineEdit(), QStringLiteral("孙医生"));
        // With no stored departments, typing an unknown department keeps the typed referring
        // doctor in both the box and the form.
        type(department->lineEdit(), QStringLiteral("眼科"));
        QCOMPARE(referring->currentText(), QStringLiteral("孙医生"));
        QCOMPARE(screen.form()->referringDoctor(), QStringLiteral("孙医生"));
        QCOMPARE(screen.form()->department(), QStringLiteral("眼科"));
    }

    // Compact: choosing a three-character kind moves the address box from x 282 to 292 at the same
    // width, and the department box from 404 to 414 while narrowing from 82 to 72, so its right
    // edge stays at 485. Large: the address box moves from 351 to 361 and narrows from 100 to 90,
    // keeping its right edge at 450, and the department box does not move.
    void addressKindShiftsAndSurvivesRestart_data()
    {
        QTest::addColumn<LayoutKind>("layout");
        QTest::addColumn<QRect>("box");
        QTest::addColumn<QRect>("wideBox");
        QTest::addColumn<QRect>("departmentBox");
        QTest::addColumn<QRect>("wideDepartmentBox");
        QTest::newRow("compact") << LayoutKind::Compact << QRect(282, 15, 90, 22) << QRect(292, 15, 90, 22)
                                 << QRect(404, 15, 82, 22) << QRect(414, 15, 72, 22);
        QTest::newRow("large") << LayoutKind::Large << QRect(351, 18, 100, 24) << QRect(361, 18, 90, 24)
                               << QRect(486, 18, 202, 24) << QRect(486, 18, 202, 24);
    }

    // One Workstation is shared. The first Screen lives in an inner block and is destroyed before
    // the second is built on the same store.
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
            // Marked saved after typing so that the caption check further down can show the kind
            // change does not count as an edit.
            screen.form()->markSaved();

            // A right press on the caption opens the menu named "地址标识右键". Choosing "住院号" writes
            // "1" under section "dz", key "dzh", and widens the caption from 26 to 36.
            QTest::mousePress(caption, Qt::RightButton);
            choose(screen.page.findChild<QMenu*>(QStringLiteral("地址标识右键")), QStringLiteral("住院号"));
            QCOMPARE(station.store.readValue(QStringLiteral("dz"), QStringLiteral("dzh")),
                     QStringLiteral("1"));
            QCOMPARE(caption->text(), QStringLiteral("住院号"));
            QCOMPARE(caption->width(), 36);
            QCOMPARE(address->geometry(), wideBox);
            QCOMPARE(address->text(), QStringLiteral("A区12"));
            // The box's accessible name follows the caption, so from here on the helpers find it
            // as "住院号", not "地址".
            QCOMPARE(address->accessibleName(), QStringLiteral("住院号"));
            QCOMPARE(screen.dropDown(QStringLiteral("科室"))->geometry(), wideDepartmentBox);
            // Changing the kind is no edit of the report.
            QCOMPARE(screen.panel->recordButton()->text(), QStringLiteral("记录成功！"));

            // Hovering the caption gives a hint that names the current caption inside the angle
            // brackets.
            hover(caption);
            QCOMPARE(screen.hint(),
                     QStringLiteral("右击<住院号>标签，可选择“地址/住院号/门诊号/床号/部位”等标题。"));
        }
        // The restarted Screen reads the stored kind, so the caption, the address box and the
        // department box come up already in their wide positions.
        Screen restarted(station, layout);
        QCOMPARE(restarted.caption(QStringLiteral("住院号"))->width(), 36);
        QCOMPARE(restarted.line(QStringLiteral("住院号"))->geometry(), wideBox);
        QCOMPARE(restarted.dropDown(QStringLiteral("科室"))->geometry(), wideDepartmentBox);

        // Back to a two-character caption: the table's positions again.
        QTest::mousePress(restarted.caption(QStringLiteral("住院号")), Qt::RightButton);
        choose(restarted.panel->menus()->addressKindMenu(), QStringLiteral("床号"));
        QCOMPARE(restarted.line(QStringLiteral("床号"))->geometry(), box);
        QCOMPARE(restarted.dropDown(QStringLiteral("科室"))->geometry(), departmentBox);
    }

    // A stored "7" yields an empty caption, yet the compact boxes take the wide positions 292 and
    // 414/72, the same as for "住院号".
    void unknownStoredAddressKindGivesEmptyWideCaption()
    {
        Workstation station;
        station.store.writeValue(QStringLiteral("dz"), QStringLiteral("dzh"), QStringLiteral("7"));
        Screen screen(station, LayoutKind::Compact);
        QLineEdit* address = screen.line(QStringLiteral("地址"));
        QCOMPARE(address->geometry(), QRect(292, 15, 90, 22));
        QCOMPARE(screen.dropDown(QStringLiteral("科室"))->geometry(), QRect(414, 15, 72, 22));
        QCOMPARE(screen.form()->addressCaption(), QString());
        // A non-empty hint is shown first, so an empty hint after hovering proves the hover
        // replaced it rather than leaving it in place.
        screen.hintLine->showHint(QStringLiteral("x"));
        hover(address);
        QCOMPARE(screen.hint(), QString());
    }

    // Actions written "kind:name" type one character into that control. The rest are bare
    // keywords. Every action expects the caption "记录备案" except the age-unit and font-size changes,
    // which leave "记录成功！".
    void recordCaption_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("caption");
        // The names are UTF-8 const char* literals, which suit QTest::newRow directly and are
        // converted for the QString column.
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
        QTest::newRow("record right press") << "record right"
                                            << "记录备案";
        QTest::newRow("age unit") << "age unit"
                                  << "记录成功！";
        QTest::newRow("font size") << "font size"
                                   << "记录成功！";
    }

    // Every row starts from "记录备案", passes through "记录成功！" after markSaved(), and then applies
    // exactly one action before the caption is compared.
    void recordCaption()
    {
        QFETCH(QString, action);
        QFETCH(QString, caption);
        Workstation station;
        Screen screen(station, LayoutKind::Compact);
        QPushButton* record = screen.panel->recordButton();
        QCOMPARE(record->text(), QStringLiteral("记录备案"));
        screen.form()->markSaved();
        QCOMPARE(record->text(), QStringLiteral("记录成功！"));

        // Takes the text after the first colon. For the bare keywords this is empty and is not
        // used.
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
            // After "月" is chosen, the unit caption is found under "月" at the same rectangle (236,
            // 15, 16×22) that "天" has in the other test file.
            QCOMPARE(screen.caption(QStringLiteral("月"))->geometry(), QRect(236, 15, 16, 22));
            QCOMPARE(screen.form()->ageUnit(), AgeUnit::Months);
        } else if (action == u"font size") {
            QTest::mousePress(screen.editor(QStringLiteral("超声所见："))->viewport(), Qt::RightButton);
            choose(screen.panel->menus()->fontSizeMenu(), QStringLiteral("小四12磅"));
        }
        QCOMPARE(record->text(), caption);
    }

    // A left click emits recordRequested once. A right press on the same button, which the hint
    // table ties to resetting the caption, adds no further emission.
    void recordClickAsksForTheSave()
    {
        Workstation station;
        Screen screen(station, LayoutKind::Compact);
        QSignalSpy requested(screen.panel, &ReportFormPanel::recordRequested);
        QTest::mouseClick(screen.panel->recordButton(), Qt::LeftButton);
        QCOMPARE(requested.size(), 1);
        QTest::mousePress(screen.panel->recordButton(), Qt::RightButton);
        QCOMPARE(requested.size(), 1);
    }

    // The names of a filed report join the drop-downs as they do after a save; "新建" keeps the
    // department and doctors; passing through the department box (no pick, no typing) keeps the
    // referring doctor.
    void passingThroughDepartmentKeepsReferringDoctor_data()
    {
        QTest::addColumn<bool>("afterSaveOfNewDepartment");
        QTest::addColumn<bool>("byTab");
        QTest::newRow("known department, focus") << false << false;
        QTest::newRow("new department filed, focus") << true << false;
        QTest::newRow("new department filed, tab") << true << true;
    }
    // All three rows type a department, then the referring doctor "孙医生", then press "新建". The rows
    // differ in whether the department was a stored one and whether focus leaves it by Tab or by
    // setFocus.
    void passingThroughDepartmentKeepsReferringDoctor()
    {
        QFETCH(bool, afterSaveOfNewDepartment);
        QFETCH(bool, byTab);
        Workstation station;
        Screen screen(station, LayoutKind::Compact);
        // The focus and Tab checks below need the page to be the active window.
        QVERIFY(QTest::qWaitForWindowActive(&screen.page));
        QComboBox* department = screen.dropDown(QStringLiteral("科室"));
        QComboBox* referring = screen.dropDown(QStringLiteral("送检医师"));
        // "内科" is already a stored department. "儿科" is not and only joins the list through
        // addChoice below.
        const QString dept = afterSaveOfNewDepartment ? QStringLiteral("儿科") : QStringLiteral("内科");
        department->setFocus();
        type(department->lineEdit(), dept);
        referring->setFocus();
        type(referring->lineEdit(), QStringLiteral("孙医生"));
        // Imitates a save of a new department: the form is marked saved and the department and
        // doctor are added as choices.
        if (afterSaveOfNewDepartment) {
            screen.form()->markSaved();
            screen.form()->addChoice(ReportForm::ChoiceList::Departments, dept);
            screen.form()->addChoice(ReportForm::ChoiceList::ReferringDoctors, QStringLiteral("孙医生"));
        }
        QTest::mouseClick(screen.panel->newButton(), Qt::LeftButton);
        QCOMPARE(screen.form()->referringDoctor(), QStringLiteral("孙医生"));
        // The Tab path starts from the address box because the check below expects the next Tab
        // stop after it to be the department box.
        if (byTab) {
            screen.line(QStringLiteral("地址"))->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(department->hasFocus());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        } else {
            department->setFocus();
            // Lets any queued handling of the focus change run before focus moves on and before
            // the final comparisons.
            QApplication::processEvents();
            screen.line(QStringLiteral("姓名"))->setFocus();
        }
        QApplication::processEvents();
        // Entering and leaving the department without picking or typing must change neither the
        // department text nor the referring doctor in the box or the form.
        QCOMPARE(department->currentText(), dept);
        QCOMPARE(referring->currentText(), QStringLiteral("孙医生"));
        QCOMPARE(screen.form()->referringDoctor(), QStringLiteral("孙医生"));
    }
};

QTEST_MAIN(TestReportFormPanel)
#include "TestReportFormPanel.moc"
