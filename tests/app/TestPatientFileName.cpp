/*
 * Turns each patient name and tail in the table into a name with patientFileName, and requires the
 * exact expected string, at most 255 UTF-8 bytes and no leading dot. A row with an empty tail
 * stands for a folder name. For any non-empty result, the name is then written as a real file in a
 * fresh temporary folder, and the folder must list that one name and nothing else.
 */
#include "app/PatientFileName.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tavrik;

namespace {

// The 243 bytes leave 12 of the 255, so the long-name rows below reach the limit with only a few
// more characters.
const QString kZhang(81, QChar(u'张')); // 243 bytes of UTF-8

} // namespace

// Every name the workstation makes from a patient's name (PDF, exported page, patient folder)
// is one the file system takes: inside its folder, never hidden, at most 255 bytes.
class TestPatientFileName : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void names_data()
    {
        QTest::addColumn<QString>("patient");
        QTest::addColumn<QString>("tail");
        QTest::addColumn<QString>("file");
        const QString pdf = QStringLiteral(".pdf");
        const QString first = QStringLiteral("1.jpg");
        QTest::newRow("plain") << QStringLiteral("张三") << first << QStringLiteral("张三1.jpg");
        // With no tail the name itself is the result, so blanks inside it survive.
        QTest::newRow("folder keeps inner blanks")
            << QStringLiteral("张 三") << QString() << QStringLiteral("张 三");
        // Drive colon, backslashes and slash go, but the dots between them stay because they no
        // longer begin the name.
        QTest::newRow("separators and drive")
            << QStringLiteral("C:\\..\\x/y") << pdf << QStringLiteral("C..xy.pdf");
        QTest::newRow("reserved and control characters")
            << QStringLiteral("a*b?c\"d<e>f|g\t\n") << first << QStringLiteral("abcdefg1.jpg");
        // Never hidden, never the folder itself or its parent.
        QTest::newRow(".") << QStringLiteral(".") << first << QStringLiteral("1.jpg");
        QTest::newRow("..") << QStringLiteral("..") << first << QStringLiteral("1.jpg");
        QTest::newRow(".. with a date")
            << QStringLiteral("..2024年5月15日") << pdf << QStringLiteral("2024年5月15日.pdf");
        // When nothing is left and the tail is only an ending, an underscore is put in front so
        // the result is not hidden.
        QTest::newRow("nothing left before an ending")
            << QStringLiteral("./") << pdf << QStringLiteral("_.pdf");
        // The leading run is stripped whatever mix of ASCII blanks, ideographic spaces and dots it
        // holds.
        QTest::newRow("leading blanks and dots")
            << QStringLiteral(" . 　.李四") << first << QStringLiteral("李四1.jpg");
        // An empty result means no folder can be made; names() then skips the disk check.
        QTest::newRow("folder: . and ..") << QStringLiteral("..") << QString() << QString();
        QTest::newRow("folder: trailing dot")
            << QStringLiteral("赵六.") << QString() << QStringLiteral("赵六");
        QTest::newRow("dot inside") << QStringLiteral("Anna.B") << QString() << QStringLiteral("Anna.B");
        // Names Windows keeps for devices.
        QTest::newRow("COM + 1") << QStringLiteral("COM") << first << QStringLiteral("COM_1.jpg");
        QTest::newRow("CON + 1 is no device") << QStringLiteral("CON") << first << QStringLiteral("CON1.jpg");
        QTest::newRow("con folder") << QStringLiteral("con") << QString() << QStringLiteral("con_");
        // The part before the ending is a device name, so the underscore goes before ".txt".
        QTest::newRow("device with ending")
            << QStringLiteral("LPT1.txt") << QString() << QStringLiteral("LPT1_.txt");
        QTest::newRow("NUL.pdf") << QStringLiteral("nul") << pdf << QStringLiteral("nul_.pdf");
        QTest::newRow("COM10 is no device")
            << QStringLiteral("COM10") << QString() << QStringLiteral("COM10");
        // Cut between characters so that name and tail fit 255 bytes.
        QTest::newRow("fits exactly")
            << kZhang + QStringLiteral("1234567") << first << kZhang + QStringLiteral("12345671.jpg");
        // Each emoji is 4 bytes: 243 + 8 + 5 = 256 is too long, and dropping one gives 252.
        QTest::newRow("a pair of surrogates stays whole")
            << kZhang + QStringLiteral("😀😀") << first << kZhang + QStringLiteral("😀1.jpg");
        // U+0301 takes 2 bytes, making 257. The accent and its "g" are dropped together, giving
        // 254.
        QTest::newRow("an accent stays with its letter")
            << kZhang + QStringLiteral("abcdefg\u0301") << first << kZhang + QStringLiteral("abcdef1.jpg");
        // The 14-byte tail is never cut, so the name gets at most 241 bytes: 80 characters of 3
        // bytes.
        QTest::newRow("the number is kept whole")
            << kZhang + QStringLiteral("张张") << QStringLiteral("1234567890.jpg")
            << QString(80, QChar(u'张')) + QStringLiteral("1234567890.jpg");
        // 90 characters are 270 bytes; 85 fill the 255 exactly.
        QTest::newRow("long folder name")
            << QString(90, QChar(u'张')) << QString() << QString(85, QChar(u'张'));
    }
    void names()
    {
        QFETCH(QString, patient);
        QFETCH(QString, tail);
        QFETCH(QString, file);
        const QString made = patientFileName(patient, tail);
        QCOMPARE(made, file);
        QVERIFY(made.toUtf8().size() <= 255);
        QVERIFY(!made.startsWith(u'.'));
        // The file system takes it, inside the folder.
        if (!made.isEmpty()) {
            QTemporaryDir folder;
            // Opening the file for writing inside the folder is what proves the file system
            // accepts the name.
            QFile written(QDir(folder.path()).filePath(made));
            QVERIFY2(written.open(QIODevice::WriteOnly), qPrintable(written.errorString()));
            written.close();
            // Listing hidden files too shows that the file kept exactly this name and landed in
            // this folder.
            QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{made});
        }
    }
};

QTEST_GUILESS_MAIN(TestPatientFileName)
#include "TestPatientFileName.moc"
