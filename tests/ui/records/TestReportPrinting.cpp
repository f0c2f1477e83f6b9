/*
 * Drives the report-printing control of the logged-in window through Qt Test. It covers the
 * right-click menu and paper choice, print jobs that fail for want of a printer, and the report
 * pages built from the diagnosis form and from the shown record. It also covers PDF export with
 * its file-name proposal, overwrite question and hint-line results. A Workstation fixture fills
 * the library with four examinations and hands out the control, menu items and hint line for
 * either page, and the Button enum lets a data row pick the page. Answers to dialogs are queued on
 * the scripted prompts before the click or menu item that asks for them.
 */
#include "tests/ui/window/LoggedInWindow.h"
#include "capture/ReportPictures.h"
#include "output/ReportPrinter.h"
#include "report/ReportForm.h"
#include "store/JpegEncoder.h"
#include "support/PdfTools.h"
#include "tests/store/LibraryBuilder.h"
#include "ui/diagnosis/DiagnosisPage.h"
#include "ui/window/HintLine.h"
#include "ui/records/RecordDisplayPanel.h"
#include "ui/pictures/ReportCanvasWidget.h"
#include "ui/diagnosis/ReportFormPanel.h"
#include "ui/records/ExportAnimation.h"
#include "ui/records/ReportPrintControl.h"
#include "ui/records/ReportPrinting.h"

#include <QFile>
#include <QSignalSpy>

using namespace tavrik;
using test::LibraryBuilder;

namespace {

// Picks the page whose print control a test drives; control() and showPageOf() map it to the
// diagnosis page or the record page.
enum class Button
{
    Diagnosis,
    Record
};

// Hint expected after a print job fails; initTestCase points PRINTER at a printer that does not
// exist, so the jobs in these tests end this way.
const QString kNoPrinterHint =
    QStringLiteral("打印失败：系统中没有默认打印机，请在系统的打印机设置中指定默认打印机。");
// Hint expected when the record page is asked to print while it shows no examination, as after the
// deletions in afterDeletionNothingIsPrinted.
const QString kNothingShownHint =
    QStringLiteral("记录页当前没有显示检查记录：请先在记录树中单击要打印的检查记录。");

// Builds a solid one-colour RGB32 picture, used as the stored picture of an examination and as a
// picture added to the diagnosis page.
QImage filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The logged-in window; its library holds
// 2024年 (0) > 5月 (1) > 15—张三 (2, with a picture), 6月 (3) > 1—李四 (4), 2—王五 (5),
//            7月 (6) > 3—孙七 (7).
struct Workstation : test::LoggedInWindow
{
    // Builds the tree listed in the comment above with LibraryBuilder. Only the first examination
    // gets findings, an impression and a JPEG picture at quality 75, and the second gets findings
    // alone. A failed append stops the whole run with qFatal, so no test runs on an empty library.
    explicit Workstation(LayoutKind layout = LayoutKind::Compact) : LoggedInWindow(layout)
    {
        LibraryBuilder b;
        b.year(2024);
        b.month(5);
        LibraryItem& first = b.exam(15, QStringLiteral("张三"));
        first.findings = QStringLiteral("肝脏大小正常。");
        first.impression = QStringLiteral("肝脏未见异常。");
        // The 472×184 size is what recordPagePrintsOnlyTheShownExamination expects back in the
        // printed page's picture.
        first.picture = encodeJpeg(filled({472, 184}, Qt::blue), 75);
        b.month(6);
        b.exam(1, QStringLiteral("李四")).findings = QStringLiteral("胆囊壁光滑。");
        b.exam(2, QStringLiteral("王五"));
        b.month(7);
        b.exam(3, QStringLiteral("孙七"));
        if (!b.appendTo(library()))
            qFatal("no library");
    }

    // The diagnosis page is cast to QWidget so both branches of the conditional have one type;
    // findChild gives the first ReportPrintControl under that owner, or null.
    ReportPrintControl* control(Button button) const
    {
        QWidget* owner =
            button == Button::Diagnosis ? static_cast<QWidget*>(window->diagnosisPage()) : page();
        return owner->findChild<ReportPrintControl*>();
    }
    HintLine* hintLine() const { return window->hintLine(); }
    ReportForm* form() const { return window->diagnosisPage()->reportForm()->form(); }

