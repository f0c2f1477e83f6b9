/*
 * Tests the path rules of desktop report export: exportPath builds 导出报告/<two-digit
 * year>年<month>月<day>日/<name><number>.jpg under a desktop folder, and it creates the folders,
 * writing 说明.txt only when it creates 导出报告 itself. Each slot works in its own QTemporaryDir, so no
 * state carries over between tests. Patient names are cleaned into file names that stay inside the
 * dated folder and fit the file-name length limit. The failure tests block one folder level at a
 * time with a plain file or with permissions, and check that exportReportToDesktop reports the
 * problem and writes no image.
 */
#include "output/ExportFolder.h"
#include "output/ReportImageExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace tavrik;

namespace {

// Every test uses this examination date, which maps to the folder 24年5月15日.
const QDate kMay15(2024, 5, 15);

// Returns true only if every byte was written; it is used both to set up blocking files and to
// prove that a returned path can be written.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Gives an empty array when the file cannot be opened, so a missing note compares as empty.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestExportFolder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The first export makes the folder with its note; the next ones number on and leave the
    // note as it is.
    void exportsNumberTheName()
    {
        QTemporaryDir desktop;
        // exportPath creates the folders but not the image file: the number stays at 1 until a
        // file with that name exists.
        const QString first = exportPath(desktop.path(), kMay15, QStringLiteral("张三"));
        const QString dated = desktop.filePath(QStringLiteral("导出报告/24年5月15日"));
        QCOMPARE(first, dated + QStringLiteral("/张三1.jpg"));
        const QString note = desktop.filePath(QStringLiteral("导出报告/说明.txt"));
        // The note is pinned by its size and byte for byte against exportFolderNote.
        QCOMPARE(readFile(note).size(), 185);
        QCOMPARE(readFile(note), exportFolderNote());
        QVERIFY(readFile(note).startsWith("\xcb\xb5\xc3\xf7\xa3\xba\r\n")); // "说明：" in GBK

        QVERIFY(writeFile(first, "jpeg"));
        // The note is overwritten so that the next call can show it leaves an existing note
        // untouched.
        QVERIFY(writeFile(note, "kept"));
        QCOMPARE(exportPath(desktop.path(), kMay15, QStringLiteral("张三")),
                 dated + QStringLiteral("/张三2.jpg"));
        QCOMPARE(readFile(note), QByteArray("kept"));
        // A gap is filled first; another patient starts at 1.
        QVERIFY(writeFile(dated + QStringLiteral("/张三3.jpg"), "jpeg"));
        QCOMPARE(exportPath(desktop.path(), kMay15, QStringLiteral("张三")),
                 dated + QStringLiteral("/张三2.jpg"));
        QCOMPARE(exportPath(desktop.path(), kMay15, QStringLiteral("李四")),
                 dated + QStringLiteral("/李四1.jpg"));
    }

    // An export folder made by hand gets no note afterwards.
    void existingFolderGetsNoNote()
    {
        QTemporaryDir desktop;
        // 导出报告 already exists here, so exportPath does not create it, and no note is written.
        QVERIFY(QDir(desktop.path()).mkdir(QStringLiteral("导出报告")));
        QVERIFY(!exportPath(desktop.path(), kMay15, QStringLiteral("张三")).isEmpty());
        QVERIFY(!QFile::exists(desktop.filePath(QStringLiteral("导出报告/说明.txt"))));
    }

