/*
 * Drives the medical-logo window, opened by a right click on the page's "显示医疗标志" checkbox. The
 * window sets the logo mode under key "bztp" in section "BZTP" and copies a chosen file's bytes to
 * the home's logo file. It also sets four millimetre shifts and extra sizes, each stored in
 * hundredths of a millimetre under its own key. LogoScreen builds a settings window and opens the
 * logo window in its constructor. A second LogoScreen on the same SettingsHome reads the stored
 * values again, as after a restart. The last test follows the stored numbers through printing into
 * a rasterised PDF and measures where the red logo lands.
 */
#include "tests/ui/settings/SettingsScreen.h"
#include "output/ReportPrinter.h"
#include "settings/MedicalLogo.h"
#include "support/PdfTools.h"
#include "ui/settings/LogoWindow.h"
#include "ui/settings/MillimetreBox.h"
#include "ui/records/ReportPrinting.h"

#include <QBuffer>
#include <QLabel>
#include <QStandardPaths>

using namespace tavrik;
using test::SettingsHome;
using test::SettingsWindow;

namespace {

// Section that holds the logo mode and the four number keys.
const QString kLogoSection = QStringLiteral("BZTP");

// A 48 x 48 picture of one colour, so the colour at the centre of the preview or the print shows
// which picture is drawn.
QByteArray pictureBytes(const char* format, QColor colour)
{
    QImage image(QSize(48, 48), QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    // qFatal ends the whole test run, since no test can go on without its input file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A missing file reads as empty bytes, so a comparison fails instead of crashing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bounds are loose so that a colour shifted slightly by JPEG encoding or PDF rasterising still
// counts.
bool isRed(QColor colour)
{
    return colour.red() > 200 && colour.green() < 90 && colour.blue() < 90;
}

bool isBlue(QColor colour)
{
    return colour.blue() > 200 && colour.green() < 90 && colour.red() < 90;
}

// The window of one main window, opened by a right click on "显示医疗标志".
struct LogoScreen : SettingsWindow
{
    explicit LogoScreen(SettingsHome& home, LayoutKind layout = LayoutKind::Compact)
        : SettingsWindow(home, layout)
    {
        // The logo window opens only on a right click; a left click toggles the checkbox instead.
        QTest::mouseClick(c().logo, Qt::RightButton);
        if (!logoWindow()->isVisible())
            qFatal("the logo window did not open");
    }

    LogoWindow* logoWindow() const { return page()->logoWindow(); }
    MillimetreBox* box(LogoNumber which) const { return logoWindow()->row(which).box; }
    // Each row has three buttons, indexed 0 to 2 in the order of their captions, for example "左移",
    // "默认左边", "右移".
    QPushButton* button(LogoNumber which, int index) const { return logoWindow()->row(which).buttons[index]; }
    QString key(const QString& name) const { return stored(kLogoSection, name); }
    QStringList boxes() const
    {
        // The texts are in kLogoNumbers order: horizontal shift, vertical shift, extra width,
        // extra height.
        QStringList texts;
        for (LogoNumber which : kLogoNumbers)
            texts << box(which)->text();
        return texts;
    }
    // The colour in the middle of the preview; invalid when it shows nothing.
    QColor previewCentre() const
    {
        const QPixmap picture = logoWindow()->preview()->pixmap();
        if (picture.isNull())
            return QColor();
        // The colour is sampled at the centre pixel, which a 48 x 48 solid picture scaled into the
        // preview always covers.
        return picture.toImage().pixelColor(picture.width() / 2, picture.height() / 2);
    }
};

} // namespace

class TestLogoWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Fresh install: "默认", the built-in cross in the preview, four zeros, the focus on the preview.
    void freshInstallShowsTheBuiltInCross_data()
    {
        QTest::addColumn<int>("layout");
        QTest::newRow("compact") << int(LayoutKind::Compact);
        QTest::newRow("large") << int(LayoutKind::Large);
    }
    void freshInstallShowsTheBuiltInCross()
    {
        QFETCH(int, layout);
        SettingsHome home;
        LogoScreen w(home, LayoutKind(layout));
        LogoWindow* window = w.logoWindow();
        QCOMPARE(window->windowTitle(), QStringLiteral("选择医疗标志"));
        QCOMPARE(window->height(), 256);
        QVERIFY(!window->isModal());
        QVERIFY(window->builtInButton()->isChecked());
        QVERIFY(!window->ownButton()->isChecked());
        // The preview is 66 x 66 whatever the layout.
        QCOMPARE(window->preview()->pixmap().size(), QSize(66, 66));
        QVERIFY(isRed(w.previewCentre()));
        QCOMPARE(w.boxes(), QStringList({"0", "0", "0", "0"}));
        QCOMPARE(window->focusWidget(), window->preview());
        QStringList labels;
        for (QLabel* label : window->findChildren<QLabel*>())
            labels << label->text();
        for (const char* text : {"横移量", "纵移量", "增宽量", "增高量", "毫米",
                                 "标志图片要求：bmp、jpg、gif格式，正方形图片。"})
            QVERIFY2(labels.contains(QString::fromUtf8(text)), text);
        QCOMPARE(w.box(LogoNumber::ShiftY)->accessibleName(), QStringLiteral("纵移量"));
        QStringList captions;
        for (LogoNumber which : kLogoNumbers) {
            for (int b = 0; b < 3; ++b)
                captions << w.button(which, b)->text();
        }
        QCOMPARE(captions, QStringList({"左移", "默认左边", "右移", "上移", "默认上边", "下移", "减小",
                                        "默认宽度", "增大", "减小", "默认高度", "增大"}));
        // Opening stores nothing.
        QVERIFY(!QFile::exists(home.files.settingsFile()) || w.key(QStringLiteral("bztp")).isEmpty());
        QVERIFY(home.prompts.shown().isEmpty());
    }

    // Choosing a JPEG stores its bytes as "标志图片.bmp" and "自选"; the window shows it again after
    // a restart and printing takes it.
    void choosingAJpegKeepsItsBytes()
    {
        SettingsHome home;
        QTemporaryDir pictures;
        const QByteArray jpeg = pictureBytes("JPG", Qt::blue);
        const QString chosen = writeFile(pictures, QStringLiteral("院徽.jpg"), jpeg);
        {
            LogoScreen w(home);
            w.c().logo->setChecked(false);
            // The queued name answers the open-file dialog that the click on "使用自选标志" brings up.
            home.prompts.queueFileName(chosen);
            QTest::mouseClick(w.logoWindow()->ownButton(), Qt::LeftButton);
            QCOMPARE(home.prompts.shown().size(), 1);
            const auto& asked = home.prompts.shown().first();
            QCOMPARE(asked.kind, test::ScriptedPrompts::Shown::OpenFile);
            QCOMPARE(asked.title, QStringLiteral("浏览自选标志"));
            QCOMPARE(asked.startFolder, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
            QCOMPARE(asked.filter,
                     QStringLiteral("标志图片（*.bmp、*.jpg、*.gif）|*.bmp;*.jpg;*.gif;*.jpeg"));
            // The JPEG bytes are copied unchanged into the logo file, even though the file is
            // named as a BMP.
            QCOMPARE(readFile(home.files.logoFile()), jpeg);
            QCOMPARE(w.key(QStringLiteral("bztp")), QStringLiteral("自选"));
            QVERIFY(w.logoWindow()->ownButton()->isChecked());
            QVERIFY(!w.logoWindow()->builtInButton()->isChecked());
            QVERIFY(w.c().logo->isChecked());
            QVERIFY(isBlue(w.previewCentre()));
            const ReportPage page = w.printedPage();
            QCOMPARE(page.logoMode, LogoMode::Chosen);
            // The printed page gets the picture at its own size of 48 x 48.
            QCOMPARE(page.logo.size(), QSize(48, 48));
        }
        LogoScreen restarted(home);
        QVERIFY(restarted.logoWindow()->ownButton()->isChecked());
        QVERIFY(!restarted.logoWindow()->builtInButton()->isChecked());
        QVERIFY(isBlue(restarted.previewCentre()));
        // With the file there, "使用自选标志" asks for nothing.
        QTest::mouseClick(restarted.logoWindow()->builtInButton(), Qt::LeftButton);
        QTest::mouseClick(restarted.logoWindow()->ownButton(), Qt::LeftButton);
        QVERIFY(home.prompts.shown().isEmpty());
        QCOMPARE(restarted.key(QStringLiteral("bztp")), QStringLiteral("自选"));
    }

    // Cancelling the browse that "使用自选标志" started leaves the mode and its radio buttons.
    void cancellingTheBrowseKeepsTheMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("builtInTicked");
        QTest::addColumn<bool>("ownTicked");
        QTest::newRow("默认") << QStringLiteral("默认") << true << false;
        QTest::newRow("不显") << QStringLiteral("不显") << false << false;
        // The mode is "自选", but no logo file was ever written.
        QTest::newRow("自选, file deleted meanwhile") << QStringLiteral("自选") << false << true;
    }
    void cancellingTheBrowseKeepsTheMode()
    {
        QFETCH(QString, mode);
        QFETCH(bool, builtInTicked);
        QFETCH(bool, ownTicked);
        SettingsHome home;
        home.store.writeValue(kLogoSection, QStringLiteral("bztp"), mode);
        LogoScreen w(home);
        // The preview shows something only in mode "默认"; "不显" shows nothing, and "自选" without a
        // file has nothing to show.
        QVERIFY(w.previewCentre() == QColor() || mode == u"默认");
        // No file name is queued, so the open-file dialog ends as if cancelled.
        QTest::mouseClick(w.logoWindow()->ownButton(), Qt::LeftButton);
        QCOMPARE(home.prompts.shown().size(), 1);
        QCOMPARE(w.key(QStringLiteral("bztp")), mode);
        QCOMPARE(w.logoWindow()->builtInButton()->isChecked(), builtInTicked);
        QCOMPARE(w.logoWindow()->ownButton()->isChecked(), ownTicked);
        // A cancelled browse creates no logo file.
        QVERIFY(!QFile::exists(home.files.logoFile()));
    }

    // A file that is no picture is copied all the same; it loads as nothing and nothing is drawn.
    void aNonPictureChosenAsLogo()
    {
        SettingsHome home;
        QTemporaryDir pictures;
        const QByteArray words("this is not a picture at all");
        const QString chosen = writeFile(pictures, QStringLiteral("假图.jpg"), words);
        LogoScreen w(home);
        home.prompts.queueFileName(chosen);
        // "浏览" takes the same path as "使用自选标志" with no file present and copies whatever file is
        // chosen.
        QTest::mouseClick(w.logoWindow()->browseButton(), Qt::LeftButton);
        QCOMPARE(readFile(home.files.logoFile()), words);
        QCOMPARE(w.key(QStringLiteral("bztp")), QStringLiteral("自选"));
        QVERIFY(w.logoWindow()->ownButton()->isChecked());
        // The bytes do not load as a picture, so the preview stays empty, the printed logo is
        // null, and no message box appears.
        QVERIFY(!w.previewCentre().isValid());
        const ReportPage page = w.printedPage();
        QCOMPARE(page.logoMode, LogoMode::Chosen);
        QVERIFY(page.logo.isNull());
        QCOMPARE(home.prompts.messages(), QStringList());
    }

    // Unticking "显示医疗标志" stores "不显"; the window then shows neither choice and no preview,
    // and choosing a logo ticks the box again.
    void untickingTakesTheLogoAway()
    {
        SettingsHome home;
        LogoScreen w(home);
        // The open window shows the logo taken away at once.
        QTest::mouseClick(w.c().logo, Qt::LeftButton);
        QCOMPARE(w.key(QStringLiteral("bztp")), QStringLiteral("不显"));
        QVERIFY(!w.logoWindow()->builtInButton()->isChecked());
        QVERIFY(!w.previewCentre().isValid());
        w.logoWindow()->close();
        // Reopened while the checkbox is unticked, the window shows no choice and no preview.
        QTest::mouseClick(w.c().logo, Qt::RightButton);
        QVERIFY(w.logoWindow()->isVisible());
        QVERIFY(!w.logoWindow()->builtInButton()->isChecked());
        QVERIFY(!w.logoWindow()->ownButton()->isChecked());
        QVERIFY(!w.previewCentre().isValid());
        QVERIFY(!w.c().logo->isChecked());
        // Choosing the built-in cross ticks the checkbox again and stores "默认".
        QTest::mouseClick(w.logoWindow()->builtInButton(), Qt::LeftButton);
        QVERIFY(w.c().logo->isChecked());
        QVERIFY(isRed(w.previewCentre()));
        QCOMPARE(w.key(QStringLiteral("bztp")), QStringLiteral("默认"));
    }

    // Each button and the spinner change the box's text; every change stores the hundredths.
    void numberRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("action"); // "0", "1", "2": a button; "up", "down": the spinner
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        // From 0, "左移" goes to -1 mm, which is stored as -100 hundredths.
        QTest::newRow("左移 below zero") << 0 << QStringLiteral("0") << QStringLiteral("0")
                                         << QStringLiteral("-1") << QStringLiteral("-100");
        QTest::newRow("默认左边") << 0 << QStringLiteral("3.5") << QStringLiteral("1") << QStringLiteral("0")
                                  << QStringLiteral("0");
        // 1.25 + 1 gives 2.25, stored as 225; the step keeps the decimals.
        QTest::newRow("右移 keeps decimals") << 0 << QStringLiteral("1.25") << QStringLiteral("2")
                                             << QStringLiteral("2.25") << QStringLiteral("225");
        QTest::newRow("上移") << 1 << QStringLiteral("0.5") << QStringLiteral("0") << QStringLiteral("-0.5")
                              << QStringLiteral("-50");
        // Letters count as 0, so "增大" gives 1, stored as 100.
        QTest::newRow("增大 after letters") << 2 << QStringLiteral("abc") << QStringLiteral("2")
                                            << QStringLiteral("1") << QStringLiteral("100");
        QTest::newRow("减小 height") << 3 << QStringLiteral("1") << QStringLiteral("0") << QStringLiteral("0")
                                     << QStringLiteral("0");
        QTest::newRow("默认高度") << 3 << QStringLiteral("-7") << QStringLiteral("1") << QStringLiteral("0")
                                  << QStringLiteral("0");
        // The spinner steps by 0.1: 1.25 up gives 1.35, stored as 135, and 0 down gives -0.1,
        // stored as -10.
        QTest::newRow("spinner up") << 3 << QStringLiteral("1.25") << QStringLiteral("up")
                                    << QStringLiteral("1.35") << QStringLiteral("135");
        QTest::newRow("spinner down past zero") << 1 << QStringLiteral("0") << QStringLiteral("down")
                                                << QStringLiteral("-0.1") << QStringLiteral("-10");
    }
    void numberRows()
    {
        QFETCH(int, row);
        QFETCH(QString, start);
        QFETCH(QString, action);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        // The keys are in kLogoNumbers order, so row doubles as the index into them.
        const QStringList keys{"tbhy", "tbzy", "tbzk", "tbzg"};
        SettingsHome home;
        LogoScreen w(home);
        const LogoNumber which = kLogoNumbers[row];
        MillimetreBox* box = w.box(which);
        box->setFocus();
        // Ctrl+A selects the box's current text, so the typed start value replaces it.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        test::type(box, start);
        if (action == u"up" || action == u"down")
            QTest::keyClick(box, action == u"up" ? Qt::Key_Up : Qt::Key_Down);
        else
            QTest::mouseClick(w.button(which, action.toInt()), Qt::LeftButton);
        QCOMPARE(box->text(), shown);
        QCOMPARE(w.key(keys[row]), stored);
        // The page's logo object holds the same hundredths as the store.
        QCOMPARE(w.page()->logo()->number(which), stored.toInt());
    }

