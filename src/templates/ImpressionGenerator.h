#pragma once

#include <QString>

namespace tavrik {

class OrganSelection;

// Turns the organ selection into the impression text ("超声提示"): one numbered conclusion line
// per abnormal organ or pair, then one closing item naming every normal organ run together with
// "未见明显异常声像" and remarks on organs not shown, the fetal and early-pregnancy conclusions,
// and the ovulation sentence. Pure and independent of the report type; an empty selection gives
// an empty text. Line breaks are CR LF.
QString generateImpression(const OrganSelection& selection);

} // namespace tavrik
