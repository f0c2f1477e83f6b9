/*
 * Tests the record page's export strip inside the logged-in window, using a small library built
 * for the purpose. The tests cover where the strip sits in both layouts, the button caption
 * toggle, the hint line, the save dialog's filter and suffix handling, and the file as read back.
 * They also cover the no-match, overwrite, failed-write and cancel paths. Workstation adds two
 * departments, builds the sample tree and opens the record page. exportTo queues a file name on
 * the scripted prompts before clicking, so the dialog answers with it, and takes the outcome from
 * the exporter's finished signal. exportedNames reads the written sheet back, so checks compare
 * patient names rather than file bytes.
 */
#include "tests/ui/window/LoggedInWindow.h"
#include "output/RecordExportColumns.h"
#include "report/ReportForm.h"
#include "tests/output/SheetReader.h"
#include "tests/store/LibraryBuilder.h"
#include "ui/diagnosis/DiagnosisPage.h"
#include "ui/window/HintLine.h"
#include "ui/records/RecordDisplayPanel.h"
#include "ui/records/RecordExportStrip.h"
#include "ui/records/RecordPageLayout.h"
#include "ui/diagnosis/ReportFormPanel.h"
#include "ui/window/WidgetPrompts.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>

using namespace tavrik;
using test::LibraryBuilder;

namespace {

// The two captions the toggle label switches the export button between (its accessible name
// follows each), and the message expected when the range and department match no examination.
const QString kEveryone = QStringLiteral("导出全员");
const QString kThisPerson = QStringLiteral("导出此人");
const QString kNoRecord = QStringLiteral("数据库中没有找到符合条件的记录，不能导出。");

// 2024年 (0) > 5月 (1) > 15—张三 (2, 内科), 15—李四 (3, 外科, female), 16—张三 (4, 内科);
//             6月 (5) > 1—赵六 (6, 内科)
void buildSample(LibraryBuilder& b)
{
    b.year(2024);
    b.month(5);
    b.exam(15, QStringLiteral("张三")).department = QStringLiteral("内科");
    b.exam(15, QStringLiteral("李四"), kSexOther).department = QStringLiteral("外科");
    b.exam(16, QStringLiteral("张三")).department = QStringLiteral("内科");
    b.month(6);
    // The June examination gets an explicit time of 09:00 on 1 June, so any range that reaches 1
    // June, like exportEveryone's 15 May to 30 June, takes it in.
    LibraryItem& june = b.exam(1, QStringLiteral("赵六"));
    june.department = QStringLiteral("内科");
    june.time = QDateTime(QDate(2024, 6, 1), QTime(9, 0));
}

struct Workstation : test::LoggedInWindow
{
    explicit Workstation(LayoutKind layout = LayoutKind::Compact) : LoggedInWindow(layout)
    {
        // The order of adding sets the department box's order: the all-departments entry at 0, 内科
        // at 1 and 外科 at 2, which stripInBothLayouts checks through count 3 and itemText(2).
        settings.addDepartment(store, QStringLiteral("内科"));
        settings.addDepartment(store, QStringLiteral("外科"));
        LibraryBuilder b;
        buildSample(b);
        // QVERIFY in a constructor would not stop the test that built the workstation, so a
        // library that cannot be filled aborts the whole run instead.
        if (!b.appendTo(library()))
            qFatal("no library");
        // The strip is only visible, and its hints only reachable by the mouse, once the record
        // page is the current page.
        window->selectPage(MainWindow::RecordIndex);
    }

    // The strip is found by type among the page's children, so a page holding a second strip would
    // make this return whichever one findChild meets first.
    RecordExportStrip* strip() const { return page()->findChild<RecordExportStrip*>(); }
    QString file(const QString& name) const { return home.filePath(name); }

    // The boxes are set in the order given, not sorted. exportEveryone passes the later date
    // first, so the export itself must accept the two dates either way round.
    void setRange(const QDate& one, const QDate& other)
    {
        strip()->firstDateBox()->setDate(one);
        strip()->secondDateBox()->setDate(other);
    }
    // The text goes into the edit part, so it need not be an item of the list. exportEveryone
    // passes " 内科 " with blanks around it, and noRecordMessage passes a department the list does
    // not hold.
    void chooseDepartment(const QString& text) { strip()->departmentBox()->setEditText(text); }

