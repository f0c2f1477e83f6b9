/*
 * Checks the main window's help and knowledge tabs: each tab's radio buttons, and the help file
 * that is written from the layout's built-in bytes when a tab is selected. It also checks that a
 * damaged file is put back at the next switch. Helpers reach a tab's HelpTabPage and HelpBrowser
 * through the help viewer, and build expected addresses from the help file path and a page name.
 * switchTo goes to the diagnosis page first, so selecting a tab always counts as a page change.
 * Tests compare file bytes, the view's source address and the start of its plain text, and one
 * counts screen pixels.
 */
#include "tests/ui/window/LoggedInWindow.h"
#include "help/BuiltInHelp.h"
#include "help/HelpAddress.h"
#include "ui/help/HelpBrowser.h"
#include "ui/help/HelpTabPage.h"
#include "ui/help/HelpViewer.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>

using namespace tavrik;
using tavrik::test::LoggedInWindow;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares unequal to the
// built-in bytes.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

HelpTabPage* tabPage(const LoggedInWindow& f, MainWindow::Page page)
{
    // Every page other than KnowledgeIndex maps to the help tab.
    return page == MainWindow::KnowledgeIndex ? f.window->helpViewer()->knowledgePage()
                                              : f.window->helpViewer()->helpPage();
}

HelpBrowser* view(const LoggedInWindow& f, MainWindow::Page page)
{
    return tabPage(f, page)->view();
}

QString helpFile(const LoggedInWindow& f)
{
    return helpFilePath(f.files);
}

// The expected view address for one page name inside the help file, such as "/参考值.htm".
QUrl addressOf(const LoggedInWindow& f, const QString& page)
{
    return helpAddress(helpFile(f), page);
}

QRadioButton* button(const LoggedInWindow& f, MainWindow::Page page, const QString& caption)
{
    // Matches by the button's caption; returns nullptr when no button on that tab has it.
    for (QRadioButton* candidate : tabPage(f, page)->radioButtons()) {
        if (candidate->text() == caption)
            return candidate;
    }
    return nullptr;
}

// The tab switch of the user: away from the tab first, so selecting it is a page change.
void switchTo(const LoggedInWindow& f, MainWindow::Page page)
{
    f.window->selectPage(MainWindow::DiagnosisIndex);
    f.window->selectPage(page);
}

// Clicks the first link to target on the page the view shows.
bool clickLink(HelpBrowser* browser, const QString& target)
{
    // Walks every text block and fragment, and matches the anchor's href exactly. Returns false
    // when no link points to target.
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (!format.isAnchor() || format.anchorHref() != target)
                continue;
            QTextCursor cursor(browser->document());
            // The cursor is set one character into the link fragment, so the rectangle clicked
            // lies inside the link and not on its left edge.
            cursor.setPosition(fragment.fragment().position() + 1);
            browser->ensureCursorVisible();
            QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, browser->cursorRect(cursor).center());
            return true;
        }
    }
    return false;
}

} // namespace

// Registered so LayoutKind and MainWindow::Page can be data columns of the tests.
Q_DECLARE_METATYPE(LayoutKind)
Q_DECLARE_METATYPE(MainWindow::Page)