    // The examination's date, never the day of the export.
    void datedFolder_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("name");
        // The year has two digits, while month and day have no leading zero: 2005-01-02 becomes
        // 05年1月2日 and 2000 becomes 00.
        QTest::newRow("31 December 2023") << QDate(2023, 12, 31) << QStringLiteral("23年12月31日");
        QTest::newRow("6 May 2024") << QDate(2024, 5, 6) << QStringLiteral("24年5月6日");
        QTest::newRow("2 January 2005") << QDate(2005, 1, 2) << QStringLiteral("05年1月2日");
        QTest::newRow("2000") << QDate(2000, 10, 10) << QStringLiteral("00年10月10日");
    }
    void datedFolder()
    {
        QFETCH(QDate, date);
        QFETCH(QString, name);
        QCOMPARE(datedFolderName(date), name);
        QTemporaryDir desktop;
        const QString path = exportPath(desktop.path(), date, QStringLiteral("张三"));
        // The parent of the returned path must already be a folder, so exportPath creates the
        // dated folder itself.
        QCOMPARE(QFileInfo(path).dir().dirName(), name);
        QVERIFY(QFileInfo(QFileInfo(path).path()).isDir());
    }

    // Names become file names that stay inside the dated folder and are valid on Linux and
    // Windows; the file can be written.
    void patientNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        // The middle blank is an ideographic space; it is removed along with the ASCII spaces.
        QTest::newRow("blanks removed") << QStringLiteral(" 张　三 ") << QStringLiteral("张三1.jpg");
        QTest::newRow("empty name") << QString() << QStringLiteral("1.jpg");
        // Separators and full stops are removed, not escaped, so "../x" keeps only x and
        // "/etc/passwd" keeps etcpasswd.
        QTest::newRow("parent folder") << QStringLiteral("../x") << QStringLiteral("x1.jpg");
        // Never a hidden file.
        QTest::newRow("full stop") << QStringLiteral(".") << QStringLiteral("1.jpg");
        QTest::newRow("two full stops") << QStringLiteral("..") << QStringLiteral("1.jpg");
        QTest::newRow("absolute path") << QStringLiteral("/etc/passwd") << QStringLiteral("etcpasswd1.jpg");
        QTest::newRow("Windows separators and drive")
            << QStringLiteral("C:\\..\\x") << QStringLiteral("C..x1.jpg");
        QTest::newRow("reserved characters")
            << QStringLiteral("a*b?c\"d<e>f|g") << QStringLiteral("abcdefg1.jpg");
        QTest::newRow("control characters") << QStringLiteral("张\t三\n") << QStringLiteral("张三1.jpg");
        // COM and LPT followed by a digit are Windows device names, so an underscore goes before
        // the number; CON followed by a digit is no device name, so CON1 stays as it is.
        QTest::newRow("Windows device COM1") << QStringLiteral("COM") << QStringLiteral("COM_1.jpg");
        QTest::newRow("Windows device lpt1") << QStringLiteral("lpt") << QStringLiteral("lpt_1.jpg");
        QTest::newRow("CON1 is no device") << QStringLiteral("CON") << QStringLiteral("CON1.jpg");
    }
    void patientNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QTemporaryDir desktop;
        const QString path = exportPath(desktop.path(), kMay15, name);
        const QString dated = desktop.filePath(QStringLiteral("导出报告/24年5月15日"));
        QCOMPARE(path, dated + u'/' + file);
        QVERIFY(writeFile(path, "jpeg"));
        // Canonical paths are compared once the file exists, which shows it landed in the dated
        // folder itself.
        QCOMPARE(QFileInfo(path).canonicalPath(), QFileInfo(dated).canonicalFilePath());
    }

    // A name too long for a file name is cut between characters; the number still fits.
    void longNameIsCut()
    {
        QTemporaryDir desktop;
        // 81 ideographs take 243 UTF-8 bytes and each emoji takes 4. 243+4+4 plus 5 for "1.jpg"
        // gives 260, over 255, so one emoji is dropped whole: 243+4+5 = 252.
        const QString name = QString(81, QChar(u'张')) + QStringLiteral("😀😀");
        const QString path = exportPath(desktop.path(), kMay15, name);
        QCOMPARE(QFileInfo(path).fileName(), QString(81, QChar(u'张')) + QStringLiteral("😀1.jpg"));
        QVERIFY(writeFile(path, "jpeg"));
        // "1234567890.jpg" needs 14 bytes, so even 81 ideographs (243+14 = 257) are too long; with
        // 80 the name totals 254 and keeps the full number.
        const QString numbered = exportFileName(name, 1234567890);
        QVERIFY(numbered.toUtf8().size() <= 255);
        QVERIFY(numbered.endsWith(QStringLiteral("张1234567890.jpg")));
    }

    // Folders that cannot be made give no path, and the export says so and leaves no file.
    void foldersThatCannotBeMade_data()
    {
        // "." blocks the desktop itself, and an empty value means a read-only desktop instead of a
        // blocking file.
        QTest::addColumn<QString>("blocked"); // made a plain file, relative to the desktop
        QTest::addColumn<bool>("readOnlyDesktop");
        QTest::newRow("desktop is a file") << QStringLiteral(".") << false;
        QTest::newRow("export folder is a file") << QStringLiteral("导出报告") << false;
        QTest::newRow("dated folder is a file") << QStringLiteral("导出报告/24年5月15日") << false;
        QTest::newRow("read-only desktop") << QString() << true;
    }
    void foldersThatCannotBeMade()
    {
        QFETCH(QString, blocked);
        QFETCH(bool, readOnlyDesktop);
        // The superuser ignores permission bits, so the read-only case would not fail for it.
        if (readOnlyDesktop && geteuid() == 0)
            QSKIP("file permissions do not bind the superuser");
        QTemporaryDir home;
        const QString desktop = home.filePath(QStringLiteral("桌面"));
        QVERIFY(QDir().mkpath(desktop + QStringLiteral("/导出报告")));
        if (blocked == u".") {
            QVERIFY(QDir(desktop).removeRecursively());
            QVERIFY(writeFile(desktop, "file"));
        } else if (!blocked.isEmpty()) {
            // 导出报告 is removed so a file can take its place; in the dated case mkpath makes it
            // again as the parent of the blocking file.
            QDir(desktop).rmdir(QStringLiteral("导出报告"));
            QVERIFY(QDir().mkpath(QFileInfo(QDir(desktop).filePath(blocked)).path()));
            QVERIFY(writeFile(QDir(desktop).filePath(blocked), "file"));
        } else {
            QVERIFY(QDir(desktop).removeRecursively());
            QVERIFY(QDir().mkpath(desktop));
            // Read and traverse only: creating 导出报告 inside the desktop fails.
            QVERIFY(QFile::setPermissions(desktop, QFile::ReadOwner | QFile::ExeOwner));
        }
        QVERIFY(exportPath(desktop, kMay15, QStringLiteral("张三")).isEmpty());

        ReportPage page;
        page.name = QStringLiteral("张三");
        page.examDate = kMay15;
        const ReportImageExport result = exportReportToDesktop(page, desktop);
        QVERIFY(!result.ok());
        QVERIFY(result.page.isNull());
        // Whichever level is blocked, the message names the full dated folder in native
        // separators.
        QCOMPARE(result.problem,
                 QStringLiteral("导出报告失败：无法在桌面建立文件夹“%1”，请检查桌面是否可以写入。")
                     .arg(QDir::toNativeSeparators(desktop + QStringLiteral("/导出报告/24年5月15日"))));
        QVERIFY(!QFile::exists(desktop + QStringLiteral("/导出报告/24年5月15日/张三1.jpg")));
        // Write permission is restored so QTemporaryDir can delete the tree.
        QFile::setPermissions(desktop, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A dated folder that takes no new file: the page is not written and the failure is told.
    void unwritableDatedFolder()
    {
        if (geteuid() == 0)
            QSKIP("file permissions do not bind the superuser");
        QTemporaryDir desktop;
        const QString dated = desktop.filePath(QStringLiteral("导出报告/24年5月15日"));
        QVERIFY(QDir().mkpath(dated));
        // The folders already exist, so only writing the file fails, and that gives a different
        // message from the folder failure.
        QVERIFY(QFile::setPermissions(dated, QFile::ReadOwner | QFile::ExeOwner));
        ReportPage page;
        page.name = QStringLiteral("张三");
        page.examDate = kMay15;
        const ReportImageExport result = exportReportToDesktop(page, desktop.path());
        QCOMPARE(result.problem,
                 QStringLiteral("导出报告失败：无法写入文件“%1”，请检查磁盘空间和桌面是否可以写入。")
                     .arg(QDir::toNativeSeparators(dated + QStringLiteral("/张三1.jpg"))));
        // The failed export leaves no partial file behind.
        QVERIFY(QDir(dated).isEmpty());
        QFile::setPermissions(dated, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

QTEST_MAIN(TestExportFolder)
#include "TestExportFolder.moc"
