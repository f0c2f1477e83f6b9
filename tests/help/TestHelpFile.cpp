/*
 * Checks the built-in compiled help file in both layouts, reading it several ways: with a chmlib
 * extraction tool, with the program's own ChmArchive, and by parsing #SYSTEM, #WINDOWS, #STRINGS
 * and the sitemap files here. Each test first writes the built-in bytes into a fresh temporary
 * folder with ensureHelpFile or HelpFile::ensure, so no test depends on another's file. Further
 * tests cover how ensureHelpFile handles missing, damaged, foreign or blocked copies, and that
 * HelpFile reads only a copy equal to the built-in one. The last test checks how helpAddress and
 * helpLocation turn a file path and a link into an address and back.
 */
#include "app/TextCodec.h"
#include "help/BuiltInHelp.h"
#include "help/ChmArchive.h"
#include "help/HelpAddress.h"
#include "help/HelpFile.h"
#include "help/HelpPages.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace tavrik;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares like an empty
// one.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY inside a void helper returns from this helper only; the failure is recorded, but the
// calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QString helpFileIn(const QTemporaryDir& folder)
{
    // The help file's fixed name inside the test's own temporary folder.
    return folder.filePath(QString::fromUtf16(kHelpFileName));
}

// Every file the independent reader extracts, by its name inside the help file.
QMap<QString, QByteArray> extractWithChmlibTool(const QString& helpFile, const QString& into)
{
    QProcess tool;
    // Runs the program that EXTRACT_CHMLIB names, with the help file and the output folder as
    // arguments; a timeout or nonzero exit gives an empty map, which callers treat as failure.
    tool.start(QStringLiteral(EXTRACT_CHMLIB), {helpFile, into});
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        return {};
    QMap<QString, QByteArray> objects;
    // Hidden files are listed too, so extracted objects whose names start with a dot are not
    // missed.
    QDirIterator files(into, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        objects.insert(u'/' + QDir(into).relativeFilePath(path), contentOf(path));
    }
    return objects;
}

// Targets of href and src attributes in a page.
QStringList referencesIn(const QString& html)
{
    // Captures only double-quoted values; single-quoted or unquoted attributes are not found.
    static const QRegularExpression attribute(QStringLiteral("(?:href|src)\\s*=\\s*\"([^\"]+)\""));
    QStringList targets;
    for (const QRegularExpressionMatch& match : attribute.globalMatch(html))
        targets << match.captured(1);
    return targets;
}

// The help file's own texts as viewers decode them: in the code page of its language (0x804).
QByteArray codePage936(const QString& text)
{
    return encodeGb18030(text); // equal to GBK for every character used here
}

// The entries of "#SYSTEM" (a version word, then code, length and data of each), by code.
QMap<int, QByteArray> systemEntries(const QByteArray& system)
{
    QMap<int, QByteArray> entries;
    // Starts after the four-byte version word. For a code 3 entry of length 9 at offset 4, the
    // data is bytes 8 to 16 and the next entry starts at 17. A repeated code keeps the last entry,
    // and a length past the end yields a shorter mid().
    for (qsizetype at = 4; at + 4 <= system.size();) {
        const int code = qFromLittleEndian<quint16>(system.constData() + at);
        const int length = qFromLittleEndian<quint16>(system.constData() + at + 2);
        entries.insert(code, system.mid(at + 4, length));
        at += 4 + length;
    }
    return entries;
}

// The zero-ended string at offset of "#STRINGS".
QByteArray stringAt(const QByteArray& strings, quint32 offset)
{
    // Without a zero byte after the offset, the result is empty.
    const qsizetype end = strings.indexOf('\0', offset);
    return end < 0 ? QByteArray() : strings.mid(offset, end - offset);
}

// Name and page of every entry of a contents or index file.
QList<QPair<QString, QString>> sitemapEntries(const QString& sitemap)
{
    // Name and Local params must be adjacent with no space between them; Local gets a leading
    // slash to match object names.
    static const QRegularExpression entry(
        QStringLiteral("<param name=\"Name\" value=\"([^\"]*)\"><param name=\"Local\" value=\"([^\"]*)\">"));
    QList<QPair<QString, QString>> entries;
    for (const QRegularExpressionMatch& match : entry.globalMatch(sitemap))
        entries.append({match.captured(1), u'/' + match.captured(2)});
    return entries;
}

} // namespace

