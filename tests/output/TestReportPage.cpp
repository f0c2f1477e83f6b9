/*
 * Checks how reportPageOf turns either typed ReportValues or a stored LibraryItem, together with
 * AppSettings and a logo image, into the ReportPage the printer draws, and how loadLogoPicture
 * picks the logo for each mode. The typed values carry stray ordinary and full-width spaces. The
 * header fields must lose them, while the free texts and the doctor names keep them. Stored items
 * carry numeric codes for sex, age unit and address kind, and codes outside their tables must give
 * empty or bare texts rather than fail. Each test builds its own inputs, so the tests can run in
 * any order.
 */
#include "app/AppSettings.h"
#include "output/LogoPicture.h"
#include "output/ReportPage.h"
#include "store/JpegEncoder.h"
#include "store/LibraryItem.h"
#include "store/LibrarySchema.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tavrik;

namespace {

// Each header field is padded with spaces, and the sex carries a full-width space after it. The
// age "4 5" with AgeUnit::Months is expected to come back as "45月", with the spaces dropped and
// the unit appended.
ReportValues typedReport()
{
    ReportValues values;
    values.patientName = QStringLiteral(" 张 三 ");
    values.sex = QStringLiteral("男　");
    values.age = QStringLiteral("4 5");
    values.ageUnit = AgeUnit::Months;
    values.addressKind = AddressKind::InpatientNo;
    values.address = QStringLiteral("A 12 3");
    values.department = QStringLiteral("内 科");
    values.referringDoctor = QStringLiteral("李 四");
    values.examiningDoctor = QStringLiteral("王五 ");
    values.examDate = QDateTime(QDate(2024, 5, 6), QTime(8, 9));
    values.findings = QStringLiteral("肝脏  大小正常。\r\n胆囊未见异常。");
    values.impression = QStringLiteral("1、肝胆未见异常。");
    values.remarks = QStringLiteral(" 请复查 ");
    return values;
}

// A solid colour makes the picture checks exact: equality of the whole image here, and the size of
// a JPEG round trip in storedExamination.
QImage filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

class TestReportPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The header fields must come back with every space removed. The exam date must lose its time
    // and its leading zeros: 2024-05-06 08:09 becomes "2024年5月6日".
    void headerValuesAreReadyToDraw()
    {
        const QImage picture = filled({472, 184}, Qt::blue);
        const ReportPage page = reportPageOf(typedReport(), AppSettings(), builtInLogo(), picture);
        QCOMPARE(page.name, QStringLiteral("张三"));
        QCOMPARE(page.sex, QStringLiteral("男"));
        QCOMPARE(page.age, QStringLiteral("45月"));
        QCOMPARE(page.addressCaption, QStringLiteral("住院号"));
        QCOMPARE(page.address, QStringLiteral("A123"));
        QCOMPARE(page.department, QStringLiteral("内科"));
        QCOMPARE(page.date, QStringLiteral("2024年5月6日"));
        // Texts and doctors go as written.
        QCOMPARE(page.findings, QStringLiteral("肝脏  大小正常。\r\n胆囊未见异常。"));
        QCOMPARE(page.remarks, QStringLiteral(" 请复查 "));
        QCOMPARE(page.referringDoctor, QStringLiteral("李 四"));
        QCOMPARE(page.examiningDoctor, QStringLiteral("王五 "));
        // The picture passed in must reach the page unchanged.
        QCOMPARE(page.picture, picture);

        // addressKind is optional. Reset, it must give an empty caption, and null logo and picture
        // images must be accepted too.
        ReportValues noKind = typedReport();
        noKind.addressKind.reset();
        QCOMPARE(reportPageOf(noKind, AppSettings(), QImage(), QImage()).addressCaption, QString());
    }

