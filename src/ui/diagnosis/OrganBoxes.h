#pragma once

#include "app/LayoutKind.h"
#include "templates/OrganCatalogue.h"

#include <QObject>
#include <array>
#include <functional>

class QCheckBox;
class QWidget;

namespace tavrik {

class HintLine;
class OrganSelection;

// The 34 check boxes of the quick templates in one layout. A left click ticks (through the
// selection's rules), a right button press on an organ with a disease list opens the chooser;
// the boxes follow the selection's ticks and colours.
class OrganBoxes : public QObject
{
    Q_OBJECT
public:
    // pageOf gives the widget a box lies on (its tab page).
    OrganBoxes(OrganSelection& selection, LayoutKind layout, HintLine* hintLine,
               const std::function<QWidget*(const OrganEntry&)>& pageOf, QObject* parent);

    QCheckBox* organBox(OrganId id) const { return m_boxes[organNumber(id) - 1]; }
    QCheckBox* effusionBox(Effusion which) const;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCheckBox* createBox(const OrganEntry& entry, QWidget* page);
    void syncOrgan(OrganId id);
    void syncEffusion(Effusion which);

    OrganSelection& m_selection;
    LayoutKind m_layout;
    HintLine* m_hintLine;
    // The 32 organs in numbering order, then the two effusion boxes.
    std::array<QCheckBox*, kOrganCount + 2> m_boxes{};
};

// Hint of a box: organ boxes with a disease list share the organ hint; the others have their own.
QString organBoxHint(const OrganEntry& entry);
// The hint the template tab control shows.
QString organHint();

} // namespace tavrik
