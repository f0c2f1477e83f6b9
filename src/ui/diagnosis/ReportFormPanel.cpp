/*
 * Builds the group "诊断" and the button row below it from the layout's geometry tables, then keeps
 * the controls and the ReportForm model in step in both directions. connectEditors sends every
 * control change to the model. followModel routes the model's signals back to the show* methods,
 * which set m_showingModel and block signals so their updates are not echoed. connectMouse maps
 * clicks on captions, boxes, the blank strip and the buttons to model actions, and ReportFormMenus
 * supplies the popups. Order matters in the constructor: m_fieldControls is filled before fieldOf
 * is used, and the first show calls run before any editor is connected.
 */
#include "ui/diagnosis/ReportFormPanel.h"

#include "ui/diagnosis/DiagnosisLayout.h"
#include "ui/diagnosis/ReportFormMenus.h"
#include "ui/pictures/ReportCanvasWidget.h"
#include "ui/window/CaptionLabel.h"
#include "ui/window/EditorText.h"
#include "ui/window/HintLine.h"
#include "ui/window/WidgetEvents.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

namespace tavrik {

namespace {

QLineEdit* makeLineEdit(const QString& name, const QRect& rect, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(rect);
    nameControl(edit, name);
    return edit;
}

// An editable drop-down that accepts any typed name without adding it to its list.
QComboBox* makeDropDown(const QString& name, const QRect& rect, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->setGeometry(rect);
    nameControl(box, name);
    return box;
}

QPlainTextEdit* makeTextBox(const QString& name, const QRect& rect, QWidget* parent)
{
    auto* box = new QPlainTextEdit(parent);
    box->setGeometry(rect);
    box->setTabChangesFocus(true);
    // The right button opens the report menu instead of the editor's own menu.
    box->setContextMenuPolicy(Qt::PreventContextMenu);
    nameControl(box, name);
    return box;
}

QPushButton* makeButton(const QString& caption, const QRect& rect, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(rect);
    nameControl(button, caption);
    return button;
}

} // namespace

ReportFormPanel::ReportFormPanel(AppContext& context, HintLine* hintLine, QWidget* page)
    : QGroupBox(QStringLiteral("诊断"), page), m_context(context), m_hintLine(hintLine),
      m_geometry(reportFormGeometry(context.layout)),
      m_form(new ReportForm(context.store, context.settings, context.clock.now(), this))
{
    // The group's own rectangle comes from the page layout; the controls inside it use m_geometry,
    // in group coordinates.
    setGeometry(diagnosisLayout(context.layout).reportGroup);
    nameControl(this, QStringLiteral("诊断"));

    createHeader();
    createCanvasAndTexts();
    createDateAndDoctors();
    createButtonRow(page);
    // The menus must exist before connectMouse, whose handlers call m_menus.
    m_menus = new ReportFormMenus(m_form, this);

    // The controls are filled before connectEditors runs, so these first texts are not sent back
    // to the model.
    for (int field = 0; field < kReportFieldCount; ++field)
        showText(ReportField(field));
    for (auto list : {ReportForm::ChoiceList::Departments, ReportForm::ChoiceList::ReferringDoctors,
                      ReportForm::ChoiceList::ExaminingDoctors})
        showChoices(list);
    // dateChanged is not connected yet, so setting the first date does not call setExamDate.
    m_dateBox->setDate(m_form->examDate().date());
    showAddressKind();

    connectEditors();
    connectMouse();
    attachHints();
    followModel();

    // followModel is already connected at this point, so the model's textFontSizeChanged reaches
    // showTextFontSize and sets the editors' font.
    m_form->setTextFontSize(context.settings.inputFontSize, false, true);
    applyTemplateButtonMode(context.settings.templateButtonMode);
}

void ReportFormPanel::createHeader()
{
    const ReportFormGeometry& g = m_geometry;
    m_nameCaption = makeCaption(QStringLiteral("姓名"), g.nameCaption, this);
    m_nameBox = makeLineEdit(QStringLiteral("姓名"), g.nameBox, this);
    m_sexCaption = makeCaption(QStringLiteral("性别"), g.sexCaption, this);
    m_sexBox = makeLineEdit(QStringLiteral("性别"), g.sexBox, this);
    // A click toggles the sex before the box takes the focus (see connectMouse), so an empty box
    // shows "男" after one click; the box therefore does not take the focus by itself on a click.
    m_sexBox->setFocusPolicy(Qt::TabFocus);
    m_ageCaption = makeCaption(QStringLiteral("年龄"), g.ageCaption, this);
    m_ageBox = makeLineEdit(QStringLiteral("年龄"), g.ageBox, this);
    // The unit caption starts from the model's current unit; later changes arrive through
    // ageUnitChanged.
    m_unitCaption = makeCaption(ageUnitCaption(m_form->ageUnit()), g.unitCaption, this);
    // The caption starts empty in the narrow placement; showAddressKind, called from the
    // constructor, sets the real caption and moves the controls.
    m_addressCaption = makeCaption(QString(), g.narrowAddress.caption, this);
    m_addressBox = makeLineEdit(QStringLiteral("地址"), g.narrowAddress.box, this);
    m_departmentCaption = makeCaption(QStringLiteral("科室"), g.narrowAddress.departmentCaption, this);
    m_departmentBox = makeDropDown(QStringLiteral("科室"), g.narrowAddress.departmentBox, this);
}

void ReportFormPanel::createCanvasAndTexts()
{
    const ReportFormGeometry& g = m_geometry;
    m_canvas = new ReportCanvasWidget(this);
    m_canvas->setGeometry(g.canvas);
    nameControl(m_canvas, QStringLiteral("诊断图片框"));

    m_findingsCaption = makeCaption(QStringLiteral("超声所见："), g.findingsCaption, this);
    m_findingsBox = makeTextBox(QStringLiteral("超声所见："), g.findingsBox, this);
    m_impressionCaption = makeCaption(QStringLiteral("超声提示："), g.impressionCaption, this);
    m_impressionBox = makeTextBox(QStringLiteral("超声提示："), g.impressionBox, this);
    m_remarksCaption = makeCaption(QStringLiteral("备注："), g.remarksCaption, this);
    m_remarksBox = makeTextBox(QStringLiteral("备注："), g.remarksBox, this);

    m_templateButton = new QToolButton(this);
    m_templateButton->setGeometry(g.templateButton);
    m_templateButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_templateButton->setAutoRaise(true);
    nameControl(m_templateButton, QStringLiteral("个人模板"));
    // The button lies on top of the findings caption (compact: caption x 12–483 at y 226, button x
    // 453–483 at y 228), so it is raised above it.
    m_templateButton->raise();
}

void ReportFormPanel::createDateAndDoctors()
{
    const ReportFormGeometry& g = m_geometry;
    makeCaption(QStringLiteral("检查日期"), g.dateCaption, this);
    m_dateBox = new QDateEdit(this);
    m_dateBox->setGeometry(g.dateBox);
    m_dateBox->setCalendarPopup(true);
    m_dateBox->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    nameControl(m_dateBox, QStringLiteral("检查日期"));
    makeCaption(QStringLiteral("送检医师"), g.referringCaption, this);
    m_referringBox = makeDropDown(QStringLiteral("送检医师"), g.referringBox, this);
    makeCaption(QStringLiteral("检查医师"), g.examiningCaption, this);
    m_examiningBox = makeDropDown(QStringLiteral("检查医师"), g.examiningBox, this);

    // The order must follow ReportField's values, because showText, focusText and fieldOf index
    // this array by field number.
    m_fieldControls = {m_nameBox,      m_sexBox,       m_ageBox,      m_addressBox,    m_departmentBox,
                       m_referringBox, m_examiningBox, m_findingsBox, m_impressionBox, m_remarksBox};
}

void ReportFormPanel::createButtonRow(QWidget* page)
{
    const DiagnosisLayout& layout = diagnosisLayout(m_context.layout);
    // The caption starts from the current save state; saveStateChanged updates it afterwards.
    m_recordButton = makeButton(saveStateCaption(m_form->saveState()), layout.recordButton, page);
    // Printing the report being written is wired by the printing code.
    m_printButton = makeButton(QStringLiteral("打印报告"), layout.printButton, page);
    // A plain widget with no content of its own; it exists only for the mouse gestures set up in
    // connectMouse.
    m_blankStrip = new QWidget(page);
    m_blankStrip->setGeometry(layout.blankStrip);
    nameControl(m_blankStrip, QStringLiteral("空白区"));
    m_newButton = makeButton(QStringLiteral("新建"), layout.newButton, page);
}

void ReportFormPanel::applyTemplateButtonMode(const QString& mode)
{
    // Only the exact text "显示" keeps the button shown; any other mode, the empty one included,
    // hides it.
    m_templateButtonAlwaysShown = mode == u"显示";
    m_templateButton->setVisible(m_templateButtonAlwaysShown);
}

// Every change of a control's text goes to the model, typed or not (a screen reader, dictation
// or another program may set it), so what is shown is what is saved and printed. The model's own
// changes come back through followModel() and are not echoed.
void ReportFormPanel::connectEditors()
{
    // fieldOf looks each box up in m_fieldControls, so createDateAndDoctors must already have
    // filled it.
    for (QLineEdit* box : {m_nameBox, m_sexBox, m_ageBox, m_addressBox}) {
        const ReportField field = fieldOf(box);
        connect(box, &QLineEdit::textChanged, m_form,
                [this, field](const QString& text) { m_form->setText(field, text); });
    }
    for (QPlainTextEdit* box : {m_findingsBox, m_impressionBox, m_remarksBox}) {
        const ReportField field = fieldOf(box);
        connect(box, &QPlainTextEdit::textChanged, m_form,
                [this, field, box] { m_form->setText(field, fromEditorText(box->toPlainText())); });
    }

    // Guarded by m_showingModel because showChoices' clear, addItems and setEditText change this
    // line edit's text, and the QSignalBlocker on the combo box does not block its line edit.
    connect(m_departmentBox->lineEdit(), &QLineEdit::textChanged, m_form, [this](const QString& text) {
        if (!m_showingModel)
            m_form->typeDepartment(text);
    });
    // activated fires only when the user picks an entry, not on setCurrentIndex, so only a real
    // pick reaches selectDepartment.
    connect(m_departmentBox, &QComboBox::activated, m_form, &ReportForm::selectDepartment);
    const std::pair<QComboBox*, ReportField> doctors[] = {{m_referringBox, ReportField::ReferringDoctor},
                                                          {m_examiningBox, ReportField::ExaminingDoctor}};
    for (const auto& [box, field] : doctors) {
        connect(box->lineEdit(), &QLineEdit::textChanged, m_form, [this, field](const QString& text) {
            if (!m_showingModel)
                m_form->setText(field, text);
        });
        // After writing the picked entry's text, the report is marked edited explicitly.
        connect(box, &QComboBox::activated, m_form, [this, field, box](int entry) {
            m_form->setText(field, box->itemText(entry));
            m_form->markEdited();
        });
    }

    // Only the date part changes; the time of day is kept from the model's current exam date.
    connect(m_dateBox, &QDateEdit::dateChanged, m_form,
            [this](QDate date) { m_form->setExamDate(QDateTime(date, m_form->examDate().time())); });
    connect(m_templateButton, &QToolButton::clicked, this, &ReportFormPanel::personalTemplateRequested);
}

void ReportFormPanel::connectMouse()
{
    const auto press = QEvent::MouseButtonPress;
    const auto doubleClick = QEvent::MouseButtonDblClick;
    const auto release = QEvent::MouseButtonRelease;

    // A double click arrives as a press followed by a double-click event, so the first press
    // toggles and setSexFemale then leaves female whichever way the toggle went.
    onMouse(m_sexCaption, press, Qt::LeftButton, [this](const QMouseEvent&) { m_form->toggleSex(); });
    onMouse(m_sexCaption, doubleClick, Qt::LeftButton,
            [this](const QMouseEvent&) { m_form->setSexFemale(); });
    // The toggle runs before setFocus, so the FocusIn handler below sees the box already filled by
    // the toggle.
    onMouse(m_sexBox, press, Qt::LeftButton, [this](const QMouseEvent&) {
        m_form->toggleSex();
        m_sexBox->setFocus(Qt::MouseFocusReason);
    });
    onMouse(m_sexBox, doubleClick, Qt::LeftButton, [this](const QMouseEvent&) { m_form->setSexFemale(); });
    // Also runs on tab focus, the only other way the box takes focus.
    onEvent(m_sexBox, QEvent::FocusIn, [this] { m_form->fillBlankSexOnFocus(); });

    for (QLabel* caption : {m_ageCaption, m_unitCaption}) {
        onMouse(caption, press, Qt::RightButton,
                [this](const QMouseEvent& e) { m_menus->popupAgeUnit(e.globalPosition().toPoint()); });
    }
    // The name box keeps its editing menu and offers the worklist on top of it.
    m_nameBox->setContextMenuPolicy(Qt::CustomContextMenu);
    // The request gives a position in the box's own coordinates, so it is mapped to screen
    // coordinates for the popup.
    connect(m_nameBox, &QLineEdit::customContextMenuRequested, this,
            [this](QPoint at) { m_menus->popupName(m_nameBox, m_nameBox->mapToGlobal(at)); });
    connect(m_menus, &ReportFormMenus::worklistRequested, this, &ReportFormPanel::worklistRequested);
    onMouse(m_addressCaption, press, Qt::RightButton,
            [this](const QMouseEvent& e) { m_menus->popupAddressKind(e.globalPosition().toPoint()); });

    // Findings and impression open the report menu on the press, remarks on the release.
    const std::tuple<QPlainTextEdit*, QLabel*, ReportField, QEvent::Type> texts[] = {
        {m_findingsBox, m_findingsCaption, ReportField::Findings, press},
        {m_impressionBox, m_impressionCaption, ReportField::Impression, press},
        {m_remarksBox, m_remarksCaption, ReportField::Remarks, release},
    };
    for (const auto& [box, caption, field, menuEvent] : texts) {
        // QPlainTextEdit receives mouse events on its viewport, so the filter is installed there
        // rather than on the editor.
        onMouse(box->viewport(), menuEvent, Qt::RightButton, [this, field](const QMouseEvent& e) {
            m_menus->popupReport(field, e.globalPosition().toPoint());
        });
        // A double click on a text's caption empties that text.
        onMouse(caption, doubleClick, Qt::LeftButton,
                [this, field](const QMouseEvent&) { m_form->setText(field, QString()); });
    }

    // A double click on the canvas removes the picture under the mouse, which is an edit.
    connect(m_canvas, &ReportCanvasWidget::doubleClicked, m_form, &ReportForm::markEdited);

    connect(m_newButton, &QPushButton::clicked, m_form, &ReportForm::newReport);
    // A right press on "新建" starts a new report through a different model call than the left
    // click.
    onMouse(m_newButton, press, Qt::RightButton, [this](const QMouseEvent&) { m_form->newReportWithGrab(); });
    onMouse(m_blankStrip, doubleClick, Qt::LeftButton,
            [this](const QMouseEvent&) { m_form->clearReportContent(); });
    onMouse(m_blankStrip, press, Qt::RightButton,
            [this](const QMouseEvent&) { m_form->clearReportContentKeepRemarks(); });
    connect(m_recordButton, &QPushButton::clicked, this, &ReportFormPanel::recordRequested);
    // The right button only takes the caption back to "记录备案"; nothing is saved.
    onMouse(m_recordButton, press, Qt::RightButton, [this](const QMouseEvent&) { m_form->markEdited(); });
}

void ReportFormPanel::followModel()
{
    connect(m_form, &ReportForm::textChanged, this, &ReportFormPanel::showText);
    connect(m_form, &ReportForm::choicesChanged, this, &ReportFormPanel::showChoices);
    connect(m_form, &ReportForm::ageUnitChanged, m_unitCaption,
            [this](AgeUnit unit) { m_unitCaption->setText(ageUnitCaption(unit)); });
    connect(m_form, &ReportForm::addressKindChanged, this, &ReportFormPanel::showAddressKind);
    // Without the blocker, setDate would emit dateChanged and send the same date back to
    // setExamDate.
    connect(m_form, &ReportForm::examDateChanged, m_dateBox, [this](const QDateTime& date) {
        const QSignalBlocker blocker(m_dateBox);
        m_dateBox->setDate(date.date());
    });
    connect(m_form, &ReportForm::saveStateChanged, m_recordButton,
            [this](SaveState state) { showCaption(m_recordButton, saveStateCaption(state)); });
    connect(m_form, &ReportForm::textFontSizeChanged, this, &ReportFormPanel::showTextFontSize);
    connect(m_form, &ReportForm::hintRequested, m_hintLine, &HintLine::showHint);
    connect(m_form, &ReportForm::reportStarted, m_nameBox,
            [this] { m_nameBox->setFocus(Qt::OtherFocusReason); });
    connect(m_form, &ReportForm::picturesClearRequested, m_canvas, &ReportCanvasWidget::clearPicture);
    connect(m_form, &ReportForm::selectionClearRequested, this, &ReportFormPanel::selectionClearRequested);
}

void ReportFormPanel::showText(ReportField field)
{
    // The rollback restores the previous value when the function returns, including when showText
    // runs nested inside another show call.
    const QScopedValueRollback showing(m_showingModel, true);
    QWidget* control = m_fieldControls[static_cast<int>(field)];
    const QString text = m_form->text(field);
    // Line edits are not signal-blocked: when the texts differ, setText sends textChanged back to
    // the model carrying the model's own text.
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        if (box->text() != text)
            box->setText(text);
    } else if (auto* dropDown = qobject_cast<QComboBox*>(control)) {
        // The blocker covers the combo box but not its line edit, whose connection is stopped by
        // m_showingModel instead.
        if (dropDown->currentText() != text) {
            const QSignalBlocker blocker(dropDown);
            dropDown->setEditText(text);
        }
    } else if (auto* editor = qobject_cast<QPlainTextEdit*>(control)) {
        // When the user types, the model echoes the same text back through textChanged; skipping
        // equal text keeps the cursor where it was. Only a real replacement moves the cursor to
        // the end.
        if (fromEditorText(editor->toPlainText()) != text) {
            const QSignalBlocker blocker(editor);
            editor->setPlainText(toEditorText(text));
            editor->moveCursor(QTextCursor::End);
        }
    }
}

