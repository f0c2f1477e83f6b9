/*
 * Declares one accessor per organ impression builder, grouped by body region, each returning a
 * reference to an OrganImpressionBuilder. The registry table pairs these accessors with organ ids.
 * Several accessors serve two organ ids, one per side, so a single builder object works for both
 * sides and takes the side word as an argument to build.
 */
#pragma once

// One accessor per impression builder; FindingsBuilderRegistry's twin, ImpressionBuilderRegistry.cpp,
// lists them against their organs.

#include "templates/OrganImpressionBuilder.h"

namespace tavrik {

// Head, neck and chest.
const OrganImpressionBuilder& heartImpressionBuilder();
const OrganImpressionBuilder& carotidImpressionBuilder();
// Serves both the right and the left eye.
const OrganImpressionBuilder& eyeImpressionBuilder();
const OrganImpressionBuilder& thyroidImpressionBuilder();
// Serves both breasts.
const OrganImpressionBuilder& breastImpressionBuilder();
// Abdomen.
const OrganImpressionBuilder& stomachImpressionBuilder();
const OrganImpressionBuilder& liverImpressionBuilder();
const OrganImpressionBuilder& gallbladderImpressionBuilder();
const OrganImpressionBuilder& pancreasImpressionBuilder();
const OrganImpressionBuilder& spleenImpressionBuilder();
const OrganImpressionBuilder& appendixImpressionBuilder();
const OrganImpressionBuilder& intestineImpressionBuilder();
// Urinary and male genital organs.
const OrganImpressionBuilder& kidneyImpressionBuilder();
const OrganImpressionBuilder& bladderImpressionBuilder();
const OrganImpressionBuilder& prostateImpressionBuilder();
const OrganImpressionBuilder& seminalVesicleImpressionBuilder();
// Serves both testes.
const OrganImpressionBuilder& testisImpressionBuilder();
// Gynaecology and pregnancy.
const OrganImpressionBuilder& uterusImpressionBuilder();
const OrganImpressionBuilder& veryEarlyPregnancyImpressionBuilder();
const OrganImpressionBuilder& earlyPregnancyImpressionBuilder();
// Serves both adnexa.
const OrganImpressionBuilder& adnexaImpressionBuilder();
const OrganImpressionBuilder& earlyMidPregnancyImpressionBuilder();
const OrganImpressionBuilder& midLatePregnancyImpressionBuilder();
// Body surface and limbs.
const OrganImpressionBuilder& superficialImpressionBuilder();
// Serves both legs' vessels.
const OrganImpressionBuilder& legVesselImpressionBuilder();

} // namespace tavrik
