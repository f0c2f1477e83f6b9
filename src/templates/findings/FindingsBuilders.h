#pragma once

// One accessor per written findings builder; each lives in its own file beside this one and is
// listed in FindingsBuilderRegistry.cpp against the organs it describes.

#include "templates/OrganFindingsBuilder.h"

namespace tavrik {

const OrganFindingsBuilder& heartFindingsBuilder();
const OrganFindingsBuilder& liverFindingsBuilder();
const OrganFindingsBuilder& gallbladderFindingsBuilder();
// Both kidneys; the generator passes the side word.
const OrganFindingsBuilder& kidneyFindingsBuilder();

} // namespace tavrik
