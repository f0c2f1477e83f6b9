/*
 * Checks how an examination report is saved into a report library, how pictures are encoded as
 * JPEG, and how the names in a report are remembered in the settings file. A saved report becomes
 * a day row placed under year and month folder rows, and the library's tree mirrors that table
 * node for node. The cases check where these rows land, which fields are cleaned or kept as typed,
 * that one save is one commit, and the JPEG's quality and colour handling. They also check how
 * department and doctor names are merged into the settings store, and which names are refused so
 * that the file's sections, keys and password are never changed by a name.
 */
#include "app/AppSettings.h"
#include "app/IniFile.h"
#include "app/SettingsStore.h"
#include "store/JpegEncoder.h"
#include "store/RecordSaver.h"
#include "support/ScriptedPrompts.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace tavrik;

namespace {

// The date's day and the name form the day row's caption; for example, 15 May with the default
// name gives "15—张三". The exam time is fixed at 10:30.
ReportValues report(const QDate& date, const QString& name = QStringLiteral("张三"))
{
    ReportValues values;
    values.patientName = name;
    values.sex = QStringLiteral("男");
    values.age = QStringLiteral("45");
    values.addressKind = AddressKind::Address;
    values.examDate = QDateTime(date, QTime(10, 30));
    return values;
}

// A picture with some structure, so that the encoder has real work to do.
QImage compositePicture(QSize size)
{
    // A dark grey background with a yellow ellipse inset 40 px at the sides and 20 px at top and
    // bottom, so the centre of the picture is always yellow.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkGray);
    QPainter painter(&picture);
    painter.setBrush(Qt::yellow);
    painter.drawEllipse(picture.rect().adjusted(40, 20, -40, -20));
    return picture;
}

// The first quantisation value of the first DQT segment (the luminance DC step).
int firstQuantisationStep(const QByteArray& jpeg)
{
    // The scan starts after the 2-byte start marker. Offset 5 skips the DQT marker (2 bytes), the
    // segment length (2 bytes) and the precision/table-id byte, and the bound keeps i+5 inside the
    // data. When no DQT marker is found, the result is -1.
    for (qsizetype i = 2; i + 5 < jpeg.size(); ++i) {
        if (uchar(jpeg[i]) == 0xFF && uchar(jpeg[i + 1]) == 0xDB)
            return uchar(jpeg[i + 5]);
    }
    return -1;
}

// An SQLite commit hook: it counts each commit. Returning 0 lets the commit go ahead, whereas a
// non-zero return would turn it into a rollback.
int countCommit(void* counter)
{
    ++*static_cast<int*>(counter);
    return 0;
}

} // namespace

class TestRecordSaver : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    test::ScriptedPrompts m_prompts;
    // Replaced on each freshLibrary call, which destroys the previous library.
    std::unique_ptr<ReportLibrary> m_library;

    ReportLibrary& freshLibrary()
    {
        // The static serial gives every call a new library file, so one case or data row never
        // sees rows saved by another.
        static int serial = 0;
        const QString path = m_dir.filePath(QStringLiteral("库%1.edb").arg(++serial));
        m_library = std::make_unique<ReportLibrary>();
        if (!ReportLibrary::createLibrary(path) ||
            m_library->openLibrary(path, m_prompts, m_dir.filePath(QStringLiteral("sort.edb"))) !=
                ReportLibrary::OpenResult::Opened)
            qFatal("cannot open a fresh library");
        return *m_library;
    }

