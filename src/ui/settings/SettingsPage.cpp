/*
 * Builds the settings page as a column of fixed-geometry group boxes filled left to right, with a
 * row of switches and the hospital network group beneath. The constructor's order matters:
 * addGroup moves m_nextGroupTop down, connectControls needs every control, and linkWindow must set
 * m_reportForm, m_captureSession and m_exportStrip before showInitialState reads them. Confirm
 * buttons and drop-down choices pass the controls' text to SettingsLists, ReportOptions, the
 * stored settings or the report form, and the show functions redraw the controls from the
 * settings.
 */
#include "ui/settings/SettingsPage.h"

#include "capture/CaptureSession.h"
#include "report/ReportForm.h"
#include "settings/MedicalLogo.h"
#include "settings/PasswordChange.h"
#include "settings/ReportOptions.h"
#include "settings/SettingsLists.h"
#include "ui/diagnosis/ReportFormPanel.h"
#include "ui/settings/HospitalNetworkGroup.h"
#include "ui/settings/LogoWindow.h"
#include "ui/settings/SettingsPageGeometry.h"
#include "ui/window/HintLine.h"
#include "ui/window/MainWindow.h"
#include "ui/window/WidgetEvents.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace tavrik {

namespace {

// Shared caption of every confirm button; button() also makes it each button's accessible name.
const QString kConfirm = QStringLiteral("确定");
const QString kLogoHint = QStringLiteral("勾选或右击<显示医疗标志>选择框均可弹出医疗标志设置窗口。");

// N is taken from the array, so entries keep the array's order; handlers rely on that order, as in
// index 1 meaning remove or index 0 meaning colour.
template <std::size_t N> QStringList entriesOf(const char16_t* const (&captions)[N])
{
    QStringList entries;
    for (const char16_t* caption : captions)
        entries.append(QString::fromUtf16(caption));
    return entries;
}

// Places the controls of one group from left to right; the note goes to the group's right end.
class ControlRow
{
public:
    // The first control starts two gaps in from the group's left edge: 12 in the compact layout,
    // where the gap is 6.
    ControlRow(QGroupBox* group, const SettingsPageGeometry& geometry)
        : m_group(group), m_geometry(geometry), m_x(geometry.controlGap * 2)
    {
    }

    // Each control moves the cursor by its width plus one gap: in the compact layout a 60-wide
    // caption at 12 puts the next control at 78.
    template <typename Control> Control* place(Control* control, int width)
    {
        control->setParent(m_group);
        control->setGeometry(m_x, m_geometry.rowTop, width, m_geometry.rowHeight);
        m_x += width + m_geometry.controlGap;
        return control;
    }

    // A caption beside the next control; the control takes it as its accessible name.
    void caption(const QString& text, int width) { m_caption = place(new QLabel(text), width)->text(); }

    // The accessible name is the caption placed last, so a caption must be placed before its box.
    QComboBox* dropDown(int width, bool editable, const QStringList& entries = {})
    {
        auto* box = place(new QComboBox, width);
        box->setEditable(editable);
        // Return in the box adds nothing: only "确定" changes a list.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(entries);
        nameControl(box, m_caption);
        return box;
    }

    QLineEdit* lineEdit(int width)
    {
        auto* box = place(new QLineEdit, width);
        nameControl(box, m_caption);
        return box;
    }

    // Buttons are named by their own caption, not by the last caption.
    QPushButton* button(const QString& caption, int width)
    {
        auto* button = place(new QPushButton(caption), width);
        nameControl(button, caption);
        return button;
    }

    // The note fills the space from the cursor to two gaps short of the group's right edge. The
    // group already has its geometry from addGroup, so width() is real: 958 wide in the compact
    // layout puts the right end at 946.
    void note(const QString& text)
    {
        auto* label = new QLabel(text, m_group);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int right = m_group->width() - m_geometry.controlGap * 2;
        label->setGeometry(m_x, m_geometry.rowTop, right - m_x, m_geometry.rowHeight);
    }

private:
    QGroupBox* m_group;
    // Refers to one of the function-static geometries, which live for the whole program.
    const SettingsPageGeometry& m_geometry;
    int m_x;
    // Last caption text; it stays until the next caption() call.
    QString m_caption;
};

} // namespace

