#include "app/IniFile.h"
#include "app/WholeFileWriter.h"
#include "app/WorkingFiles.h"
#include "app/WorkingFilesSetup.h"
#include "output/ExportFolder.h"
#include "output/ReportImageExport.h"
#include "output/ReportPrinter.h"
#include "output/WorkbookFile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace tavrik;

// Writes stopped by the system halfway (a file size limit whose signal ends the process, as a
// kill or a power cut would), through the workstation's real writers: the copy they leave is
// removed at the next start-up (settings) or at the next export into that folder, and nothing
// else is. The test program runs itself as the writer that dies.

namespace {

const QDate kMay15(2024, 5, 15);
constexpr rlim_t kDyingSize = 4096;

ReportPage reportPage()
{
    ReportPage page;
    page.title = QStringLiteral("XX医院超声影像报告单");
    page.addressCaption = QStringLiteral("地址");
    page.name = QStringLiteral("张三");
    page.findings = QString(40, QChar(u'肝'));
    page.date = QStringLiteral("2024年5月15日");
    page.examDate = kMay15;
    return page;
}

SheetRows sheetRows()
{
    SheetRows rows;
    for (int i = 0; i < 300; ++i)
        rows << QStringList{QStringLiteral("张三%1").arg(i), QStringLiteral("肝脏大小正常，包膜光滑。")};
    return rows;
}

const SheetStyle kStyle{QStringLiteral("sheet1"), QStringLiteral("宋体"), 10};

QString exportFolderOf(const QString& root)
{
    return root + QStringLiteral("/导出");
}

QString datedFolderOf(const QString& root)
{
    return datedExportFolder(root + QStringLiteral("/Desktop"), kMay15);
}

// One write of kind into the folders under root; the second write of a kind goes to another
// file of the same folder, as the next export does.
bool writeOnce(const QString& kind, const QString& root, int n)
{
    const QString name = QStringLiteral("检查记录%1").arg(n);
    if (kind == u"settings")
        return IniFile(WorkingFiles(root).settingsFile())
            .writeValue(QStringLiteral("set"), QStringLiteral("bgdbt"), QStringLiteral("新标题"));
    if (kind == u"pdf") {
        ReportPage page = reportPage();
        return writeReportPdf(page, PaperSize::A4,
                              exportFolderOf(root) + QStringLiteral("/报告%1.pdf").arg(n))
            .ok;
    }
    if (kind == u"xls" || kind == u"xlsx")
        return writeWorkbook(exportFolderOf(root) + u'/' + name + u'.' + kind, kStyle, sheetRows()) ==
               SheetWriteResult::Written;
    return exportReportToDesktop(reportPage(), root + QStringLiteral("/Desktop")).ok();
}

// The writer that dies: fonts and folders are made first, then every file may hold only a few
// kilobytes, and the signal for a write beyond them ends the process in the middle of the write.
int dieWriting(const QString& kind, const QString& root, bool named)
{
    WholeFileWriter::setNamedCopiesOnly(named);
    const QString warm = root + QStringLiteral("/warm");
    QDir().mkpath(exportFolderOf(warm));
    writeOnce(kind == u"settings" ? QStringLiteral("xls") : kind, warm, 0);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const rlimit limit{kDyingSize, kDyingSize};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_DFL);
    writeOnce(kind, root, 1);
    return 0; // not reached when the write was big enough
}

QStringList entriesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

class TestInterruptedWrites : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Unnamed copies (Linux) vanish with the process; named ones (other systems) stay until the
    // next export into that folder, or the next start-up for the accessory folder.
    void copyOfAStoppedWriteIsRemovedNextTime_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("named");
        QTest::addColumn<QStringList>("afterNext"); // the folder's files after the next write
        const QStringList pdfs{QStringLiteral("报告.pdf"), QStringLiteral("报告2.pdf")};
        const QStringList settings{QStringLiteral("set.dll"), QStringLiteral("个人备注.txt"),
                                   QStringLiteral("个人模板.txt")};
        for (const bool named : {false, true}) {
            const char* copy = named ? ", named copy" : "";
            QTest::addRow("settings, at start-up%s", copy) << QStringLiteral("settings") << named << settings;
            QTest::addRow("导出PDF…%s", copy) << QStringLiteral("pdf") << named << pdfs;
            QTest::addRow("导出EXCEL, xls%s", copy)
                << QStringLiteral("xls") << named << QStringList{pdfs[0], QStringLiteral("检查记录2.xls")};
            QTest::addRow("导出EXCEL, xlsx%s", copy)
                << QStringLiteral("xlsx") << named << QStringList{pdfs[0], QStringLiteral("检查记录2.xlsx")};
            QTest::addRow("导出报告到桌面%s", copy)
                << QStringLiteral("page") << named
                << QStringList{QStringLiteral("张三1.jpg"), QStringLiteral("张三2.jpg")};
        }
    }
    void copyOfAStoppedWriteIsRemovedNextTime()
    {
        QFETCH(QString, kind);
        QFETCH(bool, named);
        QFETCH(QStringList, afterNext);
        QTemporaryDir root;
        const WorkingFiles files(root.path());
        QString folder = exportFolderOf(root.path());
        QString older = folder + QStringLiteral("/报告.pdf");
        QByteArray olderBytes = "%PDF-1.4 older";
        if (kind == u"settings") {
            folder = files.accessoryFolder();
            older = files.settingsFile();
            olderBytes = "[set]\r\n";
            for (int i = 0; i < 300; ++i)
                olderBytes += "key" + QByteArray::number(i) + "=value of the older settings file\r\n";
        } else if (kind == u"page") {
            folder = datedFolderOf(root.path());
            older = folder + QStringLiteral("/张三1.jpg");
            olderBytes = "older page";
        }
        QVERIFY(QDir().mkpath(folder));
        QFile file(older);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(olderBytes);
        file.close();
        const QStringList before = entriesIn(folder);

        QProcess writer;
        writer.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--die-writing"), kind, root.path(),
                      named ? QStringLiteral("named") : QStringLiteral("unnamed")});
        QVERIFY(writer.waitForFinished(60000));
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
        // A named copy stays beside the older file, which the stopped write never touched.
        QCOMPARE(entriesIn(folder).size(), before.size() + (named ? 1 : 0));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), olderBytes);
        file.close();

        if (kind == u"settings")
            prepareWorkingFiles(files);
        else
            QVERIFY(writeOnce(kind, root.path(), 2));
        QCOMPARE(entriesIn(folder), afterNext);
    }
};

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc == 5 && QByteArray(argv[1]) == "--die-writing")
        return dieWriting(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                          QByteArray(argv[4]) == "named");
    TestInterruptedWrites test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestInterruptedWrites.moc"