private Q_SLOTS:
    // Where a new examination lands, given the dates saved before it (in saving order).
    void placement_data()
    {
        // Before and date describe the saves; captions and parents describe only the rows appended
        // by the final save, in table order.
        QTest::addColumn<QList<QDate>>("before");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QStringList>("captions"); // of the appended rows
        QTest::addColumn<QList<int>>("parents");   // of the appended rows

        const QDate may15(2024, 5, 15);
        // The first save creates year 0 (no parent), month 1 under it and day 2 under the month.
        QTest::newRow("first record")
            << QList<QDate>{} << may15 << QStringList{"2024年", "5月", "15—张三"} << QList<int>{-1, 0, 1};
        QTest::newRow("same day") << QList<QDate>{may15} << may15 << QStringList{"15—张三"} << QList<int>{1};
        QTest::newRow("first day of a new month")
            << QList<QDate>{may15} << QDate(2024, 6, 1) << QStringList{"6月", "1—张三"} << QList<int>{0, 3};
        // A new year appends a root year at 3, its month at 4 and the day at 5.
        QTest::newRow("new year") << QList<QDate>{may15} << QDate(2025, 1, 2)
                                  << QStringList{"2025年", "1月", "2—张三"} << QList<int>{-1, 3, 4};
        // Earlier dates never go back into the tree: they get nodes of their own at the end.
        QTest::newRow("earlier month")
            << QList<QDate>{may15} << QDate(2024, 3, 9) << QStringList{"3月", "9—张三"} << QList<int>{0, 3};
        // After 2023 (rows 0–2) and May 2024 (rows 3–5), saving 2023 again makes a new year at 6
        // rather than reusing row 0.
        QTest::newRow("earlier year") << QList<QDate>{QDate(2023, 2, 1), may15} << QDate(2023, 2, 1)
                                      << QStringList{"2023年", "2月", "1—张三"} << QList<int>{-1, 6, 7};
        // May 2024 is rows 1 and 2 and March is row 3. Returning to May makes a new month at 5,
        // because only the latest month is reused.
        QTest::newRow("back to the month before the earlier one")
            << QList<QDate>{may15, QDate(2024, 3, 9)} << QDate(2024, 5, 20) << QStringList{"5月", "20—张三"}
            << QList<int>{0, 5};
    }
    void placement()
    {
        QFETCH(QList<QDate>, before);
        QFETCH(QDate, date);
        QFETCH(QStringList, captions);
        QFETCH(QList<int>, parents);
        ReportLibrary& library = freshLibrary();
        for (const QDate& earlier : before)
            QVERIFY(saveRecord(library, report(earlier), QImage()) >= 0);
        const int count = library.itemCount();

        const int examination = saveRecord(library, report(date), QImage());

        // The index returned by the save is the last appended row, which is the day row.
        QCOMPARE(examination, count + captions.size() - 1);
        QCOMPARE(library.itemCount(), count + captions.size());
        // The range is inclusive at both ends and covers exactly the appended rows.
        const QList<LibraryItem> rows = library.items(count, count + int(captions.size()) - 1, false);
        QCOMPARE(rows.size(), captions.size());
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i].index, count + i);
            // Item numbers run one ahead of the 0-based index.
            QCOMPARE(rows[i].itemNumber, qint64(count + i + 1));
            QCOMPARE(rows[i].caption, captions[i]);
            QCOMPARE(rows[i].parentIndex, parents[i]);
            // The tree follows the table node for node.
            QCOMPARE(library.tree().caption(count + i), captions[i]);
            QCOMPARE(library.tree().parentNodeOf(count + i), parents[i]);
        }
        // When more than one row was appended, the first of them is a year or month folder and
        // shows the closed-folder icon.
        const bool folders = rows.size() > 1;
        if (folders)
            QCOMPARE(rows.first().icon, int(ClosedFolderIcon));
        QCOMPARE(library.tree().nodeCount(), count + captions.size());
    }

    // A year whose months were all removed takes a new month.
    void yearWithoutMonths()
    {
        ReportLibrary& library = freshLibrary();
        saveRecord(library, report(QDate(2024, 5, 15)), QImage());
        // The first save left year 0, month 1 and day 2; removing the subtree at 1 deletes the
        // month and the day.
        QCOMPARE(library.removeSubtree(1), 2);
        // The year row 0 is still the latest year, so it takes a new month at 1 and the day at 2.
        QCOMPARE(saveRecord(library, report(QDate(2024, 5, 16)), QImage()), 2);
        QCOMPARE(library.item(1, false)->caption, QStringLiteral("5月"));
        QCOMPARE(library.item(1, false)->parentIndex, 0);
    }

    void examinationFields_data()
    {
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("ageUnit");
        QTest::addColumn<int>("addressKind"); // -1: the empty caption
        QTest::addColumn<int>("sexCode");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("storedName");

        // The sex code is 1 only for exactly "男" and 2 otherwise, even with a leading blank. The
        // icon is 0 for male and 2 otherwise, and blanks inside the name are removed.
        QTest::newRow("male") << "男"
                              << "张三" << 0 << 0 << 1 << 0 << "张三";
        QTest::newRow("female") << "女"
                                << "李四" << 1 << 1 << 2 << 2 << "李四";
        QTest::newRow("empty sex") << ""
                                   << "王五" << 0 << 2 << 2 << 2 << "王五";
        QTest::newRow("sex with a blank is not male") << " 男"
                                                      << "赵六" << 0 << 3 << 2 << 2 << "赵六";
        QTest::newRow("name with blanks, days") << "男"
                                                << " 欧阳 小　明 " << 2 << 4 << 1 << 0 << "欧阳小明";
        QTest::newRow("no address kind") << "女"
                                         << "A B" << 0 << -1 << 2 << 2 << "AB";
    }
    void examinationFields()
    {
        QFETCH(QString, sex);
        QFETCH(QString, name);
        QFETCH(int, ageUnit);
        QFETCH(int, addressKind);
        QFETCH(int, sexCode);
        QFETCH(int, icon);
        QFETCH(QString, storedName);
        ReportLibrary& library = freshLibrary();
        ReportValues values = report(QDate(2024, 5, 7), name);
        values.sex = sex;
        // Blanks are removed from the short fields, so " 3 5 " is stored as "35".
        values.age = QStringLiteral(" 3 5 ");
        values.ageUnit = AgeUnit(ageUnit);
        // -1 in the data stands for no address kind, which is stored as -1.
        values.addressKind = addressKind < 0 ? std::nullopt : std::optional(AddressKind(addressKind));
        values.address = QStringLiteral("东 街　1号");
        values.department = QStringLiteral(" 内 科");
        values.referringDoctor = QStringLiteral("李 医生");
        values.examiningDoctor = QStringLiteral("王　医生 ");
        // The long texts keep their line breaks and blanks exactly as typed.
        values.findings = QStringLiteral("肝脏大小正常。\r\n  胆囊 壁光滑。");
        values.impression = QStringLiteral(" 未见异常 ");
        values.remarks = QStringLiteral("备注\r\n");
        values.examDate = QDateTime(QDate(2024, 5, 7), QTime(9, 41, 12));

        const std::optional<LibraryItem> row = library.item(saveRecord(library, values, QImage()));

        QVERIFY(row);
        // The caption takes the exam date's day, 7, and the cleaned name.
        QCOMPARE(row->caption, "7—" + storedName);
        QCOMPARE(row->name, storedName);
        QCOMPARE(row->sex, sexCode);
        QCOMPARE(row->icon, icon);
        // The selected icon is always one past the normal icon.
        QCOMPARE(row->selectedIcon, icon + 1);
        QCOMPARE(library.tree().icon(row->index), icon);
        QCOMPARE(row->age, QStringLiteral("35"));
        QCOMPARE(row->ageUnit, ageUnit);
        QCOMPARE(row->addressKind, addressKind);
        // Both ordinary and full-width blanks are removed from the short text fields.
        QCOMPARE(row->address, QStringLiteral("东街1号"));
        QCOMPARE(row->department, QStringLiteral("内科"));
        QCOMPARE(row->referringDoctor, QStringLiteral("李医生"));
        QCOMPARE(row->examiningDoctor, QStringLiteral("王医生"));
        QCOMPARE(row->findings, values.findings);
        QCOMPARE(row->impression, values.impression);
        QCOMPARE(row->remarks, values.remarks);
        // The stored time is the full exam date-time, including seconds.
        QCOMPARE(row->time, values.examDate);
        QVERIFY(!row->expanded);
        // A null image is stored as an empty picture.
        QVERIFY(row->picture.isEmpty());
    }

    void savingTwiceGivesTwoRecords()
    {
        ReportLibrary& library = freshLibrary();
        const ReportValues values = report(QDate(2024, 5, 15));
        // The first save creates year 0, month 1 and day 2. The second reuses the year and month
        // and appends only day 3.
        QCOMPARE(saveRecord(library, values, QImage()), 2);
        QCOMPARE(saveRecord(library, values, QImage()), 3);
        LibraryItem first = *library.item(2);
        LibraryItem second = *library.item(3);
        QCOMPARE(second.itemNumber, first.itemNumber + 1);
        // Copying the index and number across lets the comparison cover every other field of the
        // two rows.
        first.index = second.index;
        first.itemNumber = second.itemNumber;
        QCOMPARE(first, second);
    }

    // The three rows of a first save are written in one transaction.
    void oneTransactionPerSave()
    {
        ReportLibrary& library = freshLibrary();
        int commits = 0;
        // The hook is attached to the library's own SQLite handle, so only its commits are
        // counted.
        sqlite3_commit_hook(library.database().connection().handle(), countCommit, &commits);
        QCOMPARE(saveRecord(library, report(QDate(2024, 5, 15)), compositePicture(QSize(320, 124))), 2);
        // Removing the hook before `commits` goes out of scope stops later statements from
        // counting, or writing to a dead variable.
        sqlite3_commit_hook(library.database().connection().handle(), nullptr, nullptr);
        QCOMPARE(commits, 1);
    }

    void pictureIsStoredAsJpegOfQuality75()
    {
        ReportLibrary& library = freshLibrary();
        // The picture is large enough that the encoder's output is a real test rather than a
        // trivial block.
        const QImage picture = compositePicture(QSize(1600, 620));
        const int node = saveRecord(library, report(QDate(2024, 5, 15)), picture);

        const QByteArray stored = library.item(node)->picture;
        // A JPEG must begin with the start-of-image marker and end with the end-of-image marker.
        QVERIFY(stored.startsWith("\xFF\xD8\xFF"));
        QVERIFY(stored.endsWith("\xFF\xD9"));
        // libjpeg scales its standard luminance table (DC step 16) by 50 % at quality 75.
        QCOMPARE(firstQuantisationStep(stored), 8);
        QImage decoded;
        QVERIFY(decoded.loadFromData(stored));
        QCOMPARE(decoded.size(), picture.size());
        // Lossy, but the picture is still the picture.
        const QColor centre = decoded.pixelColor(800, 310);
        QVERIFY2(centre.red() > 200 && centre.green() > 200 && centre.blue() < 60, qPrintable(centre.name()));
    }

    void encoderFormats_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("rgb32") << int(QImage::Format_RGB32);
        QTest::newRow("rgb888") << int(QImage::Format_RGB888);
        QTest::newRow("indexed") << int(QImage::Format_Indexed8);
        QTest::newRow("argb, transparent parts white") << int(QImage::Format_ARGB32);
    }
    void encoderFormats()
    {
        QFETCH(int, format);
        // The left 32 columns are opaque blue and the right 32 are fully transparent before
        // conversion.
        QImage picture(64, 32, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        for (int x = 0; x < 32; ++x)
            for (int y = 0; y < 32; ++y)
                picture.setPixelColor(x, y, Qt::blue);
        // Conversion may drop the alpha channel, so what the right half holds depends on the
        // target format.
        picture = picture.convertToFormat(QImage::Format(format));
        const bool transparent = picture.hasAlphaChannel();

        QImage decoded;
        QVERIFY(decoded.loadFromData(encodeJpeg(picture, 75)));
        QCOMPARE(decoded.size(), picture.size());
        const QColor left = decoded.pixelColor(8, 16);
        // The opaque blue half must survive encoding in every format.
        QVERIFY2(left.blue() > 200 && left.red() < 50, qPrintable(left.name()));
        const QColor right = decoded.pixelColor(56, 16);
        // The right half is light only when the converted picture still had alpha; the encoder
        // lays transparent parts on white.
        QCOMPARE(right.lightness() > 200, transparent);
    }

    // A null image encodes to no bytes at all.
    void emptyPictureStoresEmptyBytes() { QVERIFY(encodeJpeg(QImage(), 75).isEmpty()); }

    void closedLibraryWritesNothing()
    {
        ReportLibrary library;
        // A library that was never opened saves nothing and returns -1.
        QCOMPARE(saveRecord(library, report(QDate(2024, 5, 15)), QImage()), -1);
    }

    // Names of a saved report: department D, referring doctor R, examining doctor X.
    void rememberNames_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("referring");
        QTest::addColumn<QString>("examining");
        QTest::addColumn<QStringList>("departments");
        QTest::addColumn<QString>("storedDoctors"); // "sjks" value of the saved department
        QTest::addColumn<QStringList>("examiningDoctors");
        // Each flag in `added` says whether the department, the referring doctor and the examining
        // doctor were new.
        QTest::addColumn<QList<bool>>("added"); // department, referring, examining

        // The settings start with 内科 (doctors 甲§乙§) and examining doctor 王.
        QTest::newRow("new department without doctor")
            << "外 科"
            << ""
            << "王" << QStringList{"内科", "外科"} << "" << QStringList{"王"}
            << QList<bool>{true, false, false};
        QTest::newRow("new department with doctor") << "外科"
                                                    << "丙 "
                                                    << "" << QStringList{"内科", "外科"} << "丙§"
                                                    << QStringList{"王"} << QList<bool>{true, true, false};
        QTest::newRow("known department, new doctor") << "内科"
                                                      << "丙"
                                                      << "王" << QStringList{"内科"} << "甲§乙§丙§"
                                                      << QStringList{"王"} << QList<bool>{false, true, false};
        QTest::newRow("known department and doctor")
            << " 内科"
            << "乙"
            << "" << QStringList{"内科"} << "甲§乙§" << QStringList{"王"} << QList<bool>{false, false, false};
        QTest::newRow("doctor without department is not kept")
            << ""
            << "丙"
            << "" << QStringList{"内科"} << "" << QStringList{"王"} << QList<bool>{false, false, false};
        QTest::newRow("new examining doctor") << ""
                                              << ""
                                              << "赵 六" << QStringList{"内科"} << ""
                                              << QStringList{"王", "赵六"} << QList<bool>{false, false, true};
    }
    void rememberNames()
    {
        QFETCH(QString, department);
        QFETCH(QString, referring);
        QFETCH(QString, examining);
        QFETCH(QStringList, departments);
        QFETCH(QString, storedDoctors);
        QFETCH(QStringList, examiningDoctors);
        QFETCH(QList<bool>, added);
        QTemporaryDir dir;
        // Each data row gets a fresh settings file in its own folder.
        SettingsStore store(dir.filePath(QStringLiteral("set.dll")));
        // Doctor lists are stored with a "§" after every name.
        store.writeValue(QStringLiteral("sjks"), QStringLiteral("内科"), QStringLiteral("甲§乙§"));
        store.writeValue(QStringLiteral("jcys"), QStringLiteral("jcysxm"), QStringLiteral("王§"));
        AppSettings settings = AppSettings::load(store);
        ReportValues values = report(QDate(2024, 5, 15));
        values.department = department;
        values.referringDoctor = referring;
        values.examiningDoctor = examining;

        // The call updates both the in-memory settings and the store.
        const RememberedNames names = tavrik::rememberNames(settings, store, values);

        QCOMPARE((QList<bool>{names.departmentAdded, names.referringDoctorAdded, names.examiningDoctorAdded}),
                 added);
        QCOMPARE(settings.departments, departments);
        // Reloading from the store shows the change was written to the file, not only to the
        // object in memory.
        QCOMPARE(AppSettings::load(store).departments, departments);
        // With no department there is no key to read. The "?" default tells a missing key apart
        // from an empty list.
        if (!names.department.isEmpty())
            QCOMPARE(store.readValue(QStringLiteral("sjks"), names.department, QStringLiteral("?")),
                     storedDoctors);
        QCOMPARE(settings.examiningDoctors, examiningDoctors);
        QCOMPARE(AppSettings::load(store).examiningDoctors, examiningDoctors);
    }

    // A name the settings file cannot hold as a key or list entry never reaches it: no section or
    // key can be forged, and a department differing only in letter case is the known one.
    void namesFollowTheSettingsFileRules_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("referring");
        QTest::addColumn<QString>("examining");
        QTest::addColumn<QStringList>("refusals");
        QTest::addColumn<QStringList>("departments");
        QTest::addColumn<QString>("icuDoctors");
        QTest::addColumn<QStringList>("examiningDoctors");

        // No refused name may change the start list.
        const QStringList start{"内科", "ICU"};
        const QString equals = QStringLiteral("科室名称“%1”中含有“=”，无法保存到送检科室列表中。");
        const QString mark = QStringLiteral("科室名称“%1”不能以“[”或“;”开头，无法保存到送检科室列表中。");
        const QString separator = QStringLiteral("医师姓名“%1”中含有“§”，无法保存到医师名单中。");
        // The settings start with 内科 (甲§乙§), ICU (丁§), examining doctor 王 and a password.
        QTest::newRow("pasted lines that would set the password")
            << "内科\r\n[jcys]\r\ndlmm=pbkdf2-sha256$1$AA==$AA=="
            << "丙"
            << "" << QStringList{equals.arg("内科[jcys]dlmm=pbkdf2-sha256$1$AA==$AA==")} << start << "丁§"
            << QStringList{"王"};
        QTest::newRow("equals sign") << "外科=1"
                                     << ""
                                     << "" << QStringList{equals.arg("外科=1")} << start << "丁§"
                                     << QStringList{"王"};
        QTest::newRow("leading semicolon")
            << ";注释科"
            << ""
            << "" << QStringList{mark.arg(";注释科")} << start << "丁§" << QStringList{"王"};
        QTest::newRow("section header")
            << "[set]"
            << ""
            << "" << QStringList{mark.arg("[set]")} << start << "丁§" << QStringList{"王"};
        // "icu" matches the known "ICU" regardless of case, so no department is added and "戊"
        // joins ICU's doctors.
        QTest::newRow("letter case of a known department")
            << "icu"
            << "戊"
            << "" << QStringList{} << start << "丁§戊§" << QStringList{"王"};
        QTest::newRow("separator in doctor names")
            << "ICU"
            << "张§三"
            << "李§" << QStringList{separator.arg("张§三"), separator.arg("李§")} << start << "丁§"
            << QStringList{"王"};
        // Tabs and line breaks are removed, so "外\t科\n" becomes "外科" and "赵\r\n六" becomes "赵六".
        QTest::newRow("line breaks and tabs are cleaned away")
            << "外\t科\n"
            << ""
            << "赵\r\n六" << QStringList{} << QStringList{"内科", "ICU", "外科"} << "丁§"
            << QStringList{"王", "赵六"};
    }
    void namesFollowTheSettingsFileRules()
    {
        QFETCH(QString, department);
        QFETCH(QString, referring);
        QFETCH(QString, examining);
        QFETCH(QStringList, refusals);
        QFETCH(QStringList, departments);
        QFETCH(QString, icuDoctors);
        QFETCH(QStringList, examiningDoctors);
        QTemporaryDir dir;
        SettingsStore store(dir.filePath(QStringLiteral("set.dll")));
        store.writeValue(QStringLiteral("sjks"), QStringLiteral("内科"), QStringLiteral("甲§乙§"));
        store.writeValue(QStringLiteral("sjks"), QStringLiteral("ICU"), QStringLiteral("丁§"));
        store.writeValue(QStringLiteral("jcys"), QStringLiteral("jcysxm"), QStringLiteral("王§"));
        AppSettings settings = AppSettings::load(store);
        // A password is set so the case can check afterwards that no refused name overwrote it.
        settings.setPassword(store, QStringLiteral("pw"));
        ReportValues values = report(QDate(2024, 5, 15));
        values.department = department;
        values.referringDoctor = referring;
        values.examiningDoctor = examining;

        const RememberedNames names = tavrik::rememberNames(settings, store, values);

        QCOMPARE(names.refusals, refusals);
        QCOMPARE(settings.departments, departments);
        const AppSettings reloaded = AppSettings::load(store);
        QCOMPARE(reloaded.departments, departments);
        // Joining with "§" and adding a final "§" rebuilds the stored form, e.g. "丁§".
        QCOMPARE(AppSettings::referringDoctorsOf(store, QStringLiteral("ICU")).join(u'§') + u'§', icuDoctors);
        QCOMPARE(AppSettings::referringDoctorsOf(store, QStringLiteral("内科")),
                 (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
        QCOMPARE(reloaded.examiningDoctors, examiningDoctors);
        QVERIFY(reloaded.checkPassword(QStringLiteral("pw")));
        // Only the two seeded sections exist afterwards, so no name created a section.
        QCOMPARE(IniFile(store.filePath()).listSections(),
                 (QStringList{QStringLiteral("sjks"), QStringLiteral("jcys")}));
    }
};

QTEST_MAIN(TestRecordSaver)
#include "TestRecordSaver.moc"