// m_lists, m_logo and the logo window are children of the page, while m_options is held by a
// unique_ptr.
SettingsPage::SettingsPage(MainWindow& window)
    : m_context(window.context()), m_hintLine(window.hintLine()),
      m_lists(new SettingsLists(m_context.store, m_context.settings, m_context.prompts, this)),
      m_options(std::make_unique<ReportOptions>(m_context.store, m_context.settings, m_context.prompts)),
      m_logo(new MedicalLogo(m_context.store, m_context.settings, m_context.files.logoFile(), this))
{
    m_nextGroupTop = settingsPageGeometry(m_context.layout).top;
    createExaminingGroup();
    createPasswordGroup();
    createDepartmentGroups();
    createReportGroups();
    // The switches follow the last group, and the network group is placed from their bottom edge.
    createNetworkGroup(createSwitches(m_nextGroupTop));
    m_logoWindow = new LogoWindow(*m_logo, m_context.prompts, this);
    connectControls();
    linkWindow(window);
    showInitialState();
}

// Defined here rather than in the header so that unique_ptr<ReportOptions> is destroyed where
// ReportOptions is a complete type.
SettingsPage::~SettingsPage() = default;

// Each group sits at m_nextGroupTop, which then moves down by one height and one gap: compact
// groups start at 8, 62, 116 and so on.
QGroupBox* SettingsPage::addGroup(const QString& title)
{
    const SettingsPageGeometry& g = settingsPageGeometry(m_context.layout);
    auto* group = new QGroupBox(title, this);
    group->setGeometry(g.left, m_nextGroupTop, g.width, g.groupHeight);
    nameControl(group, title);
    m_nextGroupTop += g.groupHeight + g.groupGap;
    return group;
}

// The doctor box is editable so a new name can be typed, while the operation list is fixed.
void SettingsPage::createExaminingGroup()
{
    ControlRow row(addGroup(QStringLiteral("超声检查医师增删")), settingsPageGeometry(m_context.layout));
    Controls& c = m_controls;
    row.caption(QStringLiteral("检查医师"), 60);
    c.examiningDoctor = row.dropDown(150, true);
    row.caption(QStringLiteral("名单增删"), 60);
    c.examiningOperation = row.dropDown(70, false, entriesOf(kListOperationEntries));
    c.examiningConfirm = row.button(kConfirm, 60);
}

void SettingsPage::createPasswordGroup()
{
    ControlRow row(addGroup(QStringLiteral("软件登录密码修改")), settingsPageGeometry(m_context.layout));
    Controls& c = m_controls;
    row.caption(QStringLiteral("原密码"), 48);
    c.oldPassword = row.lineEdit(110);
    row.caption(QStringLiteral("新密码"), 48);
    c.newPassword = row.lineEdit(110);
    row.caption(QStringLiteral("再确认"), 48);
    c.confirmation = row.lineEdit(110);
    // The shared password is typed unseen like at login.
    for (QLineEdit* box : {c.oldPassword, c.newPassword, c.confirmation})
        box->setEchoMode(QLineEdit::Password);
    c.passwordConfirm = row.button(kConfirm, 60);
    row.note(QStringLiteral("（公共密码，更改后请告知每位超声医师）"));
}

