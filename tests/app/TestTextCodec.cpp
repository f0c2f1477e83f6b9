/*
 * Checks the GBK and GB18030 helpers: byte counts per character, cutting text to a byte budget
 * without splitting a character, a GB18030 round trip that keeps rare characters, and blank
 * removal with full-width to half-width mapping.
 */
#include "app/TextCodec.h"

#include <QTest>

using namespace tavrik;

class TestTextCodec : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void gbkLength_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bytes");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("ascii") << QStringLiteral("abc 12") << 6;
        QTest::newRow("chinese") << QStringLiteral("张三") << 4;
        // Two digits at one byte each, the dash at two and two Chinese characters at two each give
        // 2 + 2 + 4 = 8.
        QTest::newRow("mixed") << QStringLiteral("15—张三") << 8;
        QTest::newRow("rare character outside the BMP") << QStringLiteral("𠀀") << 2;
    }
    void gbkLength()
    {
        QFETCH(QString, text);
        QFETCH(int, bytes);
        QCOMPARE(tavrik::gbkLength(text), bytes);
    }

    void gbkLeftNeverSplitsACharacter()
    {
        // With a budget of 2, 'a' takes 1 and 张 would bring the total to 3, so only "a" fits; a
        // budget of 3 takes 张 whole.
        QCOMPARE(gbkLeft(QStringLiteral("a张三"), 2), QStringLiteral("a"));
        QCOMPARE(gbkLeft(QStringLiteral("a张三"), 3), QStringLiteral("a张"));
        QCOMPARE(gbkLeft(QStringLiteral("abc"), 10), QStringLiteral("abc"));
    }

    void gb18030KeepsSeparatorAndRareNames()
    {
        const QString name = QStringLiteral("A§䶮𠀀§");
        const QByteArray bytes = encodeGb18030(name);
        QVERIFY(bytes.startsWith(QByteArray("A\xA1\xEC", 3)));
        QCOMPARE(decodeGb18030(bytes), name);
    }

    void blanksAndFullWidth()
    {
        QCOMPARE(removeBlanks(QStringLiteral(" 张　三 ")), QStringLiteral("张三"));
        QCOMPARE(toHalfWidth(QStringLiteral("ＡＢｃ１２３！　x")), QStringLiteral("ABc123! x"));
    }
};

QTEST_GUILESS_MAIN(TestTextCodec)
#include "TestTextCodec.moc"
