/*
 * Builds report pages for the two places that print reports and wires a ReportPrintControl to
 * each. The diagnosis page prints the form being written, with its composed picture. The record
 * page prints the examination it currently shows, read again from the library. The logo is loaded
 * again every time a page is built. The record page's button is created here and placed according
 * to the layout.
 */
#include "ui/records/ReportPrinting.h"

#include "capture/ReportPictures.h"
#include "output/LogoPicture.h"
#include "store/ReportLibrary.h"
#include "ui/window/HintLine.h"
#include "ui/records/RecordDisplayPanel.h"
#include "ui/records/RecordPage.h"
#include "ui/pictures/ReportCanvasWidget.h"
#include "ui/diagnosis/ReportFormPanel.h"
#include "ui/records/ReportPrintControl.h"

#include <QPushButton>

namespace tavrik {

namespace {

// Loaded on every call, so a change of logo mode or file reaches the next print.
QImage logoOf(const AppContext& context)
{
    return loadLogoPicture(context.settings.logoMode, context.files.logoFile());
}

// The record page's print button, below the right end of the record display, right of the
// export strip.
QRect recordPrintButtonRect(LayoutKind layout)
{
    // Fixed rectangles: the first for the compact layout, the second for any other layout.
    return layout == LayoutKind::Compact ? QRect(888, 608, 82, 50) : QRect(1086, 744, 170, 50);
}

} // namespace

ReportPage diagnosisReportPage(const AppContext& context, const ReportFormPanel& panel,
                               const ReportPictures& pictures)
{
    return reportPageOf(panel.form()->values(), context.settings, logoOf(context),
                        pictures.composedPicture());
}

std::optional<ReportPage> shownRecordReportPage(const AppContext& context, RecordPage& page)
{
    ReportLibrary* library = page.library();
    const std::optional<qint64> shown = page.display()->shownItemNumber();
    // shownRecordNumber counts from 1 while library rows count from 0, hence the check for a
    // positive number and the − 1 below.
    if (!library || !library->isOpen() || !shown || page.shownRecordNumber() <= 0)
        return std::nullopt;
    const std::optional<LibraryItem> item = library->item(page.shownRecordNumber() - 1);
    // Example: the display shows item 42 at record 5. If a deletion leaves item 43 in that row,
    // the numbers differ and nothing is printed, rather than another patient's report.
    if (!item || !item->isExamination() || item->itemNumber != *shown)
        return std::nullopt;
    return reportPageOf(*item, context.settings, logoOf(context));
}

ReportPrintControl* attachDiagnosisPrinting(AppContext& context, HintLine* hintLine, ReportFormPanel* panel,
                                            const ReportPictures* pictures)
{
    // diagnosisReportPage always yields a page, so the empty nothing-to-print hint is never shown.
    return new ReportPrintControl(
        context, hintLine, panel->printButton(),
        [&context, panel, pictures] { return diagnosisReportPage(context, *panel, *pictures); }, QString());
}

ReportPrintControl* addRecordPrinting(AppContext& context, HintLine* hintLine, RecordPage* page)
{
    // The button is a child of the record page, and so is the control through it.
    auto* button = new QPushButton(QStringLiteral("打印报告"), page);
    button->setGeometry(recordPrintButtonRect(context.layout));
    nameControl(button, QStringLiteral("打印报告"));
    return new ReportPrintControl(
        context, hintLine, button, [&context, page] { return shownRecordReportPage(context, *page); },
        QStringLiteral("记录页当前没有显示检查记录：请先在记录树中单击要打印的检查记录。"));
}

} // namespace tavrik