// The referring department box is not editable, so doctors can be added only under a department
// already in the list.
void SettingsPage::createDepartmentGroups()
{
    const SettingsPageGeometry& g = settingsPageGeometry(m_context.layout);
    const QStringList operations = entriesOf(kListOperationEntries);
    Controls& c = m_controls;

    ControlRow departments(addGroup(QStringLiteral("送检科室设置")), g);
    departments.caption(QStringLiteral("送检科室"), 60);
    c.department = departments.dropDown(150, true);
    departments.caption(QStringLiteral("科室增删"), 60);
    c.departmentOperation = departments.dropDown(70, false, operations);
    c.departmentConfirm = departments.button(kConfirm, 60);
    departments.note(QStringLiteral("（先设置好此项，才能设置科室内的医师）"));

    ControlRow referring(addGroup(QStringLiteral("送检科室医师")), g);
    referring.caption(QStringLiteral("送检科室"), 60);
    // Fed from the departments list; picking an entry refills the doctor box through
    // chooseReferringDepartment.
    c.referringDepartment = referring.dropDown(150, false);
    referring.caption(QStringLiteral("送检医师"), 60);
    c.referringDoctor = referring.dropDown(120, true);
    referring.caption(QStringLiteral("人员增删"), 60);
    c.referringOperation = referring.dropDown(70, false, operations);
    c.referringConfirm = referring.button(kConfirm, 60);
    referring.note(QStringLiteral("（先设置好送检科室，然后才能设置此项）"));
}

void SettingsPage::createReportGroups()
{
    const SettingsPageGeometry& g = settingsPageGeometry(m_context.layout);
    Controls& c = m_controls;

    ControlRow title(addGroup(QStringLiteral("报告单标题设置")), g);
    title.caption(QStringLiteral("报告单标题"), 72);
    c.title = title.lineEdit(300);
    c.titleConfirm = title.button(kConfirm, 60);
    title.note(QStringLiteral("（如：某某医院超声影像报告单）"));

    ControlRow type(addGroup(QStringLiteral("超声报告类型")), g);
    type.caption(QStringLiteral("互认标识"), 60);
    c.mark = type.lineEdit(120);
    c.markConfirm = type.button(kConfirm, 60);
    type.caption(QStringLiteral("报告类型"), 60);
    c.reportType = type.dropDown(100, false, entriesOf(kReportTypeEntries));
    type.note(QStringLiteral("（可选B超报告或彩超报告）"));

    ControlRow paper(addGroup(QStringLiteral("报告单纸张大小")), g);
    paper.caption(QStringLiteral("报告单纸张"), 72);
    c.paper = paper.dropDown(100, false, entriesOf(kPaperEntries));
    paper.note(QStringLiteral("（可选A4纸或16开纸）"));

    ControlRow font(addGroup(QStringLiteral("输入字体大小")), g);
    font.caption(QStringLiteral("字体大小"), 60);
    c.fontSize = font.dropDown(110, false, entriesOf(kFontSizeEntries));
    font.note(QStringLiteral("（诊断报告输入字体大小）"));
}

// top is m_nextGroupTop, which already includes one trailing group gap, so that gap is taken back
// before switchesGap is added. In the compact layout eight groups give top 8 + 8 × 54 = 440 and a
// row top of 440 + 12 − 4 = 448.
int SettingsPage::createSwitches(int top)
{
    const SettingsPageGeometry& g = settingsPageGeometry(m_context.layout);
    // Its own parent keeps the two radio buttons exclusive of each other only.
    auto* row = new QWidget(this);
    row->setGeometry(g.left, top + g.switchesGap - g.groupGap, g.width, g.rowHeight);
    nameControl(row, QStringLiteral("开关"));
    int x = g.controlGap * 2;
    // Switches are spaced three gaps apart and take their accessible name from their own text.
    auto place = [&](auto* control, int width) {
        control->setParent(row);
        control->setGeometry(x, 0, width, g.rowHeight);
        nameControl(control, control->text());
        x += width + g.controlGap * 3;
        return control;
    };
    Controls& c = m_controls;
    c.cardMode = place(new QRadioButton(QStringLiteral("通过采集卡取图")), 130);
    c.boxMode = place(new QRadioButton(QStringLiteral("通过视频框取图")), 130);
    c.audit = place(new QCheckBox(QStringLiteral("启用报告审核项")), 130);
    c.templateButton = place(new QCheckBox(QStringLiteral("显示个人模板按钮")), 150);
    c.logo = place(new QCheckBox(QStringLiteral("显示医疗标志")), 130);
    attachHint(c.logo, m_hintLine, kLogoHint);
    // QRect::bottom is top + height − 1, so 1 is added: the compact row at 448 with height 24
    // returns 472.
    return row->geometry().bottom() + 1;
}

