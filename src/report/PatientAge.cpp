#include "report/PatientAge.h"

namespace tavrik {

std::optional<PatientAge> ageOn(QDate birth, QDate day)
{
    if (!birth.isValid() || !day.isValid() || birth > day)
        return std::nullopt;
    // A birthday on 29 February falls on 28 February in other years (QDate moves to the nearest
    // valid day), and one born on the 31st completes a month on the last day of a shorter one.
    int years = day.year() - birth.year();
    if (birth.addYears(years) > day)
        --years;
    if (years >= 1)
        return PatientAge{years, AgeUnit::Years};
    int months = (day.year() - birth.year()) * 12 + day.month() - birth.month();
    if (birth.addMonths(months) > day)
        --months;
    if (months >= 1)
        return PatientAge{months, AgeUnit::Months};
    return PatientAge{int(birth.daysTo(day)), AgeUnit::Days};
}

} // namespace tavrik
