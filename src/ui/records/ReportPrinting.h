#pragma once

#include "app/AppContext.h"
#include "output/ReportPage.h"

#include <optional>

namespace tavrik {

class HintLine;
class RecordPage;
class ReportFormPanel;
class ReportPictures;
class ReportPrintControl;

// The page of the report being written: the form's values, the settings, the logo they select
// and the report's composed picture at full resolution.
ReportPage diagnosisReportPage(const AppContext& context, const ReportFormPanel& panel,
                               const ReportPictures& pictures);

// The page of the examination the record page shows, read again from the library with its
// stored picture. None when the page shows no examination, or when the row it names no longer
// holds that examination (a deletion renumbers the rows).
std::optional<ReportPage> shownRecordReportPage(const AppContext& context, RecordPage& page);

// Wires the diagnosis page's "打印报告" button.
ReportPrintControl* attachDiagnosisPrinting(AppContext& context, HintLine* hintLine, ReportFormPanel* panel,
                                            const ReportPictures* pictures);

// Places the record page's "打印报告" button below the record display and wires it.
ReportPrintControl* addRecordPrinting(AppContext& context, HintLine* hintLine, RecordPage* page);

} // namespace tavrik
