/*
 * Defines the conclusion texts for the stomach, liver, gallbladder, pancreas, spleen, appendix and
 * intestine. Most organs are a ConclusionRecipe of position and phrase entries handed to a shared
 * PhraseListImpressionBuilder. The appendix has its own builder that picks a single conclusion.
 * Each accessor returns a function-local static builder, built on its first call and reused after
 * that. Positions are the numbers that hasDisease looks for in the selection text.
 */
#include "templates/impression/ImpressionBuilders.h"

namespace tavrik {

namespace {

ConclusionRecipe stomachRecipe()
{
    return {.phrases = {{1, u"胃下垂"},
                        {2, u"急性糜烂性胃炎"},
                        {3, u"慢性浅表性胃炎"},
                        {4, u"慢性萎缩性胃炎"},
                        {5, u"慢性肥厚性胃炎"},
                        {6, u"十二指肠球炎"},
                        {7, u"胃溃疡声像"},
                        {8, u"十二指肠溃疡声像"},
                        {9, u"胃粘腊隆起样病变（胃息肉可能）"},
                        {10, u"贲门部实质性肿块伴贲门狭窄（贲门Ca可能）"},
                        {11, u"胃壁实质性肿块（胃Ca可能）"},
                        {12, u"幽门管实质性肿块伴幽门梗阻（幽门Ca可能）"},
                        {13, u"粘膜下实质性占位（胃间质瘤可能）"},
                        {14, u"贲门胃底静脉曲张"}}};
}

// Names only the liver positions that other entries cite in their third field; all other positions
// are written as bare numbers.
enum Liver
{
    FattyLiver = 2,
    UnevenFattyLiver = 3,
    Congestion = 4,
    ExtrahepaticStones = 10,
    Ascaris = 11,
    ChronicLiverDisease = 19,
    Cirrhosis = 20,
    AmpullaryCarcinoma = 25,
};

// "肝内胆管扩张" (12) has no phrase of its own.
ConclusionRecipe liverRecipe()
{
    // The list order differs from the numbering; for example, 21 to 24 come before 1. The third
    // field names positions that, like the breast recipe's priority note, outrank this phrase. For
    // example, with 2 and 3 both chosen only the uneven fatty liver phrase applies. Chronic liver
    // disease (19) gives way to cirrhosis, fatty liver or congestion.
    return {.phrases = {{UnevenFattyLiver, u"非均匀性脂肪肝（脂肪肝中存在局部相对正常肝组织）"},
                        {FattyLiver, u"脂肪肝", {UnevenFattyLiver}},
                        {Cirrhosis, u"肝硬化"},
                        {ChronicLiverDisease,
                         u"肝实质回声弥漫性增粗（慢性肝病可能）",
                         {Cirrhosis, FattyLiver, Congestion}},
                        {Congestion, u"肝淤血"},
                        {21, u"肝实质性占位（肝腺瘤可能）"},
                        {22, u"肝实质性占位（肝细胞Ca可能）"},
                        {23, u"肝实质性占位（肝胆管Ca可能）"},
                        {24, u"肝实质性占位（肝转移Ca可能）"},
                        {1, u"肝增大"},
                        {5, u"肝囊肿"},
                        {6, u"肝实质性占位（肝血管瘤可能）"},
                        {7, u"肝内钙化块"},
                        {14, u"肝内低回声病灶（肝脓肿早期可能）"},
                        {15, u"肝内混合回声病灶（肝脓肿不全液化可能）"},
                        {16, u"肝内囊性病灶（肝脓肿完全液化可能性大）"},
                        {17, u"肝内低回声病灶（肝炎性假瘤可能）"},
                        {18, u"肝实质性占位（肝局灶性增生可能）"},
                        {8, u"肝内胆管结石"},
                        {9, u"左右肝管结石"},
                        {ExtrahepaticStones, u"肝外胆管结石"},
                        {Ascaris, u"肝外胆管蛔虫"},
                        {13,
                         u"肝外胆管扩张（可见于部分正常老年人，不排除肝外胆管远端梗阻可能）",
                         {ExtrahepaticStones, Ascaris, AmpullaryCarcinoma}},
                        {AmpullaryCarcinoma, u"壶腹部实质性占位（壶腹部Ca可能）"}}};
}

ConclusionRecipe gallbladderRecipe()
{
    // Positions 14 and 15 are overrides, not phrases. Position 14 carries empty text with false,
    // and position 15 a remark with true.
    return {.phrases = {{1, u"胆囊增大"},
                        {2, u"胆囊壁水肿(见于右心衰、肝硬化、急性肝炎等)"},
                        {10, u"胆囊息肉"},
                        {11, u"胆囊壁增厚（胆囊腺肌增生症可能）"},
                        {12, u"胆囊实质性占位（胆囊腺瘤可能）"},
                        {13, u"胆囊实质性占位（胆囊Ca可能）"},
                        {9, u"胆囊壁胆固醇结晶"},
                        {5, u"胆囊沉积物"},
                        {6, u"胆囊结石"},
                        {7, u"胆囊泥沙样结石"},
                        {8, u"胆囊充满结石"},
                        {3, u"急性胆囊炎"},
                        {4, u"慢性胆囊炎"}},
            // Not shown after a meal: no conclusion, a remark instead.
            .overrides = {{14, u"", false}, {15, u"胆囊未探及。", true}}};
}

ConclusionRecipe pancreasRecipe()
{
    // Position 10 is an override with empty text and false, the same shape as the gallbladder's
    // position 14.
    return {.phrases = {{1, u"水肿型胰腺炎"},
                        {2, u"坏死型胰腺炎"},
                        {3, u"慢性胰腺炎"},
                        {4, u"胰腺低回声肿物（局限性胰腺炎可能）"},
                        {5, u"胰腺结石"},
                        {6, u"胰腺真性囊肿"},
                        {7, u"胰腺假性囊肿"},
                        {8, u"胰腺Ca"},
                        {9, u"胰岛素瘤"}},
            .overrides = {{10, u"", false}}};
}

ConclusionRecipe spleenRecipe()
{
    // Positions 12 and 13 follow the same override pattern as the gallbladder's 14 and 15.
    return {.phrases = {{3, u"脾钙化灶"},
                        {4, u"脾囊肿"},
                        {5, u"脾实质性占位"},
                        {6, u"副脾"},
                        {7, u"异位脾"},
                        {8, u"脾梗死"},
                        {9, u"包膜下脾破裂"},
                        {10, u"中央型脾破裂"},
                        {11, u"真性脾破裂"},
                        {1, u"脾肿大"},
                        {2, u"脾静脉扩张"}},
            .overrides = {{12, u"", false}, {13, u"脾未探及。", true}}};
}

ConclusionRecipe intestineRecipe()
{
    return {.phrases = {{1, u"考虑空肠梗阻可能"},
                        {2, u"考虑回肠梗可能"},
                        {3, u"考虑结肠梗阻可能"},
                        {4, u"腹部包块（考虑肠套叠可能）"},
                        {5, u"腹部包块（结肠Ca可能）"},
                        {6, u"肠系膜间低回声结节（考虑肠系膜淋巴结肿大）"}}};
}

// One appendicitis conclusion by priority, each with a variant for a fecalith chosen too.
struct AppendixConclusion
{
    // The list number that selects this conclusion. plain is used alone, and withFecalith when
    // kFecalith is also chosen.
    int position;
    QStringView plain;
    QStringView withFecalith;
};

// The array order is the priority order, because build returns the first entry whose position is
// chosen. For example, with 2 and 3 both chosen only the suppurative appendicitis sentence (entry
// 2) is written.
const AppendixConclusion kAppendixConclusions[] = {
    {1, u"阑尾区腊肠样盲管——考虑单纯性阑尾炎。",
     u"阑尾区腊肠样盲管伴管腔强回声团——考虑单纯性阑尾炎伴阑尾粪石。"},
    {2, u"阑尾区腊肠样肿物——考虑化脓性阑尾炎。",
     u"阑尾区腊肠样肿物伴管腔强回声团——考虑化脓性阑尾炎伴阑尾粪石。"},
    {3, u"阑尾区肿物——考虑坏疽性阑尾炎。", u"阑尾区肿物伴强回声团——考虑坏疽性阑尾炎伴阑尾粪石。"},
    {4, u"阑尾区混合回声包块——考虑阑尾周围脓肿。", u"阑尾区混合回声包块——考虑阑尾周围脓肿伴阑尾粪石。"},
};
// The fecalith changes the wording of whichever conclusion wins; it never adds a sentence of its
// own.
constexpr int kFecalith = 5;

class AppendixImpressionBuilder : public OrganImpressionBuilder
{
public:
    // Ignores the side argument and returns at most one sentence. For example, positions 3 and 5
    // give entry 3's withFecalith text, and 5 alone gives entry 1's withFecalith text. With none
    // of 1 to 5 chosen the result is an empty impression.
    OrganImpression build(const QString& selectionText, const QString&) const override
    {
        const bool fecalith = hasDisease(selectionText, kFecalith);
        for (const AppendixConclusion& conclusion : kAppendixConclusions) {
            if (hasDisease(selectionText, conclusion.position))
                return {.text = (fecalith ? conclusion.withFecalith : conclusion.plain).toString(),
                        .flag = true};
        }
        // A fecalith alone reads as simple appendicitis with a fecalith.
        if (fecalith)
            return {.text = kAppendixConclusions[0].withFecalith.toString(), .flag = true};
        return {};
    }
};

} // namespace

// Each accessor below holds one static builder, built on its first call; the returned reference
// stays valid until the program exits.
const OrganImpressionBuilder& stomachImpressionBuilder()
{
    static const PhraseListImpressionBuilder builder(stomachRecipe());
    return builder;
}

const OrganImpressionBuilder& liverImpressionBuilder()
{
    static const PhraseListImpressionBuilder builder(liverRecipe());
    return builder;
}

const OrganImpressionBuilder& gallbladderImpressionBuilder()
{
    static const PhraseListImpressionBuilder builder(gallbladderRecipe());
    return builder;
}

const OrganImpressionBuilder& pancreasImpressionBuilder()
{
    static const PhraseListImpressionBuilder builder(pancreasRecipe());
    return builder;
}

const OrganImpressionBuilder& spleenImpressionBuilder()
{
    static const PhraseListImpressionBuilder builder(spleenRecipe());
    return builder;
}

const OrganImpressionBuilder& appendixImpressionBuilder()
{
    static const AppendixImpressionBuilder builder;
    return builder;
}

const OrganImpressionBuilder& intestineImpressionBuilder()
{
    static const PhraseListImpressionBuilder builder(intestineRecipe());
    return builder;
}

} // namespace tavrik
