/*
 * Holds the quick-template state in per-organ arrays and turns each box or chooser action into
 * state changes plus signals. Ticking an organ, directly or by confirming a non-empty chooser,
 * runs applyTickRules, which resets the other pregnancy-group organs or the excluded ovary boxes
 * and hides the chooser if it shows one of them. The chooser edits only m_currentOrgan's selection
 * text and recolours its box after each change.
 */
#include "templates/OrganSelection.h"

#include <algorithm>

namespace tavrik {

namespace {

int indexOf(OrganId id)
{
    // Organ number 1 maps to index 0, the indexing all per-organ arrays use.
    return organNumber(id) - 1;
}

int indexOf(Effusion which)
{
    // Every value other than PleuralEffusion maps to 1, matching pleuralEffusion() reading index 0
    // and ascites() index 1.
    return which == Effusion::PleuralEffusion ? 0 : 1;
}

// At most one member of the pregnancy group is ticked.
constexpr std::array kPregnancyGroup{OrganId::Uterus, OrganId::VeryEarlyPregnancy, OrganId::EarlyPregnancy,
                                     OrganId::EarlyMidPregnancy, OrganId::MidLatePregnancy};

// Ticking the left organ resets the organs on the right (the ovulation scan describes both
// ovaries, so the adnexa and the ovulation box exclude each other).
struct Exclusion
{
    OrganId ticked;
    std::array<OrganId, 2> resets;
    // How many entries of resets are used; the adnexa rows repeat Ovulation in the unused second
    // entry and set 1, so it is reset once.
    int resetCount;
};
constexpr Exclusion kOvaryExclusions[] = {
    {OrganId::Ovulation, {OrganId::RightAdnexa, OrganId::LeftAdnexa}, 2},
    {OrganId::RightAdnexa, {OrganId::Ovulation, OrganId::Ovulation}, 1},
    {OrganId::LeftAdnexa, {OrganId::Ovulation, OrganId::Ovulation}, 1},
};

bool inPregnancyGroup(OrganId id)
{
    return std::find(kPregnancyGroup.begin(), kPregnancyGroup.end(), id) != kPregnancyGroup.end();
}

} // namespace

QColor boxRgb(BoxColour colour)
{
    switch (colour) {
    case BoxColour::Red:
        return QColor(255, 0, 0);
    case BoxColour::Blue:
        return QColor(0, 0, 255);
    case BoxColour::Black:
        break;
    }
    return QColor(0, 0, 0);
}

OrganSelection::OrganSelection(QObject* parent) : QObject(parent)
{
    // Both colour arrays start black, the same colour every reset restores.
    m_colour.fill(BoxColour::Black);
    m_effusionColour.fill(BoxColour::Black);
}

bool OrganSelection::ticked(OrganId id) const
{
    return m_ticked[indexOf(id)];
}

QString OrganSelection::selectionText(OrganId id) const
{
    return m_selectionText[indexOf(id)];
}

bool OrganSelection::effusion(Effusion which) const
{
    return m_effusions[indexOf(which)];
}

BoxColour OrganSelection::colour(OrganId id) const
{
    return m_colour[indexOf(id)];
}

BoxColour OrganSelection::effusionColour(Effusion which) const
{
    return m_effusionColour[indexOf(which)];
}

bool OrganSelection::chooserLineChecked(int position) const
{
    return hasDisease(selectionText(m_currentOrgan), position);
}

void OrganSelection::tickChanged(OrganId id, bool nowTicked)
{
    if (nowTicked) {
        // Colour and diseases stay: a chooser result confirmed earlier is kept.
        m_ticked[indexOf(id)] = true;
        // organChanged goes out before the tick rules, so listeners see this organ ticked before
        // the others are reset.
        emit organChanged(id);
        applyTickRules(id);
        return;
    }
    // Unticking discards the diseases; an open chooser for the organ stays but shows no lines.
    m_ticked[indexOf(id)] = false;
    m_selectionText[indexOf(id)].clear();
    m_colour[indexOf(id)] = BoxColour::Black;
    emit organChanged(id);
}

void OrganSelection::effusionChanged(Effusion which, bool nowTicked)
{
    m_effusions[indexOf(which)] = nowTicked;
    m_effusionColour[indexOf(which)] = nowTicked ? BoxColour::Blue : BoxColour::Black;
    emit effusionStateChanged(which);
}

bool OrganSelection::openChooser(OrganId id)
{
    // Only one chooser at a time: a right click while it is shown is refused rather than switching
    // organs.
    if (m_chooserShown || !organEntry(id).hasChooser)
        return false;
    m_currentOrgan = id;
    m_chooserShown = true;
    emit chooserOpened(id);
    return true;
}

void OrganSelection::diseaseCheckChanged(int position, bool checked)
{
    const DiseaseMarker marker = markerOf(position);
    if (!m_chooserShown || marker.isEmpty())
        return;
    QString& text = m_selectionText[indexOf(m_currentOrgan)];
    if (checked && !text.contains(marker))
        text.append(marker);
    else if (!checked)
        text.remove(marker);
    // Red while any marker remains, black once the last is removed; the tick is untouched.
    setColour(m_currentOrgan, text.isEmpty() ? BoxColour::Black : BoxColour::Red);
}

void OrganSelection::confirmChooser()
{
    if (!m_chooserShown)
        return;
    const OrganId id = m_currentOrgan;
    // An empty selection leaves the tick as it was, so confirming with no diseases neither ticks
    // nor unticks the organ.
    if (!selectionText(id).isEmpty()) {
        m_ticked[indexOf(id)] = true;
        emit organChanged(id);
        applyTickRules(id);
    }
    hideChooser();
}

void OrganSelection::clearChooser()
{
    if (!m_chooserShown)
        return;
    m_selectionText[indexOf(m_currentOrgan)].clear();
    setColour(m_currentOrgan, BoxColour::Black);
}

void OrganSelection::clearSelection()
{
    for (QString& text : m_selectionText)
        text.clear();
    // hideChooser emits chooserClosed only when the chooser was shown.
    hideChooser();
    for (OrganId id : allOrgans()) {
        m_ticked[indexOf(id)] = false;
        m_colour[indexOf(id)] = BoxColour::Black;
        emit organChanged(id);
    }
    for (Effusion which : kEffusions) {
        m_effusions[indexOf(which)] = false;
        m_effusionColour[indexOf(which)] = BoxColour::Black;
        emit effusionStateChanged(which);
    }
}

void OrganSelection::reset(OrganId id)
{
    m_ticked[indexOf(id)] = false;
    m_selectionText[indexOf(id)].clear();
    m_colour[indexOf(id)] = BoxColour::Black;
    emit organChanged(id);
}

void OrganSelection::applyTickRules(OrganId id)
{
    if (inPregnancyGroup(id)) {
        for (OrganId other : kPregnancyGroup) {
            if (other != id) {
                // reset emits organChanged for every other group member, even ones already
                // unticked.
                reset(other);
                // A chooser still showing an organ just reset is hidden, since that organ's
                // diseases are gone.
                hideChooserIfShowing(other);
            }
        }
    }
    for (const Exclusion& exclusion : kOvaryExclusions) {
        if (exclusion.ticked != id)
            continue;
        // Ticking Ovulation resets both adnexa; ticking either adnexa resets only Ovulation.
        for (int i = 0; i < exclusion.resetCount; ++i) {
            reset(exclusion.resets[i]);
            hideChooserIfShowing(exclusion.resets[i]);
        }
    }
}

void OrganSelection::hideChooserIfShowing(OrganId id)
{
    if (m_chooserShown && m_currentOrgan == id)
        hideChooser();
}

void OrganSelection::hideChooser()
{
    if (!m_chooserShown)
        return;
    m_chooserShown = false;
    emit chooserClosed();
}

void OrganSelection::setColour(OrganId id, BoxColour colour)
{
    m_colour[indexOf(id)] = colour;
    emit organChanged(id);
}

} // namespace tavrik