    // Logo modes are stored as strings. Any string other than the three known ones must fall back
    // to LogoMode::None, and that mode drops the logo image.
    void settingsPart_data()
    {
        QTest::addColumn<QString>("logoMode");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("keepsLogo");
        QTest::newRow("默认") << QStringLiteral("默认") << int(LogoMode::BuiltIn) << true;
        QTest::newRow("自选") << QStringLiteral("自选") << int(LogoMode::Chosen) << true;
        QTest::newRow("不显") << QStringLiteral("不显") << int(LogoMode::None) << false;
        QTest::newRow("anything else") << QStringLiteral("x") << int(LogoMode::None) << false;
    }
    void settingsPart()
    {
        QFETCH(QString, logoMode);
        QFETCH(int, mode);
        QFETCH(bool, keepsLogo);
        AppSettings settings;
        settings.reportTitle = QStringLiteral("某某医院超声影像报告单");
        settings.mutualRecognitionMark = QStringLiteral("互认");
        settings.auditEnabled = true;
        settings.reportTypeColour = false;
        settings.logoMode = logoMode;
        settings.logoShiftX = 10;
        settings.logoShiftY = -20;
        settings.logoExtraWidth = 30;
        settings.logoExtraHeight = 40;
        // The built-in logo is passed in every row, so keepsLogo shows which modes keep the given
        // image on the page.
        const ReportPage page = reportPageOf(typedReport(), settings, builtInLogo(), QImage());
        QCOMPARE(page.title, settings.reportTitle);
        QCOMPARE(page.mark, QStringLiteral("互认"));
        QVERIFY(page.auditLine);
        QVERIFY(!page.colourReport);
        QCOMPARE(int(page.logoMode), mode);
        QCOMPARE(!page.logo.isNull(), keepsLogo);
        // The shift and extra values must be copied as they are, including the negative vertical
        // shift.
        QCOMPARE((QList<int>{page.logoShiftX, page.logoShiftY, page.logoExtraWidth, page.logoExtraHeight}),
                 (QList<int>{10, -20, 30, 40}));
    }

    // The codes are the raw stored numbers. The expected texts show that code 1 gives months and
    // code 2 gives days, that address kind 1 gives "住院号" and 4 gives "部位", and that kSexOther is
    // shown as "女". Sex 0, unit 7 and kind -1 lie outside their tables, so they must give an empty
    // sex, the bare age "3" and no caption.
    void storedExamination_data()
    {
        QTest::addColumn<int>("sex");
        QTest::addColumn<int>("ageUnit");
        QTest::addColumn<int>("addressKind");
        QTest::addColumn<QString>("sexText");
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("addressCaption");
        QTest::newRow("male, months, inpatient") << kSexMale << 1 << 1 << QStringLiteral("男")
                                                 << QStringLiteral("3月") << QStringLiteral("住院号");
        QTest::newRow("other, days, body part")
            << kSexOther << 2 << 4 << QStringLiteral("女") << QStringLiteral("3天") << QStringLiteral("部位");
        QTest::newRow("codes outside their tables")
            << 0 << 7 << -1 << QString() << QStringLiteral("3") << QString();
    }
    void storedExamination()
    {
        QFETCH(int, sex);
        QFETCH(int, ageUnit);
        QFETCH(int, addressKind);
        LibraryItem item;
        // The icon stays MaleIcon in every row while the expected sex text changes, so the sex
        // text must follow item.sex and not the icon.
        item.icon = MaleIcon;
        item.name = QStringLiteral("赵六");
        item.sex = sex;
        item.age = QStringLiteral("3");
        item.ageUnit = ageUnit;
        item.addressKind = addressKind;
        item.address = QStringLiteral("5床");
        item.department = QStringLiteral("外科");
        item.findings = QStringLiteral("所见");
        item.impression = QStringLiteral("提示");
        item.remarks = QStringLiteral("备注");
        item.referringDoctor = QStringLiteral("钱医生");
        item.examiningDoctor = QStringLiteral("孙医生");
        item.time = QDateTime(QDate(2023, 12, 31), QTime(23, 59));
        // The picture is stored as JPEG bytes at quality 75. JPEG is lossy, so after decoding only
        // the size is compared.
        item.picture = encodeJpeg(filled({472, 184}, Qt::red), 75);

        const ReportPage page = reportPageOf(item, AppSettings(), QImage());
        QTEST(page.sex, "sexText");
        QTEST(page.age, "age");
        QTEST(page.addressCaption, "addressCaption");
        QCOMPARE(page.name, item.name);
        QCOMPARE(page.address, item.address);
        QCOMPARE(page.department, item.department);
        QCOMPARE((QStringList{page.findings, page.impression, page.remarks}),
                 (QStringList{item.findings, item.impression, item.remarks}));
        QCOMPARE((QStringList{page.referringDoctor, page.examiningDoctor}),
                 (QStringList{item.referringDoctor, item.examiningDoctor}));
        QCOMPARE(page.date, QStringLiteral("2023年12月31日"));
        QCOMPARE(page.picture.size(), QSize(472, 184));

        // With no stored bytes the page's picture must be a null image rather than a failure.
        item.picture.clear();
        QVERIFY(reportPageOf(item, AppSettings(), QImage()).picture.isNull());
    }

