#pragma once

#include "app/AppContext.h"
#include "output/RecordExport.h"

#include <QFrame>

class QComboBox;
class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;

namespace tavrik {

class HintLine;
class RecordPage;

// The export strip of the record page: the button "导出全员" / "导出此人" with the toggle label
// beside it, the department drop-down ("所有科" and the departments), and the two ends of the
// date range. The button asks for a file name and exports the examinations that fit into a
// spreadsheet; meanwhile a progress bar and a cancel button stand in for the drop-down and dates.
class RecordExportStrip : public QFrame
{
    Q_OBJECT
public:
    RecordExportStrip(AppContext& context, HintLine* hintLine, RecordPage& page);

    // The department drop-down: "所有科", then the departments; the text shown stays.
    void setDepartments(const QStringList& departments);

    // The toggle label's click: the button's caption switches between the two kinds.
    void toggleExportKind();
    // The button's click: exports the kind its caption names.
    void exportRecords();
    void cancelExport();

    QPushButton* exportButton() const { return m_exportButton; }
    QLabel* toggleLabel() const { return m_toggleLabel; }
    QComboBox* departmentBox() const { return m_department; }
    QDateEdit* firstDateBox() const { return m_firstDate; }
    QDateEdit* secondDateBox() const { return m_secondDate; }
    QProgressBar* progressBar() const { return m_progress; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    RecordExport& exporter() { return m_export; }

protected:
    // The record page comes into view: names saved or set meanwhile join the drop-down.
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void attachHints(HintLine* hintLine);
    void showRunning(bool running);
    void onFinished(RecordExport::Outcome outcome);

    AppContext& m_context;
    RecordPage& m_page;
    RecordExport m_export;
    QMetaObject::Connection m_treeReset;
    QString m_path;
    QPushButton* m_exportButton = nullptr;
    QLabel* m_toggleLabel = nullptr;
    QComboBox* m_department = nullptr;
    QDateEdit* m_firstDate = nullptr;
    QLabel* m_toCaption = nullptr;
    QDateEdit* m_secondDate = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace tavrik
