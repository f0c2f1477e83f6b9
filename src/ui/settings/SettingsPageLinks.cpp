// The settings page's ties to the rest of its window: the drop-downs that show the same lists,
// the print buttons' paper, the capture mode and the report editors' font size.
#include "ui/settings/SettingsPage.h"

#include "app/TextCodec.h"
#include "capture/CaptureSession.h"
#include "report/ReportForm.h"
#include "settings/SettingsLists.h"
#include "store/RecordSaver.h"
#include "ui/diagnosis/DiagnosisPage.h"
#include "ui/window/MainWindow.h"
#include "ui/records/RecordExportStrip.h"
#include "ui/diagnosis/RecordFiling.h"
#include "ui/records/RecordPage.h"
#include "ui/diagnosis/ReportFormPanel.h"
#include "ui/records/ReportPrintControl.h"
#include "ui/pictures/VideoGroup.h"

#include <QComboBox>
#include <QRadioButton>
#include <QSignalBlocker>

namespace tavrik {

namespace {

// A list changed elsewhere: the drop-down shows the new entries and keeps what it showed. A
// drop-down list whose entry went away shows none.
void refill(QComboBox* box, const QStringList& entries)
{
    // Signals stay blocked while the box is emptied and refilled, so the intermediate changes
    // reach no listener.
    const QSignalBlocker blocker(box);
    // Taken before clear(), which would empty it.
    const QString shown = box->currentText();
    box->clear();
    box->addItems(entries);
    // An editable box gets its typed text back even when that text is no longer an entry. A
    // list-only box shows the same entry when it remains, and none (indexOf gives -1) when it was
    // removed.
    if (box->isEditable()) {
        box->setCurrentIndex(-1);
        box->setEditText(shown);
    } else {
        box->setCurrentIndex(entries.indexOf(shown));
    }
}

} // namespace

// The report form, capture session and export strip are found here once; findChild gives null when
// the record page has no export strip.
void SettingsPage::linkWindow(MainWindow& window)
{
    m_reportForm = window.diagnosisPage()->reportForm();
    m_captureSession = window.diagnosisPage()->videoGroup()->session();
    m_exportStrip = window.recordPage()->findChild<RecordExportStrip*>();
    ReportForm* form = m_reportForm->form();
    const AppSettings& settings = m_context.settings;

    // settings is captured by reference from the context, which outlives this page.
    connect(m_lists, &SettingsLists::examiningDoctorsChanged, this, [this, form, &settings] {
        showExaminingDoctors();
        form->setChoices(ReportForm::ChoiceList::ExaminingDoctors, settings.examiningDoctors);
    });
    connect(m_lists, &SettingsLists::departmentsChanged, this, [this, form, &settings] {
        showDepartments();
        form->setChoices(ReportForm::ChoiceList::Departments, settings.departments);
    });
    // The report form's doctor list changes only when its department, with blanks removed, is the
    // department whose doctors changed.
    connect(m_lists, &SettingsLists::referringDoctorsChanged, this, [this, form](const QString& department) {
        showReferringDoctors(department);
        if (removeBlanks(form->department()) == department)
            form->setChoices(ReportForm::ChoiceList::ReferringDoctors,
                             m_lists->referringDoctorsOf(department));
    });
    connect(window.recordFiling(), &RecordFiling::namesRemembered, this, &SettingsPage::showNamesRemembered);

    // setCurrentIndex does not emit activated, so this never calls chooseFontSize back into the
    // form.
    connect(form, &ReportForm::settingsFontSizeEntryRequested, m_controls.fontSize,
            &QComboBox::setCurrentIndex);
    // A paper chosen at any print control is shown here as well.
    for (ReportPrintControl* control : window.findChildren<ReportPrintControl*>())
        connect(control, &ReportPrintControl::paperChosen, this, &SettingsPage::showPaper);
    // The paper is read again every time the settings page is selected.
    connect(&window, &MainWindow::pageSelected, this, [this](int index) {
        if (index == MainWindow::SettingsIndex)
            showPaper();
    });
    connect(m_captureSession, &CaptureSession::captureModeChanged, this, &SettingsPage::showCaptureMode);
}

void SettingsPage::showExaminingDoctors()
{
    refill(m_controls.examiningDoctor, m_context.settings.examiningDoctors);
}

void SettingsPage::showDepartments()
{
    const QStringList& departments = m_context.settings.departments;
    refill(m_controls.department, departments);
    // Read before the refill, so that a department removed from the list can be detected below.
    const QString chosen = m_controls.referringDepartment->currentText();
    refill(m_controls.referringDepartment, departments);
    // The department whose doctors were shown is gone, and its doctors with it.
    if (!chosen.isEmpty() && m_controls.referringDepartment->currentIndex() < 0)
        refill(m_controls.referringDoctor, {});
    if (m_exportStrip)
        m_exportStrip->setDepartments(departments);
}

void SettingsPage::showReferringDoctors(const QString& department)
{
    // The doctor box is refilled only while the changed department is the one chosen on this page.
    if (m_controls.referringDepartment->currentIndex() >= 0 &&
        m_controls.referringDepartment->currentText() == department)
        refill(m_controls.referringDoctor, m_lists->referringDoctorsOf(department));
}

// A saved record brought names the settings did not know; the report form has them already.
void SettingsPage::showNamesRemembered(const RememberedNames& names)
{
    if (names.examiningDoctorAdded)
        showExaminingDoctors();
    if (names.departmentAdded)
        showDepartments();
    if (names.referringDoctorAdded)
        showReferringDoctors(names.department);
}

void SettingsPage::showPaper()
{
    // Index 1 is A4, matching choosePaper.
    m_controls.paper->setCurrentIndex(m_context.settings.paperA4 ? 1 : 0);
}

void SettingsPage::showCaptureMode()
{
    // With no capture session, card mode is assumed; the result is written back to the in-memory
    // settings before both radio buttons are set.
    const bool card = !m_captureSession || m_captureSession->captureMode() == CaptureMode::CaptureCard;
    m_context.settings.captureCardMode = card;
    m_controls.cardMode->setChecked(card);
    m_controls.boxMode->setChecked(!card);
}

} // namespace tavrik
