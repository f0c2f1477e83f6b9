#include "templates/findings/FindingsBuilders.h"

#include <array>

namespace tavrik {

namespace {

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
};

} // namespace

const OrganFindingsBuilder* findingsBuilderFor(OrganId organ)
{
    for (const RegisteredBuilder& entry : kRegistry) {
        if (entry.organ == organ)
            return &entry.builder();
    }
    return nullptr;
}

} // namespace tavrik
