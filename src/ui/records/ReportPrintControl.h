#pragma once

#include "app/AppContext.h"
#include "output/ReportPage.h"

#include <QObject>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class QPushButton;

namespace tavrik {

class HintLine;
class PrintJobs;

// What a "打印报告" button does. A left click prints the page its source gives on the default
// printer, on a thread of its own; a failure shows its reason in the hint line and the window
// stays usable. A right button release opens the menu "打印右键": the export item of the page
// (placed here, wired by the image export), the two papers, and "导出PDF…". The mouse over the
// button tells the current paper.
class ReportPrintControl : public QObject
{
    Q_OBJECT
public:
    // The page as it is to be printed now; none when there is nothing to print.
    using PageSource = std::function<std::optional<ReportPage>()>;

    // nothingToPrintHint is shown when the source has no page.
    ReportPrintControl(AppContext& context, HintLine* hintLine, QPushButton* button, PageSource source,
                       const QString& nothingToPrintHint);

    QPushButton* button() const { return m_button; }
    QMenu* menu() const { return m_menu; }
    // "导出报告到桌面": enabled and handled by the report image export.
    QAction* exportAction() const { return m_exportAction; }
    PrintJobs* jobs() const { return m_jobs; }

    void print();
    // The two paper items: the setting "bgdzz", the hint, and paperChosen.
    void choosePaper(bool a4);
    // "导出PDF…": asks for a file name and writes the page as a PDF file.
    void exportPdf();

    // "当前按A4纸规格打印，…" or "当前按16开纸规格打印，…" by the current paper.
    static QString buttonHint(bool paperA4);
    // The file name offered for the PDF: patient name and examination date.
    static QString pdfFileName(const ReportPage& page);

Q_SIGNALS:
    // The paper was chosen from the menu (the settings page's paper list follows it).
    void paperChosen(bool a4);

private:
    void createMenu();

    AppContext& m_context;
    HintLine* m_hintLine;
    QPushButton* m_button;
    PageSource m_source;
    QString m_nothingToPrintHint;
    PrintJobs* m_jobs;
    QMenu* m_menu = nullptr;
    QAction* m_exportAction = nullptr;
};

} // namespace tavrik
