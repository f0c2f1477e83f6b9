#pragma once

#include "app/LayoutKind.h"
#include "templates/OrganCatalogue.h"

#include <QFrame>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace tavrik {

class HintLine;
class OrganSelection;

// The framed panel "疾病选择": the current organ's diseases as a check list, "清空所有项" and
// "确认并退出". It shows exactly the selection's state: its lines are checked when the organ's
// selection text holds their markers, and every change goes through the OrganSelection.
class DiseaseChooser : public QFrame
{
    Q_OBJECT
public:
    DiseaseChooser(OrganSelection& selection, LayoutKind layout, HintLine* hintLine, QWidget* parent);

    // Fills the list for the organ and shows the panel at the position (parent coordinates).
    void showFor(OrganId id, const QPoint& position);

    QListWidget* list() const { return m_list; }
    QPushButton* clearButton() const { return m_clear; }
    QPushButton* confirmButton() const { return m_confirm; }

private:
    void syncChecks();
    void onItemChanged(QListWidgetItem* item);

    OrganSelection& m_selection;
    LayoutKind m_layout;
    QListWidget* m_list = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_confirm = nullptr;
};

} // namespace tavrik
