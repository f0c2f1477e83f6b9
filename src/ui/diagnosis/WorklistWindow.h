#pragma once

#include "app/AppContext.h"
#include "dicom/WorklistQuery.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

namespace tavrik {

class HintLine;
class ReportForm;

// "检查工作列表": the procedures the hospital scheduled for this station on a day, asked from
// the worklist provider off the UI thread; a date switch and "刷新" ask again. Choosing a row
// (double click, Enter or "选择") fills the report header from it and closes the window. A
// provider that is not set, down or silent is told in a message within five seconds.
class WorklistWindow : public QDialog
{
    Q_OBJECT
public:
    WorklistWindow(AppContext& context, ReportForm* form, HintLine* hintLine, QWidget* parent);

    struct Controls
    {
        QDateEdit* date = nullptr;
        QPushButton* previousDay = nullptr;
        QPushButton* nextDay = nullptr;
        QPushButton* refresh = nullptr;
        QLabel* status = nullptr;
        QTableWidget* table = nullptr;
        QPushButton* choose = nullptr;
    };
    const Controls& controls() const { return m_controls; }
    // The items listed, in row order.
    const std::vector<WorklistItem>& items() const { return m_items; }

    // Shows the window on today's worklist and asks for it.
    void openWindow();
    // Asks the provider again for the day shown.
    void refresh();
    // Fills the report header from a listed item and closes the window.
    void chooseRow(int row);

    static QStringList columnCaptions();

private:
    void createControls();
    void shiftDay(int days);
    void showAnswer(const WorklistAnswer& answer);
    void showStatus(const QString& text);

    AppContext& m_context;
    ReportForm* m_form;
    HintLine* m_hintLine;
    Controls m_controls;
    std::vector<WorklistItem> m_items;
    // Each question has a number; an answer to an older one is dropped.
    int m_question = 0;
};

} // namespace tavrik