class TestHelpPages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tabsShowTheirFirstPagesFromTheLayoutsFile_data()
    {
        QTest::addColumn<LayoutKind>("layout");
        QTest::newRow("compact") << LayoutKind::Compact;
        QTest::newRow("large") << LayoutKind::Large;
    }
    void tabsShowTheirFirstPagesFromTheLayoutsFile()
    {
        QFETCH(LayoutKind, layout);
        LoggedInWindow f(layout);
        const QString path = helpFile(f);
        // A fresh window has not written the help file; it first appears when a tab is selected.
        QVERIFY(!QFile::exists(path));

        struct Expected
        {
            MainWindow::Page page;
            QString group;
            QStringList captions;
            QString firstPage;
            QString heading;
        };
        const Expected tabs[] = {
            {MainWindow::HelpIndex,
             QStringLiteral("帮助"),
             {QStringLiteral("欢迎使用"), QStringLiteral("设备连接"), QStringLiteral("软件使用"),
              QStringLiteral("技术支持"), QStringLiteral("其他软件")},
             QStringLiteral("/帮助首页.htm"),
             QStringLiteral("欢迎使用 Tavrik超声工作站")},
            {MainWindow::KnowledgeIndex,
             QStringLiteral("选项"),
             {QStringLiteral("参考值"), QStringLiteral("头颅"), QStringLiteral("颈部"),
              QStringLiteral("胸部"), QStringLiteral("腹部"), QStringLiteral("外阴"), QStringLiteral("四肢"),
              QStringLiteral("体表"), QStringLiteral("妇科"), QStringLiteral("孕产")},
             QStringLiteral("/参考值.htm"),
             QStringLiteral("常用超声正常参考值")},
        };
        for (const Expected& tab : tabs) {
            HelpTabPage* page = tabPage(f, tab.page);
            QCOMPARE(page->group()->title(), tab.group);
            QStringList captions;
            for (QRadioButton* radio : page->radioButtons())
                captions << radio->text();
            QCOMPARE(captions, tab.captions);
            // A tab starts with its first button checked, which is why its first page is shown.
            QVERIFY(page->radioButtons().first()->isChecked());

            f.window->selectPage(tab.page);
            // The file must hold exactly the built-in bytes for this window's layout.
            QCOMPARE(contentOf(path), builtInHelpFile(layout).bytes);
            QCOMPARE(page->view()->source(), addressOf(f, tab.firstPage));
            QVERIFY(page->view()->toPlainText().startsWith(tab.heading));
        }
    }

    // Deleting, truncating or replacing the file: the next switch to either tab restores it.
    void damagedFileIsRestoredAtTheNextSwitch_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<MainWindow::Page>("tab");
        QTest::addColumn<QString>("heading");
        QTest::newRow("deleted, help") << "delete" << MainWindow::HelpIndex << "欢迎使用 Tavrik超声工作站";
        QTest::newRow("truncated, knowledge")
            << "truncate" << MainWindow::KnowledgeIndex << "常用超声正常参考值";
        QTest::newRow("replaced, help") << "replace" << MainWindow::HelpIndex << "欢迎使用 Tavrik超声工作站";
        QTest::newRow("large version, knowledge")
            << "other" << MainWindow::KnowledgeIndex << "常用超声正常参考值";
    }
    void damagedFileIsRestoredAtTheNextSwitch()
    {
        QFETCH(QString, damage);
        QFETCH(MainWindow::Page, tab);
        QFETCH(QString, heading);
        LoggedInWindow f(LayoutKind::Compact);
        const QByteArray& builtIn = builtInHelpFile(LayoutKind::Compact).bytes;
        const QString path = helpFile(f);
        // The first switch writes the intact file, so the damage below starts from a known state.
        switchTo(f, MainWindow::HelpIndex);
        QCOMPARE(contentOf(path), builtIn);

        QFile file(path);
        if (damage == QStringLiteral("delete")) {
            QVERIFY(file.remove());
        } else {
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Truncation keeps the first 1000 bytes and replacement writes unrelated bytes.
            // "other" writes the large layout's complete file, which still counts as wrong for the
            // compact window.
            const QMap<QString, QByteArray> contents{
                {QStringLiteral("truncate"), builtIn.left(1000)},
                {QStringLiteral("replace"), QByteArray("MZ this is some other program")},
                {QStringLiteral("other"), builtInHelpFile(LayoutKind::Large).bytes},
            };
            file.write(contents[damage]);
            file.close();
        }
        // Either tab's switch restores the one shared file, whichever tab is damaged.
        switchTo(f, tab);
        QCOMPARE(contentOf(path), builtIn);
        QCOMPARE(view(f, tab)->source(),
                 addressOf(f, tab == MainWindow::HelpIndex ? QStringLiteral("/帮助首页.htm")
                                                           : QStringLiteral("/参考值.htm")));
        QVERIFY(view(f, tab)->toPlainText().startsWith(heading));
    }

    // A file that cannot be written leaves the view empty, without a message. Once someone puts
    // the right file there, the next switch finds it current and the page appears.
    void unwritableFileShowsNothingUntilTheFileIsThere()
    {
        LoggedInWindow f(LayoutKind::Large);
        const QString path = helpFile(f);
        // A directory at the file's path keeps the help file from being written.
        QVERIFY(QDir().mkpath(path));
        switchTo(f, MainWindow::HelpIndex);
        // The view stays blank and no prompt is raised.
        QVERIFY(view(f, MainWindow::HelpIndex)->toPlainText().trimmed().isEmpty());
        QVERIFY(f.prompts.shown().isEmpty());

        // The directory is swapped for the right file written by the test, so the window has
        // nothing to restore at the next switch.
        QVERIFY(QDir(path).removeRecursively());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(builtInHelpFile(LayoutKind::Large).bytes);
        file.close();
        switchTo(f, MainWindow::HelpIndex);
        QVERIFY(view(f, MainWindow::HelpIndex)->toPlainText().startsWith(QStringLiteral("欢迎使用")));
    }

    void radioButtonShowsItsPageWithoutCheckingTheFile()
    {
        LoggedInWindow f(LayoutKind::Compact);
        const QString path = helpFile(f);
        switchTo(f, MainWindow::KnowledgeIndex);
        HelpBrowser* browser = view(f, MainWindow::KnowledgeIndex);

        // A button click shows its page directly, without a tab switch.
        QTest::mouseClick(button(f, MainWindow::KnowledgeIndex, QStringLiteral("腹部")), Qt::LeftButton);
        QCOMPARE(browser->source(), addressOf(f, QStringLiteral("/腹部.htm")));
        QVERIFY(browser->toPlainText().startsWith(QStringLiteral("腹部")));

        // The click does not look at the file: a deleted file stays deleted.
        QVERIFY(QFile::remove(path));
        QTest::mouseClick(button(f, MainWindow::KnowledgeIndex, QStringLiteral("孕产")), Qt::LeftButton);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(browser->source(), addressOf(f, QStringLiteral("/孕产.htm")));

        // The next switch restores the file and shows the selected button's page.
        switchTo(f, MainWindow::KnowledgeIndex);
        QVERIFY(QFile::exists(path));
        QCOMPARE(browser->source(), addressOf(f, QStringLiteral("/孕产.htm")));
        QVERIFY(browser->toPlainText().startsWith(QStringLiteral("孕产")));
    }

    void pageShowsItsPicture()
    {
        LoggedInWindow f(LayoutKind::Compact);
        switchTo(f, MainWindow::HelpIndex);
        QTest::mouseClick(button(f, MainWindow::HelpIndex, QStringLiteral("设备连接")), Qt::LeftButton);
        HelpBrowser* browser = view(f, MainWindow::HelpIndex);
        QCOMPARE(browser->source(), addressOf(f, QStringLiteral("/物理连接.htm")));

        // The picture is looked up by the relative URL the page uses and must load as a 640 by 230
        // pixmap.
        const QVariant picture = browser->document()->resource(QTextDocument::ImageResource,
                                                               QUrl(QStringLiteral("images/connection.png")));
        QCOMPARE(picture.typeId(), QMetaType::QPixmap);
        QCOMPARE(picture.value<QPixmap>().size(), QSize(640, 230));

        // The picture is painted: the capture box's fill colour is on the screen.
        const QImage shown = browser->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Counts pixels of exactly that colour; more than 1000 means the picture was drawn and not
        // just loaded.
        int boxPixels = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                boxPixels += shown.pixel(x, y) == qRgb(0xff, 0xf4, 0xe0);
        }
        QVERIFY2(boxPixels > 1000, qPrintable(QString::number(boxPixels)));
    }

    void linkOpensTheOtherPage()
    {
        // The large layout's file is used here; its home page links to 物理连接.htm.
        LoggedInWindow f(LayoutKind::Large);
        switchTo(f, MainWindow::HelpIndex);
        HelpBrowser* browser = view(f, MainWindow::HelpIndex);
        QVERIFY(clickLink(browser, QStringLiteral("物理连接.htm")));
        QCOMPARE(browser->source(), addressOf(f, QStringLiteral("/物理连接.htm")));
        QVERIFY(browser->toPlainText().startsWith(QStringLiteral("设备连接")));

        // Back on the tab after other work, the view shows the selected button's page again.
        switchTo(f, MainWindow::HelpIndex);
        // Following a link does not change the checked button, so the switch returns to the first
        // button's page.
        QCOMPARE(browser->source(), addressOf(f, QStringLiteral("/帮助首页.htm")));
    }
};

QTEST_MAIN(TestHelpPages)
#include "TestHelpPages.moc"
