#pragma once

#include "report/ReportTypes.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <array>
#include <functional>

namespace tavrik {

class SettingsStore;
struct AppSettings;

// The report being written on the diagnosis page: patient header, the three texts, the lists the
// header's drop-downs offer and whether the report has been filed since its last change.
// Widgets follow it through its signals; other subsystems write its texts and read values().
// Collaborators that own the organ selection and the report pictures are asked through the
// *Requested signals, the video grab through the frame grabber hook.
class ReportForm : public QObject
{
    Q_OBJECT
public:
    // The drop-down lists beside the header.
    enum class ChoiceList
    {
        Departments,
        ReferringDoctors,
        ExaminingDoctors
    };
    Q_ENUM(ChoiceList)

    // Grabs one frame when the video runs and makes it the only report picture;
    // returns whether a picture was placed.
    using FrameGrabber = std::function<bool()>;

    // Lists, address kind and text size come from the settings at this moment.
    ReportForm(SettingsStore& store, AppSettings& settings, const QDateTime& examDate,
               QObject* parent = nullptr);

    // Text fields. Setting a different text counts as an edit; appending adds the text directly.
    QString text(ReportField field) const { return m_texts[index(field)]; }
    void setText(ReportField field, const QString& text);
    void appendText(ReportField field, const QString& text);

    QString patientName() const { return text(ReportField::PatientName); }
    QString sex() const { return text(ReportField::Sex); }
    QString age() const { return text(ReportField::Age); }
    QString address() const { return text(ReportField::Address); }
    QString department() const { return text(ReportField::Department); }
    QString referringDoctor() const { return text(ReportField::ReferringDoctor); }
    QString examiningDoctor() const { return text(ReportField::ExaminingDoctor); }
    QString findings() const { return text(ReportField::Findings); }
    QString impression() const { return text(ReportField::Impression); }
    QString remarks() const { return text(ReportField::Remarks); }
    void setFindings(const QString& text) { setText(ReportField::Findings, text); }
    void appendFindings(const QString& text) { appendText(ReportField::Findings, text); }
    void setImpression(const QString& text) { setText(ReportField::Impression, text); }
    void appendImpression(const QString& text) { appendText(ReportField::Impression, text); }
    void setRemarks(const QString& text) { setText(ReportField::Remarks, text); }
    void appendRemarks(const QString& text) { appendText(ReportField::Remarks, text); }

    // Neither the age unit nor the address kind counts as an edit.
    AgeUnit ageUnit() const { return m_ageUnit; }
    void setAgeUnit(AgeUnit unit);
    // The workstation-wide address kind; none when the stored setting is not "0".."4".
    std::optional<AddressKind> addressKind() const;
    QString addressCaption() const { return tavrik::addressCaption(addressKind()); }
    // Writes "dz"/"dzh" at once; the address text stays.
    void setAddressKind(AddressKind kind);

    QDateTime examDate() const { return m_examDate; }
    void setExamDate(const QDateTime& date);

    // The worklist item this report was started from (empty without one). It stays only while
    // the header shows that patient: a name or patient ID typed over it, or a new report, drops
    // it, so a report is never archived under another patient's identity.
    const StudyIdentity& studyIdentity() const { return m_study; }
    // name and patientId are the header texts the identity belongs to.
    void setStudyIdentity(const StudyIdentity& study, const QString& name, const QString& patientId);

    SaveState saveState() const { return m_saveState; }
    void markEdited();
    void markSaved();

    // Point size of the three report editors. persist writes "set"/"ztdx"; selectSettingsEntry asks
    // the settings page to select the matching font-size entry (-1 = none).
    int textFontSize() const { return m_textFontSize; }
    void setTextFontSize(int points, bool persist, bool selectSettingsEntry);

    QStringList choices(ChoiceList list) const { return m_choices[listIndex(list)]; }
    QStringList departmentChoices() const { return choices(ChoiceList::Departments); }
    QStringList referringDoctorChoices() const { return choices(ChoiceList::ReferringDoctors); }
    QStringList examiningDoctorChoices() const { return choices(ChoiceList::ExaminingDoctors); }
    // Lists changed elsewhere (settings page, a saved record) are handed over here.
    void setChoices(ChoiceList list, const QStringList& names);
    void addChoice(ChoiceList list, const QString& name);

    // Referring doctors stored for a department; empty for an unknown department or empty text.
    QStringList referringDoctorsOf(const QString& department) const;

    // Sex box: a press toggles ("男" -> "女", anything else -> "男"), a double click sets "女",
    // focus on a blank box fills in "男".
    void toggleSex();
    void setSexFemale();
    void fillBlankSexOnFocus();

    // A department entry chosen from the list (-1: nothing chosen, ignored).
    void selectDepartment(int entry);
    // The department box's text typed by the user.
    void typeDepartment(const QString& text);

    // "新建": a fresh report keeping department, doctors, date and age unit.
    void newReport();
    // Right press on "新建": the same, then one frame grabbed as the only picture; without a
    // grab the pictures are cleared as by newReport.
    void newReportWithGrab();
    // The blank strip: pictures and the three texts (or the first two) go; the header stays.
    void clearReportContent();
    void clearReportContentKeepRemarks();

    void setFrameGrabber(FrameGrabber grabber) { m_grabber = std::move(grabber); }

    ReportValues values() const;

    static QString paperHint(bool paperA4);
    static QString grabPositionHint();

Q_SIGNALS:
    void textChanged(tavrik::ReportField field);
    void ageUnitChanged(tavrik::AgeUnit unit);
    void addressKindChanged();
    void examDateChanged(const QDateTime& date);
    void saveStateChanged(tavrik::SaveState state);
    void textFontSizeChanged(int points);
    void settingsFontSizeEntryRequested(int entry);
    void choicesChanged(tavrik::ReportForm::ChoiceList list);
    // A text for the window's hint line.
    void hintRequested(const QString& text);
    // A new report begins: the organ selection is to be cleared.
    void selectionClearRequested();
    // Both report pictures are to be removed and the canvas blanked.
    void picturesClearRequested();
    // The older of two report pictures is to be forgotten, without redrawing.
    void olderPictureForgetRequested();
    // A new report begins: the keyboard focus belongs in the name box.
    void reportStarted();
    // The study identity was set or dropped.
    void studyIdentityChanged();

private:
    static int index(ReportField field) { return static_cast<int>(field); }
    static int listIndex(ChoiceList list) { return static_cast<int>(list); }
    void emptyPatientAndTexts();
    void clearReferringDoctors(const QStringList& refill);
    void setSaveState(SaveState state);
    void dropStudyIdentityUnlessShown(ReportField field);

    SettingsStore& m_store;
    AppSettings& m_settings;
    std::array<QString, kReportFieldCount> m_texts;
    std::array<QStringList, 3> m_choices;
    AgeUnit m_ageUnit = AgeUnit::Years;
    QDateTime m_examDate;
    SaveState m_saveState = SaveState::Unsaved;
    int m_textFontSize = 10;
    FrameGrabber m_grabber;
    StudyIdentity m_study;
    // The name and patient ID (blanks removed) the header showed when the identity was set.
    QString m_studyName;
    QString m_studyPatientId;
};

} // namespace tavrik
