/*
 * Table-driven check of wrapText(text, width), where width counts GBK bytes: a Chinese character
 * counts two, an ASCII letter or blank one. Each row gives the text, the width and the expected
 * lines. The slot compares the wrapped result, checks that removing every CR LF from the result
 * and from the input gives the same characters, and for widths above 1 checks that gbkLength of
 * each line stays within the width.
 */
#include "app/TextCodec.h"
#include "output/WrapText.h"

#include <QTest>

using namespace tavrik;

// Every rule of the report text wrapping, one row each: the lines are written joined by "|"
// for CR LF so a row reads like the page.
class TestWrapText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Rows are grouped by rule; each expected string is written as it would print, with "|" for CR
    // LF.
    void wrapsLikeThePage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("lines");

        const QString letters80 = QString(80, u'a');
        // Nothing to do.
        QTest::newRow("empty") << QString() << 10 << QString();
        QTest::newRow("shorter than the width")
            << QStringLiteral("abc 肝脏") << 10 << QStringLiteral("abc 肝脏");
        QTest::newRow("exactly the width")
            << QStringLiteral("一二三四五") << 10 << QStringLiteral("一二三四五");
        // A width of 0 returns the text as it is.
        QTest::newRow("no width at all") << QStringLiteral("一二三") << 0 << QStringLiteral("一二三");

        // Width and two-byte characters.
        QTest::newRow("Chinese cut at the width")
            << QStringLiteral("一二三四五六七八") << 10 << QStringLiteral("一二三四五|六七八");
        // "a" plus four characters take 9 bytes; 五 would need bytes 10 and 11, so the line ends
        // one byte short.
        QTest::newRow("Chinese character that would start at the last byte")
            << QStringLiteral("a一二三四五六") << 10 << QStringLiteral("a一二三四|五六");
        QTest::newRow("several lines") << QStringLiteral("一二三四五六七八九十甲乙丙") << 10
                                       << QStringLiteral("一二三四五|六七八九十|甲乙丙");
        // A surrogate-pair character counts as one two-byte character: five fill the 10 bytes, and
        // the sixth starts a new line.
        QTest::newRow("rare character is one two-byte character")
            << QStringLiteral("𠀀𠀀𠀀𠀀𠀀𠀀") << 10 << QStringLiteral("𠀀𠀀𠀀𠀀𠀀|𠀀");
        // "一 二 三 " is 2+1+2+1+2+1 = 9 bytes; 四 would reach 11, so the break comes after the blank,
        // which stays at the line end.
        QTest::newRow("blanks count one byte")
            << QStringLiteral("一 二 三 四 五 六") << 10 << QStringLiteral("一 二 三 |四 五 六");

        // ASCII words.
        QTest::newRow("word moves whole to the next line")
            << QStringLiteral("一二三abcdefg") << 10 << QStringLiteral("一二三|abcdefg");
        // 肝脏 take 4 bytes, and the 80-letter word does not fit in the remaining 70, so it moves
        // whole; on its own line it is cut at 74, leaving 6 letters.
        QTest::newRow("80 letters after Chinese wrap before the word")
            << QStringLiteral("肝脏") + letters80 << 74
            << QStringLiteral("肝脏|") + letters80.left(74) + u'|' + letters80.mid(74);
        // "一二三abcd" is 6 + 4 = 10 bytes and the word ends at the width because a Chinese character
        // follows, so nothing moves.
        QTest::newRow("word ending where a Chinese character follows stays")
            << QStringLiteral("一二三abcd五六") << 10 << QStringLiteral("一二三abcd|五六");
        QTest::newRow("word that starts the line is cut at the width")
            << QStringLiteral("abcdefghijklmno") << 10 << QStringLiteral("abcdefghij|klmno");
        QTest::newRow("word after a blank moves, the blank stays")
            << QStringLiteral("ab cdefghijk") << 10 << QStringLiteral("ab |cdefghijk");
        // The same 10 bytes as the row above, but a blank follows "abcd", so the word counts as
        // unfinished at the width and moves.
        QTest::newRow("word followed by a blank at the width moves too")
            << QStringLiteral("一二三abcd efg") << 10 << QStringLiteral("一二三|abcd efg");
        // After 4 bytes of Chinese, the 13-letter word moves; it is still wider than a line, so it
        // is cut 10 + 3.
        QTest::newRow("moved word longer than a line is then cut")
            << QStringLiteral("一二abcdefghijklm") << 10 << QStringLiteral("一二|abcdefghij|klm");

        // The text's own line breaks.
        QTest::newRow("line break before the width")
            << QStringLiteral("一二\r\n三四五六七八") << 10 << QStringLiteral("一二|三四五六七|八");
        // The CR LF right after a full 10-byte line serves as that line's end instead of adding an
        // empty line.
        QTest::newRow("line break right after a full line gives no empty line")
            << QStringLiteral("一二三四五\r\n六七") << 10 << QStringLiteral("一二三四五|六七");
        QTest::newRow("full line of a word followed by a line break stays whole")
            << QStringLiteral("一二三abcd\r\nxyz一二三四") << 10 << QStringLiteral("一二三abcd|xyz一二三|四");
        // "a一二三四" is 9 bytes, so the text's CR LF starts at the last byte and is used as the
        // break.
        QTest::newRow("line break starting at the last byte")
            << QStringLiteral("a一二三四\r\n五六七八九十") << 10 << QStringLiteral("a一二三四|五六七八九|十");
        QTest::newRow("empty lines of the text are kept")
            << QStringLiteral("一\r\n\r\n二三四五六七") << 10 << QStringLiteral("一||二三四五六|七");
        // The test compares with CR LF and "|" made equal, so "六\r\n七" here means the same as
        // "六|七".
        QTest::newRow("short rest keeps its own line breaks")
            << QStringLiteral("一二三四五六\r\n七") << 10 << QStringLiteral("一二三四五|六\r\n七");

        // Punctuation.
        // Each opening mark at a line end moves on; each closing mark takes the last character along.
        QTest::newRow("closing mark takes a one-byte character along")
            << QStringLiteral("一二三四ab。五") << 10 << QStringLiteral("一二三四a|b。五");
        // "一二三四" fill 8 bytes; the 2-byte opening mark would fit exactly, but it moves to start
        // the next line.
        for (QChar mark : QStringLiteral("《（“〈‘")) {
            QTest::addRow("opening mark %s", qPrintable(QString(mark)))
                << QStringLiteral("一二三四") + mark + QStringLiteral("五六") << 10
                << QStringLiteral("一二三四|") + mark + QStringLiteral("五六");
        }
        // "一二三四五" fill 10 bytes; rather than starting a line with the closing mark, 五 moves down
        // with it.
        for (QChar mark : QStringLiteral("》）”〉，。？：’；、")) {
            QTest::addRow("closing mark %s", qPrintable(QString(mark)))
                << QStringLiteral("一二三四五") + mark + QStringLiteral("六") << 10
                << QStringLiteral("一二三四|五") + mark + QStringLiteral("六");
        }
        // The text's own CR LF ends the line after "（", so the opening-mark rule does not apply,
        // and "，" may start the next line.
        QTest::newRow("no punctuation rule on a line the text breaks")
            << QStringLiteral("一二（\r\n，三四五六七八") << 10 << QStringLiteral("一二（|，三四五六|七八");
        // The opening mark starts the line and cannot move, so "（abcdefgh" is cut at 2 + 8 = 10
        // bytes.
        QTest::newRow("opening mark before a moved word: cut at the full width")
            << QStringLiteral("（abcdefghijkl") << 10 << QStringLiteral("（abcdefgh|ijkl");
        // At width 2, pulling 一 down with the comma would leave the first line empty, so each
        // character takes its own line.
        QTest::newRow("closing mark after a one-character line: cut at the full width")
            << QStringLiteral("一，二") << 2 << QStringLiteral("一|，|二");
        // At width 1, two-byte characters exceed the width, so each stands alone; this is also why
        // the byte check below skips widths of 1 or less.
        QTest::newRow("a character wider than the line gets a line of its own")
            << QStringLiteral("一二a") << 1 << QStringLiteral("一|二|a");
    }
    void wrapsLikeThePage()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, lines);
        const QString wrapped = wrapText(text, width);
        // replace works in place, so both sides are copied first; the text's own CR LF and the
        // added ones become "|" alike.
        QCOMPARE(QString(wrapped).replace(QStringLiteral("\r\n"), QStringLiteral("|")),
                 QString(lines).replace(QStringLiteral("\r\n"), QStringLiteral("|")));
        // Wrapping only adds line breaks: no text is lost, none is repeated.
        QCOMPARE(QString(wrapped).remove(QStringLiteral("\r\n")),
                 QString(text).remove(QStringLiteral("\r\n")));
        if (width > 1) {
            for (const QString& line : wrapped.split(QStringLiteral("\r\n")))
                QVERIFY2(gbkLength(line) <= width, qPrintable(line));
        }
    }
};

QTEST_GUILESS_MAIN(TestWrapText)
#include "TestWrapText.moc"
