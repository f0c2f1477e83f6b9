/*
 * Shows one stored examination in a read-only copy of the report form. The constructor builds the
 * header, then the canvas with the three texts, then the date and doctors. Each control is placed
 * by the form geometry and page layout of the chosen layout kind, and every text control is
 * registered in m_fieldControls under its ReportField index. setText keeps the text as stored in
 * m_texts for text() and puts a display copy into the control. showExamination fills everything
 * from a LibraryItem and remembers its item number; showFolder empties the patient part and
 * forgets it.
 */
#include "ui/records/RecordDisplayPanel.h"

#include "store/LibraryItem.h"
#include "ui/window/CaptionLabel.h"
#include "ui/window/HintLine.h"
#include "ui/pictures/ReportCanvasWidget.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace tavrik {

namespace {

// The fields a year or month node empties (the department stays).
constexpr ReportField kFolderEmptied[] = {
    ReportField::PatientName,     ReportField::Sex,        ReportField::Age,     ReportField::Address,
    ReportField::Findings,        ReportField::Impression, ReportField::Remarks, ReportField::ReferringDoctor,
    ReportField::ExaminingDoctor,
};

// "性别" codes as the record page shows them; other codes leave the field alone.
struct SexCaption
{
    int code;
    const char16_t* caption;
};
// Only codes 1 and 2 have a caption; for any other code showExamination leaves the sex field as it
// was.
constexpr SexCaption kSexCaptions[] = {{1, u"男"}, {2, u"女"}};

QLineEdit* makeField(const QString& name, const QRect& rect, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setGeometry(rect);
    box->setReadOnly(true);
    nameControl(box, name);
    return box;
}

QPlainTextEdit* makeTextField(const QString& name, const QRect& rect, QWidget* parent)
{
    auto* box = new QPlainTextEdit(parent);
    box->setGeometry(rect);
    box->setReadOnly(true);
    // Tab moves on to the next control instead of staying in the read-only editor.
    box->setTabChangesFocus(true);
    nameControl(box, name);
    return box;
}

} // namespace

RecordDisplayPanel::RecordDisplayPanel(LayoutKind layout, const QDateTime& date, QWidget* parent)
    : QGroupBox(QStringLiteral("诊断"), parent), m_geometry(reportFormGeometry(layout)),
      m_layout(recordPageLayout(layout))
{
    setGeometry(m_layout.display);
    nameControl(this, QStringLiteral("诊断"));
    createHeader();
    createCanvasAndTexts();
    createDateAndDoctors();
    // The date box exists only after createDateAndDoctors, so the starting date is set last.
    m_dateBox->setDateTime(date);
}

void RecordDisplayPanel::createHeader()
{
    const ReportFormGeometry& g = m_geometry;
    makeCaption(QStringLiteral("姓名"), g.nameCaption, this);
    m_fieldControls[int(ReportField::PatientName)] = makeField(QStringLiteral("姓名"), g.nameBox, this);
    makeCaption(QStringLiteral("性别"), g.sexCaption, this);
    m_fieldControls[int(ReportField::Sex)] = makeField(QStringLiteral("性别"), g.sexBox, this);
    makeCaption(QStringLiteral("年龄"), g.ageCaption, this);
    m_fieldControls[int(ReportField::Age)] = makeField(QStringLiteral("年龄"), g.ageBox, this);
    m_unitCaption = makeCaption(tavrik::ageUnitCaption(AgeUnit::Years), g.unitCaption, this);
    // The address caption starts empty in the narrow placement; showAddressCaption below gives it
    // its text and place, and needs the department controls created first.
    m_addressCaption = makeCaption(QString(), m_layout.narrowAddress.caption, this);
    m_addressBox = makeField(QString(), m_layout.narrowAddress.box, this);
    m_fieldControls[int(ReportField::Address)] = m_addressBox;
    m_departmentCaption = makeCaption(QStringLiteral("科室"), m_layout.narrowAddress.departmentCaption, this);
    m_departmentBox = makeField(QStringLiteral("科室"), m_layout.narrowAddress.departmentBox, this);
    m_fieldControls[int(ReportField::Department)] = m_departmentBox;
    showAddressCaption(addressKindCaption(AddressKind::Address));
}

void RecordDisplayPanel::createCanvasAndTexts()
{
    const ReportFormGeometry& g = m_geometry;
    m_canvas = new ReportCanvasWidget(this);
    m_canvas->setGeometry(g.canvas);
    nameControl(m_canvas, QStringLiteral("记录图片框"));
    // Each text with its caption, the caption's rectangle and the box's rectangle; the caption
    // also names the editor.
    const std::tuple<ReportField, QString, QRect, QRect> texts[] = {
        {ReportField::Findings, QStringLiteral("超声所见："), g.findingsCaption, g.findingsBox},
        {ReportField::Impression, QStringLiteral("超声提示："), g.impressionCaption, g.impressionBox},
        {ReportField::Remarks, QStringLiteral("备注："), g.remarksCaption, g.remarksBox},
    };
    for (const auto& [field, caption, captionRect, boxRect] : texts) {
        makeCaption(caption, captionRect, this);
        m_fieldControls[int(field)] = makeTextField(caption, boxRect, this);
    }
}

