/*
 * Drives the report export through a logged-in window whose desktop folder and examination library
 * are set up inside the test's home. Each test builds a Workstation, shows a page and triggers the
 * export action from that page's print button. It then checks the files written under the export
 * folder, the hint line, the scripted prompts and the running ExportAnimation. The expected paths
 * show that files are named after the patient with a running number, in a folder named after the
 * examination date. The cleanup slot waits for any animation to end, so ExportAnimation::current()
 * starts empty in every test.
 */
#include "tests/ui/window/LoggedInWindow.h"
#include "app/WorkingFilesSetup.h"
#include "capture/CaptureSession.h"
#include "capture/ReportPictures.h"
#include "output/ExportSound.h"
#include "report/ReportForm.h"
#include "store/JpegEncoder.h"
#include "tests/store/LibraryBuilder.h"
#include "ui/diagnosis/DiagnosisPage.h"
#include "ui/records/ExportAnimation.h"
#include "ui/window/HintLine.h"
#include "ui/personal/PersonalTemplateEditor.h"
#include "ui/personal/PersonalTemplateHalf.h"
#include "ui/personal/PersonalTemplateViews.h"
#include "ui/personal/PersonalTemplateWindow.h"
#include "ui/personal/PersonalTree.h"
#include "ui/diagnosis/QuickTemplatePanel.h"
#include "ui/pictures/ReportCanvasWidget.h"
#include "ui/diagnosis/ReportFormPanel.h"
#include "ui/records/ReportImageExporting.h"
#include "ui/records/ReportPrintControl.h"
#include "ui/pictures/VideoGroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPointer>

#include <unistd.h>

using namespace tavrik;
using test::LibraryBuilder;

namespace {

// Picks which page's print button a test drives; it is registered as a metatype further down so it
// can be a QTest data column.
enum class Button
{
    Diagnosis,
    Record
};

// Builds a solid-colour image that serves as the library picture, the added canvas picture and the
// all-white reference for the thumbnail.
QImage filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

bool isBlue(QColor c)
{
    // Loose thresholds absorb JPEG drift: a blue pixel read back as (3, 2, 251) still passes,
    // while white fails on red and green.
    return c.blue() > 200 && c.red() < 60 && c.green() < 60;
}

bool isGreen(QColor c)
{
    return c.green() > 200 && c.red() < 60 && c.blue() < 60;
}

// The logged-in window with its desktop in the test's home; its library holds
// 2024年 (0) > 5月 (1) > 15—张三 (2, with a blue picture), 6月 (3) > 1—李四 (4).
struct Workstation : test::LoggedInWindow
{
    // The blue picture is 472×184, the canvas size checked in
    // diagnosisPictureIsWhatTheCanvasShows, and is encoded at quality 75; qFatal stops the run
    // because every test relies on this library.
    explicit Workstation(LayoutKind layout = LayoutKind::Compact) : LoggedInWindow(layout)
    {
        context.desktopFolder = home.filePath(QStringLiteral("桌面"));
        LibraryBuilder b;
        b.year(2024);
        b.month(5);
        b.exam(15, QStringLiteral("张三")).picture = encodeJpeg(filled({472, 184}, Qt::blue), 75);
        b.month(6);
        b.exam(1, QStringLiteral("李四"));
        if (!b.appendTo(library()))
            qFatal("no library");
    }

    DiagnosisPage* diagnosis() const { return window->diagnosisPage(); }
    ReportForm* form() const { return diagnosis()->reportForm()->form(); }
    QuickTemplatePanel* quick() const { return diagnosis()->quickTemplates(); }
    QPushButton* printButton(Button button) const
    {
        // The cast gives both branches of the conditional one type; the record page's print
        // control is found under page().
        QWidget* owner = button == Button::Diagnosis ? static_cast<QWidget*>(diagnosis()) : page();
        // Takes the first ReportPrintControl under the owner, so each page is expected to hold
        // exactly one.
        return owner->findChild<ReportPrintControl*>()->button();
    }
    ReportExportControl* exporter(Button button) const
    {
        return printButton(button)->findChild<ReportExportControl*>();
    }

    // "导出报告到桌面" from the button's menu, with its page shown.
    void exportFrom(Button button) const
    {
        // The page is selected before the action is triggered, so the export works on the page the
        // button belongs to.
        window->selectPage(button == Button::Diagnosis ? MainWindow::DiagnosisIndex
                                                       : MainWindow::RecordIndex);
        QAction* item = printButton(button)->findChild<ReportPrintControl*>()->exportAction();
        // On failure QVERIFY returns only from this helper, and the calling test goes on to its
        // own checks.
        QVERIFY(item->isEnabled());
        item->trigger();
    }

