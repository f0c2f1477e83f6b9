#pragma once

#include "templates/OrganCatalogue.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <array>

namespace tavrik {

// Text colour of a quick-template box, the only visible trace of the selection besides ticks.
enum class BoxColour
{
    Black, // default, and after every reset
    Red,   // the organ has at least one chosen disease
    Blue,  // an effusion box is ticked
};

// The RGB value a box of that colour is painted with.
QColor boxRgb(BoxColour colour);

// The doctor's choices on the quick templates: which organs were examined (ticked), which
// diseases were chosen for them (marker texts in ticking order), the two effusion ticks and the
// disease chooser. The generators read nothing else. No widgets: the boxes and the chooser of the
// layout on screen follow the signals below.
class OrganSelection : public QObject
{
    Q_OBJECT
public:
    explicit OrganSelection(QObject* parent = nullptr);

    // --- Read access (generators, widgets) ---

    // The organ's box is ticked: it was examined and goes into the generated texts.
    bool ticked(OrganId id) const;
    // Markers of the organ's chosen diseases, each at most once, in the order they were ticked.
    // Empty = normal. Ignored by the generators while the organ is not ticked.
    QString selectionText(OrganId id) const;
    bool pleuralEffusion() const { return m_effusions[0]; }
    bool ascites() const { return m_effusions[1]; }
    bool effusion(Effusion which) const;
    BoxColour colour(OrganId id) const;
    BoxColour effusionColour(Effusion which) const;

    // True while the disease chooser is shown.
    bool chooserShown() const { return m_chooserShown; }
    // The organ whose list the chooser shows (meaningful while it is shown).
    OrganId currentOrgan() const { return m_currentOrgan; }
    // Check state of chooser line `position` (1 based) of the current organ: its marker is in
    // the organ's selection text.
    bool chooserLineChecked(int position) const;

    // --- Operations (the handlers of the boxes and the chooser) ---
    // The three chooser operations do nothing while the chooser is hidden.

    // Left click on an organ box; the box has already toggled to `nowTicked`. Applies the
    // pregnancy group and ovary exclusions on ticking; unticking discards the diseases.
    void tickChanged(OrganId id, bool nowTicked);
    // Left click on an effusion box.
    void effusionChanged(Effusion which, bool nowTicked);
    // Right button on an organ box. Does nothing (returns false) while the chooser is shown or
    // when the organ has no disease list; never changes the tick.
    bool openChooser(OrganId id);
    // A chooser line was checked or unchecked: adds or removes its marker in the current
    // organ's selection text (ticking order kept) and recolours the box.
    void diseaseCheckChanged(int position, bool checked);
    // "确认并退出": with a non-empty selection ticks the organ (applying the group rules);
    // always hides the chooser.
    void confirmChooser();
    // "清空所有项": empties the current organ's diseases, colour black; tick and chooser stay.
    void clearChooser();
    // Resets everything: all selection texts, the chooser hidden, all 34 boxes unticked and
    // black. Keeps currentOrgan.
    void clearSelection();

Q_SIGNALS:
    // The organ's tick, selection text or colour may have changed.
    void organChanged(tavrik::OrganId id);
    // An effusion box's tick or colour changed.
    void effusionStateChanged(tavrik::Effusion which);
    // The chooser was opened for an organ (widgets fill, place and show it).
    void chooserOpened(tavrik::OrganId id);
    // The chooser was hidden.
    void chooserClosed();

private:
    void reset(OrganId id);
    void applyTickRules(OrganId id);
    void hideChooserIfShowing(OrganId id);
    void hideChooser();
    void setColour(OrganId id, BoxColour colour);

    // Indexed by organ number - 1.
    std::array<bool, kOrganCount> m_ticked{};
    std::array<QString, kOrganCount> m_selectionText{};
    std::array<BoxColour, kOrganCount> m_colour{};
    std::array<bool, 2> m_effusions{};
    std::array<BoxColour, 2> m_effusionColour{};
    bool m_chooserShown = false;
    OrganId m_currentOrgan = OrganId::Liver;
};

} // namespace tavrik
