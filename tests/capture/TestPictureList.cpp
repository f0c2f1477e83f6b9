/*
 * Checks PictureList, which writes each grabbed picture as a bitmap into a picture folder under a
 * desktop directory and names the file by the clock's time. An entry is listed, with entryAdded,
 * only once its file is complete, and filesWritten waits for pending writes. The Pictures fixture
 * builds the list over a temporary desktop, a ManualClock set to kGrabTime and 64 x 64 thumbnails;
 * its grab helper advances the clock one second per picture. Further tests cover the folder note,
 * thumbnails, removing, clearing and moving entries into a patient folder. They also cover
 * checkPatientFolderName, which trims and judges a typed name, and checkDesktopFolderSizes, which
 * reports folder sizes through ScriptedPrompts.
 */
#include "app/Prompts.h"
#include "capture/DesktopFolderCheck.h"
#include "capture/PatientFolderName.h"
#include "capture/PictureList.h"
#include "support/ManualClock.h"
#include "support/ScriptedPrompts.h"
#include "support/WriteLimits.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tavrik;

// Registers PictureFileAction for the data column of removingTheThirdOfFiveAndThoseBefore.
Q_DECLARE_METATYPE(tavrik::PictureFileAction)

namespace {

// Month, day, hour, minute and second are all single digits, so file names show where leading
// zeros are left out.
const QDateTime kGrabTime(QDate(2024, 5, 6), QTime(9, 3, 7));

// An RGB32 picture of one colour, so any pixel read back identifies the grab.
QImage filled(QSize size, QRgb colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// A distinct colour per grab, so files and thumbnails can be told apart.
QRgb colourOf(int grab)
{
    // Grabs 0 to 4, the ones used here, stay inside 0-255 per channel: grab 0 is (0, 255, 100) and
    // grab 4 is (160, 95, 100).
    return qRgb(40 * grab, 255 - 40 * grab, 100);
}

// Bounding rectangle of every pixel that is not pure white, or an empty QRect for an all-white
// image. The thumbnail rows expect it to frame exactly the drawn picture, so the area around the
// picture must be white.
QRect paintedRect(const QImage& image)
{
    QRect painted;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                painted |= QRect(x, y, 1, 1);
        }
    }
    return painted;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty bytes, so a missing file never matches expected
    // content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// resize extends the file without writing its bytes, so a file of some hundred megabytes is made
// quickly. QVERIFY in this void helper records a failure but returns only from the helper, not
// from the calling test.
void writeSparseFile(const QString& path, qint64 bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(bytes));
}

// A picture list over an empty temporary desktop, the clock at 9:03:07 on 6 May 2024.
struct Pictures
{
    // desktop and clock are declared before list, which is built from both.
    Pictures() : list(desktop.path(), clock, QSize(64, 64)) {}

    QString folder() const { return desktop.filePath(PictureList::folderName()); }
    // Grabs pictures in consecutive seconds and waits for their files.
    QStringList grab(int count)
    {
        // Each grab gets its own second, so names never need a suffix. filesWritten makes every
        // file exist and every entry listed before the paths are returned.
        QStringList paths;
        for (int i = 0; i < count; ++i) {
            paths << list.addGrabbedPicture(filled(QSize(40, 30), colourOf(i)));
            clock.advanceSecs(1);
        }
        list.filesWritten();
        return paths;
    }
    // For the 40 x 30 grabs, the centre pixel of the 64 x 64 thumbnail lies inside the scaled
    // picture.
    QRgb thumbnailColour(int index) const { return list.thumbnail(index).pixel(32, 32); }

    QTemporaryDir desktop;
    test::ManualClock clock{kGrabTime};
    PictureList list;
};

} // namespace

