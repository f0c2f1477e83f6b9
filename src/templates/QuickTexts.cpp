/*
 * Each call generates afresh from the selection and appends the result directly to the box text;
 * an empty generation returns the box unchanged.
 */
#include "templates/QuickTexts.h"

#include "templates/FindingsGenerator.h"
#include "templates/ImpressionGenerator.h"

namespace tavrik {

QString withQuickFindings(const QString& findingsBox, const OrganSelection& selection, bool reportTypeColour)
{
    return findingsBox + generateFindings(selection, reportTypeColour);
}

QString withQuickImpression(const QString& impressionBox, const OrganSelection& selection)
{
    return impressionBox + generateImpression(selection);
}

} // namespace tavrik
