/*
 * Checks how worklist values become report-header values, through three table-driven pairs of
 * `_data` rows and one comparison each. `ageOn` gives the age on the examination day in days,
 * months or years. `ageFromAgeString` reads DICOM age strings, and `WorklistItem::ageOn` falls
 * back to it when there is no birth date. `personNameText` turns DICOM person names into display
 * text.
 */
#include "dicom/WorklistItem.h"

#include <QTest>

using namespace tavrik;

// Needed so that `std::optional<PatientAge>` can be a QTest column type and be taken out with
// `QFETCH`.
Q_DECLARE_METATYPE(std::optional<tavrik::PatientAge>)

namespace {

// Always gives an engaged optional; rows that expect no age write `std::optional<PatientAge>()`
// themselves.
std::optional<PatientAge> age(int value, AgeUnit unit)
{
    return PatientAge{value, unit};
}

} // namespace

// How a worklist item's values become the report header's: the age in the report's units, the
// person names, DICOM's age strings.
class TestWorklistItem : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ageOnTheExaminationDay_data()
    {
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<std::optional<PatientAge>>("expected");
        const QDate day(2024, 5, 15);
        QTest::newRow("born today") << day << day << age(0, AgeUnit::Days);
        QTest::newRow("one month") << QDate(2024, 4, 15) << QDate(2024, 5, 15) << age(1, AgeUnit::Months);
        // From 16 April to 15 May 2024 is 29 days, one day short of a month, so the age stays in
        // days.
        QTest::newRow("newborn, day before a month") << QDate(2024, 4, 16) << day << age(29, AgeUnit::Days);
        QTest::newRow("infant, 11 months") << QDate(2023, 6, 15) << day << age(11, AgeUnit::Months);
        // From 16 May 2023 to 15 May 2024 is 11 months and 29 days, so the age is still counted in
        // months.
        QTest::newRow("day before the first birthday")
            << QDate(2023, 5, 16) << day << age(11, AgeUnit::Months);
        QTest::newRow("first birthday") << QDate(2023, 5, 15) << day << age(1, AgeUnit::Years);
        QTest::newRow("adult before the birthday") << QDate(1980, 5, 16) << day << age(43, AgeUnit::Years);
        // 29 February counts as 28 February in other years; the 31st completes a month on the
        // last day of a shorter one.
        QTest::newRow("leap-day birthday")
            << QDate(2020, 2, 29) << QDate(2023, 2, 28) << age(3, AgeUnit::Years);
        // February 2024 ends on the 29th, so a birth on 31 January completes its first month that
        // day.
        QTest::newRow("born on the 31st")
            << QDate(2024, 1, 31) << QDate(2024, 2, 29) << age(1, AgeUnit::Months);
        // Both a birth after the day and a missing birth date give an empty optional, not a zero
        // age.
        QTest::newRow("birth after the day") << QDate(2024, 5, 16) << day << std::optional<PatientAge>();
        QTest::newRow("no birth date") << QDate() << day << std::optional<PatientAge>();
    }
    void ageOnTheExaminationDay()
    {
        QFETCH(QDate, birth);
        QFETCH(QDate, day);
        QFETCH(std::optional<PatientAge>, expected);
        QCOMPARE(ageOn(birth, day), expected);
    }

    // Without a birth date the provider's age string stands in.
    void ageStrings_data()
    {
        QTest::addColumn<QString>("ageString");
        QTest::addColumn<std::optional<PatientAge>>("expected");
        QTest::newRow("years") << "034Y" << age(34, AgeUnit::Years);
        QTest::newRow("months") << "006M" << age(6, AgeUnit::Months);
        // Weeks have no unit of their own in the report: 3 weeks become 3 × 7 = 21 days.
        QTest::newRow("weeks as days") << "003W" << age(21, AgeUnit::Days);
        QTest::newRow("days") << "010D" << age(10, AgeUnit::Days);
        // Without a unit letter the string is not an age and yields nothing.
        QTest::newRow("not an age") << "34" << std::optional<PatientAge>();
    }
    void ageStrings()
    {
        QFETCH(QString, ageString);
        QFETCH(std::optional<PatientAge>, expected);
        QCOMPARE(ageFromAgeString(ageString), expected);
        // Only `patientAge` is set and there is no birth date, so `ageOn` must reach the same
        // answer from the string alone.
        WorklistItem item;
        item.patientAge = ageString;
        QCOMPARE(item.ageOn(QDate(2024, 5, 15)), expected);
    }

    void personNames_data()
    {
        QTest::addColumn<QString>("dicomName");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Chinese components") << "欧阳^娜娜"
                                            << "欧阳娜娜";
        QTest::newRow("whole name in the family component") << "王小明"
                                                            << "王小明";
        // Of the `=`-separated groups the ideographic one, the second, is shown in preference to
        // the alphabetic first.
        QTest::newRow("ideographic group first") << "Zhang^XiaoDong=张^小东="
                                                 << "张小东";
        // An empty ideographic group falls back to the alphabetic one, whose components are joined
        // with a space.
        QTest::newRow("empty ideographic group") << "ZHANG^SAN="
                                                 << "ZHANG SAN";
        // The fourth and fifth components, prefix and suffix, are dropped.
        QTest::newRow("prefix and suffix left out") << "SMITH^JOHN^^DR^JR"
                                                    << "SMITH JOHN";
        QTest::newRow("empty") << ""
                               << "";
    }
    void personNames()
    {
        QFETCH(QString, dicomName);
        QFETCH(QString, shown);
        QCOMPARE(personNameText(dicomName), shown);
    }
};

// Only a `QCoreApplication` is needed, since nothing here draws.
QTEST_GUILESS_MAIN(TestWorklistItem)
#include "TestWorklistItem.moc"
