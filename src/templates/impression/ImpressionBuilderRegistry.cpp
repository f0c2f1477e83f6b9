/*
 * Maps each organ id to the accessor of its impression builder and finds one by organ. Paired
 * organs (eyes, breasts, kidneys, testes, adnexa, leg vessels) list the same accessor for both
 * sides, so both sides share one builder object. impressionBuilderFor scans the table in order and
 * returns the address of the builder the matching accessor returns, or null when the organ has no
 * row.
 */
#include "templates/impression/ImpressionBuilders.h"

namespace tavrik {

namespace {

// One table row: an organ id and the function that returns its builder.
struct RegisteredBuilder
{
    OrganId organ;
    // Called at lookup time rather than at table setup; the address of the returned reference is
    // what the lookup hands out.
    const OrganImpressionBuilder& (*builder)();
};

const RegisteredBuilder kRegistry[] = {
    {OrganId::RightEye, eyeImpressionBuilder},
    {OrganId::LeftEye, eyeImpressionBuilder},
    {OrganId::Carotid, carotidImpressionBuilder},
    {OrganId::Thyroid, thyroidImpressionBuilder},
    {OrganId::RightBreast, breastImpressionBuilder},
    {OrganId::LeftBreast, breastImpressionBuilder},
    {OrganId::Heart, heartImpressionBuilder},
    {OrganId::Liver, liverImpressionBuilder},
    {OrganId::Gallbladder, gallbladderImpressionBuilder},
    {OrganId::Pancreas, pancreasImpressionBuilder},
    {OrganId::Spleen, spleenImpressionBuilder},
    {OrganId::RightKidney, kidneyImpressionBuilder},
    {OrganId::LeftKidney, kidneyImpressionBuilder},
    {OrganId::Bladder, bladderImpressionBuilder},
    {OrganId::Prostate, prostateImpressionBuilder},
    {OrganId::SeminalVesicles, seminalVesicleImpressionBuilder},
    {OrganId::RightTestis, testisImpressionBuilder},
    {OrganId::LeftTestis, testisImpressionBuilder},
    {OrganId::Stomach, stomachImpressionBuilder},
    {OrganId::Intestine, intestineImpressionBuilder},
    {OrganId::Appendix, appendixImpressionBuilder},
    {OrganId::Uterus, uterusImpressionBuilder},
    {OrganId::RightAdnexa, adnexaImpressionBuilder},
    {OrganId::LeftAdnexa, adnexaImpressionBuilder},
    {OrganId::VeryEarlyPregnancy, veryEarlyPregnancyImpressionBuilder},
    {OrganId::EarlyPregnancy, earlyPregnancyImpressionBuilder},
    {OrganId::EarlyMidPregnancy, earlyMidPregnancyImpressionBuilder},
    {OrganId::MidLatePregnancy, midLatePregnancyImpressionBuilder},
    {OrganId::RightLegVessels, legVesselImpressionBuilder},
    {OrganId::LeftLegVessels, legVesselImpressionBuilder},
    {OrganId::Superficial, superficialImpressionBuilder},
};

} // namespace

const OrganImpressionBuilder* impressionBuilderFor(OrganId organ)
{
    // Linear scan in table order; if an organ were listed twice, the first row would win.
    for (const RegisteredBuilder& entry : kRegistry) {
        if (entry.organ == organ)
            return &entry.builder();
    }
    // An OrganId with no row gives null, so callers must check before building an impression.
    return nullptr;
}

} // namespace tavrik