void SettingsPage::createNetworkGroup(int top)
{
    const SettingsPageGeometry& g = settingsPageGeometry(m_context.layout);
    m_network = new HospitalNetworkGroup(m_context, this);
    // Closer than two groups: the large page has little room left below the switches.
    m_network->setGeometry(g.left, top + g.controlGap, g.width,
                           HospitalNetworkGroup::heightFor(m_context.layout));
}

// operationOf treats index 1 as removal and every other index, including -1, as adding.
void SettingsPage::connectControls()
{
    const Controls& c = m_controls;
    auto operationOf = [](const QComboBox* box) {
        return box->currentIndex() == 1 ? ListOperation::Remove : ListOperation::Add;
    };
    connect(c.examiningConfirm, &QPushButton::clicked, this, [this, operationOf] {
        m_lists->changeExaminingDoctor(m_controls.examiningDoctor->currentText(),
                                       operationOf(m_controls.examiningOperation));
    });
    connect(c.passwordConfirm, &QPushButton::clicked, this, &SettingsPage::confirmPassword);
    connect(c.departmentConfirm, &QPushButton::clicked, this, [this, operationOf] {
        m_lists->changeDepartment(m_controls.department->currentText(),
                                  operationOf(m_controls.departmentOperation));
    });
    // activated fires only on a user's choice, so refilling the box in code never reloads the
    // doctors.
    connect(c.referringDepartment, &QComboBox::activated, this, &SettingsPage::chooseReferringDepartment);
    connect(c.referringConfirm, &QPushButton::clicked, this, [this, operationOf] {
        m_lists->changeReferringDoctor(m_controls.referringDepartment->currentText(),
                                       m_controls.referringDoctor->currentText(),
                                       operationOf(m_controls.referringOperation));
    });
    connect(c.titleConfirm, &QPushButton::clicked, this,
            [this] { m_options->setTitle(m_controls.title->text()); });
    connect(c.markConfirm, &QPushButton::clicked, this,
            [this] { m_options->setMutualRecognitionMark(m_controls.mark->text()); });
    // Entry 0 is the colour report, matching showInitialState's mapping.
    connect(c.reportType, &QComboBox::activated, this,
            [this](int entry) { m_options->setReportTypeColour(entry == 0); });
    connect(c.paper, &QComboBox::activated, this, &SettingsPage::choosePaper);
    connect(c.fontSize, &QComboBox::activated, this, &SettingsPage::chooseFontSize);
    // clicked fires only for the user, so showCaptureMode's setChecked calls do not send a mode
    // back to the session.
    connect(c.cardMode, &QRadioButton::clicked, this, [this] { chooseCaptureMode(false); });
    connect(c.boxMode, &QRadioButton::clicked, this, [this] { chooseCaptureMode(true); });
    connect(c.audit, &QCheckBox::clicked, this, [this](bool ticked) { m_options->setAuditEnabled(ticked); });
    connect(c.templateButton, &QCheckBox::clicked, this, &SettingsPage::chooseTemplateButton);
    // clicked carries the new tick state, which chooseLogoShown uses to open the window or clear
    // the logo.
    connect(c.logo, &QCheckBox::clicked, this, &SettingsPage::chooseLogoShown);
    // A right-button release opens the window without going through clicked, so the tick is left
    // as it is.
    onMouse(c.logo, QEvent::MouseButtonRelease, Qt::RightButton,
            [this](const QMouseEvent&) { openLogoWindow(); });
    // Every logo chosen in the window ticks the box again.
    connect(m_logo, &MedicalLogo::logoChosen, c.logo, [this] { m_controls.logo->setChecked(true); });
}

