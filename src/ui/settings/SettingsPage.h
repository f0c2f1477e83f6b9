#pragma once

#include "app/AppContext.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tavrik {

class CaptureSession;
class HintLine;
class HospitalNetworkGroup;
class LogoWindow;
class MainWindow;
class MedicalLogo;
class RecordExportStrip;
class ReportFormPanel;
class ReportOptions;
class SettingsLists;
struct RememberedNames;

// Page "设置": the name lists (examining doctors, departments, referring doctors), the login
// password, the report options and the row of switches (capture mode, audit, personal-template
// button, medical logo). Every change is stored at once; the drop-downs elsewhere in the window
// that show the same lists, the print buttons' paper, the capture mode menu and the report
// editors' font size stay in step with this page both ways.
class SettingsPage : public QWidget
{
    Q_OBJECT
public:
    // The page of this window; the window's other pages exist already.
    explicit SettingsPage(MainWindow& window);
    ~SettingsPage() override;

    struct Controls
    {
        QComboBox* examiningDoctor = nullptr;
        QComboBox* examiningOperation = nullptr;
        QPushButton* examiningConfirm = nullptr;
        QLineEdit* oldPassword = nullptr;
        QLineEdit* newPassword = nullptr;
        QLineEdit* confirmation = nullptr;
        QPushButton* passwordConfirm = nullptr;
        QComboBox* department = nullptr;
        QComboBox* departmentOperation = nullptr;
        QPushButton* departmentConfirm = nullptr;
        QComboBox* referringDepartment = nullptr;
        QComboBox* referringDoctor = nullptr;
        QComboBox* referringOperation = nullptr;
        QPushButton* referringConfirm = nullptr;
        QLineEdit* title = nullptr;
        QPushButton* titleConfirm = nullptr;
        QLineEdit* mark = nullptr;
        QPushButton* markConfirm = nullptr;
        QComboBox* reportType = nullptr;
        QComboBox* paper = nullptr;
        QComboBox* fontSize = nullptr;
        QRadioButton* cardMode = nullptr;
        QRadioButton* boxMode = nullptr;
        QCheckBox* audit = nullptr;
        QCheckBox* templateButton = nullptr;
        QCheckBox* logo = nullptr;
    };
    const Controls& controls() const { return m_controls; }
    SettingsLists* lists() const { return m_lists; }
    MedicalLogo* logo() const { return m_logo; }
    // The group "医院网络" below the switches.
    HospitalNetworkGroup* network() const { return m_network; }
    // The window "选择医疗标志" of this page (hidden until opened).
    LogoWindow* logoWindow() const { return m_logoWindow; }

    // "显示医疗标志" ticked or right-clicked.
    void openLogoWindow();

private:
    void createExaminingGroup();
    void createPasswordGroup();
    void createDepartmentGroups();
    void createReportGroups();
    // Returns the bottom edge of the row.
    int createSwitches(int top);
    void createNetworkGroup(int top);
    void connectControls();
    void showInitialState();
    QGroupBox* addGroup(const QString& title);

    void confirmPassword();
    void chooseReferringDepartment();
    void choosePaper(int entry);
    void chooseFontSize(int entry);
    void chooseCaptureMode(bool videoBox);
    void chooseTemplateButton(bool shown);
    void chooseLogoShown(bool shown);

    // The window's other pages (see SettingsPageLinks.cpp).
    void linkWindow(MainWindow& window);
    void showExaminingDoctors();
    void showDepartments();
    void showReferringDoctors(const QString& department);
    void showNamesRemembered(const RememberedNames& names);
    void showPaper();
    void showCaptureMode();

    AppContext& m_context;
    HintLine* m_hintLine;
    ReportFormPanel* m_reportForm = nullptr;
    CaptureSession* m_captureSession = nullptr;
    RecordExportStrip* m_exportStrip = nullptr;
    SettingsLists* m_lists;
    std::unique_ptr<ReportOptions> m_options;
    MedicalLogo* m_logo;
    LogoWindow* m_logoWindow = nullptr;
    HospitalNetworkGroup* m_network = nullptr;
    Controls m_controls;
    int m_nextGroupTop = 0;
};

} // namespace tavrik
