#pragma once

#include "report/ReportTypes.h"

#include <QDate>
#include <optional>

namespace tavrik {

// An age as the report header shows it: a number and its unit.
struct PatientAge
{
    int value = 0;
    AgeUnit unit = AgeUnit::Years;
    bool operator==(const PatientAge&) const = default;
};

// The age on a day of someone born on birth, in the units a report uses: whole years from the
// first birthday on, whole months for an infant, days for a newborn under one month. None when
// either date is missing or the birth lies after the day.
std::optional<PatientAge> ageOn(QDate birth, QDate day);

} // namespace tavrik
