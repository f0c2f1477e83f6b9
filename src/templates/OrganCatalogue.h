#pragma once

#include "app/LayoutKind.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace tavrik {

// The organ number (1 to 32). It indexes the organ selection and every per-organ lookup of the
// generators, so the values are fixed and must never be renumbered.
enum class OrganId : int
{
    RightEye = 1,
    LeftEye = 2,
    Carotid = 3,
    Thyroid = 4,
    RightBreast = 5,
    LeftBreast = 6,
    Heart = 7,
    Liver = 8,
    Gallbladder = 9,
    Pancreas = 10,
    Spleen = 11,
    RightKidney = 12,
    LeftKidney = 13,
    Bladder = 14,
    Prostate = 15,
    SeminalVesicles = 16,
    RightTestis = 17,
    LeftTestis = 18,
    Stomach = 19,
    Intestine = 20,
    Appendix = 21,
    Uterus = 22,
    RightAdnexa = 23,
    LeftAdnexa = 24,
    Ovulation = 25,
    VeryEarlyPregnancy = 26,
    EarlyPregnancy = 27,
    EarlyMidPregnancy = 28,
    MidLatePregnancy = 29,
    RightLegVessels = 30,
    LeftLegVessels = 31,
    Superficial = 32,
};

inline constexpr int kOrganCount = 32;

inline constexpr int organNumber(OrganId id)
{
    return static_cast<int>(id);
}

// The organ of a number 1..32; nothing for any other number.
std::optional<OrganId> organFromNumber(int number);

// Every organ in numbering order (RightEye first, Superficial last).
const std::array<OrganId, kOrganCount>& allOrgans();

// The two boxes that carry only a tick: no organ number, no diseases, no chooser.
enum class Effusion
{
    PleuralEffusion,
    Ascites
};
inline constexpr std::array<Effusion, 2> kEffusions{Effusion::PleuralEffusion, Effusion::Ascites};

// A box's cell: page (1 or 2), row (1 based) and column (1 to 6).
struct GridPlace
{
    int page = 0;
    int row = 0;
    int column = 0;
};

// One box of the quick templates: an organ, or one of the two effusion boxes.
struct OrganEntry
{
    std::optional<OrganId> id;        // absent for the effusion boxes
    std::optional<Effusion> effusion; // present only for the effusion boxes
    QString enumerator;               // code name, e.g. "Liver", "PleuralEffusion"
    QString caption;                  // check box text, e.g. "肝脏"
    QStringList diseases;             // chooser order; empty for Ovulation and the effusions
    bool hasChooser = false;          // true exactly when diseases is not empty
    GridPlace compact;                // page/row/column on the compact tab control
    GridPlace large;                  // cell on the large page "快捷模板" (page is always 1)
};

// The entry of an organ.
const OrganEntry& organEntry(OrganId id);
// The entry of an effusion box.
const OrganEntry& effusionEntry(Effusion effusion);
// All 34 boxes: the 32 organs in numbering order, then "胸腔积液" and "腹腔积液".
const std::vector<OrganEntry>& quickBoxes();

// The ordered disease names of an organ (empty for Ovulation). The large layout shows a few
// names differently ("左乳腺囊性增生"); the marker and meaning of the line stay the same.
QStringList diseaseNames(OrganId id, LayoutKind layout = LayoutKind::Compact);

// Disease codes: a disease is stored as the one-character marker of its 1-based list position.
using DiseaseMarker = QString;
inline constexpr int kMarkerCount = 63;
inline constexpr int kLongestDiseaseList = 36;

// The 63 markers, position 1 first ("a" ... "z", "0" ... "9", "~" ... "\\", "α" ... "μ").
const std::array<DiseaseMarker, kMarkerCount>& diseaseMarkers();
// The marker of a position 1..63; an empty text outside that range.
DiseaseMarker markerOf(int position);
// The position 1..63 of a marker; 0 when the text is not a marker.
int positionOfMarker(const QString& marker);
// True when the marker of the position occurs anywhere in the selection text (substring search).
// This is the only test the generators and the chooser make.
bool hasDisease(const QString& selectionText, int position);

} // namespace tavrik
