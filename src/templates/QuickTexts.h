#pragma once

#include <QString>

namespace tavrik {

class OrganSelection;

// What "快速描述" and "快速结论" make of their boxes: the generated text appended to what is
// already there, with nothing between; an empty result leaves the box as it is. Each press
// generates afresh, so pressing twice appends twice.
QString withQuickFindings(const QString& findingsBox, const OrganSelection& selection, bool reportTypeColour);
QString withQuickImpression(const QString& impressionBox, const OrganSelection& selection);

} // namespace tavrik
