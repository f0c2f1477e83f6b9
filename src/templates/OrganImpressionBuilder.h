#pragma once

// The impression builders: one per organ kind, each turning an abnormal organ's chosen diseases
// into a short conclusion ("脂肪肝伴肝囊肿。"). Most are a list of phrases in the organ's own
// test order, joined with "伴" (or "，"); the rest (kidney, carotid, seminal vesicles, appendix,
// pregnancy stages) have small rules of their own.

#include "templates/OrganCatalogue.h"

#include <QString>
#include <QStringView>
#include <utility>
#include <vector>

namespace tavrik {

// What a builder hands back for one abnormal organ.
struct OrganImpression
{
    QString text = {}; // ends with "。"; empty when nothing is to be concluded
    // True whenever a conclusion exists; false for the not-shown entries of gallbladder,
    // pancreas, spleen, bladder, prostate and adnexa (the generator writes a remark instead).
    bool flag = false;
    QString normalSidePart = {}; // carotid and seminal vesicles: the side left normal, for the normal list
    bool ureterNormal = false;   // kidney: the ureter of this side is normal
    bool pouchFluid = false;     // uterus and early pregnancy: "子宫直肠窝积液" chosen
    bool bothOvaries = false;    // adnexa: "多囊卵巢" or "黄素囊肿" chosen
};

class OrganImpressionBuilder
{
public:
    virtual ~OrganImpressionBuilder() = default;
    // `side` is "右", "左" or "双" for eyes, kidneys, testes and legs, empty otherwise.
    virtual OrganImpression build(const QString& selectionText, const QString& side) const = 0;
};

// One phrase of a conclusion list, written when its disease is chosen.
struct ConclusionPhrase
{
    ConclusionPhrase(int position, QStringView phrase, std::vector<int> unlessAny = {}, bool replaces = false)
        : position(position), phrase(phrase), unlessAny(std::move(unlessAny)), replaces(replaces)
    {
    }

    int position;
    QStringView phrase;
    std::vector<int> unlessAny; // not written when any of these is chosen ("otherwise")
    bool replaces;              // overwrites the phrases collected so far
};

// A chosen disease that decides the whole conclusion (not shown, not found).
struct WholeConclusion
{
    int position;
    QStringView text; // may be empty
    bool flag;
};

struct ConclusionRecipe
{
    std::vector<ConclusionPhrase> phrases = {}; // in test order
    QStringView joiner = u"伴";
    std::vector<WholeConclusion> overrides = {}; // first chosen wins, checked first
    QStringView afterSide = {};                  // eyes: side + "眼" + phrases
    bool sideBeforeEachPhrase = false;           // legs: every phrase starts with the side
};

// The phrases of the recipe that the selection writes, in order, after "replaces" took effect.
std::vector<QString> chosenPhrases(const std::vector<ConclusionPhrase>& phrases,
                                   const QString& selectionText);

// A builder made from a recipe: side + afterSide + phrases joined + "。"; flag true when a
// phrase was written.
class PhraseListImpressionBuilder : public OrganImpressionBuilder
{
public:
    explicit PhraseListImpressionBuilder(ConclusionRecipe recipe) : m_recipe(std::move(recipe)) {}

    OrganImpression build(const QString& selectionText, const QString& side) const override;

private:
    ConclusionRecipe m_recipe;
};

// The builder of an organ with a disease list (every organ except Ovulation).
const OrganImpressionBuilder* impressionBuilderFor(OrganId organ);

} // namespace tavrik