    // The built-in logo must be 106 by 106 pixels, with a strongly red centre at (53, 53). The
    // pixels at (3, 3) near the corner and at (20, 20) must be near white.
    void builtInLogoIsTheRedCross()
    {
        const QImage logo = builtInLogo();
        QCOMPARE(logo.size(), QSize(106, 106));
        const QColor centre = logo.pixelColor(53, 53);
        QVERIFY(centre.red() > 180 && centre.green() < 80 && centre.blue() < 80);
        QVERIFY(logo.pixelColor(3, 3).lightness() > 240);
        QVERIFY(logo.pixelColor(20, 20).lightness() > 240); // between the arms
    }

    // The logo file keeps whatever picture the user chose under its ".bmp" name.
    void logoPictureOfEachMode_data()
    {
        // Expected sizes: "默认" always gives the built-in 106 by 106 logo whatever the file holds.
        // "自选" reads the file's contents, so a JPEG named .bmp still loads at 40 by 30. A missing
        // file or unreadable bytes give a null image. "不显" gives a null image even with a valid
        // file.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QByteArray>("fileBytes");
        QTest::addColumn<QSize>("size");
        const QByteArray jpeg = encodeJpeg(filled({40, 30}, Qt::green), 90);
        QTest::newRow("默认 ignores the file") << QStringLiteral("默认") << jpeg << QSize(106, 106);
        QTest::newRow("自选 JPEG under a .bmp name") << QStringLiteral("自选") << jpeg << QSize(40, 30);
        QTest::newRow("自选 without a file") << QStringLiteral("自选") << QByteArray() << QSize();
        QTest::newRow("自选 not a picture")
            << QStringLiteral("自选") << QByteArray("not a picture") << QSize();
        QTest::newRow("不显") << QStringLiteral("不显") << jpeg << QSize();
    }
    void logoPictureOfEachMode()
    {
        QFETCH(QString, mode);
        QFETCH(QByteArray, fileBytes);
        QFETCH(QSize, size);
        QTemporaryDir folder;
        const QString logoFile = folder.filePath(QStringLiteral("标志图片.bmp"));
        // Empty bytes mean no file is written at all, so the "自选" row without a file sees the path
        // missing.
        if (!fileBytes.isEmpty()) {
            QFile file(logoFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(fileBytes);
        }
        const QImage logo = loadLogoPicture(mode, logoFile);
        // An invalid QSize in the data stands for a null image, whose size() is (0, 0).
        QCOMPARE(logo.size(), size.isValid() ? size : QSize(0, 0));
    }
};

// Q_OBJECT is declared inside this .cpp, so the generated moc file must be included after the
// class for the slots to be registered.
QTEST_MAIN(TestReportPage)
#include "TestReportPage.moc"