// Registers the enums so QFETCH can take them as data columns.
Q_DECLARE_METATYPE(LayoutKind)
Q_DECLARE_METATYPE(HelpFileState)

class TestHelpFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void builtInVersionsCarryTheirDigests()
    {
        const BuiltInHelpFile& compact = builtInHelpFile(LayoutKind::Compact);
        const BuiltInHelpFile& large = builtInHelpFile(LayoutKind::Large);
        for (const BuiltInHelpFile* version : {&compact, &large}) {
            // ITSF is the signature a compiled help file begins with.
            QVERIFY(version->bytes.startsWith("ITSF"));
            QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$"))
                        .match(QString::fromLatin1(version->digest))
                        .hasMatch());
            // The stored digest must be the lowercase hex MD5 of the very bytes shipped with it.
            QCOMPARE(QCryptographicHash::hash(version->bytes, QCryptographicHash::Md5).toHex(),
                     version->digest);
            // The compiler's time stamp is cleared, so the same sources give the same file.
            QCOMPARE(version->bytes.mid(0x10, 4), QByteArray(4, '\0'));
        }
        // The two layouts must yield different files, so neither layout is handed the other's
        // version.
        QVERIFY(compact.bytes != large.bytes);
    }

    void independentReaderFindsExactlyThePages_data()
    {
        QTest::addColumn<LayoutKind>("layout");
        QTest::newRow("compact") << LayoutKind::Compact;
        QTest::newRow("large") << LayoutKind::Large;
    }
    void independentReaderFindsExactlyThePages()
    {
        QFETCH(LayoutKind, layout);
        QTemporaryDir run;
        const QString path = helpFileIn(run);
        // A fresh folder has no file yet, so ensureHelpFile must report Written.
        QCOMPARE(ensureHelpFile(path, builtInHelpFile(layout)), HelpFileState::Written);

        const QMap<QString, QByteArray> extracted =
            extractWithChmlibTool(path, run.filePath(QStringLiteral("x")));
        QVERIFY(!extracted.isEmpty());
        QStringList pages;
        // Only .htm objects count as pages; system objects and pictures stay out of the comparison
        // with helpPageNames.
        for (const QString& name : extracted.keys()) {
            if (name.endsWith(QStringLiteral(".htm")))
                pages << name;
        }
        QStringList expected = helpPageNames();
        pages.sort();
        expected.sort();
        QCOMPARE(pages, expected);

        // Our reader gives the same bytes as the independent one, for every object.
        const ChmArchive archive(path);
        QVERIFY(archive.isOpen());
        for (auto object = extracted.cbegin(); object != extracted.cend(); ++object)
            QCOMPARE(archive.read(object.key()), std::optional<QByteArray>(object.value()));
        QVERIFY(archive.objectNames().contains(QStringLiteral("/参考值.htm")));
    }

    // A viewer that decodes the file's texts by its language's code page (936 for 0x804) shows
    // the title and finds the home page, the contents and the index.
    void textsAreInTheDeclaredCodePage_data() { independentReaderFindsExactlyThePages_data(); }
    void textsAreInTheDeclaredCodePage()
    {
        QFETCH(LayoutKind, layout);
        QTemporaryDir run;
        const QString path = helpFileIn(run);
        QCOMPARE(ensureHelpFile(path, builtInHelpFile(layout)), HelpFileState::Written);
        const ChmArchive archive(path);
        const QByteArray title = codePage936(QStringLiteral("Tavrik超声工作站使用帮助"));
        const QByteArray home = codePage936(QStringLiteral("帮助首页.htm"));

        // value_or gives empty bytes for a missing object; systemEntries then returns an empty map
        // and every value below compares as empty.
        const QMap<int, QByteArray> system =
            systemEntries(archive.read(QStringLiteral("/#SYSTEM")).value_or(""));
        // Code 4 begins with the 32-bit language id, 0x804.
        QCOMPARE(qFromLittleEndian<quint32>(system.value(4).constData()), 0x0804u);
        // Codes 3 and 2 hold the title and the home page in code page 936, each with a closing
        // zero; codes 0 and 1 name the contents and index, 9 bytes counting the zero.
        QCOMPARE(system.value(3), title + '\0');
        QCOMPARE(system.value(2), home + '\0');
        QCOMPARE(system.value(0), QByteArray("help.hhc", 9));
        QCOMPARE(system.value(1), QByteArray("help.hhk", 9));

        // The window a viewer opens: its caption, contents, index and home page.
        const QByteArray windows = archive.read(QStringLiteral("/#WINDOWS")).value_or("");
        const QByteArray strings = archive.read(QStringLiteral("/#STRINGS")).value_or("");
        // The window record starts after an 8-byte header whose first word must be 1, and must
        // reach at least 0x70 bytes for the reads below.
        QVERIFY(windows.size() >= 8 + 0x70);
        QCOMPARE(qFromLittleEndian<quint32>(windows.constData()), 1u);
        const char* window = windows.constData() + 8;
        // Each field read here holds an offset into #STRINGS: 0x14 the caption, 0x60 the contents,
        // 0x64 the index, 0x6c the home page.
        QCOMPARE(stringAt(strings, qFromLittleEndian<quint32>(window + 0x14)), title);
        QCOMPARE(stringAt(strings, qFromLittleEndian<quint32>(window + 0x60)), QByteArray("help.hhc"));
        QCOMPARE(stringAt(strings, qFromLittleEndian<quint32>(window + 0x64)), QByteArray("help.hhk"));
        QCOMPARE(stringAt(strings, qFromLittleEndian<quint32>(window + 0x6c)), home);
        // Decoded back, the home page name must name an object the archive can read.
        QVERIFY(archive.read(u'/' + decodeGb18030(home)));
    }

    // The contents pane lists the pages under the tabs' names, the index lists each page
    // once by its button's caption; every entry opens a page of the file.
    void contentsAndIndexListEveryPage_data()
    {
        QTest::addColumn<LayoutKind>("layout");
        QTest::addColumn<QString>("sitemap");
        // Four rows: each layout with the contents file (.hhc) and with the index file (.hhk).
        for (const QString sitemap : {QStringLiteral("/help.hhc"), QStringLiteral("/help.hhk")}) {
            QTest::addRow("compact %s", qPrintable(sitemap)) << LayoutKind::Compact << sitemap;
            QTest::addRow("large %s", qPrintable(sitemap)) << LayoutKind::Large << sitemap;
        }
    }
    void contentsAndIndexListEveryPage()
    {
        QFETCH(LayoutKind, layout);
        QFETCH(QString, sitemap);
        QTemporaryDir run;
        const QString path = helpFileIn(run);
        QCOMPARE(ensureHelpFile(path, builtInHelpFile(layout)), HelpFileState::Written);
        const ChmArchive archive(path);
        const std::optional<QByteArray> bytes = archive.read(sitemap);
        QVERIFY(bytes);
        // The UTF-8 bytes of a page name must not appear, so the sitemap is not written in UTF-8.
        QVERIFY(!bytes->contains(QStringLiteral("参考值").toUtf8()));
        const QString text = decodeGb18030(*bytes);
        // Re-encoding the decoded text must give the original bytes, which fails if any sequence
        // did not decode as GB18030.
        QCOMPARE(codePage936(text), *bytes);

        QList<QPair<QString, QString>> expected;
        for (const HelpTab tab : {HelpTab::Knowledge, HelpTab::Help}) {
            for (const HelpPageEntry& page : helpPages(tab))
                expected.append({QString::fromUtf16(page.caption), QString::fromUtf16(page.page)});
        }
        QList<QPair<QString, QString>> entries = sitemapEntries(text);
        // Only the contents file ends in c; its two group entries are not in helpPages and are
        // removed, one each, before comparing.
        if (sitemap.endsWith(u'c')) {
            // The two group entries open the first page of their tab.
            QVERIFY(entries.removeOne({QStringLiteral("帮助"), QStringLiteral("/帮助首页.htm")}));
            QVERIFY(entries.removeOne({QStringLiteral("知识"), QStringLiteral("/参考值.htm")}));
        }
        // Every remaining entry must open an object of the archive.
        for (const auto& entry : std::as_const(entries))
            QVERIFY2(archive.read(entry.second), qPrintable(entry.second));
        // Sorting both sides ignores sitemap order, but duplicates still count, so each page must
        // appear exactly once.
        std::sort(entries.begin(), entries.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(entries, expected);
    }

    // Every link and picture of every page names an object of the same file; pictures decode.
    void linksAndPicturesResolveInsideTheFile()
    {
        QTemporaryDir run;
        // HelpFile pairs the path with the built-in version; ensure writes it into the fresh
        // folder.
        const HelpFile help(helpFileIn(run), builtInHelpFile(LayoutKind::Large));
        QCOMPARE(help.ensure(), HelpFileState::Written);
        int pictures = 0;
        for (const QString& page : helpPageNames()) {
            const std::optional<QByteArray> html = help.read(page);
            QVERIFY2(html.has_value(), qPrintable(page));
            // Links are resolved against the page's own address, so relative targets such as
            // images/a.png name objects inside the same file.
            const QUrl address = helpAddress(help.path(), page);
            for (const QString& target : referencesIn(QString::fromUtf8(*html))) {
                const HelpLocation location = helpLocation(address.resolved(QUrl(target)));
                // A link leaving the file or using another scheme gives an invalid location and
                // fails here.
                QVERIFY2(location.isValid() && location.helpFile == help.path(),
                         qPrintable(page + u' ' + target));
                const std::optional<QByteArray> object = help.read(location.object);
                QVERIFY2(object.has_value(), qPrintable(page + u' ' + target));
                if (location.object.endsWith(QStringLiteral(".png"))) {
                    QVERIFY2(!QImage::fromData(*object).isNull(), qPrintable(target));
                    ++pictures;
                }
            }
        }
        // Across all pages, at least three PNG objects must have decoded.
        QVERIFY(pictures >= 3);
    }

    void ensureRestoresTheBuiltInVersion_data()
    {
        QTest::addColumn<QString>("onDisk");
        QTest::addColumn<HelpFileState>("state");
        QTest::newRow("missing") << "missing" << HelpFileState::Written;
        QTest::newRow("current") << "current" << HelpFileState::Current;
        QTest::newRow("empty") << "empty" << HelpFileState::Written;
        QTest::newRow("truncated") << "truncated" << HelpFileState::Written;
        QTest::newRow("one byte changed") << "flipped" << HelpFileState::Written;
        QTest::newRow("other layout's version") << "other" << HelpFileState::Written;
        QTest::newRow("folder in the way") << "folder" << HelpFileState::Unwritable;
        QTest::newRow("run folder missing") << "no run folder" << HelpFileState::Unwritable;
    }
    void ensureRestoresTheBuiltInVersion()
    {
        QFETCH(QString, onDisk);
        QFETCH(HelpFileState, state);
        const BuiltInHelpFile& builtIn = builtInHelpFile(LayoutKind::Compact);
        QTemporaryDir run;
        QString path = helpFileIn(run);
        QByteArray flipped = builtIn.bytes;
        // XOR with 0x55 always changes the byte, so the copy differs from the built-in one in
        // exactly one byte.
        flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x55);
        const QMap<QString, QByteArray> contents{
            {QStringLiteral("current"), builtIn.bytes},
            {QStringLiteral("empty"), QByteArray()},
            {QStringLiteral("truncated"), builtIn.bytes.left(builtIn.bytes.size() / 3)},
            {QStringLiteral("flipped"), flipped},
            {QStringLiteral("other"), builtInHelpFile(LayoutKind::Large).bytes},
        };
        // Only the rows listed in contents write a file; missing, folder and no run folder write
        // nothing.
        if (contents.contains(onDisk))
            writeFile(path, contents[onDisk]);
        if (onDisk == QStringLiteral("folder"))
            QVERIFY(QDir().mkpath(path));
        if (onDisk == QStringLiteral("no run folder"))
            path = run.filePath(QStringLiteral("gone/")) + QString::fromUtf16(kHelpFileName);
        // A current file is left alone: its time stamp does not move.
        const QDateTime old = QDateTime::currentDateTime().addDays(-3);
        // Only the current row back-dates its file by three days; the file is opened ReadWrite so
        // setFileTime has an open handle.
        if (onDisk == QStringLiteral("current")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite) &&
                    file.setFileTime(old, QFileDevice::FileModificationTime));
        }

        QCOMPARE(ensureHelpFile(path, builtIn), state);
        // Unwritable rows leave nothing to compare, so the content checks are skipped.
        if (state == HelpFileState::Unwritable)
            return;
        QCOMPARE(contentOf(path), builtIn.bytes);
        // A rewritten file gets a fresh time stamp, well after old plus ten seconds; only the
        // untouched current copy stays older.
        QCOMPARE(QFileInfo(path).lastModified() < old.addSecs(10), state == HelpFileState::Current);
        // A second call right after must find the file current.
        QCOMPARE(ensureHelpFile(path, builtIn), HelpFileState::Current);
    }

    // The compiled-file parser only sees the built-in version.
    void readsOnlyTheBuiltInVersion()
    {
        QTemporaryDir run;
        const BuiltInHelpFile& builtIn = builtInHelpFile(LayoutKind::Compact);
        const HelpFile help(helpFileIn(run), builtIn);
        // Before ensure there is no file, so read returns nullopt.
        QVERIFY(!help.read(QStringLiteral("/参考值.htm")).has_value());
        QCOMPARE(help.ensure(), HelpFileState::Written);
        const std::optional<QByteArray> page = help.read(QStringLiteral("/参考值.htm"));
        QVERIFY(page.has_value() && page->contains("<title>"));
        // A name absent from the file also gives nullopt.
        QVERIFY(!help.read(QStringLiteral("/没有这页.htm")).has_value());

        // A damaged copy with an intact header: nothing is read, nothing crashes.
        QByteArray damaged = builtIn.bytes;
        // Sets every seventh byte from 0x100 on to 0xff, leaving the first 0x100 bytes intact.
        for (qsizetype at = 0x100; at < damaged.size(); at += 7)
            damaged[at] = char(0xff);
        // The damaged copy no longer equals the built-in bytes and must yield nothing, and so must
        // the 4096-byte truncation after it.
        writeFile(help.path(), damaged);
        QVERIFY(!help.read(QStringLiteral("/参考值.htm")).has_value());
        writeFile(help.path(), builtIn.bytes.left(4096));
        QVERIFY(!help.read(QStringLiteral("/参考值.htm")).has_value());
    }

    void addressesNameTheFileAndTheObject_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("object");
        // Each row puts 帮助.chm in folder, resolves link against the address of /参考值.htm and
        // expects object; an empty object means the location must be invalid.
        QTest::newRow("page itself") << "/opt/tavrik"
                                     << ""
                                     << "/参考值.htm";
        QTest::newRow("sibling page") << "/opt/tavrik"
                                      << "头颅.htm"
                                      << "/头颅.htm";
        QTest::newRow("picture in a folder") << "/opt/tavrik"
                                             << "images/a.png"
                                             << "/images/a.png";
        QTest::newRow("anchor on the page") << "/opt/tavrik"
                                            << "#login"
                                            << "/参考值.htm";
        // Blank, #, %, ? and :: in the folder must survive the round trip through the URL.
        QTest::newRow("blank and hash in the folder") << "/home/a b/#1 诊室"
                                                      << "头颅.htm"
                                                      << "/头颅.htm";
        QTest::newRow("percent and question mark") << "/data/100%?x"
                                                   << "images/a.png"
                                                   << "/images/a.png";
        QTest::newRow("double colon in the folder") << "/srv/a::b"
                                                    << "头颅.htm"
                                                    << "/头颅.htm";
        // Climbing above the file's root must give no location.
        QTest::newRow("climbing out of the file") << "/opt/tavrik"
                                                  << "../x.htm"
                                                  << "";
        QTest::newRow("other scheme") << "/opt/tavrik"
                                      << "http://example.org/x.htm"
                                      << "";
    }
    void addressesNameTheFileAndTheObject()
    {
        QFETCH(QString, folder);
        QFETCH(QString, link);
        QFETCH(QString, object);
        const QString file = folder + QStringLiteral("/帮助.chm");
        const QUrl address = helpAddress(file, QStringLiteral("/参考值.htm"));
        // The fully decoded path must read file::/object, so characters the URL itself would treat
        // specially have to come back unchanged.
        QCOMPARE(address.scheme() + u':' + address.path(QUrl::FullyDecoded),
                 QStringLiteral("its:") + file + QStringLiteral("::/参考值.htm"));
        // An empty link checks the page's own address.
        const HelpLocation location = helpLocation(link.isEmpty() ? address : address.resolved(QUrl(link)));
        // Valid exactly when the row expects an object.
        QCOMPARE(location.isValid(), !object.isEmpty());
        if (location.isValid()) {
            QCOMPARE(location.helpFile, file);
            QCOMPARE(location.object, object);
        }
    }
};

QTEST_GUILESS_MAIN(TestHelpFile)
#include "TestHelpFile.moc"
