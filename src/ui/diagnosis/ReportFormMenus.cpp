/*
 * Builds the report form's popup menus once, in the constructor. Each item captures its own value
 * and calls the ReportForm directly when chosen. The three clear items share the single report
 * menu. popupReport shows only the one for the requested text, and clearAction finds an item
 * through the same kClearItems table the constructor used, so the table rows and the m_clear slots
 * stay matched by index. popupName is different: it builds a new menu on every call from the line
 * edit's standard menu.
 */
#include "ui/diagnosis/ReportFormMenus.h"

#include "report/ReportForm.h"

#include <QLineEdit>
#include <QMenu>
#include <QWidget>

namespace tavrik {

namespace {

struct ClearItem
{
    ReportField text;
    const char16_t* name;
};

// One "清空" item per report text; the object name tells them apart.
constexpr ClearItem kClearItems[] = {
    {ReportField::Findings, u"清空超声所见"},
    {ReportField::Impression, u"清空超声提示"},
    {ReportField::Remarks, u"清空备注"},
};

} // namespace

ReportFormMenus::ReportFormMenus(ReportForm* form, QWidget* parent) : QObject(parent), m_form(form)
{
    m_ageUnit = makeMenu(QStringLiteral("年龄单位右键"), parent);
    for (AgeUnit unit : kAgeUnits) {
        m_ageUnit->addAction(ageUnitCaption(unit), m_form, [this, unit] { m_form->setAgeUnit(unit); });
    }

    m_addressKind = makeMenu(QStringLiteral("地址标识右键"), parent);
    for (AddressKind kind : kAddressKinds) {
        m_addressKind->addAction(addressKindCaption(kind), m_form,
                                 [this, kind] { m_form->setAddressKind(kind); });
    }

    m_report = makeMenu(QStringLiteral("报告右键"), parent);
    m_fontSize = makeMenu(QStringLiteral("字体大小"), m_report);
    m_report->addMenu(m_fontSize);
    // kTextFontSizeCaptions is read at the same index as kTextFontSizes, so it needs at least as
    // many entries. Each item captures its point size, so the handler needs no lookup later.
    for (int entry = 0; entry < int(std::size(kTextFontSizes)); ++entry) {
        const int points = kTextFontSizes[entry];
        m_fontSize->addAction(QString::fromUtf16(kTextFontSizeCaptions[entry]), m_form,
                              [this, points] { m_form->setTextFontSize(points, true, true); });
    }
    // The action goes into the m_clear slot with the same index as its table row, which is how
    // clearAction and popupReport map a ReportField back to it. All three share the caption "清空",
    // so only the object name tells them apart.
    for (int item = 0; item < int(std::size(kClearItems)); ++item) {
        const ReportField text = kClearItems[item].text;
        m_clear[item] = m_report->addAction(QStringLiteral("清空"), m_form,
                                            [this, text] { m_form->setText(text, QString()); });
        m_clear[item]->setObjectName(QString::fromUtf16(kClearItems[item].name));
    }
}

// The title doubles as object name and accessible name, so tests and screen readers find a menu by
// the caption it shows.
QMenu* ReportFormMenus::makeMenu(const QString& title, QWidget* parent)
{
    auto* menu = new QMenu(title, parent);
    menu->setObjectName(title);
    menu->setAccessibleName(title);
    return menu;
}

QAction* ReportFormMenus::clearAction(ReportField text) const
{
    // A text with no row in kClearItems, such as a header field, gets nullptr.
    for (int item = 0; item < int(std::size(kClearItems)); ++item) {
        if (kClearItems[item].text == text)
            return m_clear[item];
    }
    return nullptr;
}

void ReportFormMenus::popupAgeUnit(QPoint globalPosition)
{
    m_ageUnit->popup(globalPosition);
}

void ReportFormMenus::popupAddressKind(QPoint globalPosition)
{
    m_addressKind->popup(globalPosition);
}

void ReportFormMenus::popupReport(ReportField text, QPoint globalPosition)
{
    // All three items live in one menu, so each popup first hides every item except the requested
    // text's; the font-size submenu is always visible.
    for (int item = 0; item < int(std::size(kClearItems)); ++item)
        m_clear[item]->setVisible(kClearItems[item].text == text);
    m_report->popup(globalPosition);
}

} // namespace tavrik

namespace tavrik {

void ReportFormMenus::popupName(QLineEdit* nameBox, QPoint globalPosition)
{
    QMenu* menu = nameBox->createStandardContextMenu();
    // A new menu is made on each call, so it deletes itself once closed; the worklist action,
    // parented to the menu, goes with it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("姓名右键"));
    // value(0) gives null when the standard menu is empty; insertAction and insertSeparator then
    // append instead of inserting at the top.
    QAction* first = menu->actions().value(0);
    auto* worklist = new QAction(QStringLiteral("从工作列表选择…"), menu);
    menu->insertAction(first, worklist);
    menu->insertSeparator(first);
    connect(worklist, &QAction::triggered, this, &ReportFormMenus::worklistRequested);
    menu->popup(globalPosition);
}

} // namespace tavrik
