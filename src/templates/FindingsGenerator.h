#pragma once

#include <QString>

namespace tavrik {

class OrganSelection;

// Turns the organ selection into the findings text ("超声所见"): fetal part, maternal sections
// in their fixed order, the closing CDFI line of a colour report, effusions, superficial and leg
// vessels. Pure: reads only the selection and the report type (`reportTypeColour`, true for
// "彩超报告"); an empty selection gives an empty text. Line breaks are CR LF.
QString generateFindings(const OrganSelection& selection, bool reportTypeColour);

} // namespace tavrik
