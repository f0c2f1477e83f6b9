/*
 * Runs the whole main window, logged in, with live frames from a test video source, and exercises
 * grabbing pictures, the picture list and its menu, patient folders, the picture viewer, drops
 * onto the report canvas, refused files, new reports, a full disk, saving across a restart and the
 * folder size check at startup. PictureWindow owns a temporary home with its files, settings,
 * scripted prompts and a manual clock, builds the context from them, creates a library and opens a
 * logged-in window on the diagnosis page. Its accessors walk from the main window down to each
 * widget. The manual clock moves only when a test advances it, so captions and file names depend
 * only on the grabs. cleanup unsets the video source after each test.
 */
#include "app/AppSettings.h"
#include "capture/CaptureSession.h"
#include "capture/PictureList.h"
#include "capture/ReportPictures.h"
#include "report/ReportForm.h"
#include "store/ReportLibrary.h"
#include "support/ManualClock.h"
#include "support/ScriptedPrompts.h"
#include "support/WriteLimits.h"
#include "ui/diagnosis/DiagnosisPage.h"
#include "ui/diagnosis/QuickTemplatePanel.h"
#include "ui/diagnosis/ReportFormPanel.h"
#include "ui/login/LoginPage.h"
#include "ui/pictures/DiagnosisPictures.h"
#include "ui/pictures/PatientFolderDialog.h"
#include "ui/pictures/PictureListView.h"
#include "ui/pictures/PicturePanel.h"
#include "ui/pictures/PictureViewer.h"
#include "ui/pictures/ReportCanvasBinding.h"
#include "ui/pictures/ReportCanvasWidget.h"
#include "ui/pictures/VideoGroup.h"
#include "ui/records/RecordDisplayPanel.h"
#include "ui/records/RecordPage.h"
#include "ui/records/RecordTreeView.h"
#include "ui/window/HintLine.h"
#include "ui/window/MainWindow.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>

using namespace tavrik;

