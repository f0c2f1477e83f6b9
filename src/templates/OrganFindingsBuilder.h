#pragma once

// The findings builders: one per organ kind, each turning an abnormal organ's chosen diseases
// into one description that starts from the organ's normal description and lets every chosen
// disease replace or extend parts of it.
//
// Adding a builder for another organ:
//   1. Write findings/<Organ>Findings.cpp: a FindingsRecipe (slot defaults in output order and
//      the disease rules in the organ's own test order, all phrases as string literals) and a
//      function `const OrganFindingsBuilder& <organ>FindingsBuilder()` returning a static
//      RecipeFindingsBuilder (or a subclass that overrides compose() for odd assembly).
//   2. Declare that function in findings/FindingsBuilders.h.
//   3. Add one line per OrganId to the table in findings/FindingsBuilderRegistry.cpp.
// Until step 3 the organ is described by its normal sentence and its diseases are ignored.

#include "templates/OrganCatalogue.h"

#include <QString>
#include <QStringView>
#include <utility>
#include <vector>

namespace tavrik {

// What a builder hands back for one abnormal organ.
struct OrganFindings
{
    QString text;
    // The text carries the CDFI clause of a lesion (set by flagged phrases in both report
    // modes), so the generator's closing CDFI line is not needed for it.
    bool cdfiAttached = false;
    // Adnexa only: the text describes both ovaries at once ("多囊卵巢", "黄素囊肿").
    bool bothOvaries = false;
};

class OrganFindingsBuilder
{
public:
    virtual ~OrganFindingsBuilder() = default;
    // `selectionText` is the organ's non-empty marker text; `side` is "右" or "左" for eyes,
    // kidneys, testes and legs (testes also "双") and empty otherwise; `colour` is the report
    // type (true for "彩超报告").
    virtual OrganFindings build(const QString& selectionText, const QString& side, bool colour) const = 0;
};

// A piece of text as it appears in a table. A lesion phrase carries its own CDFI clause in
// colour mode and a plain mark ("。" or "，") in B-mode; a plain phrase leaves both tails empty.
// Every view points at a string literal.
struct Phrase
{
    constexpr Phrase(QStringView text = {}, QStringView colourTail = {}, QStringView bModeTail = {})
        : text(text), colourTail(colourTail), bModeTail(bModeTail)
    {
    }

    QStringView text;
    QStringView colourTail;
    QStringView bModeTail;

    QString render(bool colour) const;
};

enum class SlotOp
{
    Set,     // overwrite the slot
    Append,  // slot += phrase
    Prepend, // slot = phrase + slot
    Clear,   // empty the slot (the phrase is not used)
};

struct SlotEdit
{
    SlotEdit(int slot, SlotOp op, Phrase phrase = {}) : slot(slot), op(op), phrase(phrase) {}

    int slot;
    SlotOp op;
    Phrase phrase;
};

// Whether a disease's phrase carries a CDFI clause of its own (marked "with flag").
enum class Cdfi
{
    None,
    Flag,
};

// What one chosen disease does to the filled. Rules are tested in table order; a later rule
// wins over an earlier one on the slots it overwrites.
struct DiseaseRule
{
    DiseaseRule(int position, std::vector<SlotEdit> edits, Cdfi cdfi = Cdfi::None,
                std::vector<int> unlessAny = {}, std::vector<int> whenAny = {})
        : position(position), edits(std::move(edits)), flag(cdfi == Cdfi::Flag),
          unlessAny(std::move(unlessAny)), whenAny(std::move(whenAny))
    {
    }

    int position;                // 1-based position in the organ's disease list
    std::vector<SlotEdit> edits; // applied in order
    bool flag;                   // the phrase carries a CDFI clause: sets cdfiAttached
    std::vector<int> unlessAny;  // skipped when any of these positions is chosen ("otherwise")
    std::vector<int> whenAny;    // when not empty: applied only if one of these is chosen too
};

// A chosen disease that replaces the whole description (not-shown and not-found entries).
// The first chosen one in table order wins; it never carries a CDFI clause.
struct WholeTextOverride
{
    WholeTextOverride(int position, QStringView text, bool sidePrefixed = false)
        : position(position), text(text), sidePrefixed(sidePrefixed)
    {
    }

    int position;
    QStringView text;
    bool sidePrefixed; // the side word goes in front ("右" + "肾未探及。")
};

// Everything a slot-built description needs, as data.
struct FindingsRecipe
{
    std::vector<QStringView> defaults; // one per slot, in output order
    std::vector<DiseaseRule> rules;
    std::vector<WholeTextOverride> overrides; // checked before any slot
    bool punctuationPass = true;
};

// The working slots of one build.
class FindingSlots
{
public:
    explicit FindingSlots(const std::vector<QStringView>& defaults);

    const QString& operator[](int slot) const { return m_slots.at(slot); }
    void apply(const SlotEdit& edit, bool colour);
    // The slots from..to (inclusive) concatenated; all of them by default.
    QString joined(int from = 0, int to = -1) const;
    int count() const { return static_cast<int>(m_slots.size()); }

private:
    std::vector<QString> m_slots;
};

// True when the rule fires for this selection (its disease chosen, its conditions met).
bool ruleApplies(const DiseaseRule& rule, const QString& selectionText);

// Applies every firing rule in order; returns true when a flagged rule fired.
bool applyRules(FindingSlots& filled, const std::vector<DiseaseRule>& rules, const QString& selectionText,
                bool colour);

// The pass most builders end with: every "。" becomes "，", then the last character (always a
// punctuation mark) becomes "。", so the organ reads as one sentence.
QString punctuationPass(const QString& text);

// Replaces only the last character by "。" (builders that keep their inner full stops).
QString closeWithFullStop(const QString& text);

// A builder made from a recipe: overrides first, then defaults + rules, compose(), and the
// punctuation pass when the recipe asks for it.
class RecipeFindingsBuilder : public OrganFindingsBuilder
{
public:
    explicit RecipeFindingsBuilder(FindingsRecipe recipe);

    OrganFindings build(const QString& selectionText, const QString& side, bool colour) const override;

protected:
    // Joins the finished slots into the text before the punctuation pass. The default writes
    // the slots in order; builders with a side word or a fixed frame override it.
    virtual QString compose(const FindingSlots& filled, const QString& side) const;

    const FindingsRecipe& recipe() const { return m_recipe; }

private:
    FindingsRecipe m_recipe;
};

// The builder registered for an organ, or nullptr while none is written: the generator then
// describes the organ with its normal sentence and ignores its diseases.
const OrganFindingsBuilder* findingsBuilderFor(OrganId organ);

} // namespace tavrik
