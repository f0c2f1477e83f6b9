#pragma once

#include "report/ReportTypes.h"

#include <QObject>
#include <QPoint>

class QAction;
class QLineEdit;
class QMenu;
class QWidget;

namespace tavrik {

class ReportForm;

// The report form's popup menus: "年龄单位右键" (age unit), "地址标识右键" (address kind) and
// "报告右键" (text size and clearing one report text). Choosing an item acts on the form at once.
// The menus open without a nested event loop, so a test can pick an item of the open menu.
class ReportFormMenus : public QObject
{
    Q_OBJECT
public:
    ReportFormMenus(ReportForm* form, QWidget* parent);

    QMenu* ageUnitMenu() const { return m_ageUnit; }
    QMenu* addressKindMenu() const { return m_addressKind; }
    QMenu* reportMenu() const { return m_report; }
    QMenu* fontSizeMenu() const { return m_fontSize; }
    // The "清空" item of one report text (findings, impression or remarks).
    QAction* clearAction(ReportField text) const;

    void popupAgeUnit(QPoint globalPosition);
    void popupAddressKind(QPoint globalPosition);
    // Opens "报告右键" showing only the "清空" item of the given text.
    void popupReport(ReportField text, QPoint globalPosition);
    // Opens the name box's own editing menu with "从工作列表选择…" on top.
    void popupName(QLineEdit* nameBox, QPoint globalPosition);

Q_SIGNALS:
    // "从工作列表选择…" was chosen.
    void worklistRequested();

private:
    QMenu* makeMenu(const QString& title, QWidget* parent);

    ReportForm* m_form;
    QMenu* m_ageUnit = nullptr;
    QMenu* m_addressKind = nullptr;
    QMenu* m_report = nullptr;
    QMenu* m_fontSize = nullptr;
    QAction* m_clear[3] = {};
};

} // namespace tavrik
