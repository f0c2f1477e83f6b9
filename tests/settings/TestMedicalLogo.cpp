/*
 * Tests the logo settings: the conversions between millimetre text and whole hundredths used for
 * the logo's shift and extra size, stepping of that text, and MedicalLogo. MedicalLogo stores the
 * four numbers, copies a chosen picture file's bytes over its own logo file and switches between
 * own, built-in and no-logo modes. LogoHome gives each test a fresh folder with a settings file,
 * settings loaded from it and a logo over both. Tests then check file bytes, stored values,
 * in-memory settings and the decoded picture; browsing runs against scripted prompts instead of
 * dialogs.
 */
#include "app/AppSettings.h"
#include "app/SettingsStore.h"
#include "settings/LogoNumbers.h"
#include "settings/MedicalLogo.h"
#include "support/ScriptedPrompts.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace tavrik;

namespace {

// Encodes a one-colour image of the given size in memory, so tests get real picture bytes of a
// known size without touching files.
QByteArray pictureBytes(const char* format, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// One red pixel (Qt reads GIF but does not write it).
const QByteArray kGif = QByteArray::fromHex("474946383961"
                                            "01000100"
                                            "800000"
                                            "ff0000000000"
                                            "2c000000000100010000"
                                            "0202440100"
                                            "3b");

// True only when the file opened and every byte was written, so a QVERIFY on it also catches a
// short write.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Gives empty bytes when the file cannot be opened, so a missing file shows up as a mismatch in a
// comparison.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A settings file and a logo file in a temporary accessory folder.
struct LogoHome
{
    // Declaration order is build order: the store needs the folder, the settings need the store,
    // and the logo needs all three, so these members must stay in this order.
    QTemporaryDir folder;
    SettingsStore store{folder.filePath(QStringLiteral("set.dll"))};
    AppSettings settings = AppSettings::load(store);
    // Placed in the same temporary folder, so copies into it stay inside the folder removed after
    // the test.
    QString logoFile = folder.filePath(QStringLiteral("标志图片.bmp"));
    MedicalLogo logo{store, settings, logoFile};
};

} // namespace

class TestMedicalLogo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Hundredths are taken from the decimal value the text shows, further decimals dropped
    // toward zero; anything that is no number counts as 0; there are no limits.
    void hundredthsOfText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("hundredths");
        // 2.3 must give 230 even though its double times 100 falls just below, so truncation
        // follows the decimal text rather than the binary product; values beyond int saturate at
        // its limits, while inf gives 0.
        QTest::newRow("2.3 (binary 229.999…)") << QStringLiteral("2.3") << 230;
        QTest::newRow("-0.35") << QStringLiteral("-0.35") << -35;
        QTest::newRow("1.239 drops the third decimal") << QStringLiteral("1.239") << 123;
        QTest::newRow("-1.239 toward zero") << QStringLiteral("-1.239") << -123;
        QTest::newRow("4.35") << QStringLiteral("4.35") << 435;
        QTest::newRow("blanks removed") << QStringLiteral(" 1 .5　") << 150;
        QTest::newRow("letters") << QStringLiteral("abc") << 0;
        QTest::newRow("number then letters") << QStringLiteral("2mm") << 0;
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("lone minus while typing") << QStringLiteral("-") << 0;
        QTest::newRow("comma is no decimal point") << QStringLiteral("1,5") << 0;
        QTest::newRow("large") << QStringLiteral("12345678.9") << 1234567890;
        QTest::newRow("beyond the stored range") << QStringLiteral("1e20") << std::numeric_limits<int>::max();
        QTest::newRow("far below") << QStringLiteral("-1e20") << std::numeric_limits<int>::min();
        QTest::newRow("not finite") << QStringLiteral("inf") << 0;
    }
    void hundredthsOfText()
    {
        QFETCH(QString, text);
        QFETCH(int, hundredths);
        // hundredthsOf is a free function, so these rows need no LogoHome.
        QCOMPARE(hundredthsOf(text), hundredths);
    }

    void textsOfNumbers_data()
    {
        QTest::addColumn<int>("hundredths");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << QStringLiteral("0");
        QTest::newRow("150") << 150 << QStringLiteral("1.5");
        QTest::newRow("280") << 280 << QStringLiteral("2.8");
        QTest::newRow("-35") << -35 << QStringLiteral("-0.35");
        QTest::newRow("-5") << -5 << QStringLiteral("-0.05");
        QTest::newRow("300") << 300 << QStringLiteral("3");
        QTest::newRow("lowest") << std::numeric_limits<int>::min() << QStringLiteral("-21474836.48");
    }
    // Each row is checked both ways: the text drops trailing zeros and a needless point, as 300
    // gives 3, and reading it back returns the same number, down to the lowest int.
    void textsOfNumbers()
    {
        QFETCH(int, hundredths);
        QFETCH(QString, text);
        QCOMPARE(millimetreTextOfHundredths(hundredths), text);
        QCOMPARE(hundredthsOf(text), hundredths);
    }

    // Buttons add or take 1, the spinner 0.1; the result reads as a person writes it.
    void steppedTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("delta");
        QTest::addColumn<QString>("expected");
        QTest::newRow("2.7 + 0.1") << QStringLiteral("2.7") << 0.1 << QStringLiteral("2.8");
        QTest::newRow("3 - 0.1") << QStringLiteral("3") << -0.1 << QStringLiteral("2.9");
        QTest::newRow("0.1 - 0.1 is 0, not -0 or a tiny rest")
            << QStringLiteral("0.1") << -0.1 << QStringLiteral("0");
        QTest::newRow("0.3 - 0.1") << QStringLiteral("0.3") << -0.1 << QStringLiteral("0.2");
        QTest::newRow("letters count as 0") << QStringLiteral("x") << 1.0 << QStringLiteral("1");
        QTest::newRow("below zero") << QStringLiteral("0") << -1.0 << QStringLiteral("-1");
        QTest::newRow("extra decimals kept") << QStringLiteral("1.234") << 1.0 << QStringLiteral("2.234");
    }
    // The result must carry no binary rest, so 0.1 minus 0.1 gives 0 and 0.3 minus 0.1 gives 0.2;
    // decimals beyond the second are kept, 1.234 plus 1 giving 2.234, unlike hundredthsOf.
    void steppedTexts()
    {
        QFETCH(QString, text);
        QFETCH(double, delta);
        QFETCH(QString, expected);
        QCOMPARE(steppedMillimetreText(text, delta), expected);
    }

    // Each number is stored under its own key at once, in hundredths.
    void numbersAreStoredUnderTheirKeys()
    {
        // Keys are in kLogoNumbers order; text that is no number, abc here, is stored as 0 rather
        // than refused.
        LogoHome home;
        const QStringList keys{"tbhy", "tbzy", "tbzk", "tbzg"};
        const QStringList texts{"1.5", "-0.35", "abc", "2.3"};
        for (int i = 0; i < 4; ++i)
            home.logo.setNumberText(kLogoNumbers[i], texts[i]);
        const QList<int> expected{150, -35, 0, 230};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(home.store.readValue(QStringLiteral("BZTP"), keys[i]), QString::number(expected[i]));
            QCOMPARE(home.logo.number(kLogoNumbers[i]), expected[i]);
        }
        // A fresh load shows the values reached the settings file, not only the settings object
        // the logo changed.
        const AppSettings restarted = AppSettings::load(home.store);
        QCOMPARE((QList<int>{restarted.logoShiftX, restarted.logoShiftY, restarted.logoExtraWidth,
                             restarted.logoExtraHeight}),
                 expected);
    }

    // The chosen file's bytes become the logo file, whatever its format; the picture is
    // recognised by content, and one that is no picture or not whole is none.
    void adoptingCopiesTheBytes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("pictureSize");
        QTest::newRow("JPEG") << QStringLiteral("logo.jpg") << pictureBytes("JPG", {40, 40}, Qt::red)
                              << QSize(40, 40);
        QTest::newRow("GIF named .bmp") << QStringLiteral("x.bmp") << kGif << QSize(1, 1);
        QTest::newRow("BMP") << QStringLiteral("l.bmp") << pictureBytes("BMP", {8, 8}, Qt::green)
                             << QSize(8, 8);
        QTest::newRow("not a picture") << QStringLiteral("note.jpg") << QByteArray("plain words") << QSize();
        // An interrupted copy would print rows of whatever picture was decoded before.
        const QByteArray bitmap = pictureBytes("BMP", {64, 64}, Qt::green);
        QTest::newRow("BMP cut short")
            << QStringLiteral("half.bmp") << bitmap.left(bitmap.size() / 2) << QSize();
    }
    // Starts from a black 4 by 4 logo so an unchanged file would show. adoptFile must overwrite it
    // byte for byte, set the own-logo mode in settings and store, and emit logoChosen once, even
    // when the bytes do not decode.
    void adoptingCopiesTheBytes()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, pictureSize);
        LogoHome home;
        QVERIFY(writeFile(home.logoFile, pictureBytes("BMP", {4, 4}, Qt::black)));
        const QString chosen = home.folder.filePath(name);
        QVERIFY(writeFile(chosen, bytes));
        QSignalSpy chosenSpy(&home.logo, &MedicalLogo::logoChosen);
        QVERIFY(home.logo.adoptFile(chosen));
        QCOMPARE(readFile(home.logoFile), bytes);
        QCOMPARE(home.settings.logoMode, QStringLiteral("自选"));
        QCOMPARE(home.store.readValue(QStringLiteral("BZTP"), QStringLiteral("bztp")),
                 QStringLiteral("自选"));
        // An invalid expected size stands for no picture, whose size is 0 by 0.
        QCOMPARE(home.logo.picture().size(), pictureSize.isValid() ? pictureSize : QSize(0, 0));
        QCOMPARE(chosenSpy.count(), 1);
    }

    // Choosing the logo file itself keeps it; a file that cannot be read changes nothing and the
    // browse says so.
    void adoptingEdgeCases()
    {
        LogoHome home;
        const QByteArray kept = pictureBytes("JPG", {30, 30}, Qt::red);
        QVERIFY(writeFile(home.logoFile, kept));
        // Adopting the logo file itself must succeed without emptying or truncating it.
        QVERIFY(home.logo.adoptFile(home.logoFile));
        QCOMPARE(readFile(home.logoFile), kept);
        QCOMPARE(home.logo.picture().size(), QSize(30, 30));

        // Switching to the built-in mode first shows that a failed browse leaves the mode
        // unchanged as well as the file.
        home.logo.chooseBuiltIn();
        test::ScriptedPrompts prompts;
        const QString missing = home.folder.filePath(QStringLiteral("gone.jpg"));
        prompts.queueFileName(missing);
        // The scripted prompt answers with a path that does not exist; browse must return false,
        // show one copyFailedMessage naming that path, and have opened its dialog with its title,
        // the given start folder and the picture filter.
        QVERIFY(!home.logo.browse(prompts, home.folder.path()));
        QCOMPARE(readFile(home.logoFile), kept);
        QCOMPARE(home.settings.logoMode, QStringLiteral("默认"));
        QCOMPARE(prompts.messages(), QStringList{MedicalLogo::copyFailedMessage(missing)});
        QCOMPARE(prompts.shown().first().title, MedicalLogo::browseTitle());
        QCOMPARE(prompts.shown().first().startFolder, home.folder.path());
        QCOMPARE(prompts.shown().first().filter,
                 QStringLiteral("标志图片（*.bmp、*.jpg、*.gif）|*.bmp;*.jpg;*.gif;*.jpeg"));
    }

    // "使用自选标志" without a logo file changes nothing; the file deleted outside the program
    // leaves "自选" with no picture.
    void ownLogoNeedsItsFile()
    {
        LogoHome home;
        // With no logo file, chooseOwnFile fails and writes nothing, not even the settings file.
        QVERIFY(!home.logo.chooseOwnFile());
        QCOMPARE(home.settings.logoMode, QStringLiteral("默认"));
        QVERIFY(!QFile::exists(home.store.filePath()));

        QVERIFY(writeFile(home.logoFile, pictureBytes("PNG", {12, 12}, Qt::red)));
        QVERIFY(home.logo.chooseOwnFile());
        QCOMPARE(home.logo.picture().size(), QSize(12, 12));
        QVERIFY(QFile::remove(home.logoFile));
        // reload decodes the file again; with the file gone the picture is null while the own-logo
        // mode stays.
        home.logo.reload();
        QVERIFY(home.logo.picture().isNull());
        QCOMPARE(home.settings.logoMode, QStringLiteral("自选"));

        // setNoLogo stores its mode and drops the picture; chooseBuiltIn then shows the built-in
        // 106 by 106 picture although the logo file is gone.
        home.logo.setNoLogo();
        QCOMPARE(home.store.readValue(QStringLiteral("BZTP"), QStringLiteral("bztp")),
                 QStringLiteral("不显"));
        QVERIFY(home.logo.picture().isNull());
        home.logo.chooseBuiltIn();
        QCOMPARE(home.logo.picture().size(), QSize(106, 106));
    }
};

// Creates the application object the slots run under; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestMedicalLogo)
#include "TestMedicalLogo.moc"