    // Clicks the export button with path queued as the chosen file; waits for the export to end.
    RecordExport::Outcome exportTo(const QString& path)
    {
        // The spy exists before the click because a small export can emit finished before
        // mouseClick returns; the check after the click relies on that.
        QSignalSpy finished(&strip()->exporter(), &RecordExport::finished);
        prompts.queueFileName(path);
        QTest::mouseClick(strip()->exportButton(), Qt::LeftButton);
        // Neither running nor finished means the export never started, for example when no file
        // name was queued or the replace question was answered No. That counts as Cancelled
        // without waiting.
        if (!strip()->exporter().isRunning() && finished.isEmpty())
            return RecordExport::Outcome::Cancelled;
        // Only an export still running is waited for, for up to 20 seconds. qFatal is used because
        // a helper that returns a value cannot use QVERIFY.
        if (finished.isEmpty() && !finished.wait(20000))
            qFatal("the export did not finish");
        // The first argument of the first finished emission is the outcome, carried as a QVariant
        // holding RecordExport::Outcome.
        return finished.first().first().value<RecordExport::Outcome>();
    }

    // The names (column 1) of the examination rows a reader finds in the file.
    QStringList exportedNames(const QString& path) const
    {
        const auto rows = test::readSheetCells(path);
        // A missing file, an empty sheet or a first row other than the export titles gives the
        // single entry "unreadable", so any expected name list fails to compare instead of passing
        // by accident.
        if (!rows || rows->isEmpty() || rows->first() != exportTitles())
            return {QStringLiteral("unreadable")};
        QStringList names;
        // Row 0 is the title row, so reading starts at 1. A row shorter than two cells yields an
        // empty name through value(1) rather than failing.
        for (qsizetype i = 1; i < rows->size(); ++i)
            names << rows->at(i).value(1);
        return names;
    }
};

} // namespace