namespace {

// Frames arrive on a loaded machine at their own pace: wait generously, never measure time.
constexpr int kTimeout = 20000;
// Given to the window through TAVRIK_VIDEO_SOURCE; it asks for 720 by 576 frames, the size the
// grab checks expect.
const QByteArray kPalSource = "videotestsrc is-live=true pattern=smpte ! video/x-raw,width=720,height=576";
// The manual clock's starting time; captions and file names are taken from it.
const QDateTime kMorning(QDate(2024, 5, 15), QTime(10, 30));

// Writes one flat colour, so a test can tell pictures apart by sampling a single pixel.
QImage filled(QSize size, const QColor& colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// Drags data over the target and drops it there, offering to copy or move as a file manager
// does; returns the action the target chose.
Qt::DropAction sendDrop(QWidget* target, const QMimeData* data, QPoint at)
{
    // Both actions are offered with Shift held, the way a file manager asks for a move, so the
    // tests can see the target still chooses copy.
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, offered, data, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(at), offered, data, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(target, &drop);
    // IgnoreAction when the drop was refused, otherwise the action the target set on the event.
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

// The whole window of one layout, logged in, with live video from the test source and a desktop
// of its own.
struct PictureWindow
{
    // Members are initialised in declaration order: home first, then files, store and settings
    // from it, and last the context holding references to them, so that order must stay.
    explicit PictureWindow(LayoutKind layout = LayoutKind::Compact, const QDateTime& now = kMorning)
        : files(home.path()), store(files.settingsFile()), settings(AppSettings::load(store)), clock(now),
          context{files, store, settings, prompts, clock, layout, home.filePath(QStringLiteral("桌面"))}
    {
        // Set before any window is made, so the window's video reads the test source.
        qputenv("TAVRIK_VIDEO_SOURCE", kPalSource);
        QDir().mkpath(files.accessoryFolder());
        const QString path = home.filePath(QStringLiteral("超声.edb"));
        // Without a library nothing else can run, so the whole test run stops here.
        if (!ReportLibrary::createLibrary(path))
            qFatal("cannot create the test library");
        settings.setDatabasePath(store, path);
        open();
    }

    // A new window over the same files, as after a restart; logged in, video running.
    void open()
    {
        // The old window is destroyed before the new one opens over the same files.
        window.reset();
        window = std::make_unique<MainWindow>(context);
        window->show();
        window->activateWindow();
        // Clicks only reach the login page once the window is active.
        if (!QTest::qWaitForWindowActive(window.get()))
            qFatal("window not active");
        QTest::mouseClick(window->loginPage()->loginButton(), Qt::LeftButton);
        // Every test assumes a logged-in window, so a failed login stops the run.
        if (!window->loginPage()->session().loggedIn())
            qFatal("not logged in");
        window->selectPage(MainWindow::DiagnosisIndex);
    }

    bool waitForVideo() const
    {
        // Polls until a raw frame is available or kTimeout runs out; grabs before that would have
        // no frame.
        return QTest::qWaitFor([this] { return !video()->session()->takeRawFrame().isNull(); }, kTimeout);
    }

    // Grabs with "采集图像", one picture per second.
    QStringList grab(int count)
    {
        // A grab without video would file nothing, so the run stops rather than failing later.
        if (!waitForVideo())
            qFatal("no video");
        const int before = list()->count();
        for (int i = 0; i < count; ++i) {
            QTest::mouseClick(video()->grabButton(), Qt::LeftButton);
            // Each grab is one second after the last, so two grabs give captions ending in -0 and
            // -1.
            clock.advanceSecs(1);
        }
        // Called before the entries are read back.
        list()->filesWritten();
        QStringList paths;
        // Only entries added by this call are returned; for example with one entry listed, grab(2)
        // returns the paths of entries 1 and 2.
        for (int i = before; i < list()->count(); ++i)
            paths << list()->entryPath(i);
        return paths;
    }

    QStringList captions() const
    {
        QStringList shown;
        for (int i = 0; i < view()->count(); ++i)
            shown << view()->item(i)->text();
        return shown;
    }

    void select(int row) const
    {
        // Scrolled into view first, so the visual rect clicked is inside the viewport.
        QListWidgetItem* item = view()->item(row);
        view()->scrollToItem(item);
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, view()->visualItemRect(item).center());
    }

    // A double click as the mouse does it: press, release, double click, release.
    void doubleClick(int row) const
    {
        const QPoint at = view()->visualItemRect(view()->item(row)).center();
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(view()->viewport(), Qt::LeftButton, {}, at);
    }

    // The context menu as the right click opens it; true when it opened.
    bool openMenu() const
    {
        // A context menu event at the viewport's centre stands in for the right click; the menu
        // acts on the current item, not on the point.
        const QPoint at = view()->viewport()->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view()->viewport(), &event);
        return panel()->menu()->isVisible();
    }

    void runMenuCommand(const QString& caption) const
    {
        for (QAction* action : panel()->menu()->actions()) {
            if (action->text() == caption) {
                // Hidden before the action runs, so a command that opens a modal window does so
                // with the menu closed.
                panel()->menu()->hide();
                action->trigger();
                return;
            }
        }
        // The missing caption is the failure message; QFAIL returns from this function only.
        QFAIL(qPrintable(caption));
    }

    // Drags entry row of the picture list onto the canvas at x.
    Qt::DropAction dropEntry(int row, int x) const
    {
        // The view's own model makes the mime data, the same data a drag from the list carries.
        std::unique_ptr<QMimeData> data(view()->model()->mimeData({view()->model()->index(row, 0)}));
        // Dropped at the canvas's vertical middle; x alone decides the left or right half.
        return sendDrop(canvas(), data.get(), QPoint(x, canvas()->height() / 2));
    }

    // Offers local file URLs, the way files dragged from outside the program arrive.
    Qt::DropAction dropFiles(const QStringList& paths, int x) const
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        return sendDrop(canvas(), &data, QPoint(x, canvas()->height() / 2));
    }

    // Writes a picture file of one colour into the home folder, under any name.
    QString pictureFile(const QString& name, const QColor& colour, const char* format = "PNG") const
    {
        const QString path = home.filePath(name);
        // Saved in the given format whatever the name's extension, so content and name can
        // disagree on purpose.
        filled(QSize(200, 160), colour).save(path, format);
        return path;
    }

    DiagnosisPage* diagnosis() const { return window->diagnosisPage(); }
    VideoGroup* video() const { return diagnosis()->videoGroup(); }
    DiagnosisPictures* pictures() const { return diagnosis()->pictures(); }
    PictureList* list() const { return pictures()->pictureList(); }
    PicturePanel* panel() const { return pictures()->panel(); }
    PictureListView* view() const { return panel()->view(); }
    ReportPictures* report() const { return diagnosis()->reportPictures(); }
    ReportFormPanel* form() const { return diagnosis()->reportForm(); }
    ReportCanvasWidget* canvas() const { return form()->canvas(); }
    QString recordCaption() const { return form()->recordButton()->text(); }
    // The pictures folder on the test desktop, named by PictureList.
    QString folder() const { return QDir(context.desktopFolder).filePath(PictureList::folderName()); }
    QString hint() const { return window->hintLine()->text(); }

    QTemporaryDir home;
    WorkingFiles files;
    SettingsStore store;
    AppSettings settings;
    test::ScriptedPrompts prompts;
    test::ManualClock clock;
    AppContext context;
    std::unique_ptr<MainWindow> window;
};

