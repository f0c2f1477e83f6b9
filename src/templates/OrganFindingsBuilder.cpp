/*
 * Turns a selection text into an organ's findings text using a recipe of default text slots,
 * whole-text overrides and disease rules. build first checks the overrides and returns the first
 * whose marker is present. Otherwise it copies the defaults into FindingSlots, applies the edits
 * of every matching rule in recipe order, joins the slots and optionally rewrites the punctuation.
 * Rules share the same slots, so a later rule's Set or Clear replaces what an earlier one wrote.
 */
#include "templates/OrganFindingsBuilder.h"

namespace tavrik {

namespace {

const QChar kFullStop(u'。');
const QChar kComma(u'，');

bool anyChosen(const QString& selectionText, const std::vector<int>& positions)
{
    for (int position : positions) {
        if (hasDisease(selectionText, position))
            return true;
    }
    return false;
}

} // namespace

QString Phrase::render(bool colour) const
{
    // The colour flag picks colourTail; otherwise bModeTail follows the phrase text.
    return text.toString() + (colour ? colourTail : bModeTail).toString();
}

FindingSlots::FindingSlots(const std::vector<QStringView>& defaults)
{
    m_slots.reserve(defaults.size());
    for (QStringView text : defaults)
        m_slots.push_back(text.toString());
}

void FindingSlots::apply(const SlotEdit& edit, bool colour)
{
    // at() throws std::out_of_range when a rule names a slot the defaults never created.
    QString& slot = m_slots.at(edit.slot);
    switch (edit.op) {
    case SlotOp::Set:
        slot = edit.phrase.render(colour);
        break;
    case SlotOp::Append:
        slot += edit.phrase.render(colour);
        break;
    case SlotOp::Prepend:
        slot.prepend(edit.phrase.render(colour));
        break;
    case SlotOp::Clear:
        slot.clear();
        break;
    }
}

QString FindingSlots::joined(int from, int to) const
{
    // A negative end means up to the last slot, and the range is inclusive.
    const int last = to < 0 ? count() - 1 : to;
    QString text;
    for (int i = from; i <= last; ++i)
        text += m_slots.at(i);
    return text;
}

bool ruleApplies(const DiseaseRule& rule, const QString& selectionText)
{
    if (!hasDisease(selectionText, rule.position))
        return false;
    if (anyChosen(selectionText, rule.unlessAny))
        return false;
    // A rule needs its own marker and none of unlessAny. An empty whenAny adds no further
    // condition; otherwise at least one of its markers must be present.
    return rule.whenAny.empty() || anyChosen(selectionText, rule.whenAny);
}

bool applyRules(FindingSlots& filled, const std::vector<DiseaseRule>& rules, const QString& selectionText,
                bool colour)
{
    bool flagged = false;
    for (const DiseaseRule& rule : rules) {
        if (!ruleApplies(rule, selectionText))
            continue;
        for (const SlotEdit& edit : rule.edits)
            filled.apply(edit, colour);
        // Any matching rule with flag set makes the result true; build stores it as cdfiAttached.
        flagged = flagged || rule.flag;
    }
    return flagged;
}

QString punctuationPass(const QString& text)
{
    QString result = text;
    result.replace(kFullStop, kComma);
    // For example, "肝大。回声增强。" becomes "肝大，回声增强，" and then "肝大，回声增强。".
    return closeWithFullStop(result);
}

QString closeWithFullStop(const QString& text)
{
    if (text.isEmpty())
        return text;
    QString result = text;
    // Overwrites the last character, whatever it is, instead of appending a full stop.
    result[result.size() - 1] = kFullStop;
    return result;
}

RecipeFindingsBuilder::RecipeFindingsBuilder(FindingsRecipe recipe) : m_recipe(std::move(recipe)) {}

OrganFindings RecipeFindingsBuilder::build(const QString& selectionText, const QString& side,
                                           bool colour) const
{
    for (const WholeTextOverride& whole : m_recipe.overrides) {
        if (hasDisease(selectionText, whole.position))
            return {(whole.sidePrefixed ? side : QString()) + whole.text.toString(), false, false};
    }
    FindingSlots filled(m_recipe.defaults);
    OrganFindings findings;
    findings.cdfiAttached = applyRules(filled, m_recipe.rules, selectionText, colour);
    findings.text = compose(filled, side);
    if (m_recipe.punctuationPass)
        findings.text = punctuationPass(findings.text);
    return findings;
}

QString RecipeFindingsBuilder::compose(const FindingSlots& filled, const QString&) const
{
    return filled.joined();
}

} // namespace tavrik