class TestRecordExportStrip : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void stripInBothLayouts_data()
    {
        QTest::addColumn<int>("layout");
        QTest::newRow("compact") << int(LayoutKind::Compact);
        QTest::newRow("large") << int(LayoutKind::Large);
    }
    void stripInBothLayouts()
    {
        QFETCH(int, layout);
        Workstation w{LayoutKind(layout)};
        RecordExportStrip* strip = w.strip();
        QVERIFY(strip && strip->isVisible());
        // Inside the page, clear of the report copy and the search panel.
        const RecordPageLayout& page = recordPageLayout(LayoutKind(layout));
        // The strip must lie wholly inside the page and overlap neither the report copy nor the
        // search panel, as placed by the layout table for that layout.
        QVERIFY(w.page()->rect().contains(strip->geometry()));
        QVERIFY(!strip->geometry().intersects(page.display));
        QVERIFY(!strip->geometry().intersects(page.searchPanel));
        // Each direct child control must fit inside the strip; a failure names the control by its
        // accessible name.
        for (QWidget* control : strip->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(strip->rect().contains(control->geometry()), qPrintable(control->accessibleName()));

        QCOMPARE(strip->exportButton()->text(), kEveryone);
        QCOMPARE(strip->exportButton()->accessibleName(), kEveryone);
        QVERIFY(!strip->progressBar()->isVisible());
        QVERIFY(!strip->cancelButton()->isVisible());
        // The department list, and the month so far by the window's clock (15 May 2024).
        QComboBox* department = strip->departmentBox();
        // The list holds the all-departments entry plus the two departments added by the
        // workstation, with the first one current.
        QCOMPARE(department->currentText(), QStringLiteral("所有科"));
        QCOMPARE(department->count(), 3);
        QCOMPARE(department->itemText(2), QStringLiteral("外科"));
        // The default range runs from the first of the clock's month to the clock's day: with the
        // clock at 15 May 2024 that gives 1 May to 15 May.
        QCOMPARE(strip->firstDateBox()->date(), QDate(2024, 5, 1));
        QCOMPARE(strip->secondDateBox()->date(), QDate(2024, 5, 15));
        QVERIFY(strip->findChild<QLabel*>() != nullptr);

        // The toggle label switches the caption and back.
        QTest::mouseClick(strip->toggleLabel(), Qt::LeftButton);
        QCOMPARE(strip->exportButton()->text(), kThisPerson);
        QCOMPARE(strip->exportButton()->accessibleName(), kThisPerson);
        QTest::mouseClick(strip->toggleLabel(), Qt::LeftButton);
        QCOMPARE(strip->exportButton()->text(), kEveryone);
    }

    void hints_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("toggleHint");
        // In the compact layout, hovering the toggle label shows its own hint. In the large
        // layout, the text put on the line just before hovering is still there afterwards.
        QTest::newRow("compact") << int(LayoutKind::Compact)
                                 << QStringLiteral("点击切换钮可切换导出的内容。");
        QTest::newRow("large: the line stays") << int(LayoutKind::Large) << QStringLiteral("之前");
    }
    void hints()
    {
        QFETCH(int, layout);
        QFETCH(QString, toggleHint);
        Workstation w{LayoutKind(layout)};
        HintLine* line = w.window->hintLine();
        QTest::mouseMove(w.strip()->exportButton());
        QCOMPARE(line->text(), QStringLiteral("点击旁边的切换钮可切换导出的内容。"));
        // A known text is put on the line first, so the next check can tell whether hovering the
        // toggle replaced it or left it.
        line->showHint(QStringLiteral("之前"));
        QTest::mouseMove(w.strip()->toggleLabel());
        QCOMPARE(line->text(), toggleHint);
    }

    // Everyone in the range (dates either way round) and the department; the file read back.
    void exportEveryone()
    {
        SKIP_WITHOUT_SHEET_READER();
        Workstation w;
        // The later date is given first and the department has blanks around it. The range 15 May
        // to 30 June with 内科 keeps 张三 on the 15th, 张三 on the 16th and 赵六 on 1 June, and leaves out
        // 李四 of 外科.
        w.setRange(QDate(2024, 6, 30), QDate(2024, 5, 15));
        w.chooseDepartment(QStringLiteral(" 内科 "));
        const QString chosen = w.file(QStringLiteral("内科名单"));
        QCOMPARE(w.exportTo(chosen), RecordExport::Outcome::Written);
        const test::ScriptedPrompts::Shown* dialog = w.prompts.last();
        QVERIFY(dialog);
        QCOMPARE(dialog->kind, test::ScriptedPrompts::Shown::SaveFile);
        QCOMPARE(dialog->title, QStringLiteral("导出EXCEL"));
        // The real dialog offers both types; a name typed without an ending gets the chosen one's.
        const QStringList types = qtFileFilter(dialog->filter).split(QStringLiteral(";;"));
        QCOMPARE(types.size(), 2);
        QCOMPARE(filterSuffix(types[0]), QStringLiteral("xls"));
        QCOMPARE(filterSuffix(types[1]), QStringLiteral("xlsx"));
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        // The dialog starts in the desktop folder when it exists as a directory, and in the home
        // folder otherwise.
        QCOMPARE(dialog->startFolder, QFileInfo(desktop).isDir() ? desktop : QDir::homePath());
        QCOMPARE(w.prompts.messages(), QStringList());
        // No ending typed: the default one.
        QCOMPARE(w.exportedNames(chosen + QStringLiteral(".xls")),
                 (QStringList{QStringLiteral("张三"), QStringLiteral("张三"), QStringLiteral("赵六")}));
        QVERIFY(!w.strip()->progressBar()->isVisible());
        QVERIFY(w.strip()->exportButton()->isEnabled());
    }

    // "导出此人": the patient shown on the record page; nothing at all without one.
    void exportThisPerson()
    {
        SKIP_WITHOUT_SHEET_READER();
        Workstation w{LayoutKind::Large};
        w.setRange(QDate(2024, 1, 1), QDate(2024, 12, 31));
        QTest::mouseClick(w.strip()->toggleLabel(), Qt::LeftButton);
        // Node 1 is the May month node. With the toggle on "导出此人" and no patient name shown, the
        // click shows no dialog and starts nothing.
        w.page()->showRecord(1); // a month: the page shows no name
        QTest::mouseClick(w.strip()->exportButton(), Qt::LeftButton);
        QCOMPARE(w.prompts.shown().size(), 0);
        QVERIFY(!w.strip()->exporter().isRunning());

        // Node 4 is 16—张三. With the whole of 2024 as range, both 张三 examinations (15 and 16 May)
        // are exported, so the patient is matched by name rather than by the one examination
        // shown.
        w.page()->showRecord(4);
        const QString path = w.file(QStringLiteral("张三.xlsx"));
        QCOMPARE(w.exportTo(path), RecordExport::Outcome::Written);
        QCOMPARE(w.exportedNames(path), (QStringList{QStringLiteral("张三"), QStringLiteral("张三")}));
    }

    void dialogSuffix_data()
    {
        QTest::addColumn<QString>("qtFilter");
        QTest::addColumn<QString>("suffix");
        // Each row gives a filter and the suffix expected from it: full-width brackets are not
        // taken as the pattern group, a group of several patterns yields its first, and "*.*"
        // yields none.
        QTest::newRow("plain") << "EXCEL(*.xls) (*.xls)"
                               << "xls";
        QTest::newRow("full-width brackets") << "数据库文件（*.edb）(*.edb)"
                                             << "edb";
        QTest::newRow("several patterns") << "图片 (*.jpg *.bmp)"
                                          << "jpg";
        QTest::newRow("any file") << "所有文件 (*.*)"
                                  << "";
    }
    void dialogSuffix()
    {
        QFETCH(QString, qtFilter);
        QFETCH(QString, suffix);
        QCOMPARE(filterSuffix(qtFilter), suffix);
    }

    // The real save dialog: the type chosen gives a bare name its ending.
    void realDialogTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("xls") << 0 << "名单.xls";
        QTest::newRow("xlsx") << 1 << "名单.xlsx";
    }
    void realDialogTypes()
    {
        QFETCH(int, type);
        QFETCH(QString, fileName);
        QTemporaryDir dir;
        WidgetPrompts prompts;
        // The zero-time timer fires once the modal dialog's event loop runs, and the dialog is
        // found as the active modal widget. fileTypeCombo and fileNameEdit are the object names
        // inside Qt's widget-based QFileDialog.
        QTimer::singleShot(0, this, [type] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            QVERIFY(types);
            QCOMPARE(types->count(), 2);
            // Chosen with the keyboard, as a user may.
            for (int i = 0; i < type; ++i)
                QTest::keyClick(types, Qt::Key_Down);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(QStringLiteral("名单"));
            // Return accepts the bare name "名单", and the dialog adds the ending of the type
            // chosen.
            QTest::keyClick(name, Qt::Key_Return);
        });
        // The filter is given in description|pattern pairs, which WidgetPrompts turns into the
        // dialog's two types.
        const QString chosen =
            prompts.saveFileName(QStringLiteral("导出EXCEL"), dir.path(),
                                 QStringLiteral("EXCEL(*.xls)|*.xls|EXCEL(*.xlsx)|*.xlsx"));
        QCOMPARE(chosen, dir.filePath(fileName));
    }

    void noRecordMessage()
    {
        Workstation w;
        // No sample examination has this department, so the export ends with NoRecords, one
        // message titled 提示, and no file at the chosen path.
        w.chooseDepartment(QStringLiteral("眼科"));
        const QString path = w.file(QStringLiteral("a.xls"));
        QCOMPARE(w.exportTo(path), RecordExport::Outcome::NoRecords);
        QCOMPARE(w.prompts.messages(), QStringList{kNoRecord});
        QCOMPARE(w.prompts.last()->title, QStringLiteral("提示"));
        QVERIFY(!QFileInfo::exists(path));
    }

    void dialogCancelled()
    {
        Workstation w;
        // Nothing is queued, so the scripted save dialog returns no name and the export never
        // starts; no message is shown either.
        QTest::mouseClick(w.strip()->exportButton(), Qt::LeftButton); // nothing queued: cancelled
        QVERIFY(!w.strip()->exporter().isRunning());
        QCOMPARE(w.prompts.messages(), QStringList());
    }

    // A workbook of the chosen name is replaced only after the question is answered Yes.
    void existingWorkbookIsReplacedOnlyOnYes()
    {
        Workstation w;
        const QString path = w.file(QStringLiteral("a.xls"));
        QFile old(path);
        // The three bytes make it possible to prove below that a No answer left the file as it
        // was.
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        // The answer No ends the export as Cancelled. The question itself must be a Yes/No titled
        // 询问 with No as its default.
        w.prompts.queueYesNo(false);
        QCOMPARE(w.exportTo(path), RecordExport::Outcome::Cancelled);
        QCOMPARE(w.prompts.last()->kind, test::ScriptedPrompts::Shown::YesNo);
        QCOMPARE(w.prompts.last()->title, QStringLiteral("询问"));
        QVERIFY(!w.prompts.last()->defaultYes);
        QCOMPARE(QFileInfo(path).size(), 3);
        w.prompts.queueYesNo(true);
        QCOMPARE(w.exportTo(path), RecordExport::Outcome::Written);
        QVERIFY(w.exportedNames(path) != QStringList{QStringLiteral("unreadable")});
    }

    void failedWriteIsReported()
    {
        Workstation w;
        // The folder "missing" does not exist under the home folder, so writing fails; the outcome
        // is Failed and a warning titled 错误 is shown.
        QCOMPARE(w.exportTo(w.file(QStringLiteral("missing/a.xls"))), RecordExport::Outcome::Failed);
        QCOMPARE(w.prompts.last()->title, QStringLiteral("错误"));
        QCOMPARE(w.prompts.last()->icon, PromptIcon::Warning);
    }

    // The cancel button stands in while the rows are read; cancelling leaves no file.
    void cancelWhileExporting()
    {
        Workstation w;
        RecordExportStrip* strip = w.strip();
        // With one row per slice, the export is still running when the click returns, which leaves
        // time to check the running state and press cancel.
        strip->exporter().setSliceRows(1);
        QSignalSpy finished(&strip->exporter(), &RecordExport::finished);
        const QString path = w.file(QStringLiteral("a.xlsx"));
        w.prompts.queueFileName(path);
        QTest::mouseClick(strip->exportButton(), Qt::LeftButton);
        QVERIFY(strip->exporter().isRunning());
        QVERIFY(strip->progressBar()->isVisible());
        QVERIFY(!strip->exportButton()->isEnabled());
        // While the progress bar shows, the department box is hidden and the export button is
        // disabled; both come back once the export finishes.
        QVERIFY(!strip->departmentBox()->isVisible());
        QTest::mouseClick(strip->cancelButton(), Qt::LeftButton);
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().value<RecordExport::Outcome>(), RecordExport::Outcome::Cancelled);
        QVERIFY(!QFileInfo::exists(path));
        // Neither the workbook nor any file whose name begins with it, such as a partial or
        // temporary copy, is left behind.
        QCOMPARE(QDir(w.home.path()).entryList({QStringLiteral("a.xlsx*")}, QDir::Files), QStringList());
        QVERIFY(strip->departmentBox()->isVisible());
        QVERIFY(!strip->cancelButton()->isVisible());
        QCOMPARE(w.prompts.messages(), QStringList());
    }

    // A department first typed in a filed report joins the list once the record page shows.
    void departmentsFollowTheSettings()
    {
        Workstation w;
        QComboBox* list = w.strip()->departmentBox();
        // The current choice is set before filing, to show that refreshing the list on the page's
        // return keeps what was chosen.
        w.chooseDepartment(QStringLiteral("外科"));
        w.window->selectPage(MainWindow::DiagnosisIndex);
        ReportForm* form = w.window->diagnosisPage()->reportForm()->form();
        form->setText(ReportField::PatientName, QStringLiteral("孙七"));
        // A department not yet in the settings, filed with the report, is appended as item 3 once
        // the record page is shown again.
        form->setText(ReportField::Department, QStringLiteral("眼科"));
        QTest::mouseClick(w.window->diagnosisPage()->reportForm()->recordButton(), Qt::LeftButton);
        w.window->selectPage(MainWindow::RecordIndex);
        QCOMPARE(list->count(), 4);
        QCOMPARE(list->itemText(3), QStringLiteral("眼科"));
        QCOMPARE(list->currentText(), QStringLiteral("外科"));

        // The list is rebuilt from the given names: the all-departments entry plus 儿科 makes 2
        // items, while the edit text 外科 stays though it is no longer listed.
        w.strip()->setDepartments({QStringLiteral("儿科")});
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->itemText(0), QStringLiteral("所有科"));
        QCOMPARE(list->currentText(), QStringLiteral("外科"));
    }
};

QTEST_MAIN(TestRecordExportStrip)
#include "TestRecordExportStrip.moc"