// The list boxes are filled first, then cleared of any chosen entry, so every name field starts
// empty.
void SettingsPage::showInitialState()
{
    const AppSettings& settings = m_context.settings;
    const Controls& c = m_controls;
    showExaminingDoctors();
    showDepartments();
    c.examiningDoctor->setCurrentIndex(-1);
    c.department->setCurrentIndex(-1);
    c.referringDepartment->setCurrentIndex(-1);
    c.title->setText(settings.reportTitle);
    c.mark->setText(settings.mutualRecognitionMark);
    c.reportType->setCurrentIndex(settings.reportTypeColour ? 0 : 1);
    showPaper();
    // textFontSizeEntry maps the stored size to the drop-down entry that chooseFontSize maps back
    // through kTextFontSizes.
    c.fontSize->setCurrentIndex(textFontSizeEntry(settings.inputFontSize));
    c.audit->setChecked(settings.auditEnabled);
    c.templateButton->setChecked(ReportOptions::templateButtonShown(settings));
    // Ticked whatever the stored logo: unticking is how the logo is taken away.
    c.logo->setChecked(true);
    showCaptureMode();
}

// changePassword checks the entries and stores the new password; the page only clears and focuses
// the fields by outcome.
void SettingsPage::confirmPassword()
{
    const Controls& c = m_controls;
    const PasswordChange outcome =
        changePassword(m_context.settings, m_context.store, m_context.prompts, c.oldPassword->text(),
                       c.newPassword->text(), c.confirmation->text());
    switch (outcome) {
    // A wrong old password clears just that field, so the new password and its confirmation stay
    // typed.
    case PasswordChange::WrongOld:
        c.oldPassword->clear();
        c.oldPassword->setFocus();
        break;
    case PasswordChange::Mismatch:
        c.newPassword->clear();
        c.confirmation->clear();
        c.newPassword->setFocus();
        break;
    case PasswordChange::Changed:
        for (QLineEdit* box : {c.oldPassword, c.newPassword, c.confirmation})
            box->clear();
        break;
    }
}

// The doctor text is cleared as well, so a name typed for the previous department is not left in
// the box.
void SettingsPage::chooseReferringDepartment()
{
    QComboBox* doctors = m_controls.referringDoctor;
    doctors->clear();
    doctors->addItems(m_lists->referringDoctorsOf(m_controls.referringDepartment->currentText()));
    doctors->setCurrentIndex(-1);
    doctors->setEditText(QString());
}

void SettingsPage::choosePaper(int entry)
{
    // Entry 1 is A4 and entry 0 is the other paper, the same mapping showPaper uses.
    const bool a4 = entry == 1;
    m_context.settings.setPaperA4(m_context.store, a4);
    m_hintLine->showHint(ReportForm::paperHint(a4));
}

void SettingsPage::chooseFontSize(int entry)
{
    // An entry outside kTextFontSizes, such as -1, is ignored.
    if (entry >= 0 && entry < int(std::size(kTextFontSizes)))
        m_reportForm->form()->setTextFontSize(kTextFontSizes[entry], true, false);
}

void SettingsPage::chooseCaptureMode(bool videoBox)
{
    // Without a capture session the choice does nothing, and showCaptureMode then shows card mode.
    if (m_captureSession)
        m_captureSession->setCaptureMode(videoBox ? CaptureMode::VideoBox : CaptureMode::CaptureCard);
}

void SettingsPage::chooseTemplateButton(bool shown)
{
    // The option is stored first, and the mode it returns is applied to the report form.
    m_reportForm->applyTemplateButtonMode(m_options->setTemplateButtonShown(shown));
}

void SettingsPage::chooseLogoShown(bool shown)
{
    // Ticking opens the window; unticking clears the stored logo at once.
    if (shown)
        openLogoWindow();
    else
        m_logo->setNoLogo();
}

void SettingsPage::openLogoWindow()
{
    m_logoWindow->openWindow();
}

} // namespace tavrik
