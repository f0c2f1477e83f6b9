/*
 * Copies a worklist item into the report header through the form's setters; the department is
 * typed before the referring doctor is set, and the study identity is stored last.
 */
#include "dicom/WorklistFill.h"

#include "dicom/WorklistItem.h"
#include "report/ReportForm.h"

namespace tavrik {

void fillFromWorklist(ReportForm& form, const WorklistItem& item)
{
    const QString name = item.patientNameText();
    form.setText(ReportField::PatientName, name);
    form.setText(ReportField::Sex, item.sexText());
    // No age leaves the Age text empty and the age unit as the form already had it.
    const std::optional<PatientAge> age = item.ageOn(form.examDate().date());
    form.setText(ReportField::Age, age ? QString::number(age->value) : QString());
    if (age)
        form.setAgeUnit(age->unit);
    form.setAddressKind(item.isInpatient() ? AddressKind::InpatientNo : AddressKind::OutpatientNo);
    form.setText(ReportField::Address, item.patientId);
    // Typing the department refreshes the referring doctors offered for it, as the user's would.
    if (!item.requestingService.isEmpty())
        form.typeDepartment(item.requestingService);
    const QString referring = item.referringDoctorText();
    if (!referring.isEmpty())
        form.setText(ReportField::ReferringDoctor, referring);
    // Reuses the converted name, so the header and the stored identity show the same text.
    form.setStudyIdentity(item.identity(), name, item.patientId);
}

} // namespace tavrik
