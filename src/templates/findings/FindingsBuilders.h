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

// Neck, eyes, chest and upper abdomen.
const OrganFindingsBuilder& carotidFindingsBuilder();
// Both eyes; the generator passes the side word.
const OrganFindingsBuilder& eyeFindingsBuilder();
const OrganFindingsBuilder& thyroidFindingsBuilder();
// Both breasts; writes no side (the generator writes it in front of the text).
const OrganFindingsBuilder& breastFindingsBuilder();
const OrganFindingsBuilder& stomachFindingsBuilder();
const OrganFindingsBuilder& pancreasFindingsBuilder();
const OrganFindingsBuilder& spleenFindingsBuilder();

// Urinary tract and male genital organs.
const OrganFindingsBuilder& bladderFindingsBuilder();
const OrganFindingsBuilder& prostateFindingsBuilder();
// Both seminal vesicles in one list.
const OrganFindingsBuilder& seminalVesicleFindingsBuilder();
// Both testes; the side word is "右", "左" or "双".
const OrganFindingsBuilder& testisFindingsBuilder();

// Abdomen, pelvis and pregnancy.
const OrganFindingsBuilder& appendixFindingsBuilder();
const OrganFindingsBuilder& intestineFindingsBuilder();
const OrganFindingsBuilder& uterusFindingsBuilder();
const OrganFindingsBuilder& veryEarlyPregnancyFindingsBuilder();
const OrganFindingsBuilder& earlyPregnancyFindingsBuilder();
// Both adnexa; reports bothOvaries. The generator writes the side word in front of the text.
const OrganFindingsBuilder& adnexaFindingsBuilder();
// The fetal part of the report.
const OrganFindingsBuilder& earlyMidPregnancyFindingsBuilder();
const OrganFindingsBuilder& midLatePregnancyFindingsBuilder();
const OrganFindingsBuilder& superficialFindingsBuilder();
// Both legs; the generator passes the side word.
const OrganFindingsBuilder& legFindingsBuilder();

} // namespace tavrik