// The picture list's files on the desktop, its thumbnails and captions, removing and moving.
class TestPictureList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void theFirstGrabCreatesTheFolderAndItsNoteOnce()
    {
        Pictures p;
        QVERIFY(!QFileInfo::exists(p.folder()));
        p.grab(1);
        const QString note = QDir(p.folder()).filePath(QStringLiteral("说明.txt"));
        const QByteArray bytes = fileBytes(note);
        // The note is a fixed 256 bytes, equal to readmeBytes.
        QCOMPARE(bytes.size(), 256);
        QVERIFY(bytes.startsWith(QByteArray::fromHex("cbb5c3f7a3ba0d0a0d0a2020202020"))); // "说明：" in GBK
        QCOMPARE(bytes, PictureList::readmeBytes());
        QVERIFY(bytes.endsWith("\r\n          \r\n     "));

        // The note is never rewritten while the folder exists.
        QFile edited(note);
        QVERIFY(edited.open(QIODevice::WriteOnly));
        edited.write("edited by hand");
        edited.close();
        p.grab(1);
        QCOMPARE(fileBytes(note), QByteArray("edited by hand"));
        // The note plus the two grabbed bitmaps.
        QCOMPARE(QDir(p.folder()).entryList(QDir::Files).size(), 3);
    }

    void filesAreNamedByTheTimeOfTheGrab_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        // Captions start with a space and repeat the time part of the name, without date or
        // extension.
        QTest::newRow("no leading zeros") << kGrabTime << "2024-5-6 9-3-7.bmp"
                                          << " 9-3-7";
        QTest::newRow("two digits") << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))
                                    << "2024-12-31 23-59-59.bmp"
                                    << " 23-59-59";
        QTest::newRow("midnight") << QDateTime(QDate(2025, 1, 1), QTime(0, 0)) << "2025-1-1 0-0-0.bmp"
                                  << " 0-0-0";
    }
    void filesAreNamedByTheTimeOfTheGrab()
    {
        QFETCH(QDateTime, time);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        Pictures p;
        p.clock.set(time);
        QSignalSpy added(&p.list, &PictureList::entryAdded);
        // addGrabbedPicture returns the path at once; filesWritten then waits for the file, so the
        // caption and entryAdded can be checked.
        const QString path = p.list.addGrabbedPicture(filled(QSize(40, 30), colourOf(1)));
        QCOMPARE(path, QDir(p.folder()).filePath(name));
        p.list.filesWritten();
        QCOMPARE(p.list.caption(0), caption);
        QCOMPARE(added.count(), 1);
        // A bitmap file by content, holding the grab as it was.
        QImageReader reader(path);
        // Deciding by content proves the bytes form a bitmap, not just that the name ends in .bmp.
        reader.setDecideFormatFromContent(true);
        QCOMPARE(reader.format(), QByteArray("bmp"));
        const QImage stored = reader.read();
        QCOMPARE(stored.size(), QSize(40, 30));
        QCOMPARE(stored.pixel(5, 5), colourOf(1));
    }

    void grabsWithinOneSecondKeepEveryPicture()
    {
        Pictures p;
        // A file of this second from an earlier run is not overwritten either.
        QDir().mkpath(p.folder());
        const QString earlier = QDir(p.folder()).filePath(QStringLiteral("2024-5-6 9-3-7.bmp"));
        QFile file(earlier);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("earlier run");
        file.close();

        // With the plain name taken, numbering starts at (2) and rises with each further grab in
        // the same second; the caption carries the suffix.
        QStringList names;
        for (int i = 0; i < 3; ++i)
            names << QFileInfo(p.list.addGrabbedPicture(filled(QSize(4, 4), colourOf(i)))).fileName();
        QCOMPARE(names,
                 QStringList({"2024-5-6 9-3-7(2).bmp", "2024-5-6 9-3-7(3).bmp", "2024-5-6 9-3-7(4).bmp"}));
        p.list.filesWritten();
        QCOMPARE(fileBytes(earlier), QByteArray("earlier run"));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(QImage(p.list.entryPath(i)).pixel(0, 0), colourOf(i));
        QCOMPARE(p.list.caption(1), QStringLiteral(" 9-3-7(3)"));

        // A new second frees the plain name again.
        p.clock.advanceSecs(1);
        QCOMPARE(QFileInfo(p.list.addGrabbedPicture(filled(QSize(4, 4), 0))).fileName(),
                 QStringLiteral("2024-5-6 9-3-8.bmp"));
    }

    // The commands that take entries off, given while the first grab's file is still being
    // written (so before it is listed), then a second grab in the same second: the second gets a
    // name of its own.
    void anEntryTakenOffWhileItsFileIsWrittenKeepsItsPicture_data()
    {
        QTest::addColumn<int>("command");
        // command picks removeEntry, removeThrough or clear, each with KeepFile, as the branch
        // below shows.
        QTest::newRow("删此项不删文件") << 0;
        QTest::newRow("删此项及之前项不删文件") << 1;
        QTest::newRow("清空不删除图片") << 2;
    }
    void anEntryTakenOffWhileItsFileIsWrittenKeepsItsPicture()
    {
        QFETCH(int, command);
        Pictures p;
        // A full-resolution frame: its file takes a moment to write.
        const QString first = p.list.addGrabbedPicture(filled(QSize(4000, 3000), colourOf(0)));
        if (command == 0)
            p.list.removeEntry(0, PictureFileAction::KeepFile);
        else if (command == 1)
            p.list.removeThrough(0, PictureFileAction::KeepFile);
        else
            p.list.clear(PictureFileAction::KeepFile);
        // Same clock second as the first grab, whose entry is already off the list; the two paths
        // must still differ, and each file must hold its own colour.
        const QString second = p.list.addGrabbedPicture(filled(QSize(40, 30), colourOf(1)));
        p.list.filesWritten();
        QVERIFY(first != second);
        QCOMPARE(QImage(first).pixel(0, 0), colourOf(0));
        QCOMPARE(QImage(second).pixel(0, 0), colourOf(1));
    }

    // A program stopped at any moment must never leave a listed picture without its file: a grab
    // is listed once its file is whole under its name, from the event loop or at once when waited
    // for.
    void aGrabIsListedOnlyOnceItsFileIsComplete_data()
    {
        QTest::addColumn<bool>("waited");
        QTest::newRow("from the event loop") << false;
        QTest::newRow("waited for") << true;
    }
    void aGrabIsListedOnlyOnceItsFileIsComplete()
    {
        QFETCH(bool, waited);
        Pictures p;
        QList<qint64> sizeWhenListed;
        // Records the file size at the moment each entry is listed; the list is the context
        // object, so the connection ends with it.
        connect(&p.list, &PictureList::entryAdded, &p.list, [&p, &sizeWhenListed](int index) {
            sizeWhenListed << QFileInfo(p.list.entryPath(index)).size();
        });
        // A full-resolution frame: its file takes a moment to write.
        const QString path = p.list.addGrabbedPicture(filled(QSize(4000, 3000), colourOf(0)));
        // Either filesWritten waits for the write, or QTRY_COMPARE runs the event loop until the
        // entry is listed or its timeout passes.
        if (waited)
            p.list.filesWritten();
        else
            QTRY_COMPARE(p.list.count(), 1);
        QCOMPARE(p.list.entryPath(0), path);
        QCOMPARE(sizeWhenListed.size(), 1);
        // 4000 * 3000 * 3 = 36,000,000 bytes of pixel data, so a larger size means the whole
        // picture was on disk when entryAdded fired; the size also equals the final size.
        QVERIFY(sizeWhenListed.first() > 4000 * 3000 * 3);
        QCOMPARE(sizeWhenListed.first(), QFileInfo(path).size());
        QCOMPARE(p.thumbnailColour(0), colourOf(0));
    }

    // A write the disk refuses lists nothing and says so; nothing half-written stays behind.
    void aGrabWhoseFileCannotBeWrittenIsNotListed()
    {
        Pictures p;
        p.grab(1);
        QSignalSpy notFiled(&p.list, &PictureList::grabNotFiled);
        QSignalSpy added(&p.list, &PictureList::entryAdded);
        {
            // Limits the size of files the process may write to 4096 bytes inside this block, and
            // a 400 x 300 bitmap is larger, so its write fails; the test is skipped where no such
            // limit can be set.
            test::FileSizeLimit full(4096);
            if (!full.active())
                QSKIP("no file size limit here");
            const QString path = p.list.addGrabbedPicture(filled(QSize(400, 300), colourOf(1)));
            p.list.filesWritten();
            QCOMPARE(notFiled.count(), 1);
            // grabNotFiled carries the path that addGrabbedPicture returned, and no file remains
            // at that path.
            QCOMPARE(notFiled.first().first().toString(), path);
            QVERIFY(!QFileInfo::exists(path));
        }
        QCOMPARE(added.count(), 0);
        QCOMPARE(p.list.count(), 1);
        // Hidden files are listed too, so a hidden leftover would also be counted.
        QCOMPARE(QDir(p.folder()).entryList(QDir::Files | QDir::Hidden).size(),
                 2); // 说明.txt, the first grab
        // After the block, grabs are filed again.
        p.grab(1);
        QCOMPARE(p.list.count(), 2);
    }

    void thumbnailsAreCentredAndNeverEnlarged_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("thumbnail");
        QTest::addColumn<QRect>("painted");
        // 1920 x 1080 shrinks by 64 / 1920 to 64 x 36, centred at y = (64 - 36) / 2 = 14.
        QTest::newRow("full HD, compact") << QSize(1920, 1080) << QSize(64, 64) << QRect(0, 14, 64, 36);
        // 100 x 200 shrinks to 32 x 64, centred at x = (64 - 32) / 2 = 16.
        QTest::newRow("tall, compact") << QSize(100, 200) << QSize(64, 64) << QRect(16, 0, 32, 64);
        // 20 x 10 keeps its size inside 75 x 75: (75 - 20) / 2 = 27.5 → 27 and (75 - 10) / 2 =
        // 32.5 → 32.
        QTest::newRow("small, large layout") << QSize(20, 10) << QSize(75, 75) << QRect(27, 32, 20, 10);
    }
    void thumbnailsAreCentredAndNeverEnlarged()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, thumbnail);
        QFETCH(QRect, painted);
        QTemporaryDir desktop;
        test::ManualClock clock;
        PictureList list(desktop.path(), clock, thumbnail);
        // A black picture, so paintedRect finds exactly where it was drawn.
        list.addGrabbedPicture(filled(picture, qRgb(0, 0, 0)));
        list.filesWritten();
        QCOMPARE(list.thumbnail(0).size(), thumbnail);
        QCOMPARE(paintedRect(list.thumbnail(0)), painted);
    }

    void removingTheThirdOfFiveAndThoseBefore_data()
    {
        QTest::addColumn<PictureFileAction>("action");
        QTest::addColumn<int>("filesLeft"); // of the four the test did not delete itself
        QTest::newRow("keep files") << PictureFileAction::KeepFile << 4;
        QTest::newRow("delete files") << PictureFileAction::DeleteFile << 2;
    }
    void removingTheThirdOfFiveAndThoseBefore()
    {
        QFETCH(PictureFileAction, action);
        QFETCH(int, filesLeft);
        Pictures p;
        const QStringList paths = p.grab(5);
        // A file the user already deleted is no obstacle.
        QFile::remove(paths[0]);
        QSignalSpy removed(&p.list, &PictureList::entriesRemoved);
        // removeThrough(2) takes entries 0 to 2 off the list with one entriesRemoved. With
        // DeleteFile the files of entries 1 and 2 go, leaving 2 of paths 1 to 4; KeepFile leaves
        // all 4. The already deleted file of entry 0 causes no failure.
        p.list.removeThrough(2, action);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(p.list.count(), 2);
        QCOMPARE(p.list.entryPath(0), paths[3]);
        QCOMPARE(p.list.entryPath(1), paths[4]);
        // Thumbnails move with their entries.
        QCOMPARE(p.thumbnailColour(0), colourOf(3));
        QCOMPARE(p.thumbnailColour(1), colourOf(4));
        int onDisk = 0;
        for (const QString& path : paths.mid(1))
            onDisk += QFileInfo::exists(path);
        QCOMPARE(onDisk, filesLeft);
    }

    void removingOneEntryAndClearing()
    {
        Pictures p;
        const QStringList paths = p.grab(3);
        // DeleteFile removes the file of entry 1, and entry 2's thumbnail moves down to index 1.
        p.list.removeEntry(1, PictureFileAction::DeleteFile);
        QCOMPARE(p.list.count(), 2);
        QVERIFY(!QFileInfo::exists(paths[1]));
        QCOMPARE(p.thumbnailColour(1), colourOf(2));
        p.list.removeEntry(0, PictureFileAction::KeepFile);
        QVERIFY(QFileInfo::exists(paths[0]));
        QCOMPARE(p.list.entryPath(0), paths[2]);

        p.grab(2);
        p.list.clear(PictureFileAction::KeepFile);
        QCOMPARE(p.list.count(), 0);
        // Files of entries 0 and 2 from the first grabs plus the two new ones, all kept by clear
        // with KeepFile.
        QCOMPARE(QDir(p.folder()).entryList({QStringLiteral("*.bmp")}).size(), 4);
        const QStringList more = p.grab(2);
        p.list.clear(PictureFileAction::DeleteFile);
        QVERIFY(!QFileInfo::exists(more[0]) && !QFileInfo::exists(more[1]));
        // Only the two newest files are deleted; the four earlier ones stay.
        QCOMPARE(QDir(p.folder()).entryList({QStringLiteral("*.bmp")}).size(), 4);
    }

    void movingFromTheSecondOfFourIntoAPatientFolder()
    {
        Pictures p;
        const QStringList paths = p.grab(4);
        // The outer half-width space and the trailing full-width space are trimmed, and the inner
        // space is kept.
        const PatientFolderName checked = checkPatientFolderName(QStringLiteral(" 张 三　"));
        QCOMPARE(checked.verdict, PatientNameVerdict::Accepted);
        QCOMPARE(checked.name, QStringLiteral("张 三"));
        // A picture of the same name already in the patient folder is not replaced.
        const QDir patient(QDir(p.folder()).filePath(QStringLiteral("张 三")));
        QDir().mkpath(patient.path());
        const QString taken = patient.filePath(QFileInfo(paths[3]).fileName());
        QFile file(taken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("older picture");
        file.close();

        // Entries 1 to 3 leave the list. Entries 1 and 2 move into the patient folder under their
        // own names, while entry 3, whose name is taken there, stays where it was, and the older
        // file is kept.
        p.list.moveToPatientFolder(checked.name, 1, 3);
        QCOMPARE(p.list.count(), 1);
        QCOMPARE(p.list.entryPath(0), paths[0]);
        for (int i = 1; i < 3; ++i) {
            QVERIFY(!QFileInfo::exists(paths[i]));
            QCOMPARE(QImage(patient.filePath(QFileInfo(paths[i]).fileName())).pixel(0, 0), colourOf(i));
        }
        QCOMPARE(fileBytes(taken), QByteArray("older picture"));
        QVERIFY(QFileInfo::exists(paths[3]));
    }

    void patientNamesThatAreNoFolderNamesAreRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<PatientNameVerdict>("verdict");
        QTest::addColumn<QString>("name");
        const auto refused = PatientNameVerdict::NotFolderName;
        // Blank input gives Blank with an empty name; refused names come back as typed.
        QTest::newRow("empty") << "" << PatientNameVerdict::Blank << "";
        QTest::newRow("blanks, half and full width") << " 　 " << PatientNameVerdict::Blank << "";
        QTest::newRow("outer blanks go, inner stay") << "  李 四 " << PatientNameVerdict::Accepted << "李 四";
        QTest::newRow("name with a full stop inside") << "Anna.B" << PatientNameVerdict::Accepted << "Anna.B";
        // COM10 passes while con and LPT1.txt are refused, so device names are matched exactly,
        // with or without an extension.
        QTest::newRow("COM10 is no device") << "COM10" << PatientNameVerdict::Accepted << "COM10";
        QTest::newRow("parent folder") << ".." << refused << "..";
        QTest::newRow("climbing out") << "../x" << refused << "../x";
        QTest::newRow("backslash") << "a\\b" << refused << "a\\b";
        QTest::newRow("colon") << "王:五" << refused << "王:五";
        QTest::newRow("question mark") << "王五?" << refused << "王五?";
        QTest::newRow("tab") << "王\t五" << refused << "王\t五";
        QTest::newRow("device name") << "con" << refused << "con";
        QTest::newRow("device name with extension") << "LPT1.txt" << refused << "LPT1.txt";
        QTest::newRow("trailing full stop") << "赵六." << refused << "赵六.";
        // 86 characters of U+5F20 are refused.
        QTest::newRow("too long") << QString(86, QChar(0x5f20)) << refused << QString(86, QChar(0x5f20));
    }
    void patientNamesThatAreNoFolderNamesAreRefused()
    {
        QFETCH(QString, typed);
        QFETCH(PatientNameVerdict, verdict);
        QFETCH(QString, name);
        const PatientFolderName checked = checkPatientFolderName(typed);
        QCOMPARE(checked.verdict, verdict);
        QCOMPARE(checked.name, name);
    }

    void withoutADesktopFolderNothingIsWritten()
    {
        test::ManualClock clock{kGrabTime};
        // With an empty desktop path the returned path is the bare file name, nothing is written,
        // and the entry is listed without waiting.
        PictureList list(QString(), clock, QSize(64, 64));
        const QString path = list.addGrabbedPicture(filled(QSize(4, 4), 0));
        QCOMPARE(path, QStringLiteral("2024-5-6 9-3-7.bmp"));
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(list.count(), 1);
        // Moving still takes the entry off the list, and no picture folder appears relative to the
        // working directory.
        list.moveToPatientFolder(QStringLiteral("张三"), 0, 0);
        QCOMPARE(list.count(), 0);
        QVERIFY(!QFileInfo::exists(PictureList::folderName()));
    }

    void theDesktopFoldersAreCheckedAtNineOClockOrEarlier_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<double>("picturesMb");
        QTest::addColumn<double>("exportsMb");
        QTest::addColumn<QString>("message");
        const QString pictures =
            QStringLiteral("电脑桌面“超声检查图片”文件夹中图片过多，建议闲暇时手动清理。\r\n"
                           "删除此文件夹中的图片或文件夹不影响数据库中的数据。");
        const QString exports = QStringLiteral("电脑桌面“导出报告”文件夹中图片过多，建议闲暇时手动清理。\r\n"
                                               "删除此文件夹中的图片及文件夹不影响数据库中的数据。");
        const QString both =
            QStringLiteral("电脑桌面“超声检查图片”及“导出报告”两个文件夹中图片过多，建议闲暇时手动清理。"
                           "\r\n删除此文件夹中的图片及文件夹不影响数据库中的数据。");
        // 09:59 is checked and 10:00 is not; midnight counts as earlier.
        QTest::newRow("09:59, pictures too many") << QTime(9, 59) << 151.0 << 10.0 << pictures;
        QTest::newRow("10:00, nothing") << QTime(10, 0) << 151.0 << 10.0 << "";
        // 150.0 MB of pictures is already too many, as are 50 MB of exports, and one message names
        // both folders.
        QTest::newRow("midnight, both") << QTime(0, 0) << 150.0 << 50.0 << both;
        QTest::newRow("exports only") << QTime(8, 0) << 149.0 << 60.0 << exports;
        // Sizes are rounded to one decimal first: 149.96 becomes 150.0 and warns, while 149.94
        // becomes 149.9 and does not.
        QTest::newRow("149.96 rounds to 150.0") << QTime(8, 0) << 149.96 << 0.0 << pictures;
        QTest::newRow("149.94 rounds to 149.9") << QTime(8, 0) << 149.94 << 0.0 << "";
        QTest::newRow("missing folders") << QTime(8, 0) << 0.0 << 0.0 << "";
    }
    void theDesktopFoldersAreCheckedAtNineOClockOrEarlier()
    {
        QFETCH(QTime, time);
        QFETCH(double, picturesMb);
        QFETCH(double, exportsMb);
        QFETCH(QString, message);
        QTemporaryDir desktop;
        // Sizes count every file of the tree, patient folders included.
        if (picturesMb > 0)
            writeSparseFile(desktop.filePath(QStringLiteral("超声检查图片/张三/a.bmp")),
                            qint64(picturesMb * 1048576));
        // 1048576 bytes per MB, with the file one folder deeper, as for the pictures.
        if (exportsMb > 0)
            writeSparseFile(desktop.filePath(QStringLiteral("导出报告/2024-5-6/a.jpg")),
                            qint64(exportsMb * 1048576));
        // Only the time of day varies between rows; the date stays fixed.
        test::ManualClock clock(QDateTime(QDate(2024, 5, 6), time));
        test::ScriptedPrompts prompts;
        checkDesktopFolderSizes(desktop.path(), clock, prompts);
        // Either one prompt with the expected message or none.
        QCOMPARE(prompts.messages(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(prompts.last()->title, QStringLiteral("提示"));
    }
};

QTEST_GUILESS_MAIN(TestPictureList)
#include "TestPictureList.moc"
