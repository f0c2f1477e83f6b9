#pragma once
// Used inside the dicom library only: the worklist's DICOM identifiers both ways.
#include "dicom/WorklistItem.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdatset.h"

namespace tavrik {

// The query keys: this station and day as matching keys, the rest as return keys.
void buildWorklistQuery(DcmDataset& query, const QString& stationAeTitle, QDate day);

// One answer's identifier as an item. Its texts are converted from the answer's Specific
// Character Set (GB18030, GBK, ISO 2022 IR 58, UTF-8, the ISO 8859 sets...) to Unicode; an
// answer that names none but carries non-ASCII text is read as UTF-8 when it is valid UTF-8,
// else as GB18030 (providers that leave the set out speak the hospital's own encoding).
WorklistItem decodeWorklistItem(DcmDataset& answer);

} // namespace tavrik
