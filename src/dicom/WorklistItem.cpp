/*
 * Turns the raw DICOM values of a worklist item into the texts the report header shows, and copies
 * them unconverted into a study identity. Person names go through personNameText. Ages come either
 * from the shared birth-date calculation or from ageFromAgeString, whose letter table maps each
 * unit letter to a report unit and a multiplier.
 */
#include "dicom/WorklistItem.h"

#include <QRegularExpression>

namespace tavrik {

namespace {

// Any code unit from 0x2E80 up, or a surrogate half, counts; the answer decides whether name parts
// are joined without a blank.
bool hasIdeographs(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x2E80 || c.isSurrogate())
            return true;
    }
    return false;
}

struct AgeUnitLetter
{
    QChar letter;
    AgeUnit unit;
    int factor;
};

constexpr AgeUnitLetter kAgeLetters[] = {{u'Y', AgeUnit::Years, 1},
                                         {u'M', AgeUnit::Months, 1},
                                         {u'W', AgeUnit::Days, 7},
                                         {u'D', AgeUnit::Days, 1}};

} // namespace

QString personNameText(const QString& dicomName)
{
    // Groups: alphabetic = ideographic = phonetic; components: family ^ given ^ middle ^ prefix ^ suffix.
    const QStringList groups = dicomName.split(u'=');
    // The ideographic group wins only when it has non-blank text: "ZHANG^SAN=张^三" gives "张三",
    // while "ZHANG^SAN=" falls back to "ZHANG SAN".
    const QString group =
        groups.size() > 1 && !groups.at(1).trimmed().isEmpty() ? groups.at(1) : groups.at(0);
    QStringList parts;
    // Only family, given and middle are kept: prefix and suffix are dropped, and blank components
    // are skipped.
    for (const QString& component : group.split(u'^').mid(0, 3)) {
        if (!component.trimmed().isEmpty())
            parts << component.trimmed();
    }
    return parts.join(hasIdeographs(group) ? QString() : QStringLiteral(" "));
}

std::optional<PatientAge> ageFromAgeString(const QString& ageString)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,3})([DWMY])$"));
    const QRegularExpressionMatch match = form.match(ageString.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // Example: "003W" gives 3 × 7 = 21 days and "034Y" gives 34 years; one to three digits are
    // accepted, after trimming.
    const int number = match.captured(1).toInt();
    for (const AgeUnitLetter& known : kAgeLetters) {
        if (match.captured(2).at(0) == known.letter)
            return PatientAge{number * known.factor, known.unit};
    }
    return std::nullopt;
}

QString WorklistItem::patientNameText() const
{
    return personNameText(patientName);
}

QString WorklistItem::sexText() const
{
    const QString code = sex.trimmed().toUpper();
    return code == u"M" ? QStringLiteral("男") : code == u"F" ? QStringLiteral("女") : QString();
}

std::optional<PatientAge> WorklistItem::ageOn(QDate day) const
{
    // A valid birth date wins over the provider's age string.
    return birthDate.isValid() ? tavrik::ageOn(birthDate, day) : ageFromAgeString(patientAge);
}

bool WorklistItem::isInpatient() const
{
    // Either field alone, once trimmed of blanks, marks the patient as admitted.
    return !admissionId.trimmed().isEmpty() || !institutionResidence.trimmed().isEmpty();
}

QString WorklistItem::referringDoctorText() const
{
    const QString referring = personNameText(referringPhysician);
    // Falls back to the requesting physician when the referring one converts to an empty text.
    return referring.isEmpty() ? personNameText(requestingPhysician) : referring;
}

QString WorklistItem::procedureText() const
{
    return requestedProcedureDescription.isEmpty() ? scheduledStepDescription : requestedProcedureDescription;
}

StudyIdentity WorklistItem::identity() const
{
    StudyIdentity study;
    study.studyInstanceUid = studyInstanceUid;
    study.accessionNumber = accessionNumber;
    study.patientId = patientId;
    study.issuerOfPatientId = issuerOfPatientId;
    study.patientName = patientName;
    study.patientSex = sex;
    study.birthDate = birthDate;
    study.requestedProcedureId = requestedProcedureId;
    study.requestedProcedureDescription = requestedProcedureDescription;
    study.scheduledStepId = scheduledStepId;
    study.referringPhysician = referringPhysician;
    return study;
}

} // namespace tavrik