void RecordDisplayPanel::createDateAndDoctors()
{
    const ReportFormGeometry& g = m_geometry;
    makeCaption(QStringLiteral("检查日期"), g.dateCaption, this);
    m_dateBox = new QDateTimeEdit(this);
    m_dateBox->setGeometry(g.dateBox);
    m_dateBox->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_dateBox->setReadOnly(true);
    m_dateBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    nameControl(m_dateBox, QStringLiteral("检查日期"));
    makeCaption(QStringLiteral("送检医师"), g.referringCaption, this);
    m_fieldControls[int(ReportField::ReferringDoctor)] =
        makeField(QStringLiteral("送检医师"), g.referringBox, this);
    makeCaption(QStringLiteral("检查医师"), g.examiningCaption, this);
    m_fieldControls[int(ReportField::ExaminingDoctor)] =
        makeField(QStringLiteral("检查医师"), g.examiningBox, this);
}

void RecordDisplayPanel::setText(ReportField field, const QString& text)
{
    m_texts[static_cast<int>(field)] = text;
    // A field with no registered control is only stored: qobject_cast of a null pointer yields
    // null, so neither branch runs.
    QWidget* control = m_fieldControls[static_cast<int>(field)];
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        box->setText(text);
        // Back to the start, so a text wider than the box shows its beginning.
        box->setCursorPosition(0);
    } else if (auto* editor = qobject_cast<QPlainTextEdit*>(control)) {
        // The editor shows plain line feeds; the stored text keeps its CR LF.
        editor->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
}

void RecordDisplayPanel::showAddressCaption(const QString& caption)
{
    // A two-character caption uses the narrow placement, any other length the wide one; e.g. a
    // four-character caption moves the address box and the department pair to their wide places.
    const AddressPlacement& place = caption.size() == 2 ? m_layout.narrowAddress : m_layout.wideAddress;
    m_addressCaption->setText(caption);
    m_addressCaption->setGeometry(place.caption);
    m_addressBox->setGeometry(place.box);
    // The box's accessible name follows the caption it now stands under.
    m_addressBox->setAccessibleName(caption);
    m_departmentCaption->setGeometry(place.departmentCaption);
    m_departmentBox->setGeometry(place.departmentBox);
}

void RecordDisplayPanel::showExamination(const LibraryItem& item)
{
    setText(ReportField::PatientName, item.name);
    // At most one code matches; with no match the previous examination's sex stays shown.
    for (const SexCaption& sex : kSexCaptions) {
        if (sex.code == item.sex)
            setText(ReportField::Sex, QString::fromUtf16(sex.caption));
    }
    setText(ReportField::Age, item.age);
    // Age unit and address kind work the same way: only a code found in its table changes the
    // caption.
    for (AgeUnit unit : kAgeUnits) {
        if (static_cast<int>(unit) == item.ageUnit)
            m_unitCaption->setText(tavrik::ageUnitCaption(unit));
    }
    for (AddressKind kind : kAddressKinds) {
        if (static_cast<int>(kind) == item.addressKind)
            showAddressCaption(addressKindCaption(kind));
    }
    setText(ReportField::Address, item.address);
    setText(ReportField::Department, item.department);
    setText(ReportField::Findings, item.findings);
    setText(ReportField::Impression, item.impression);
    setText(ReportField::Remarks, item.remarks);
    m_dateBox->setDateTime(item.time);
    setText(ReportField::ReferringDoctor, item.referringDoctor);
    setText(ReportField::ExaminingDoctor, item.examiningDoctor);
    // The stored JPEG; an empty or unreadable byte set leaves the canvas blank.
    m_canvas->setPicture(QImage::fromData(item.picture));
    // Remembered for shownItemNumber, which callers compare with a row's number to tell whether
    // the record is still the one shown.
    m_shownItemNumber = item.itemNumber;
}

void RecordDisplayPanel::showFolder(const QDateTime& now)
{
    // The department is not in the emptied list, so it keeps the last examination's value.
    for (ReportField field : kFolderEmptied)
        setText(field, QString());
    m_dateBox->setDateTime(now);
    m_canvas->clearPicture();
    m_shownItemNumber.reset();
}

QString RecordDisplayPanel::ageUnitCaption() const
{
    // Reads the label back, so it returns whatever caption the last shown examination set.
    return m_unitCaption->text();
}

QString RecordDisplayPanel::addressCaption() const
{
    return m_addressCaption->text();
}

QDateTime RecordDisplayPanel::date() const
{
    return m_dateBox->dateTime();
}

const QImage& RecordDisplayPanel::picture() const
{
    return m_canvas->picture();
}

} // namespace tavrik
