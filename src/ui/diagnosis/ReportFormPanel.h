#pragma once

#include "app/AppContext.h"
#include "report/ReportForm.h"
#include "ui/diagnosis/ReportFormGeometry.h"

#include <QGroupBox>
#include <array>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace tavrik {

class HintLine;
class ReportCanvasWidget;
class ReportFormMenus;

// The group "诊断" on the diagnosis page: the patient header, the report picture canvas, the
// three report texts and the examination date and doctors, following the ReportForm model.
// It also places the row below the group on its page: "记录备案", "打印报告", the blank strip
// and "新建". The same class serves both layouts; only the geometry table differs.
class ReportFormPanel : public QGroupBox
{
    Q_OBJECT
public:
    // page is the diagnosis page: the group and the button row become its children.
    ReportFormPanel(AppContext& context, HintLine* hintLine, QWidget* page);

    ReportForm* form() const { return m_form; }
    ReportCanvasWidget* canvas() const { return m_canvas; }
    QPushButton* recordButton() const { return m_recordButton; }
    QPushButton* printButton() const { return m_printButton; }
    QPushButton* newButton() const { return m_newButton; }
    QWidget* blankStrip() const { return m_blankStrip; }
    QToolButton* personalTemplateButton() const { return m_templateButton; }
    ReportFormMenus* menus() const { return m_menus; }

    // "显示" keeps the personal-template button visible; any other mode hides it until the mouse
    // reaches the right end of the findings caption.
    void applyTemplateButtonMode(const QString& mode);

    // Puts the keyboard focus into the box of a text field (after a quick button wrote into it).
    void focusText(ReportField field);

Q_SIGNALS:
    // Left click on "记录备案": the record is to be saved.
    void recordRequested();
    // "新建" (either button): the organ selection is to be cleared.
    void selectionClearRequested();
    // Click on the personal-template button: the personal template window is to open.
    void personalTemplateRequested();
    // "从工作列表选择…" in the name box's menu: the worklist window is to open.
    void worklistRequested();

private:
    void createHeader();
    void createCanvasAndTexts();
    void createDateAndDoctors();
    void createButtonRow(QWidget* page);
    void connectEditors();
    void connectMouse();
    void attachHints();
    void followModel();

    void showText(ReportField field);
    void showChoices(ReportForm::ChoiceList list);
    void showAddressKind();
    void showTextFontSize(int points);
    void hoverFindingsCaption(QPoint position);
    void hideTemplateButtonWhenNormallyHidden();
    ReportField fieldOf(const QWidget* control) const;

    AppContext& m_context;
    HintLine* m_hintLine;
    const ReportFormGeometry& m_geometry;
    ReportForm* m_form;
    ReportFormMenus* m_menus = nullptr;

    QLabel* m_nameCaption = nullptr;
    QLineEdit* m_nameBox = nullptr;
    QLabel* m_sexCaption = nullptr;
    QLineEdit* m_sexBox = nullptr;
    QLabel* m_ageCaption = nullptr;
    QLineEdit* m_ageBox = nullptr;
    QLabel* m_unitCaption = nullptr;
    QLabel* m_addressCaption = nullptr;
    QLineEdit* m_addressBox = nullptr;
    QLabel* m_departmentCaption = nullptr;
    QComboBox* m_departmentBox = nullptr;
    ReportCanvasWidget* m_canvas = nullptr;
    QLabel* m_findingsCaption = nullptr;
    QPlainTextEdit* m_findingsBox = nullptr;
    QLabel* m_impressionCaption = nullptr;
    QPlainTextEdit* m_impressionBox = nullptr;
    QLabel* m_remarksCaption = nullptr;
    QPlainTextEdit* m_remarksBox = nullptr;
    QDateEdit* m_dateBox = nullptr;
    QComboBox* m_referringBox = nullptr;
    QComboBox* m_examiningBox = nullptr;
    QToolButton* m_templateButton = nullptr;
    bool m_templateButtonAlwaysShown = false;
    // Set while the controls are brought in line with the model, whose changes must not echo back.
    bool m_showingModel = false;

    QPushButton* m_recordButton = nullptr;
    QPushButton* m_printButton = nullptr;
    QWidget* m_blankStrip = nullptr;
    QPushButton* m_newButton = nullptr;

    // The control that shows each text field, in ReportField order.
    std::array<QWidget*, kReportFieldCount> m_fieldControls{};
};

} // namespace tavrik