    QString exportFolder() const { return context.desktopFolder + QStringLiteral("/导出报告"); }
    QStringList exported(const QString& dated) const
    {
        // Only files are listed, sorted by name so numbered names compare in order; a missing
        // folder gives an empty list.
        return QDir(exportFolder() + u'/' + dated).entryList(QDir::Files, QDir::Name);
    }
    // A missing or unreadable file yields a null QImage, so size and pixel checks on it fail.
    QImage exportedPage(const QString& relative) const { return QImage(exportFolder() + u'/' + relative); }
};

// Lets a running animation end, so none is carried into the next test.
void waitForAnimations()
{
    // QTRY_VERIFY keeps processing events until the condition holds or its default timeout passes.
    QTRY_VERIFY(!ExportAnimation::current());
}

} // namespace

Q_DECLARE_METATYPE(Button)

class TestReportImageExport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after every test function, including failed ones.
    void cleanup() { waitForAnimations(); }

    // The diagnosis page exports the report being written: the numbers go on, the organ
    // selection is cleared and the personal template trees close.
    void diagnosisExport_data()
    {
        QTest::addColumn<int>("layout");
        QTest::newRow("compact") << int(LayoutKind::Compact);
        QTest::newRow("large") << int(LayoutKind::Large);
    }
    void diagnosisExport()
    {
        QFETCH(int, layout);
        // The layout travels as an int through the data column and is cast back here.
        Workstation w{LayoutKind(layout)};
        prepareWorkingFiles(w.files);
        PersonalTemplateViews* views = w.diagnosis()->personalTemplates();
        PersonalTree* tree = nullptr;
        // Depending on the layout, the personal templates sit in a tabs editor or in a separate
        // window; the tabs tree is rebuilt so it has items before they are counted.
        if (views->tabsEditor()) {
            views->tabsEditor()->templates()->rebuildTree();
            tree = views->tabsEditor()->templates()->tree();
        } else {
            views->openWindow();
            tree = views->window()->editor()->templates()->tree();
        }
        // Index 1 must exist for the expand step, and the export must close it.
        QVERIFY(tree->topLevelItemCount() > 2);
        tree->topLevelItem(1)->setExpanded(true);
        w.window->selectPage(MainWindow::DiagnosisIndex);
        QTest::mouseClick(w.quick()->organBox(OrganId::Thyroid), Qt::LeftButton);
        QVERIFY(w.quick()->selection().ticked(OrganId::Thyroid));
        // The name carries a leading space and an inner space; the expected file names show both
        // are dropped.
        w.form()->setText(ReportField::PatientName, QStringLiteral(" 张 三"));
        w.form()->setText(ReportField::Findings, QStringLiteral("甲状腺大小正常。"));
        // The prompt count before exporting; comparing it afterwards shows a successful export
        // opens no dialog.
        const qsizetype told = w.prompts.shown().size();

        w.exportFrom(Button::Diagnosis);
        QVERIFY(!w.quick()->selection().ticked(OrganId::Thyroid));
        QVERIFY(!tree->topLevelItem(1)->isExpanded());
        // A second export of the same report, after the selection was cleared, adds the next
        // numbered file rather than overwriting.
        w.exportFrom(Button::Diagnosis);

        QCOMPARE(w.exported(QStringLiteral("24年5月15日")),
                 (QStringList{QStringLiteral("张三1.jpg"), QStringLiteral("张三2.jpg")}));
        QCOMPARE(QFileInfo(w.exportFolder() + QStringLiteral("/说明.txt")).size(), 185);
        // Every exported page is 570×770 pixels.
        QCOMPARE(w.exportedPage(QStringLiteral("24年5月15日/张三2.jpg")).size(), QSize(570, 770));
        QCOMPARE(w.window->hintLine()->text(),
                 QStringLiteral("报告已导出到桌面：") +
                     QDir::toNativeSeparators(w.exportFolder() + QStringLiteral("/24年5月15日/张三2.jpg")));
        QCOMPARE(w.prompts.shown().size(), told);
    }

    // The record page exports the examination it shows with its canvas picture, and leaves the
    // organ selection of the report being written alone.
    void recordExportLeavesTheSelection()
    {
        Workstation w;
        w.window->selectPage(MainWindow::DiagnosisIndex);
        QTest::mouseClick(w.quick()->organBox(OrganId::Thyroid), Qt::LeftButton);
        // Shows the examination with the blue picture on the record page.
        w.clickNode(2);
        w.exportFrom(Button::Record);
        QVERIFY(w.quick()->selection().ticked(OrganId::Thyroid));
        QCOMPARE(w.exported(QStringLiteral("24年5月15日")), QStringList{QStringLiteral("张三1.jpg")});
        const QImage page = w.exportedPage(QStringLiteral("24年5月15日/张三1.jpg"));
        // The canvas sits at (48, 109) and spans 472×184, so (60, 120) and (510, 285) lie just
        // inside its opposite corners, both covered by the full-size blue picture.
        QVERIFY(isBlue(page.pixelColor(60, 120)));
        QVERIFY(isBlue(page.pixelColor(510, 285)));
    }

    void recordPageShowingNothingExportsNothing()
    {
        Workstation w;
        w.exportFrom(Button::Record);
        QCOMPARE(w.window->hintLine()->text(),
                 QStringLiteral("记录页当前没有显示检查记录：请先在记录树中单击要导出的检查记录。"));
        // Nothing is shown, so not even the export folder is created.
        QVERIFY(!QFileInfo::exists(w.exportFolder()));
        QVERIFY(!ExportAnimation::current());
    }

    // The folder is named after the examination date, not the day of the export.
    void examinationDateNamesTheFolder()
    {
        Workstation w;
        // The clock is set to the next year, so a folder named after today would show up as a
        // mismatch.
        w.clock.set(QDateTime(QDate(2024, 1, 2), QTime(9, 0)));
        w.form()->setExamDate(QDateTime(QDate(2023, 12, 31), QTime(16, 0)));
        w.form()->setText(ReportField::PatientName, QStringLiteral("王五"));
        w.exportFrom(Button::Diagnosis);
        QCOMPARE(w.exported(QStringLiteral("23年12月31日")), QStringList{QStringLiteral("王五1.jpg")});
    }

    // The exported page shows the canvas as the doctor sees it: a small picture stays small in
    // the middle of the white canvas.
    void diagnosisPictureIsWhatTheCanvasShows()
    {
        Workstation w;
        w.form()->setText(ReportField::PatientName, QStringLiteral("赵六"));
        ReportCanvasWidget* canvas = w.diagnosis()->reportForm()->canvas();
        QCOMPARE(canvas->size(), QSize(472, 184));
        QVERIFY(w.diagnosis()->reportPictures()->addPicture(filled({100, 80}, Qt::green), 0, false));
        w.exportFrom(Button::Diagnosis);
        const QImage page = w.exportedPage(QStringLiteral("24年5月15日/赵六1.jpg"));
        // The canvas centre is (48 + 236, 109 + 92); the 100-pixel-wide picture centred there
        // spans x 234 to 334 on the page, so x 228 lies outside it.
        QVERIFY(isGreen(page.pixelColor(48 + 236, 109 + 92)));
        QVERIFY(!isGreen(page.pixelColor(48 + 180, 109 + 92)));
        // Four pixels in from the canvas corner the page is still near white.
        QCOMPARE(page.pixelColor(52, 113).lightness() > 245, true);
    }

    // A page that cannot be written is told and never shown as exported.
    void unwritableDesktop_data()
    {
        QTest::addColumn<bool>("readOnly"); // else the desktop's place is taken by a file
        QTest::newRow("desktop is a file") << false;
        QTest::newRow("read-only desktop") << true;
    }
    void unwritableDesktop()
    {
        QFETCH(bool, readOnly);
        // With an effective user id of 0, a read-only folder would still be writable, so that row
        // is skipped.
        if (readOnly && geteuid() == 0)
            QSKIP("file permissions do not bind the superuser");
        Workstation w;
        // In the file row, a plain file created at the desktop path keeps mkpath from making a
        // folder there.
        QFile blocker(w.context.desktopFolder);
        if (readOnly) {
            QVERIFY(QDir().mkpath(w.context.desktopFolder));
            // Owner read and execute only: the folder can be listed but nothing can be created in
            // it.
            QVERIFY(QFile::setPermissions(w.context.desktopFolder, QFile::ReadOwner | QFile::ExeOwner));
        } else {
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
        }
        w.form()->setText(ReportField::PatientName, QStringLiteral("张三"));
        const QString hint = w.window->hintLine()->text();
        w.exportFrom(Button::Diagnosis);
        // The last scripted prompt must be the error message; no animation runs and the hint stays
        // unchanged.
        const auto* told = w.prompts.last();
        QVERIFY(told);
        QCOMPARE(told->kind, test::ScriptedPrompts::Shown::Message);
        QCOMPARE(told->title, QStringLiteral("错误"));
        QCOMPARE(told->text,
                 QStringLiteral("导出报告失败：无法在桌面建立文件夹“%1”，请检查桌面是否可以写入。")
                     .arg(QDir::toNativeSeparators(w.exportFolder() + QStringLiteral("/24年5月15日"))));
        QVERIFY(!QFileInfo::exists(w.exportFolder() + QStringLiteral("/24年5月15日/张三1.jpg")));
        QVERIFY(!ExportAnimation::current());
        QCOMPARE(w.window->hintLine()->text(), hint);
        // Owner write permission is given back so the folder is not left read-only after the test.
        QFile::setPermissions(w.context.desktopFolder,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The thumbnail rises out of the button's top edge, 5 pixels right of its left edge, grows
    // to 100 pixels, fades and goes; the window keeps the focus meanwhile and the sound file is
    // written into the accessory folder.
    void animationRisesAndEnds_data()
    {
        QTest::addColumn<Button>("button");
        QTest::newRow("record page") << Button::Record;
        QTest::newRow("diagnosis page") << Button::Diagnosis;
    }
    void animationRisesAndEnds()
    {
        QFETCH(Button, button);
        Workstation w;
        w.clickNode(2);
        w.window->selectPage(button == Button::Diagnosis ? MainWindow::DiagnosisIndex
                                                         : MainWindow::RecordIndex);
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        w.exportFrom(button);
        QPointer<ExportAnimation> animation = ExportAnimation::current();
        QVERIFY(animation);
        QVERIFY(animation->isVisible());
        QVERIFY(animation->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(animation->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(animation->accessibleName(), QStringLiteral("导出报告动画"));
        const bool videoRuns = w.diagnosis()->videoGroup()->session()->videoRunning();
        // The expected step depends on the page and on whether the diagnosis page's video session
        // is running: 5 in that case, 1 otherwise.
        QCOMPARE(animation->step(), button == Button::Diagnosis && videoRuns ? 5 : 1);
        // Something of the page shows on the thumbnail.
        QVERIFY(animation->thumbnail().size() == QSize(74, 100));
        // A thumbnail equal to a blank white 74×100 image would mean nothing of the page was
        // drawn.
        QVERIFY(animation->thumbnail() != filled({74, 100}, Qt::white));

        // The button's top-left corner in screen coordinates, which anchors the animation.
        const QPoint buttonCorner = w.printButton(button)->mapToGlobal(QPoint(0, 0));
        int tallest = 0;
        QElapsedTimer timer;
        timer.start();
        // The QPointer becomes null when the animation is deleted; the ten-second cap keeps a
        // stuck animation from hanging the test.
        while (animation && timer.elapsed() < 10000) {
            QCOMPARE(animation->x(), buttonCorner.x() + 5);
            // The animation's bottom edge stays on the button's top edge while its height changes.
            QCOMPARE(animation->y() + animation->height(), buttonCorner.y());
            QCOMPARE(animation->width(), 74);
            tallest = std::max(tallest, animation->height());
            QCOMPARE(QApplication::focusWidget(), focused);
            // qWait processes events, letting the animation advance between samples.
            QTest::qWait(1);
        }
        QVERIFY(!animation);
        // The largest height seen across the samples must be exactly 100.
        QCOMPARE(tallest, 100);
        QVERIFY(QFile::exists(w.files.accessoryFolder() + QStringLiteral("/导出.mp3")));
    }

    // One animation at a time: a second export replaces the running one.
    void secondExportReplacesTheAnimation()
    {
        Workstation w;
        w.clickNode(2);
        w.exportFrom(Button::Record);
        QPointer<ExportAnimation> first = ExportAnimation::current();
        QVERIFY(first);
        w.exportFrom(Button::Record);
        QVERIFY(ExportAnimation::current());
        // current() must return a different object from the first animation, which the guarded
        // pointer still points to.
        QVERIFY(ExportAnimation::current() != first.data());
        // The replaced animation is deleted, which nulls the guarded pointer.
        QTRY_VERIFY(!first);
        QCOMPARE(w.exported(QStringLiteral("24年5月15日")),
                 (QStringList{QStringLiteral("张三1.jpg"), QStringLiteral("张三2.jpg")}));
    }
};

// QTEST_MAIN creates the QApplication and runs the private slots in order; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestReportImageExport)
#include "TestReportImageExport.moc"