    void showPageOf(Button button) const
    {
        window->selectPage(button == Button::Diagnosis ? MainWindow::DiagnosisIndex
                                                       : MainWindow::RecordIndex);
    }

    // Reads the button's hint the way a user would get it. The mouse first goes to the window
    // corner and the hint line is blanked, so the next move onto the button is a real enter. The
    // text read back then comes from the button and not from an earlier hint.
    QString hoverHint(Button button) const
    {
        showPageOf(button);
        QTest::mouseMove(window.get(), QPoint(2, 2));
        hintLine()->showHint(QString());
        QPushButton* target = control(button)->button();
        QTest::mouseMove(target, target->rect().center());
        return hintLine()->text();
    }

    // Looks up a context-menu action by its exact text and returns null when no action matches.
    QAction* menuItem(Button button, const QString& text) const
    {
        for (QAction* action : control(button)->menu()->actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }
};

} // namespace

// Registers Button with the meta-type system so QTest::addColumn<Button> and QFETCH can carry it
// in data rows.
Q_DECLARE_METATYPE(Button)

class TestReportPrinting : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // No job of these tests reaches a printer: the default destination names none, which is
    // also how a missing printer looks.
    void initTestCase() { qputenv("PRINTER", "TavrikNoSuchPrinter"); }

    // Four rows: each layout combined with each page.
    void menuAndPaper_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<Button>("button");
        QTest::newRow("compact diagnosis") << int(LayoutKind::Compact) << Button::Diagnosis;
        QTest::newRow("compact record") << int(LayoutKind::Compact) << Button::Record;
        QTest::newRow("large diagnosis") << int(LayoutKind::Large) << Button::Diagnosis;
        QTest::newRow("large record") << int(LayoutKind::Large) << Button::Record;
    }
    // Checks the button and menu on the chosen page, then switches to A4 and back. Each switch is
    // checked in the settings, the stored value, the hint line and the paperChosen signal.
    void menuAndPaper()
    {
        QFETCH(int, layout);
        QFETCH(Button, button);
        Workstation w{LayoutKind(layout)};
        ReportPrintControl* control = w.control(button);
        QVERIFY(control);
        QCOMPARE(control->button()->accessibleName(), QStringLiteral("打印报告"));
        w.showPageOf(button);
        QVERIFY(control->button()->isVisible());

        // The right button's release opens "打印右键".
        QMenu* menu = control->menu();
        QCOMPARE(menu->accessibleName(), QStringLiteral("打印右键"));
        // A press alone must not open the menu; only the release does, and QTRY_VERIFY waits
        // because the menu may appear through the event loop.
        QTest::mousePress(control->button(), Qt::RightButton);
        QVERIFY(!menu->isVisible());
        QTest::mouseRelease(control->button(), Qt::RightButton);
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
        QStringList items;
        // Separators are written as "-" so the comparison checks the grouping of the items as well
        // as their captions.
        for (QAction* action : menu->actions())
            items << (action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(items, (QStringList{QStringLiteral("导出报告到桌面"), QStringLiteral("-"),
                                     QStringLiteral("用16开纸打印"), QStringLiteral("用A4纸打印"),
                                     QStringLiteral("-"), QStringLiteral("导出PDF…")}));
        // The export item belongs to the image export, which has taken it over.
        QCOMPARE(control->exportAction(), menu->actions().first());
        QVERIFY(control->exportAction()->isEnabled());

        QCOMPARE(w.hoverHint(button),
                 QStringLiteral("当前按16开纸规格打印，右击<打印报告>按钮可以设置打印纸张大小。"));
        QSignalSpy chosen(control, &ReportPrintControl::paperChosen);
        w.menuItem(button, QStringLiteral("用A4纸打印"))->trigger();
        // Choosing A4 stores "1" under key "bgdzz" of section "set"; the "?" default would show if
        // nothing were there.
        QVERIFY(w.settings.paperA4);
        QCOMPARE(w.store.readValue(QStringLiteral("set"), QStringLiteral("bgdzz"), QStringLiteral("?")),
                 QStringLiteral("1"));
        QCOMPARE(w.hintLine()->text(), ReportForm::paperHint(true));
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().first().toBool(), true);
        QCOMPARE(w.hoverHint(button),
                 QStringLiteral("当前按A4纸规格打印，右击<打印报告>按钮可以设置打印纸张大小。"));

        w.menuItem(button, QStringLiteral("用16开纸打印"))->trigger();
        QVERIFY(!w.settings.paperA4);
        // Back on 16开 the key reads as an empty string, not the "?" fallback.
        QCOMPARE(w.store.readValue(QStringLiteral("set"), QStringLiteral("bgdzz"), QStringLiteral("?")),
                 QString());
        QCOMPARE(w.hintLine()->text(), ReportForm::paperHint(false));
        // The last emission is the second one, and its argument is false for 16开.
        QCOMPARE(chosen.last().first().toBool(), false);
    }

    // Each click starts a job of its own at once; a missing printer is told in the hint line.
    void clicksPrintInParallelAndTellAFailure()
    {
        Workstation w;
        w.showPageOf(Button::Diagnosis);
        ReportPrintControl* control = w.control(Button::Diagnosis);
        QSignalSpy started(control->jobs(), &PrintJobs::started);
        QSignalSpy finished(control->jobs(), &PrintJobs::finished);
        // Two clicks in a row. started is counted right away with no event-loop wait, so each
        // click starts its job at once. finished needs QTRY_COMPARE because the jobs end later.
        QTest::mouseClick(control->button(), Qt::LeftButton);
        QTest::mouseClick(control->button(), Qt::LeftButton);
        QCOMPARE(started.size(), 2);
        QTRY_COMPARE(finished.size(), 2);
        QCOMPARE(w.hintLine()->text(), kNoPrinterHint);
        // The PrintResult travels as the first argument of finished; ok is false because the named
        // printer does not exist.
        QVERIFY(!finished.first().first().value<PrintResult>().ok);
    }

    // The diagnosis page prints the form with the settings, the logo and the composed picture.
    void diagnosisPageValues()
    {
        Workstation w;
        w.settings.reportTitle = QStringLiteral("某某医院超声影像报告单");
        w.settings.auditEnabled = true;
        // The name is typed with a blank, and the page is expected to hold it without the blank.
        w.form()->setText(ReportField::PatientName, QStringLiteral("赵 六"));
        w.form()->setText(ReportField::Findings, QStringLiteral("甲状腺大小正常。"));
        ReportFormPanel* panel = w.window->diagnosisPage()->reportForm();
        ReportPictures* pictures = w.window->diagnosisPage()->reportPictures();
        QVERIFY(pictures->addPicture(filled({472, 184}, Qt::green), 0, false));
        // Builds the page from the context, the form panel and the pictures, without printing
        // anything.
        const ReportPage page = diagnosisReportPage(w.context, *panel, *pictures);
        QCOMPARE(page.picture.size(), pictures->composedPicture().size());
        QCOMPARE(page.title, QStringLiteral("某某医院超声影像报告单"));
        QVERIFY(page.auditLine);
        QCOMPARE(page.name, QStringLiteral("赵六"));
        QCOMPARE(page.findings, QStringLiteral("甲状腺大小正常。"));
        QCOMPARE(page.date, QStringLiteral("2024年5月15日"));
        // Pixel (10, 10) lies in the added green picture, which shows it reached the composed
        // picture.
        QCOMPARE(page.picture.pixelColor(10, 10), QColor(Qt::green));
        QCOMPARE(page.logoMode, LogoMode::BuiltIn);
        // The built-in logo is expected at 106×106 pixels.
        QCOMPARE(page.logo.size(), QSize(106, 106));
    }

    // The record page prints the stored record, picture included, only while it shows it.
    void recordPagePrintsOnlyTheShownExamination()
    {
        Workstation w;
        // An empty optional comes back while the record page shows no examination.
        QVERIFY(!shownRecordReportPage(w.context, *w.page())); // nothing shown yet
        w.clickNode(2);
        std::optional<ReportPage> page = shownRecordReportPage(w.context, *w.page());
        QVERIFY(page);
        QCOMPARE(page->name, QStringLiteral("张三"));
        QCOMPARE(page->findings, QStringLiteral("肝脏大小正常。"));
        // The stored JPEG comes back at its stored size of 472×184.
        QCOMPARE(page->picture.size(), QSize(472, 184));

        w.clickNode(3); // a month node empties the page
        QVERIFY(!shownRecordReportPage(w.context, *w.page()));
        // Node 4 is 李四, whose values come from the library and not from the diagnosis form.
        w.clickNode(4);
        QCOMPARE(shownRecordReportPage(w.context, *w.page())->name, QStringLiteral("李四"));
    }

    // Each row shows an examination, deletes a node through its context menu, and then expects a
    // print click to start no job. The first row deletes node 2 itself. The second shows node 5
    // and deletes the May month, node 1.
    void afterDeletionNothingIsPrinted_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<QString>("command");
        // The month is selected afterwards; the row position shown before now holds June.
        QTest::newRow("the shown record, alone in its month") << 2 << 2 << QStringLiteral("删除此项");
        // June is selected afterwards; the row position of 王五 now holds 孙七.
        QTest::newRow("an earlier month after showing a record")
            << 5 << 1 << QStringLiteral("删除此月全部记录");
    }
    void afterDeletionNothingIsPrinted()
    {
        QFETCH(int, shown);
        QFETCH(int, deleted);
        QFETCH(QString, command);
        Workstation w;
        // One yes is queued for the confirmation a month deletion asks; in the row for 删除此项 it
        // stays unused.
        w.prompts.queueYesNo(true);
        w.clickNode(shown);
        QVERIFY(w.chooseNodeCommand(deleted, command));
        // Eight nodes were built, so fewer than eight shows the deletion took place.
        QVERIFY(w.library().itemCount() < 8);

        ReportPrintControl* control = w.control(Button::Record);
        QSignalSpy started(control->jobs(), &PrintJobs::started);
        QTest::mouseClick(control->button(), Qt::LeftButton);
        // started stays empty, so no job began; the hint line tells why instead.
        QCOMPARE(started.size(), 0);
        QCOMPARE(w.hintLine()->text(), kNothingShownHint);
    }

    // A deletion made behind the record page's back leaves it showing a record whose row
    // position now holds another examination: that one is not printed in its place.
    void renumberedRowIsNotPrinted()
    {
        Workstation w;
        w.clickNode(4); // 李四, row position 5
        // The page keeps row position 5 for the shown record.
        QCOMPARE(w.page()->shownRecordNumber(), 5);
        // Removes node 2 through the library directly, without the record page, so every later
        // node moves up by one.
        QVERIFY(w.library().removeSubtree(2) > 0); // 王五 moves to row position 5
        QCOMPARE(w.library().item(4)->name, QStringLiteral("王五"));
        // The page still holds number 5, but that row now holds another examination, so no page is
        // produced.
        QVERIFY(!shownRecordReportPage(w.context, *w.page()));
    }

    // The offered file name is the patient name, then the date 2024年5月15日, then ".pdf", for both
    // pages.
    void pdfHoldsTheReport_data()
    {
        QTest::addColumn<Button>("button");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("findings");
        QTest::addColumn<QString>("impression");
        QTest::addColumn<QString>("offeredName");
        QTest::newRow("diagnosis page")
            << Button::Diagnosis << QStringLiteral("赵六") << QStringLiteral("甲状腺大小正常。")
            << QStringLiteral("甲状腺未见异常。") << QStringLiteral("赵六2024年5月15日.pdf");
        QTest::newRow("record page") << Button::Record << QStringLiteral("张三")
                                     << QStringLiteral("肝脏大小正常。") << QStringLiteral("肝脏未见异常。")
                                     << QStringLiteral("张三2024年5月15日.pdf");
    }
    void pdfHoldsTheReport()
    {
        QFETCH(Button, button);
        QFETCH(QString, name);
        QFETCH(QString, findings);
        QFETCH(QString, impression);
        QFETCH(QString, offeredName);
        Workstation w;
        if (button == Button::Diagnosis) {
            w.form()->setText(ReportField::PatientName, name);
            w.form()->setText(ReportField::Findings, findings);
            w.form()->setText(ReportField::Impression, impression);
        } else {
            w.clickNode(2);
        }
        // QTemporaryDir removes the folder and the PDF in it when the test ends.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("报告.pdf"));
        // The save dialog's answer is queued before the menu item that asks for it.
        w.prompts.queueFileName(path);
        w.menuItem(button, QStringLiteral("导出PDF…"))->trigger();

        // last() is the dialog that was shown; its kind, title and start path are checked.
        const auto* asked = w.prompts.last();
        QVERIFY(asked);
        QCOMPARE(asked->kind, test::ScriptedPrompts::Shown::SaveFile);
        QCOMPARE(asked->title, QStringLiteral("导出PDF"));
        // The start path ends with a slash and the proposed file name; the path itself is printed
        // if this fails.
        QVERIFY2(asked->startFolder.endsWith(u'/' + offeredName), qPrintable(asked->startFolder));
        QCOMPARE(w.hintLine()->text(),
                 QStringLiteral("报告已导出为PDF文件：") + QDir::toNativeSeparators(path));
        // Each expected string is compared in the form readerText gives it against the text
        // pdfText reads from the file.
        const QString text = test::pdfText(path);
        for (const QString& expected : {name, findings, impression})
            QVERIFY2(text.contains(test::readerText(expected)),
                     qPrintable(expected + QStringLiteral(" in ") + text));
    }

    // Covers a cancelled dialog, ".pdf" added, an upper-case suffix kept as typed, and an existing
    // target replaced or kept according to the yes/no answer.
    void pdfFileChoices_data()
    {
        QTest::addColumn<QString>("typed");   // relative to the test folder; empty: cancelled
        QTest::addColumn<bool>("existing");   // the file with ".pdf" added exists already
        QTest::addColumn<bool>("replace");    // the answer to the question about it
        QTest::addColumn<QString>("written"); // empty: nothing written
        QTest::newRow("cancelled") << QString() << false << false << QString();
        QTest::newRow(".pdf added") << QStringLiteral("张三") << false << false << QStringLiteral("张三.pdf");
        QTest::newRow("upper case suffix kept")
            << QStringLiteral("a.PDF") << false << false << QStringLiteral("a.PDF");
        QTest::newRow("existing file replaced")
            << QStringLiteral("张三") << true << true << QStringLiteral("张三.pdf");
        QTest::newRow("existing file kept") << QStringLiteral("张三") << true << false << QString();
    }
    void pdfFileChoices()
    {
        QFETCH(QString, typed);
        QFETCH(bool, existing);
        QFETCH(bool, replace);
        QFETCH(QString, written);
        Workstation w;
        QTemporaryDir folder;
        const QString withSuffix = folder.filePath(QStringLiteral("张三.pdf"));
        if (existing) {
            QFile file(withSuffix);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old");
        }
        // An empty typed name queues an empty file name, which is how a cancelled dialog is
        // scripted.
        w.prompts.queueFileName(typed.isEmpty() ? QString() : folder.filePath(typed));
        // The yes/no answer is queued in every row, including rows where no question about an
        // existing file arises.
        w.prompts.queueYesNo(replace);
        w.menuItem(Button::Diagnosis, QStringLiteral("导出PDF…"))->trigger();

        // All files of the folder are listed, so any extra file would fail the comparison.
        const QStringList pdfs = QDir(folder.path()).entryList(QDir::Files);
        if (written.isEmpty()) {
            // Without a write the folder holds only the old file, if there was one, and its
            // content is still "old".
            QCOMPARE(pdfs, existing ? QStringList{QStringLiteral("张三.pdf")} : QStringList());
            if (existing) {
                QFile file(withSuffix);
                QVERIFY(file.open(QIODevice::ReadOnly));
                QCOMPARE(file.readAll(), QByteArray("old"));
            }
        } else {
            QCOMPARE(pdfs, QStringList{written});
            // A written PDF has exactly one page.
            QCOMPARE(test::pdfInfo(folder.filePath(written)).pages, 1);
        }
    }

    // The name "导出PDF…" proposes is one the disk takes: a long patient name is cut between
    // characters (the date stays), "." and ".." give no hidden file; the report is saved under it.
    void proposedPdfNameIsSaved_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("proposed");
        const QString date = QStringLiteral("2024年5月15日.pdf");
        QTest::newRow("long name") << QString(90, QChar(u'张')) << QString(78, QChar(u'张')) + date;
        // "." or ".." is dropped entirely and leaves the date alone, so the name neither starts
        // with a dot nor names a folder.
        QTest::newRow(".") << QStringLiteral(".") << date;
        QTest::newRow("..") << QStringLiteral("..") << date;
    }
    void proposedPdfNameIsSaved()
    {
        QFETCH(QString, name);
        QFETCH(QString, proposed);
        Workstation w;
        w.form()->setText(ReportField::PatientName, name);
        // No file name is queued, so the dialog counts as cancelled; only the name it proposed is
        // checked.
        w.menuItem(Button::Diagnosis, QStringLiteral("导出PDF…"))->trigger(); // cancelled
        QCOMPARE(QFileInfo(w.prompts.last()->startFolder).fileName(), proposed);
        // 255 bytes is the usual file-name limit of file systems.
        QVERIFY(proposed.toUtf8().size() <= 255);

        QTemporaryDir folder;
        w.prompts.queueFileName(folder.filePath(proposed));
        w.menuItem(Button::Diagnosis, QStringLiteral("导出PDF…"))->trigger();
        // QDir::Hidden is added so a name starting with a dot would be listed too and fail the
        // comparison.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{proposed});
        QCOMPARE(test::pdfInfo(folder.filePath(proposed)).pages, 1);
    }

    // Where an export went stays in the hint line while the mouse rests on the print button or
    // moves on, until the doctor's next click; then the controls' hints come back.
    void exportResultStaysUntilTheNextAction_data()
    {
        // Two rows, one for each export item on the menu.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("result"); // how the hint starts
        QTest::newRow("导出PDF…") << QStringLiteral("导出PDF…") << QStringLiteral("报告已导出为PDF文件：");
        QTest::newRow("导出报告到桌面")
            << QStringLiteral("导出报告到桌面") << QStringLiteral("报告已导出到桌面：");
    }
    void exportResultStaysUntilTheNextAction()
    {
        QFETCH(QString, item);
        QFETCH(QString, result);
        Workstation w;
        w.showPageOf(Button::Diagnosis);
        w.form()->setText(ReportField::PatientName, QStringLiteral("赵六"));
        QTemporaryDir folder;
        w.prompts.queueFileName(folder.filePath(QStringLiteral("报告.pdf")));
        QPushButton* button = w.control(Button::Diagnosis)->button();
        // The mouse rests on the print button before the export, so the button's own hint would
        // compete with the result.
        QTest::mouseMove(button, button->rect().center());
        w.menuItem(Button::Diagnosis, item)->trigger();
        const QString shown = w.hintLine()->text();
        QVERIFY2(shown.startsWith(result), qPrintable(shown));

        // A small move within the button, a move out to the window, and a synthetic Enter on the
        // button all leave the result text standing.
        QTest::mouseMove(button, button->rect().center() + QPoint(2, 1));
        QCOMPARE(w.hintLine()->text(), shown);
        QTest::mouseMove(w.window.get(), QPoint(2, 2));
        QCOMPARE(w.hintLine()->text(), shown);
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(button, &enter);
        QCOMPARE(w.hintLine()->text(), shown);

        // The doctor's next key press (or click) lets the controls' hints back.
        QTest::keyClick(w.window.get(), Qt::Key_Shift);
        // The key press has ended the hold on the result.
        QVERIFY(!w.hintLine()->holdsResult());
        QCoreApplication::sendEvent(button, &enter);
        // With the hold gone, entering the button shows its hint again, the variant for the paper
        // chosen at start.
        QCOMPARE(w.hintLine()->text(), ReportPrintControl::buttonHint(false));
        // Waits until no export animation is running before the test ends.
        QTRY_VERIFY(!ExportAnimation::current());
    }

    void unwritablePdfIsTold()
    {
        Workstation w;
        QTemporaryDir folder;
        // The folders in this path do not exist, so the file cannot be written.
        const QString path = folder.filePath(QStringLiteral("no/such/folder/a.pdf"));
        w.prompts.queueFileName(path);
        w.menuItem(Button::Diagnosis, QStringLiteral("导出PDF…"))->trigger();
        // The failure is shown as a message box titled 错误, naming the path with native separators.
        QCOMPARE(w.prompts.last()->kind, test::ScriptedPrompts::Shown::Message);
        QCOMPARE(w.prompts.last()->title, QStringLiteral("错误"));
        QCOMPARE(w.prompts.last()->text,
                 QStringLiteral("导出PDF失败：无法写入文件“%1”。").arg(QDir::toNativeSeparators(path)));
    }
};

QTEST_MAIN(TestReportPrinting)
#include "TestReportPrinting.moc"
