#pragma once

#include "dicom/DicomPeer.h"
#include "dicom/EarlierStudies.h"

#include <QDialog>

class QBuffer;
class QLabel;
class QPdfDocument;
class QPdfView;
class QPushButton;
class QTableWidget;

namespace tavrik {

// "档案库中的既往检查": the archive's studies of one patient, newest first, with date,
// description and station; opening one fetches its report PDF and shows it read only. Every
// query runs on a thread of its own with timeouts, so the window never freezes; its status line
// says what is going on and why something failed.
class EarlierStudiesWindow : public QDialog
{
    Q_OBJECT
public:
    struct Archive
    {
        DicomPeer peer;
        QString stationAeTitle;
        int timeoutSeconds = 10;
    };

    EarlierStudiesWindow(const Archive& archive, const EarlierStudyQuery& query,
                         const QString& patientCaption, QWidget* parent = nullptr);

    // Starts the study query.
    void refresh();
    // Fetches and shows the report of the study in row.
    void openStudy(int row);

    QTableWidget* studyTable() const { return m_table; }
    QPdfView* pdfView() const { return m_pdfView; }
    QPdfDocument* document() const { return m_document; }
    QString statusText() const;
    const QList<EarlierStudy>& studies() const { return m_studies; }

Q_SIGNALS:
    // The study list is shown (ok) or the query failed (its reason in the status line).
    void studiesListed(bool ok);
    // A report was shown (ok) or could not be fetched.
    void reportOpened(bool ok);

private:
    void showStudies(const EarlierStudyListing& listing);
    void showReport(const RetrievedReport& report);
    void setBusy(const QString& status);

    Archive m_archive;
    EarlierStudyQuery m_query;
    QList<EarlierStudy> m_studies;
    QLabel* m_status = nullptr;
    QTableWidget* m_table = nullptr;
    QPushButton* m_openButton = nullptr;
    QPushButton* m_refreshButton = nullptr;
    QPdfView* m_pdfView = nullptr;
    QPdfDocument* m_document = nullptr;
    QBuffer* m_pdfBytes = nullptr;
};

} // namespace tavrik
