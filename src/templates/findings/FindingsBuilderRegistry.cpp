/*
 * Maps each organ to the accessor of the builder that describes it. Several organs share one
 * accessor: both kidneys, eyes, breasts, testes, adnexa and legs. The lookup itself knows nothing
 * of sides.
 */
#include "templates/findings/FindingsBuilders.h"

#include <array>

namespace tavrik {

namespace {

// Holds the accessor rather than the builder, so each builder's static is created only when its
// organ is first looked up.
struct RegisteredBuilder
{
    OrganId organ;
    const OrganFindingsBuilder& (*builder)();
};

// Organs not listed here are described by their normal sentence until their builder is written.
const RegisteredBuilder kRegistry[] = {
    {OrganId::Heart, heartFindingsBuilder},
    {OrganId::Liver, liverFindingsBuilder},
    {OrganId::Gallbladder, gallbladderFindingsBuilder},
    {OrganId::RightKidney, kidneyFindingsBuilder},
    {OrganId::LeftKidney, kidneyFindingsBuilder},
    {OrganId::Carotid, carotidFindingsBuilder},
    {OrganId::RightEye, eyeFindingsBuilder},
    {OrganId::LeftEye, eyeFindingsBuilder},
    {OrganId::Thyroid, thyroidFindingsBuilder},
    {OrganId::RightBreast, breastFindingsBuilder},
    {OrganId::LeftBreast, breastFindingsBuilder},
    {OrganId::Stomach, stomachFindingsBuilder},
    {OrganId::Pancreas, pancreasFindingsBuilder},
    {OrganId::Spleen, spleenFindingsBuilder},
    {OrganId::Bladder, bladderFindingsBuilder},
    {OrganId::Prostate, prostateFindingsBuilder},
    {OrganId::SeminalVesicles, seminalVesicleFindingsBuilder},
    {OrganId::RightTestis, testisFindingsBuilder},
    {OrganId::LeftTestis, testisFindingsBuilder},
    {OrganId::Appendix, appendixFindingsBuilder},
    {OrganId::Intestine, intestineFindingsBuilder},
    {OrganId::Uterus, uterusFindingsBuilder},
    {OrganId::VeryEarlyPregnancy, veryEarlyPregnancyFindingsBuilder},
    {OrganId::EarlyPregnancy, earlyPregnancyFindingsBuilder},
    {OrganId::RightAdnexa, adnexaFindingsBuilder},
    {OrganId::LeftAdnexa, adnexaFindingsBuilder},
    {OrganId::EarlyMidPregnancy, earlyMidPregnancyFindingsBuilder},
    {OrganId::MidLatePregnancy, midLatePregnancyFindingsBuilder},
    {OrganId::Superficial, superficialFindingsBuilder},
    {OrganId::RightLegVessels, legFindingsBuilder},
    {OrganId::LeftLegVessels, legFindingsBuilder},
};

} // namespace

// Scans the table in order, and the first matching entry wins. An unlisted organ gets nullptr, so
// the result must be checked before use.
const OrganFindingsBuilder* findingsBuilderFor(OrganId organ)
{
    for (const RegisteredBuilder& entry : kRegistry) {
        if (entry.organ == organ)
            return &entry.builder();
    }
    return nullptr;
}

} // namespace tavrik