void ReportFormPanel::focusText(ReportField field)
{
    m_fieldControls[static_cast<int>(field)]->setFocus(Qt::OtherFocusReason);
}

ReportField ReportFormPanel::fieldOf(const QWidget* control) const
{
    // The control must be one of m_fieldControls; any other control gives kReportFieldCount, which
    // is not a valid field.
    const auto found = std::find(m_fieldControls.begin(), m_fieldControls.end(), control);
    return ReportField(found - m_fieldControls.begin());
}

void ReportFormPanel::showChoices(ReportForm::ChoiceList list)
{
    // Each list belongs to the drop-down of the matching field. The entry equal to the field's
    // text is the current one (none for other texts): otherwise the box would match it on losing
    // the focus and report it as picked from the list, and picking a department clears the
    // referring doctor.
    const ReportField field = list == ReportForm::ChoiceList::Departments ? ReportField::Department
                              : list == ReportForm::ChoiceList::ReferringDoctors
                                  ? ReportField::ReferringDoctor
                                  : ReportField::ExaminingDoctor;
    // All three lists map to fields whose controls were made by makeDropDown.
    auto* box = static_cast<QComboBox*>(m_fieldControls[static_cast<int>(field)]);
    const QSignalBlocker blocker(box);
    const QScopedValueRollback showing(m_showingModel, true);
    // clear and addItems change the edit text; m_showingModel keeps that from reaching the model.
    box->clear();
    box->addItems(m_form->choices(list));
    const QString text = m_form->text(field);
    // The match is exact and case-sensitive; findText returns -1 when the text is not in the list,
    // and index -1 leaves no current entry.
    box->setCurrentIndex(box->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    // Setting the index can replace the edit text, so the model's text is written last.
    box->setEditText(text);
}

void ReportFormPanel::showAddressKind()
{
    const QString caption = m_form->addressCaption();
    // Every caption other than a two-character one takes the wide placement, the empty one too.
    const AddressPlacement& place = caption.size() == 2 ? m_geometry.narrowAddress : m_geometry.wideAddress;
    m_addressCaption->setText(caption);
    m_addressCaption->setGeometry(place.caption);
    m_addressBox->setGeometry(place.box);
    m_departmentCaption->setGeometry(place.departmentCaption);
    m_departmentBox->setGeometry(place.departmentBox);
    // With an empty caption the box keeps the accessible name "地址".
    m_addressBox->setAccessibleName(caption.isEmpty() ? QStringLiteral("地址") : caption);
}

void ReportFormPanel::showTextFontSize(int points)
{
    // A stored size that is no size at all leaves the editors as they are.
    if (points <= 0)
        return;
    // Only the three report texts follow the size; the header boxes and drop-downs keep their
    // fonts.
    for (QPlainTextEdit* box : {m_findingsBox, m_impressionBox, m_remarksBox}) {
        QFont font = box->font();
        font.setPointSize(points);
        box->setFont(font);
    }
}

} // namespace tavrik
