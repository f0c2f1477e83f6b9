/*
 * Builds one testis paragraph for the side word it is given. That word goes in front of the size
 * phrase, and also in front of the epididymis phrase when epididymitis is chosen. The recipe is
 * kept as a member and its rules are applied directly, so the side word can be placed between the
 * two slot ranges; no overrides are used. Example: side "左" with epididymitis gives "左侧睾丸…" and
 * later "左侧附睾增大…".
 */
#include "templates/findings/FindingsBuilders.h"

namespace tavrik {

namespace {

// Tunica and Cord start empty and appear only for torsion, hydrocele or varicocele.
enum TestisSlot
{
    Size, // written after the side word
    Capsule,
    Parenchyma,
    Epididymis,
    Tunica,
    Cord,
};

// Positions in either testis's list.
enum TestisDisease
{
    Orchitis = 1,
    Hydrocele = 2,
    Torsion = 3,
    Epididymitis = 4,
    Varicocele = 5,
};

FindingsRecipe testisRecipe()
{
    FindingsRecipe recipe;
    recipe.defaults = {u"侧睾丸大小形态正常，",
                       u"包膜完整，",
                       u"实质回声细密均匀，内未见明显异常回声，",
                       u"附睾头大小形态正常，内未见明显占位性回声。",
                       u"",
                       u""};
    // Torsion clears the epididymis, but epididymitis comes later and sets it again when both are
    // chosen. A hydrocele chosen with torsion replaces torsion's tunica sentence.
    recipe.rules = {
        {Orchitis,
         {{Size, SlotOp::Set, {u"侧睾丸增大，大小mmXmmXmm，"}},
          {Parenchyma, SlotOp::Set, {u"实质回声减低不均", u"，CDFI睾丸内血流信号明显增多。", u"。"}}},
         Cdfi::Flag},
        {Torsion,
         {{Size, SlotOp::Set, {u"侧睾丸增大，位置上移，大小mmXmmXmm，"}},
          {Parenchyma,
           SlotOp::Set,
           {u"实质回声减低不均，内见片状低回声区，精索扭曲呈“漩涡征”",
            u"，CDFI睾丸内血流信号明显减少或消失。", u"。"}},
          {Epididymis, SlotOp::Clear},
          {Tunica, SlotOp::Set, {u"鞘膜腔内见少量无回声区包绕睾丸。"}}},
         Cdfi::Flag},
        // Written after a second side word (see build()).
        {Epididymitis,
         {{Epididymis,
           SlotOp::Set,
           {u"侧附睾增大，头部厚mm，回声减低不均", u"，CDFI附睾内血流信号明显增多。", u"。"}}},
         Cdfi::Flag},
        {Hydrocele, {{Tunica, SlotOp::Set, {u"鞘膜腔内见无回声区，最宽达mm。"}}}},
        {Varicocele,
         {{Cord,
           SlotOp::Set,
           {u"精索静脉迂曲扩张，最宽内径mm，Valsalva试验后内径增宽",
            u"，CDFI其内见静脉血流信号，Valsalva试验可见反流。", u"。"}}},
         Cdfi::Flag},
    };
    return recipe;
}

// Called with "右", "左" or "双" (both testes with the same diseases).
class TestisFindingsBuilder : public OrganFindingsBuilder
{
public:
    OrganFindings build(const QString& selectionText, const QString& side, bool colour) const override
    {
        FindingSlots filled(m_recipe.defaults);
        OrganFindings findings;
        findings.cdfiAttached = applyRules(filled, m_recipe.rules, selectionText, colour);
        // Size through Parenchyma here, and Epididymis through Cord below, together cover all six
        // slots, with the optional side word between them.
        QString text = side + filled.joined(Size, Parenchyma);
        // Only the epididymitis phrase starts with "侧". Other choices keep the default epididymis
        // phrase, which needs no side word.
        if (hasDisease(selectionText, Epididymitis))
            text += side;
        text += filled.joined(Epididymis, Cord);
        findings.text = punctuationPass(text);
        return findings;
    }

private:
    FindingsRecipe m_recipe = testisRecipe();
};

} // namespace

const OrganFindingsBuilder& testisFindingsBuilder()
{
    static const TestisFindingsBuilder builder;
    return builder;
}

} // namespace tavrik
