/*
 * Qt Test cases on the same Screen harness cover the report texts and their commands. They check
 * what the "新建" button clears and keeps on a left click and on a right press, how the blank strip
 * clears texts, how a stored font size is applied and how the report menu changes and stores it,
 * how the per-box clear action and caption double clicks empty one editor, and how appended
 * findings convert line breaks. They also check the hint shown when hovering each control and the
 * personal template button, which is revealed by mouse position over the findings caption or kept
 * visible by a stored setting. Each test builds its own Workstation and Screen.
 */
#include "tests/ui/diagnosis/ReportFormScreen.h"

using namespace tavrik;
using namespace tavrik::test;

// The report texts and commands: "新建", the blank strip, the report menu, captions and hints.
class TestReportFormTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Fills every patient line, drop-down and editor, changes the date, and switches the age unit
    // to "天". It then saves and presses "新建" to separate what is kept from what is cleared.
    void newReportKeepsDepartmentDoctorsDateAndAgeUnit()
    {
        Workstation station;
        Screen screen(station, LayoutKind::Compact);
        QVERIFY(QTest::qWaitForWindowActive(&screen.page));
        QSignalSpy selectionCleared(screen.panel, &ReportFormPanel::selectionClearRequested);
        type(screen.line(QStringLiteral("姓名")), QStringLiteral("张三"));
        QTest::mouseClick(screen.line(QStringLiteral("性别")), Qt::LeftButton);
        type(screen.line(QStringLiteral("年龄")), QStringLiteral("3"));
        type(screen.line(QStringLiteral("地址")), QStringLiteral("城关"));
        // Down picks "内科", and Down on the referring box then picks that department's first doctor
        // "张三".
        QTest::keyClick(screen.dropDown(QStringLiteral("科室")), Qt::Key_Down);
        QTest::keyClick(screen.dropDown(QStringLiteral("送检医师")), Qt::Key_Down);
        type(screen.dropDown(QStringLiteral("检查医师"))->lineEdit(), QStringLiteral("孙医生"));
        // Steps the date up one unit and captures the form's date, so the check after "新建" proves
        // the changed date, not a fresh one, survives.
        QTest::keyClick(screen.find<QDateEdit>(QStringLiteral("检查日期")), Qt::Key_Up);
        const QDateTime date = screen.form()->examDate();
        // The unit caption starts as "岁". It is found under its shown text, and after the change
        // it is found as "天".
        QTest::mousePress(screen.caption(QStringLiteral("岁")), Qt::RightButton);
        choose(screen.panel->menus()->ageUnitMenu(), QStringLiteral("天"));
        for (const QString& name :
             {QStringLiteral("超声所见："), QStringLiteral("超声提示："), QStringLiteral("备注：")})
            type(screen.editor(name), QStringLiteral("文字"));
        screen.form()->markSaved();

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
        // The unit caption keeps the rectangle 236, 15, 16×22 after "新建", the same as "月" in the
        // panel tests.
        QCOMPARE(screen.caption(QStringLiteral("天"))->geometry(), QRect(236, 15, 16, 22));
        QCOMPARE(screen.panel->recordButton()->text(), QStringLiteral("记录备案"));
        // Focus lands on the name box, which requires the active window waited for at the start.
        QVERIFY(screen.line(QStringLiteral("姓名"))->hasFocus());
        QCOMPARE(selectionCleared.size(), 1);
    }

    void newReportWithGrabWithoutVideoBlanksCanvas()
    {
        Workstation station;
        Screen screen(station, LayoutKind::Compact);
        QImage picture(100, 80, QImage::Format_RGB32);
        picture.fill(Qt::black);
        screen.panel->canvas()->setPicture(picture);
        // A 100×80 picture sits centred in the compact 472×184 canvas: (472 − 100) / 2 = 186 and
        // (184 − 80) / 2 = 52.
        QCOMPARE(screen.panel->canvas()->pictureRect(), QRect(186, 52, 100, 80));
        type(screen.editor(QStringLiteral("超声所见：")), QStringLiteral("肝脏"));
        type(screen.line(QStringLiteral("姓名")), QStringLiteral("李四"));
        QSignalSpy selectionCleared(screen.panel, &ReportFormPanel::selectionClearRequested);
        // The hint is emptied before the press, so the check below shows the press itself does not
        // put a hint up.
        screen.hintLine->showHint(QString());

        // A right press on "新建" clears the texts and the name and emits selectionClearRequested
        // once, as a left click does in the previous test.
        QTest::mousePress(screen.panel->newButton(), Qt::RightButton);
        QVERIFY(screen.editor(QStringLiteral("超声所见："))->toPlainText().isEmpty());
        QVERIFY(screen.line(QStringLiteral("姓名"))->text().isEmpty());
        // Nothing was grabbed: the previous patient's picture does not stay for the next report.
        QVERIFY(screen.panel->canvas()->picture().isNull());
        QCOMPARE(selectionCleared.size(), 1);
        QCOMPARE(screen.hint(), QString());

        // A left click blanks the canvas too.
        screen.panel->canvas()->setPicture(picture);
        QTest::mouseClick(screen.panel->newButton(), Qt::LeftButton);
        QVERIFY(screen.panel->canvas()->picture().isNull());
    }

    // Two ways of triggering the blank strip, which differ only in whether the remarks editor is
    // cleared.
    void blankStrip_data()
    {
        QTest::addColumn<bool>("rightClick");
        QTest::newRow("double click") << false;
        QTest::newRow("right click") << true;
    }

    // Both triggers empty findings and impression, keep the name and age, and return the record
    // caption to "记录备案". Only the double click also empties the remarks.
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

    // A size of 13 stored under "set"/"ztdx" is applied to all three editors. It matches none of
    // the menu's entries, so textFontSizeEntry gives −1.
    void storedFontSizeSetsEditors()
    {
        Workstation station;
        station.store.writeValue(QStringLiteral("set"), QStringLiteral("ztdx"), QStringLiteral("13"));
        Screen screen(station, LayoutKind::Compact);
        for (const QString& name :
             {QStringLiteral("超声所见："), QStringLiteral("超声提示："), QStringLiteral("备注：")})
            QCOMPARE(screen.editor(name)->font().pointSize(), 13);
        QCOMPARE(textFontSizeEntry(screen.form()->textFontSize()), -1);
        // Opening the window does not store the size again.
        QCOMPARE(station.store.readValue(QStringLiteral("set"), QStringLiteral("ztdx")),
                 QStringLiteral("13"));
    }

    // The report menu opens on release of the right button, not on the press. Its "字体大小" submenu
    // holds five sizes.
    void fontSizeMenuSetsAndStores()
    {
        Workstation station;
        Screen screen(station, LayoutKind::Compact);
        QSignalSpy entries(screen.form(), &ReportForm::settingsFontSizeEntryRequested);
        QTest::mousePress(screen.editor(QStringLiteral("备注："))->viewport(), Qt::RightButton);
        QVERIFY(!screen.panel->menus()->reportMenu()->isVisible());
        QTest::mouseRelease(screen.editor(QStringLiteral("备注："))->viewport(), Qt::RightButton);
        QVERIFY(screen.panel->menus()->reportMenu()->isVisible());
        QMenu* sizes = screen.panel->menus()->reportMenu()->findChild<QMenu*>(QStringLiteral("字体大小"));
        QVERIFY(sizes);
        QCOMPARE(sizes->actions().size(), 5);
        // Choosing "四号14磅" sets all three editors to 14 points, stores "14", and emits
        // settingsFontSizeEntryRequested once with entry index 4.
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

    // The menu "报告右键" carries one "清空" action per editor. After a right click in one editor,
    // exactly one of them is visible, the one menus()->clearAction returns for that field.
    void reportMenuShowsOnlyTheClickedBoxClear()
    {
        QFETCH(QString, box);
        QFETCH(int, field);
        Workstation station;
        Screen screen(station, LayoutKind::Compact);
        for (const QString& name :
             {QStringLiteral("超声所见："), QStringLiteral("超声提示："), QStringLiteral("备注：")})
            type(screen.editor(name), QStringLiteral("文字"));
        QWidget* viewport = screen.editor(box)->viewport();
        QTest::mousePress(viewport, Qt::RightButton);
        QTest::mouseRelease(viewport, Qt::RightButton);
        QMenu* menu = screen.page.findChild<QMenu*>(QStringLiteral("报告右键"));
        QVERIFY(menu && menu->isVisible());
        QList<QAction*> visibleClears;
        for (QAction* action : menu->actions()) {
            if (action->text() == u"清空" && action->isVisible())
                visibleClears << action;
        }
        QCOMPARE(visibleClears.size(), 1);
        QCOMPARE(visibleClears.first(), screen.panel->menus()->clearAction(ReportField(field)));
        // Clearing empties only the clicked editor. The other two keep "文字".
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

    // Enter two lines in one editor and check the form's text, then save and double-click that
    // editor's caption to empty it.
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
        // The field is computed as Findings + 1 for the impression box and + 2 for remarks, which
        // relies on Findings, Impression and Remarks being consecutive enum values. The form joins
        // the two typed lines with "\r\n".
        QCOMPARE(screen.form()->text(ReportField(int(ReportField::Findings) + (box == u"超声提示：") +
                                                 2 * (box == u"备注："))),
                 QStringLiteral("一行\r\n二行"));
        // Marked saved first, so the caption check proves the double click counts as an edit.
        screen.form()->markSaved();
        QTest::mouseDClick(screen.caption(box), Qt::LeftButton);
        QVERIFY(screen.editor(box)->toPlainText().isEmpty());
        QCOMPARE(screen.panel->recordButton()->text(), QStringLiteral("记录备案"));
    }

    // Appended findings with "\r\n" show as "\n" in the editor. The second append follows the
    // first with no separator added, and after typing the form again reports the text with "\r\n".
    void textsWrittenByOthersAppear()
    {
        Workstation station;
        Screen screen(station, LayoutKind::Compact);
        screen.form()->appendFindings(QStringLiteral("肝脏大小正常。\r\n"));
        screen.form()->appendFindings(QStringLiteral("胆囊壁光滑。"));
        QCOMPARE(screen.editor(QStringLiteral("超声所见："))->toPlainText(),
                 QStringLiteral("肝脏大小正常。\n胆囊壁光滑。"));
        type(screen.editor(QStringLiteral("超声所见：")), QStringLiteral("！"));
        QCOMPARE(screen.form()->findings(), QStringLiteral("肝脏大小正常。\r\n胆囊壁光滑。！"));
    }

    // Empty expected hints (name caption and box, group) mean hovering those controls clears
    // whatever hint was showing. The age caption, age box and unit caption share one hint, as do
    // the address caption and box.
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

    // Editors are hovered on their viewport, where mouse events for the text area arrive. Other
    // controls come from the Screen helper matching their kind.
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
        // An earlier hint is put up first so that rows expecting an empty string prove the hover
        // replaced it.
        screen.hintLine->showHint(QStringLiteral("之前的提示"));
        hover(widget, QPoint(2, 2));
        QCOMPARE(screen.hint(), hint);
    }

    // revealX is the x position inside the findings caption where the hidden button starts to
    // appear: 438 in the compact layout and 643 in the large one.
    void personalTemplateButtonFollowsMouse_data()
    {
        QTest::addColumn<LayoutKind>("layout");
        QTest::addColumn<int>("revealX");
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
        // While hidden, the button lies over the findings caption, with its centre inside the
        // caption's rectangle.
        QVERIFY(caption->geometry().contains(button->geometry().center()));

        // At revealX the button shows and the hint switches to the button's. One pixel to the left
        // it hides again and the caption's hint returns.
        hover(caption, QPoint(revealX, 10));
        QVERIFY(button->isVisible());
        QCOMPARE(screen.hint(), buttonHint);
        hover(caption, QPoint(revealX - 1, 10));
        QVERIFY(button->isHidden());
        QCOMPARE(screen.hint(), captionHint);

        // Moving from the revealing spot onto the panel, the canvas or the findings editor's
        // viewport hides the button again in each case.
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

    // With "xsanniu" stored as "显示", the button is visible from the start and stays visible when
    // the mouse leaves. Hovering at x 450 still gives the caption's hint. Applying the mode "默认"
    // hides it.
    void personalTemplateButtonShownBySetting()
    {
        Workstation station;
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

// QTEST_MAIN supplies main() for this test class. The .moc include provides the meta-object code
// for the Q_OBJECT class defined in this file.
QTEST_MAIN(TestReportFormTexts)
#include "TestReportFormTexts.moc"
