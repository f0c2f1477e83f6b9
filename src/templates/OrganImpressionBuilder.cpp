/*
 * Builds an organ's conclusion from its recipe: whole-conclusion overrides are tried first, then
 * chosenPhrases keeps the chosen phrases not blocked by unlessAny, and build joins them with the
 * side word and a closing "。".
 */
#include "templates/OrganImpressionBuilder.h"

namespace tavrik {

std::vector<QString> chosenPhrases(const std::vector<ConclusionPhrase>& phrases, const QString& selectionText)
{
    std::vector<QString> written;
    for (const ConclusionPhrase& phrase : phrases) {
        if (!hasDisease(selectionText, phrase.position))
            continue;
        bool blocked = false;
        for (int other : phrase.unlessAny)
            blocked = blocked || hasDisease(selectionText, other);
        if (blocked)
            continue;
        // A replacing phrase drops all phrases collected before it, so the last chosen replacing
        // phrase in test order starts the list.
        if (phrase.replaces)
            written.clear();
        written.push_back(phrase.phrase.toString());
    }
    return written;
}

OrganImpression PhraseListImpressionBuilder::build(const QString& selectionText, const QString& side) const
{
    for (const WholeConclusion& whole : m_recipe.overrides) {
        if (hasDisease(selectionText, whole.position))
            return {.text = whole.text.toString(), .flag = whole.flag};
    }
    const std::vector<QString> phrases = chosenPhrases(m_recipe.phrases, selectionText);
    // No written phrase yields an empty text with flag false: nothing to conclude.
    if (phrases.empty())
        return {};
    QString text;
    for (const QString& phrase : phrases) {
        if (!text.isEmpty())
            text += m_recipe.joiner;
        if (m_recipe.sideBeforeEachPhrase)
            text += side;
        text += phrase;
    }
    // Example: side "右", afterSide "眼", phrases A and B with joiner "伴" give "右眼A伴B。".
    if (!m_recipe.sideBeforeEachPhrase)
        text.prepend(side + m_recipe.afterSide.toString());
    return {.text = text + QStringLiteral("。"), .flag = true};
}

} // namespace tavrik