// Answers the next patient-folder window: each text is typed and confirmed in turn while the
// window stays open; after the last one the window must have closed, or is closed by its close box.
void answerPatientFolder(const QStringList& texts, bool closeAfterwards = false)
{
    // The dialog is modal, so the answer is queued to run once its event loop spins; this must be
    // called before the command that opens it.
    QTimer::singleShot(0, [texts, closeAfterwards] {
        auto* dialog = qobject_cast<PatientFolderDialog*>(QApplication::activeModalWidget());
        // A failed check inside the lambda only leaves the lambda; the test then fails on its own
        // later comparisons.
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("填写图片所属患者姓名"));
        for (const QString& text : texts) {
            // Each refused name must leave the dialog open for the next text.
            QVERIFY(dialog->isVisible());
            dialog->nameBox()->setText(text);
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        }
        if (closeAfterwards)
            dialog->reject();
    });
}

} // namespace

// The picture list, the patient folders, the picture viewer and the report canvas in the whole
// window, with the test video source.
class TestPictures : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test slot, so the variable set by PictureWindow does not leak into the next
    // one.
    void cleanup() { qunsetenv("TAVRIK_VIDEO_SOURCE"); }

    // Thumbnail edge in pixels per layout: 64 compact, 75 large.
    void layouts_data()
    {
        QTest::addColumn<LayoutKind>("layout");
        QTest::addColumn<int>("thumbnail");
        QTest::newRow("compact") << LayoutKind::Compact << 64;
        QTest::newRow("large") << LayoutKind::Large << 75;
    }

    // Reuses the layout rows so each layout is grabbed in.
    void aGrabIsFiledAndShownInThePictureList_data() { layouts_data(); }
    void aGrabIsFiledAndShownInThePictureList()
    {
        QFETCH(LayoutKind, layout);
        QFETCH(int, thumbnail);
        PictureWindow w(layout);
        QVERIFY(!w.pictures()->picturesShown());
        QCOMPARE(w.pictures()->switchButton()->text(), QStringLiteral("图片列表"));

        // The first grab brings the picture list forward by itself.
        const QStringList paths = w.grab(2);
        // The list comes forward in place of the quick templates.
        QVERIFY(w.pictures()->picturesShown());
        QVERIFY(w.panel()->isVisible());
        QVERIFY(!w.diagnosis()->quickTemplates()->isVisible());
        QCOMPARE(w.pictures()->switchButton()->text(), QStringLiteral("快捷模板"));
        // Captions start with a space and carry the clock's time with the second last, 0 then 1
        // after one advance.
        QCOMPARE(w.captions(), QStringList({" 10-30-0", " 10-30-1"}));
        QCOMPARE(w.view()->iconSize(), QSize(thumbnail, thumbnail));
        // The folder holds one bitmap per grab plus 说明.txt.
        QCOMPARE(QDir(w.folder()).entryList(QDir::Files),
                 QStringList({"2024-5-15 10-30-0.bmp", "2024-5-15 10-30-1.bmp", "说明.txt"}));
        // The file holds the full frame at the source's size.
        QCOMPARE(QImage(paths[0]).size(), QSize(720, 576));
        // Each item keeps its file path under Qt::UserRole.
        QCOMPARE(w.view()->item(1)->data(Qt::UserRole).toString(), paths[1]);
        // Grabbing into the list leaves the report's pictures alone.
        QCOMPARE(w.report()->pictureCount(), 0);

        // Selecting an item shows the list's usage hint on the main window's hint line.
        w.select(1);
        QCOMPARE(w.hint(), QStringLiteral("图片列表中的图片可以直接拖放到诊断图片框中。"
                                          "双击图片列表框中某图片，可展开查看该图片。"));
        QTest::mouseClick(w.pictures()->switchButton(), Qt::LeftButton);
        QVERIFY(w.diagnosis()->quickTemplates()->isVisible());
        QVERIFY(!w.panel()->isVisible());
    }

    // With five grabs and row 2 selected: 删此项 drops only row 2, 及之前项 drops rows 0 to 2; the 且删文件
    // forms also delete those files, leaving 4 or 2 of the 5.
    void theMenuCommandsActOnTheSelectedItem_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("filesLeft");
        QTest::newRow("删此项不删文件")
            << "删此项不删文件" << QStringList({" 10-30-0", " 10-30-1", " 10-30-3", " 10-30-4"}) << 5;
        QTest::newRow("删此项且删文件")
            << "删此项且删文件" << QStringList({" 10-30-0", " 10-30-1", " 10-30-3", " 10-30-4"}) << 4;
        QTest::newRow("删此项及之前项不删文件")
            << "删此项及之前项不删文件" << QStringList({" 10-30-3", " 10-30-4"}) << 5;
        QTest::newRow("删此项及之前项且删文件")
            << "删此项及之前项且删文件" << QStringList({" 10-30-3", " 10-30-4"}) << 2;
    }
    void theMenuCommandsActOnTheSelectedItem()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, left);
        QFETCH(int, filesLeft);
        PictureWindow w;
        // Five entries with seconds 0 to 4.
        w.grab(5);
        // Without a selection the menu does not open.
        QVERIFY(!w.openMenu());
        w.select(2);
        QVERIFY(w.openMenu());
        // The menu acts on the current row, which the selection set to 2.
        QCOMPARE(w.view()->currentRow(), 2);
        w.runMenuCommand(command);
        QCOMPARE(w.captions(), left);
        // The list model and the view must shrink together.
        QCOMPARE(w.list()->count(), left.size());
        QCOMPARE(QDir(w.folder()).entryList({QStringLiteral("*.bmp")}).size(), filesLeft);
        // Item i shows entry i again.
        for (int i = 0; i < w.view()->count(); ++i)
            QCOMPARE(w.view()->item(i)->data(Qt::UserRole).toString(), w.list()->entryPath(i));
    }

    void theClearButtons_data()
    {
        // The button enum is carried as an int and cast back in the test.
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("filesLeft");
        QTest::newRow("清空不删除图片") << int(PicturePanel::ClearKeepFilesButton) << 3;
        QTest::newRow("清空且删除图片") << int(PicturePanel::ClearDeleteFilesButton) << 0;
    }
    void theClearButtons()
    {
        QFETCH(int, button);
        QFETCH(int, filesLeft);
        PictureWindow w;
        w.grab(3);
        QTest::mouseClick(w.panel()->button(PicturePanel::Button(button)), Qt::LeftButton);
        QCOMPARE(w.view()->count(), 0);
        QCOMPARE(w.list()->count(), 0);
        QCOMPARE(QDir(w.folder()).entryList({QStringLiteral("*.bmp")}).size(), filesLeft);
        // 说明.txt stays with either button; only the bitmaps may be deleted.
        QVERIFY(QFileInfo::exists(QDir(w.folder()).filePath(QStringLiteral("说明.txt"))));
    }

    void theButtonHintsSayDelete()
    {
        PictureWindow w;
        // The panel is shown first, so its buttons can be hovered.
        w.pictures()->showPictures(true);
        const QString hints[] = {
            QStringLiteral("点击<清空不删除图片>按钮可清空图片列表项目但不删除桌面<超声检查图片>"
                           "文件夹中的相应图片文件。"),
            QStringLiteral("点击<清空且删除图片>按钮可清空图片列表项目同时删除桌面<超声检查图片>"
                           "文件夹中的相应图片文件。"),
            QStringLiteral("如不能及时发报告，点击<移至患者文件夹>按钮可把列表图片移至桌面<超声检查图片>"
                           "文件夹内指定患者文件夹中。"),
        };
        // The first three Button values are hovered in order and must match the hints in the same
        // order.
        for (int i = 0; i < 3; ++i) {
            QTest::mouseMove(w.panel()->button(PicturePanel::Button(i)));
            // QTRY_COMPARE waits for the hint, which comes from the hover's event delivery.
            QTRY_COMPARE(w.hint(), hints[i]);
        }
    }

    // Moves the selected picture and all after it into a named patient folder, then the rest with
    // the move button.
    void movingPicturesToAPatientFolder()
    {
        PictureWindow w;
        const QStringList paths = w.grab(4);
        w.select(1);
        QVERIFY(w.openMenu());
        // A blank name and one that would leave the pictures folder are told; the window stays.
        answerPatientFolder({QStringLiteral("  "), QStringLiteral("../x"), QStringLiteral(" 张 三 ")});
        // With row 1 selected, rows 1 to 3 go: three files moved and one caption left.
        w.runMenuCommand(QStringLiteral("此图及之后图片移至患者文件夹"));
        QCOMPARE(w.prompts.messages().size(), 2);
        QCOMPARE(w.prompts.messages().first(),
                 QStringLiteral("患者姓名不能为空，请填写图片所属患者的姓名。"));
        QCOMPARE(w.prompts.shown().first().title, QStringLiteral("提示"));
        // ../x would have been a folder next to the pictures folder on the desktop; the check
        // shows nothing was made there.
        QVERIFY(!QFileInfo::exists(QDir(w.context.desktopFolder).filePath(QStringLiteral("x"))));

        const QDir patient(QDir(w.folder()).filePath(QStringLiteral("张 三")));
        QCOMPARE(patient.entryList(QDir::Files).size(), 3);
        QCOMPARE(w.captions(), QStringList{" 10-30-0"});
        // The first picture's file was not moved.
        QVERIFY(QFileInfo::exists(paths[0]));

        // The close box moves nothing; "移至患者文件夹" moves every entry.
        answerPatientFolder({}, true);
        QTest::mouseClick(w.panel()->button(PicturePanel::MoveButton), Qt::LeftButton);
        QCOMPARE(w.list()->count(), 1);
        answerPatientFolder({QStringLiteral("李四")});
        QTest::mouseClick(w.panel()->button(PicturePanel::MoveButton), Qt::LeftButton);
        QCOMPARE(w.list()->count(), 0);
        // The last entry went to 李四's folder under its own file name.
        QVERIFY(QFileInfo::exists(QDir(w.folder()).filePath(QStringLiteral("李四/2024-5-15 10-30-0.bmp"))));
    }

    void theViewerShowsTheDoubleClickedPicture()
    {
        PictureWindow w;
        const QStringList paths = w.grab(2);
        // The second file is replaced by a smaller picture, to tell the two apart.
        filled(QSize(300, 200), Qt::red).save(paths[1], "BMP");
        w.doubleClick(0);
        PictureViewer* viewer = w.panel()->viewer();
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), QStringLiteral("图片"));
        // The picture box keeps the grabbed frame's full size.
        QCOMPARE(viewer->pictureBox()->size(), QSize(720, 576));
        // Never larger than the screen: the close button stays reachable at its top right.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(viewer->geometry().topLeft(), screen.topLeft());
        // 31 pixels are added for the title row and the result is bounded by the screen, for
        // example 720 by 607 on a large enough screen.
        QCOMPARE(viewer->size(), QSize(720, 576 + 31).boundedTo(screen.size()));
        // The close button sits 26 pixels in from the right edge.
        QCOMPARE(viewer->closeButton()->x(), viewer->width() - 26);

        w.doubleClick(1);
        // The second double click reuses the open viewer.
        QCOMPARE(w.panel()->viewer(), viewer);
        // 300 by 231 is the 300 by 200 picture plus the same 31 pixels; the close button at 274 is
        // 300 less 26.
        QCOMPARE(viewer->size(), QSize(300, 231));
        QCOMPARE(viewer->closeButton()->x(), 274);

        QTest::mouseClick(viewer->closeButton(), Qt::LeftButton);
        // The viewer goes once its close has been handled, so the check waits for it.
        QTRY_VERIFY(!w.panel()->viewer());

        // A file cut short since (an interrupted copy over it) is not shown: the hint says why.
        QFile file(paths[0]);
        // Halving the file leaves a bitmap whose header promises more data than the file holds.
        QVERIFY(file.resize(file.size() / 2));
        w.doubleClick(0);
        QVERIFY(!w.panel()->viewer());
        QCOMPARE(w.hint(),
                 QStringLiteral("图片文件“2024-5-15 10-30-0.bmp”不完整或已损坏，请重新复制该图片后再用。"));
    }

    // Drags thumbnails onto the canvas and checks how two pictures are arranged by drop position,
    // and that the list refuses its own items.
    void thumbnailsDraggedOntoTheCanvas()
    {
        PictureWindow w;
        const QStringList paths = w.grab(3);
        // The canvas reads the file when the picture is dropped: one colour per picture.
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
        // Each file is overwritten with one colour, so the canvas shows which file it read.
        for (int i = 0; i < 3; ++i)
            filled(QSize(720, 576), colours[i]).save(paths[i], "BMP");
        // The report is recorded first, so the caption shows whether a drop counted as an edit.
        QTest::mouseClick(w.form()->recordButton(), Qt::LeftButton);
        QCOMPARE(w.recordCaption(), QStringLiteral("记录成功！"));

        // Even when asked to move, a thumbnail is only copied: the list keeps it.
        QCOMPARE(w.dropEntry(0, 100), Qt::CopyAction);
        // The drop counts as an edit, so the caption goes back to 记录备案.
        QCOMPARE(w.recordCaption(), QStringLiteral("记录备案"));
        QCOMPARE(w.canvas()->picture().size(), QSize(720, 576));
        // One picture is scaled to the canvas's full height.
        QCOMPARE(w.canvas()->pictureRect().height(), w.canvas()->height());
        const int middle = w.canvas()->width() / 2;
        // The second drop lands right of the middle, so the newer picture goes right of the older
        // one.
        w.dropEntry(1, middle + 1); // right half: A left, B right
        QCOMPARE(w.report()->arrangement(), PictureArrangement::OlderLeft);
        QCOMPARE(w.canvas()->picture(), w.report()->composedPicture());
        // Dropped exactly on the middle, so the newest picture goes left, which also drops the
        // older A.
        w.dropEntry(2, middle); // the middle line is not right of it: C left, B right
        QCOMPARE(w.report()->arrangement(), PictureArrangement::NewerLeft);
        const QImage shown = w.report()->displayedPicture();
        // The centre of each half is sampled: blue for C on the left, green for B on the right.
        QCOMPARE(shown.pixelColor(middle / 2, shown.height() / 2), QColor(Qt::blue));
        QCOMPARE(shown.pixelColor(middle + middle / 2, shown.height() / 2), QColor(Qt::green));
        // Nothing is dropped back on the list itself.
        std::unique_ptr<QMimeData> data(w.view()->model()->mimeData({w.view()->model()->index(0, 0)}));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.view()->viewport(), &enter);
        // The list refuses drag entry of its own items, so its count stays at three.
        QVERIFY(!enter.isAccepted());
        QCOMPARE(w.list()->count(), 3);
    }

    // Picture A, red, is dropped on the left and B, green, on the right; a double click removes
    // the picture under it, and the remaining one is checked by its colour.
    void doubleClicksAndTheCanvasMenu_data()
    {
        QTest::addColumn<int>("clickX");
        QTest::addColumn<QColor>("remaining");
        // A red left, B green right.
        QTest::newRow("left half") << 20 << QColor(Qt::green);
        QTest::newRow("right half") << 400 << QColor(Qt::red);
    }
    void doubleClicksAndTheCanvasMenu()
    {
        QFETCH(int, clickX);
        QFETCH(QColor, remaining);
        PictureWindow w;
        w.dropFiles({w.pictureFile(QStringLiteral("a.png"), Qt::red)}, 10);
        w.dropFiles({w.pictureFile(QStringLiteral("b.png"), Qt::green)}, 400);
        QTest::mouseClick(w.form()->recordButton(), Qt::LeftButton);

        // The double click on the canvas is an edit, turning the caption back to 记录备案.
        QTest::mouseDClick(w.canvas(), Qt::LeftButton, {}, QPoint(clickX, 90));
        QCOMPARE(w.report()->pictureCount(), 1);
        // The pixel at the origin of what is left shows which of the two stayed.
        QCOMPARE(w.canvas()->picture().pixelColor(0, 0), remaining);
        QCOMPARE(w.recordCaption(), QStringLiteral("记录备案"));

        QTest::mouseClick(w.form()->recordButton(), Qt::LeftButton);
        // Recorded again first, so the menu's clear is seen to count as an edit too.
        QTest::mousePress(w.canvas(), Qt::RightButton, {}, QPoint(50, 50));
        QMenu* menu = w.pictures()->canvasBinding()->menu();
        // The menu opens on the right press, so the check waits until it shows.
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->title(), QStringLiteral("诊断图片框右键"));
        QCOMPARE(menu->actions().size(), 1);
        // Hidden before triggering so the clear runs with the menu closed; the menu's single
        // action empties the canvas and the composed picture.
        menu->hide();
        menu->actions().first()->trigger();
        QVERIFY(w.canvas()->picture().isNull());
        QVERIFY(w.report()->composedPicture().isNull());
        QCOMPARE(w.recordCaption(), QStringLiteral("记录备案"));
    }

    // Decides what is a picture by reading the file, not by its name.
    void filesDroppedFromOutsideAreRecognisedByContent()
    {
        PictureWindow w;
        QTest::mouseClick(w.form()->recordButton(), Qt::LeftButton);
        // A JPEG under a misleading name is a picture; a text file named like a bitmap is none.
        const QString jpeg = w.pictureFile(QStringLiteral("检查.txt"), Qt::blue, "JPEG");
        // The text file starts with the two letters a bitmap starts with, so only the rest of its
        // content marks it as no picture.
        const QString text = w.home.filePath(QStringLiteral("伪装.bmp"));
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("BM no bitmap at all");
        file.close();

        // The file manager is told the file was copied, never moved away.
        QCOMPARE(w.dropFiles({jpeg}, 50), Qt::CopyAction);
        QVERIFY(QFileInfo::exists(jpeg));
        // The JPEG is taken at its own size, 200 by 160.
        QCOMPARE(w.canvas()->picture().size(), QSize(200, 160));
        // The picture is drawn unscaled at that size, not stretched to the canvas height.
        QCOMPARE(w.canvas()->pictureRect(), QRect(QPoint(136, 12), QSize(200, 160)));
        w.dropFiles({text}, 50);
        // The refused file leaves the one picture in place and names itself on the hint line.
        QCOMPARE(w.report()->pictureCount(), 1);
        QCOMPARE(w.hint(), QStringLiteral("图片文件“伪装.bmp”不完整或已损坏，请重新复制该图片后再用。"));
        // Not an edit, and not added to the picture list.
        QCOMPARE(w.recordCaption(), QStringLiteral("记录成功！"));
        // A dropped outside file does not join the picture list.
        QCOMPARE(w.list()->count(), 0);
    }

    // What is refused leaves the canvas as it was, and the hint line names the file and why.
    void refusedFilesLeaveTheCanvasAndSayWhy_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<qint64>("size"); // 0: the head is the whole file
        QTest::addColumn<QString>("hint");
        QByteArray bitmap;
        QBuffer buffer(&bitmap);
        buffer.open(QIODevice::WriteOnly);
        filled(QSize(200, 160), Qt::blue).save(&buffer, "BMP");
        // Half of a valid bitmap: its header promises more than the file holds.
        QTest::newRow("half a bitmap") << "复制中断.bmp" << bitmap.left(bitmap.size() / 2) << qint64(0)
                                       << "图片文件“复制中断.bmp”不完整或已损坏，请重新复制该图片后再用。";
        // The head is written as given and the file is grown to 1200 << 20 bytes.
        QTest::newRow("a video of 1.2 GB")
            << "检查录像.mp4" << QByteArray::fromHex("000000206674797069736f6d") << (1200LL << 20)
            << "文件“检查录像.mp4”不是图片，可用的图片格式为BMP、JPG、GIF、PNG。";
        // A valid bitmap grown to 400 << 20 bytes, that is 419430400, which is more than the 256MB
        // limit in the hint.
        QTest::newRow("a bitmap of 400 MB")
            << "大图.bmp" << bitmap << (400LL << 20) << "文件“大图.bmp”超过256MB，不能作为图片使用。";
    }
    // A red picture is shown first, so each refused drop can be checked against it.
    void refusedFilesLeaveTheCanvasAndSayWhy()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, head);
        QFETCH(qint64, size);
        QFETCH(QString, hint);
        PictureWindow w;
        w.dropFiles({w.pictureFile(QStringLiteral("a.png"), Qt::red)}, 10);
        const QImage shown = w.canvas()->picture();
        QFile file(w.home.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(head), head.size());
        // A size of 0 keeps the head as the whole file.
        QVERIFY(size == 0 || file.resize(size));
        file.close();

        // Even a refused drop answers the drag with a copy.
        QCOMPARE(w.dropFiles({file.fileName()}, 400), Qt::CopyAction);
        QCOMPARE(w.report()->pictureCount(), 1);
        QCOMPARE(w.canvas()->picture(), shown);
        QCOMPARE(w.hint(), hint);
    }

    // Right-pressing "新建" with video grabs one new picture; without video, or with "新建" or the
    // blank strip, the previous report's pictures go.
    void newReportsStartWithoutThePreviousPatientsPictures()
    {
        PictureWindow w;
        QVERIFY(w.waitForVideo());
        w.dropFiles({w.pictureFile(QStringLiteral("a.png"), Qt::red)}, 10);
        w.dropFiles({w.pictureFile(QStringLiteral("b.png"), Qt::green)}, 400);

        // With video the right press grabs the only picture, which also joins the list.
        QTest::mousePress(w.form()->newButton(), Qt::RightButton);
        QCOMPARE(w.report()->pictureCount(), 1);
        // The single grabbed frame fills the canvas at the source size.
        QCOMPARE(w.canvas()->picture().size(), QSize(720, 576));
        // The grab also joins the picture list, which is written afterwards, so the count is
        // awaited.
        QTRY_COMPARE(w.list()->count(), 1);
        QCOMPARE(w.hint(), ReportForm::grabPositionHint());

        // Without video nothing is grabbed and nothing of the previous report stays.
        w.dropFiles({w.pictureFile(QStringLiteral("c.png"), Qt::blue)}, 400);
        // A right click on the start/stop button stops the video here.
        QTest::mouseClick(w.video()->startStopButton(), Qt::RightButton);
        QVERIFY(!w.video()->session()->videoRunning());
        QTest::mousePress(w.form()->newButton(), Qt::RightButton);
        QCOMPARE(w.report()->pictureCount(), 0);
        QVERIFY(w.canvas()->picture().isNull());
        QVERIFY(w.report()->composedPicture().isNull());
        // The earlier grab stays in the list; only the report's pictures were cleared.
        QCOMPARE(w.list()->count(), 1);

        // "新建" and the blank strip clear the pictures too.
        w.dropFiles({w.pictureFile(QStringLiteral("d.png"), Qt::red)}, 10);
        QTest::mouseClick(w.form()->newButton(), Qt::LeftButton);
        QCOMPARE(w.report()->pictureCount(), 0);
        w.dropFiles({w.pictureFile(QStringLiteral("e.png"), Qt::red)}, 10);
        // A double click on the blank strip clears as "新建" does.
        QTest::mouseDClick(w.form()->blankStrip(), Qt::LeftButton);
        QCOMPARE(w.report()->pictureCount(), 0);
    }

    // A grab whose file the disk refuses is not listed, and the hint line says so.
    void aGrabThatCannotBeFiledIsTold()
    {
        PictureWindow w;
        // One grab before the limit, so a later failure can be told apart from a grab that never
        // ran.
        w.grab(1);
        {
            // Files are limited to 4096 bytes inside this block only, so a full frame cannot be
            // written; where no limit can be set the test is skipped.
            test::FileSizeLimit full(4096);
            if (!full.active())
                QSKIP("no file size limit here");
            QTest::mouseClick(w.video()->grabButton(), Qt::LeftButton);
            w.list()->filesWritten();
        }
        // The failed grab adds no entry to the list or the view.
        QCOMPARE(w.list()->count(), 1);
        QCOMPARE(w.view()->count(), 1);
        QCOMPARE(
            w.hint(),
            QStringLiteral("图片未能保存到桌面<超声检查图片>文件夹，未加入图片列表，请检查磁盘后重新采集。"));
    }

    // Grabs a picture into a new report, records it, reopens the window over the same files and
    // checks the stored picture.
    void aGrabbedPictureSurvivesSavingAndARestart()
    {
        PictureWindow w;
        QVERIFY(w.waitForVideo());
        QTest::mousePress(w.form()->newButton(), Qt::RightButton);
        const QImage composite = w.report()->composedPicture();
        // The composed picture is 1477 by 576 for one grab.
        QCOMPARE(composite.size(), QSize(1477, 576));
        w.form()->form()->setText(ReportField::PatientName, QStringLiteral("张三"));
        QTest::mouseClick(w.form()->recordButton(), Qt::LeftButton);
        QCOMPARE(w.recordCaption(), QStringLiteral("记录成功！"));
        RecordDisplayPanel* display = w.window->recordPage()->display();
        QCOMPARE(display->picture().size(), composite.size());

        w.open();
        // After the restart the library is read again; the test expects the recorded report as
        // item 2.
        const std::optional<LibraryItem> stored = w.window->loginPage()->library().item(2);
        QVERIFY(stored);
        QVERIFY(stored->picture.startsWith("\xFF\xD8\xFF"));
        w.window->selectPage(MainWindow::RecordIndex);
        w.window->recordPage()->showRecord(2);
        const QImage shown = w.window->recordPage()->display()->picture();
        QCOMPARE(shown.size(), composite.size());
        // The point sampled is inside the composed picture, about its middle.
        const QPoint middle(738, 288);
        const QColor expected = composite.pixelColor(middle);
        // Only the red channel is compared, within 12, since the reloaded picture need not match
        // pixel for pixel.
        QVERIFY(qAbs(shown.pixelColor(middle).red() - expected.red()) < 12);
    }

    // A minute before the hour gives one warning and the hour itself none, so the check depends on
    // the clock's time.
    void theFolderSizesAreCheckedWhenTheWindowOpens_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("messages");
        QTest::newRow("09:59") << QTime(9, 59) << 1;
        QTest::newRow("10:00") << QTime(10, 0) << 0;
    }
    // Builds its own context and window without PictureWindow, so no library or login takes part.
    void theFolderSizesAreCheckedWhenTheWindowOpens()
    {
        QFETCH(QTime, time);
        QFETCH(int, messages);
        QTemporaryDir home;
        const QString desktop = home.filePath(QStringLiteral("桌面"));
        QDir().mkpath(desktop + QStringLiteral("/超声检查图片"));
        QFile big(desktop + QStringLiteral("/超声检查图片/a.bmp"));
        // A 151 << 20 byte file in the desktop pictures folder, grown without data, makes the
        // folder large.
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(151LL * 1048576));
        big.close();
        WorkingFiles files(home.path());
        QDir().mkpath(files.accessoryFolder());
        SettingsStore store(files.settingsFile());
        AppSettings settings = AppSettings::load(store);
        test::ScriptedPrompts prompts;
        test::ManualClock clock(QDateTime(QDate(2024, 5, 15), time));
        AppContext context{files, store, settings, prompts, clock, LayoutKind::Compact, desktop};
        MainWindow window(context);
        window.show();
        // A short wait lets the window's opening checks run before the messages are counted.
        QTest::qWait(50);
        QCOMPARE(prompts.messages().size(), messages);
        // The warning, when shown, starts with the text about too many pictures.
        if (messages)
            QVERIFY(prompts.messages().first().startsWith(
                QStringLiteral("电脑桌面“超声检查图片”文件夹中图片过多")));
    }
};

// The class is declared in this .cpp with Q_OBJECT, so its moc output is included after it.
QTEST_MAIN(TestPictures)
#include "TestPictures.moc"