    // Typing letters stores 0 at once; every keystroke is stored as it comes.
    void typedTextIsStoredAtEveryChange()
    {
        SettingsHome home;
        LogoScreen w(home);
        MillimetreBox* width = w.box(LogoNumber::ExtraWidth);
        width->setFocus();
        // Each keystroke is stored: after "2.3" the key holds 230, and appending "9" gives 2.39,
        // which is 239.
        test::type(width, QStringLiteral("2.3"));
        QCOMPARE(w.key(QStringLiteral("tbzk")), QStringLiteral("230"));
        test::type(width, QStringLiteral("9"));
        QCOMPARE(w.key(QStringLiteral("tbzk")), QStringLiteral("239"));
        QTest::keyClick(width, Qt::Key_A, Qt::ControlModifier);
        // The text stays as typed but is stored as 0, both in the store and in the window's
        // settings.
        test::type(width, QStringLiteral("宽"));
        QCOMPARE(width->text(), QStringLiteral("宽"));
        QCOMPARE(w.key(QStringLiteral("tbzk")), QStringLiteral("0"));
        QCOMPARE(w.settings.logoExtraWidth, 0);
    }

    // "下移" three times and the spinner down twice on "纵移量" show 2.8 and store 280, kept over a
    // restart; the printed A4 logo's top is then 20 hundredths of a millimetre above the margin.
    void shiftReachesThePrintedPage()
    {
        SettingsHome home;
        QTemporaryDir pictures;
        const QString square = writeFile(pictures, QStringLiteral("red.png"), pictureBytes("PNG", Qt::red));
        {
            LogoScreen w(home);
            MillimetreBox* shift = w.box(LogoNumber::ShiftY);
            // Button 2 of the "纵移量" row is "下移": three clicks give 3, and two spinner steps down
            // take it to 2.8.
            for (int i = 0; i < 3; ++i)
                QTest::mouseClick(w.button(LogoNumber::ShiftY, 2), Qt::LeftButton);
            shift->setFocus();
            QTest::keyClick(shift, Qt::Key_Down);
            QTest::keyClick(shift, Qt::Key_Down);
            QCOMPARE(shift->text(), QStringLiteral("2.8"));
            QCOMPARE(w.key(QStringLiteral("tbzy")), QStringLiteral("280"));
            // "增大" on the extra width gives 1 mm, stored as 100.
            QTest::mouseClick(w.button(LogoNumber::ExtraWidth, 2), Qt::LeftButton);
            home.prompts.queueFileName(square);
            QTest::mouseClick(w.logoWindow()->browseButton(), Qt::LeftButton);
            QCOMPARE(w.key(QStringLiteral("bztp")), QStringLiteral("自选"));
        }
        LogoScreen restarted(home);
        QCOMPARE(restarted.boxes(), QStringList({"0", "2.8", "1", "0"}));
        const ReportPage page = restarted.printedPage();
        QCOMPARE(page.logoShiftY, 280);
        QCOMPARE(page.logoExtraWidth, 100);
        // The raster below needs the poppler-utils tools; without them only the stored numbers are
        // checked.
        if (!test::popplerInstalled())
            QSKIP("poppler-utils is not installed");
        QTemporaryDir output;
        const QString pdf = output.filePath(QStringLiteral("page.pdf"));
        QVERIFY(writeReportPdf(page, PaperSize::A4, pdf).ok);
        // 254 dots per inch: one dot is a tenth of a millimetre.
        const QImage raster = test::pdfRaster(pdf, 254);
        QRect red;
        // The search covers only the top third and left half of the page, where the logo is drawn,
        // and sums all red pixels into one bounding rectangle.
        for (int y = 0; y < raster.height() / 3; ++y) {
            for (int x = 0; x < raster.width() / 2; ++x) {
                if (isRed(raster.pixelColor(x, y)))
                    red |= QRect(x, y, 1, 1);
            }
        }
        // A4: left margin 18 mm, top margin 21 mm; the logo 16 x 15 mm at (0, 280 - 300).
        QVERIFY2(qAbs(red.left() - 180) <= 2, qPrintable(QString::number(red.left())));
        QVERIFY2(qAbs(red.top() - 208) <= 2, qPrintable(QString::number(red.top())));
        QVERIFY2(qAbs(red.width() - 160) <= 3, qPrintable(QString::number(red.width())));
        QVERIFY2(qAbs(red.height() - 150) <= 3, qPrintable(QString::number(red.height())));
    }
};

QTEST_MAIN(TestLogoWindow)
#include "TestLogoWindow.moc"
