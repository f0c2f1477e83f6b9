/*
 * Holds the state of the report form and turns each user action into text changes, signals and a
 * save state. Every text change goes through setText, which skips equal texts, drops a worklist
 * identity that the header no longer shows, emits textChanged and marks the report unsaved. The
 * compound actions (new report, department choice, clearing) are sequences of setText calls plus
 * requests to the owners of the selection and the pictures.
 */
#include "report/ReportForm.h"

#include "app/AppSettings.h"
#include "app/SettingsStore.h"
#include "app/TextCodec.h"

namespace tavrik {

namespace {

// "新建" empties the patient and the texts; department, doctors, date and age unit stay.
constexpr ReportField kNewReportFields[] = {
    ReportField::PatientName, ReportField::Sex,        ReportField::Age,    ReportField::Address,
    ReportField::Findings,    ReportField::Impression, ReportField::Remarks};

const QString kMale = QStringLiteral("男");
const QString kFemale = QStringLiteral("女");

} // namespace

ReportForm::ReportForm(SettingsStore& store, AppSettings& settings, const QDateTime& examDate,
                       QObject* parent)
    : QObject(parent), m_store(store), m_settings(settings), m_examDate(examDate),
      m_textFontSize(settings.inputFontSize)
{
    // Only departments and examining doctors start from the settings; the referring doctors list
    // stays empty until a department is chosen or typed.
    m_choices[listIndex(ChoiceList::Departments)] = settings.departments;
    m_choices[listIndex(ChoiceList::ExaminingDoctors)] = settings.examiningDoctors;
}

void ReportForm::setText(ReportField field, const QString& text)
{
    QString& current = m_texts[index(field)];
    // An equal text returns before any signal, so setting the same text again neither emits nor
    // marks the report unsaved.
    if (current == text)
        return;
    current = text;
    // Runs after the assignment so the check sees the new text, and before textChanged, so
    // listeners of that signal see the identity as it now stands.
    dropStudyIdentityUnlessShown(field);
    Q_EMIT textChanged(field);
    markEdited();
}

void ReportForm::setStudyIdentity(const StudyIdentity& study, const QString& name, const QString& patientId)
{
    m_study = study;
    // Stored without blanks, because the header texts are stripped the same way before they are
    // compared with these.
    m_studyName = removeBlanks(name);
    m_studyPatientId = removeBlanks(patientId);
    Q_EMIT studyIdentityChanged();
}

// Blanks do not count: the record keeps the name without them anyway.
void ReportForm::dropStudyIdentityUnlessShown(ReportField field)
{
    if (m_study.isEmpty())
        return;
    // Only the name field and the address field, which carries the patient ID here, are checked.
    // Example: with the stored name "张三", typing "张三四" drops the identity, while "张 三" keeps it.
    const bool shown = field == ReportField::PatientName ? removeBlanks(patientName()) == m_studyName
                       : field == ReportField::Address   ? removeBlanks(address()) == m_studyPatientId
                                                         : true;
    if (shown)
        return;
    m_study = {};
    Q_EMIT studyIdentityChanged();
}

void ReportForm::appendText(ReportField field, const QString& text)
{
    setText(field, this->text(field) + text);
}

void ReportForm::setAgeUnit(AgeUnit unit)
{
    if (m_ageUnit == unit)
        return;
    m_ageUnit = unit;
    Q_EMIT ageUnitChanged(unit);
}

std::optional<AddressKind> ReportForm::addressKind() const
{
    return addressKindFromCode(m_settings.addressLabel);
}

void ReportForm::setAddressKind(AddressKind kind)
{
    // A failed write still shows the new kind; the stored one returns at the next start.
    m_settings.setAddressLabel(m_store, static_cast<int>(kind));
    Q_EMIT addressKindChanged();
}

void ReportForm::setExamDate(const QDateTime& date)
{
    if (m_examDate == date)
        return;
    m_examDate = date;
    Q_EMIT examDateChanged(date);
    markEdited();
}

void ReportForm::markEdited()
{
    setSaveState(SaveState::Unsaved);
}

void ReportForm::markSaved()
{
    setSaveState(SaveState::Saved);
}

void ReportForm::setSaveState(SaveState state)
{
    if (m_saveState == state)
        return;
    m_saveState = state;
    Q_EMIT saveStateChanged(state);
}

void ReportForm::setTextFontSize(int points, bool persist, bool selectSettingsEntry)
{
    m_textFontSize = points;
    Q_EMIT textFontSizeChanged(points);
    if (persist)
        m_settings.setInputFontSize(m_store, points);
    if (selectSettingsEntry)
        Q_EMIT settingsFontSizeEntryRequested(textFontSizeEntry(points));
}

void ReportForm::setChoices(ChoiceList list, const QStringList& names)
{
    m_choices[listIndex(list)] = names;
    Q_EMIT choicesChanged(list);
}

void ReportForm::addChoice(ChoiceList list, const QString& name)
{
    m_choices[listIndex(list)].append(name);
    Q_EMIT choicesChanged(list);
}

QStringList ReportForm::referringDoctorsOf(const QString& department) const
{
    if (department.isEmpty())
        return {};
    return AppSettings::referringDoctorsOf(m_store, department);
}

void ReportForm::toggleSex()
{
    setText(ReportField::Sex, sex() == kMale ? kFemale : kMale);
}

void ReportForm::setSexFemale()
{
    setText(ReportField::Sex, kFemale);
}

void ReportForm::fillBlankSexOnFocus()
{
    // A box that holds only spaces counts as blank and is overwritten with "男".
    if (removeBlanks(sex()).isEmpty())
        setText(ReportField::Sex, kMale);
}

void ReportForm::selectDepartment(int entry)
{
    const QStringList& departments = m_choices[listIndex(ChoiceList::Departments)];
    // Out-of-range entries, including -1, return before anything changes, so no edit is marked.
    if (entry < 0 || entry >= departments.size())
        return;
    setText(ReportField::Department, departments.at(entry));
    // The lookup key has its blanks removed, as in typeDepartment, and the cleared referring
    // doctor gets the list of the chosen department.
    clearReferringDoctors(referringDoctorsOf(removeBlanks(departments.at(entry))));
    Q_EMIT hintRequested(paperHint(m_settings.paperA4));
    markEdited();
}

void ReportForm::typeDepartment(const QString& text)
{
    setText(ReportField::Department, text);
    const QStringList& departments = m_choices[listIndex(ChoiceList::Departments)];
    // Without configured departments typing leaves the referring doctors alone.
    if (!departments.isEmpty()) {
        const QString key = removeBlanks(text);
        // An empty department counts as known and gets an empty refill from referringDoctorsOf. An
        // unknown name clears the list without a settings lookup. Example: with the departments
        // {"内科"}, typing "内 科" refills its doctors, while "外科" empties them.
        const bool known = key.isEmpty() || departments.contains(key);
        clearReferringDoctors(known ? referringDoctorsOf(key) : QStringList());
    }
    Q_EMIT hintRequested(paperHint(m_settings.paperA4));
    // The form is marked edited even when setText found the same text.
    markEdited();
}

void ReportForm::clearReferringDoctors(const QStringList& refill)
{
    setText(ReportField::ReferringDoctor, QString());
    setChoices(ChoiceList::ReferringDoctors, refill);
}

void ReportForm::emptyPatientAndTexts()
{
    // Each field goes through setText, so a stored identity whose name or patient ID no longer
    // matches the emptied field is dropped here.
    for (ReportField field : kNewReportFields)
        setText(field, QString());
}

void ReportForm::newReport()
{
    Q_EMIT selectionClearRequested();
    Q_EMIT picturesClearRequested();
    emptyPatientAndTexts();
    // Needed for a form whose fields were already empty, where setText marked nothing.
    markEdited();
    Q_EMIT reportStarted();
}

void ReportForm::newReportWithGrab()
{
    Q_EMIT selectionClearRequested();
    // Only the older picture is forgotten before the grab; when no grab happens, both pictures are
    // cleared below.
    Q_EMIT olderPictureForgetRequested();
    emptyPatientAndTexts();
    markEdited();
    Q_EMIT reportStarted();
    // Without running video (or without a grabber) nothing is grabbed, and the previous patient's
    // pictures go: the next record must not store them.
    if (m_grabber && m_grabber())
        Q_EMIT hintRequested(grabPositionHint());
    else
        Q_EMIT picturesClearRequested();
}

void ReportForm::clearReportContent()
{
    Q_EMIT picturesClearRequested();
    setText(ReportField::Findings, QString());
    setText(ReportField::Impression, QString());
    setText(ReportField::Remarks, QString());
    markEdited();
}

void ReportForm::clearReportContentKeepRemarks()
{
    Q_EMIT picturesClearRequested();
    setText(ReportField::Findings, QString());
    setText(ReportField::Impression, QString());
    markEdited();
}

ReportValues ReportForm::values() const
{
    ReportValues values;
    values.patientName = patientName();
    values.sex = sex();
    values.age = age();
    values.ageUnit = m_ageUnit;
    values.addressKind = addressKind();
    values.address = address();
    values.department = department();
    values.referringDoctor = referringDoctor();
    values.examiningDoctor = examiningDoctor();
    values.examDate = m_examDate;
    values.findings = findings();
    values.impression = impression();
    values.remarks = remarks();
    values.study = m_study;
    return values;
}

QString ReportForm::paperHint(bool paperA4)
{
    return paperA4 ? QStringLiteral(
                         "当前用A4纸打印报告，若需16开纸打印请右击<打印报告>按钮或到设置标签页进行设置。")
                   : QStringLiteral(
                         "当前用16开纸打印报告，若需A4纸打印请右击<打印报告>按钮或到设置标签页进行设置。");
}

QString ReportForm::grabPositionHint()
{
    return QStringLiteral("如果对所采集的图像位置不满意，可点击<采集区域>按钮重新设置。");
}

} // namespace tavrik
