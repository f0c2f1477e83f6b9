#pragma once

#include "app/AppContext.h"
#include "output/ReportImageExport.h"
#include "ui/records/ReportPrintControl.h"

#include <QObject>
#include <functional>

namespace tavrik {

class DiagnosisPage;
class ExportSound;
class HintLine;
class RecordPage;
class ReportCanvasWidget;

// "导出报告到桌面" in the menu of one print button: draws the page its source gives as a
// 570 x 770 picture into the desktop's export folder, then lets a thumbnail rise out of the
// button with the export sound. A page that cannot be written is told in a message and shows
// no animation.
class ReportExportControl : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        // Runs first, whatever the outcome (the diagnosis page clears the organ selection).
        std::function<void()> beforeExport;
        // The animation's step: 5 while the video runs on the diagnosis page, else 1.
        std::function<int()> animationStep;
        QString nothingToExportHint;
    };

    ReportExportControl(AppContext& context, HintLine* hintLine, ReportPrintControl* printing,
                        ReportPrintControl::PageSource source, Options options);

    void exportReport();

private:
    AppContext& m_context;
    HintLine* m_hintLine;
    ReportPrintControl* m_printing;
    ReportPrintControl::PageSource m_source;
    Options m_options;
    ExportSound* m_sound;
};

// What a report canvas shows, as a picture of its size.
QImage shownCanvasPicture(ReportCanvasWidget& canvas);

// The picture the diagnosis page's exported report shows: what its report canvas displays.
QImage diagnosisExportPicture(DiagnosisPage& page);

// Wires the export item of the diagnosis page's print button (wired for printing first): the
// report being written, after the organ selection is cleared and the personal template trees
// are collapsed.
ReportExportControl* attachDiagnosisExport(AppContext& context, HintLine* hintLine, DiagnosisPage* page);

// Wires the export item of the record page's print button: the examination it shows, with the
// picture of its record canvas, while it still shows it.
ReportExportControl* attachRecordExport(AppContext& context, HintLine* hintLine, ReportPrintControl* printing,
                                        RecordPage* page);

} // namespace tavrik
