#pragma once

#include <QString>

namespace tavrik {

class OrganSelection;

// The standard remarks disclaimer: the fetal one when "早中孕" or "中晚孕" is ticked (diseases
// do not matter), the general one otherwise. Pure; replaces the remarks box text.
QString quickRemarks(const OrganSelection& selection);

} // namespace tavrik
