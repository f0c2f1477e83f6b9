#pragma once

#include "app/LayoutKind.h"
#include "report/ReportTypes.h"
#include "ui/records/RecordPageLayout.h"

#include <QDateTime>
#include <QGroupBox>
#include <array>
#include <optional>

class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tavrik {

struct LibraryItem;
class ReportCanvasWidget;

// The read-only copy of the report form on the record page, showing one stored examination:
// the patient header, the record canvas with the stored picture, the three texts, the date and
// the doctors. Printing and exporting the record page read what it shows.
class RecordDisplayPanel : public QGroupBox
{
    Q_OBJECT
public:
    RecordDisplayPanel(LayoutKind layout, const QDateTime& date, QWidget* parent = nullptr);

    // Fills every field from the row. A sex, age-unit or address code outside its table leaves
    // that field or caption as it was.
    void showExamination(const LibraryItem& item);
    // A year or month node: the patient fields, texts, doctors and picture are emptied and the
    // date becomes now; the department and the captions keep what they showed.
    void showFolder(const QDateTime& now);

    // What is shown, texts exactly as stored (CR LF between lines).
    QString text(ReportField field) const { return m_texts[static_cast<int>(field)]; }
    QString ageUnitCaption() const;
    QString addressCaption() const;
    QDateTime date() const;
    const QImage& picture() const;
    ReportCanvasWidget* canvas() const { return m_canvas; }
    // "项目编号" of the examination shown; none while a year or month node empties the page.
    // Unlike a row position it survives deletions, so printing can tell the record is still there.
    std::optional<qint64> shownItemNumber() const { return m_shownItemNumber; }

private:
    void createHeader();
    void createCanvasAndTexts();
    void createDateAndDoctors();
    void setText(ReportField field, const QString& text);
    void showAddressCaption(const QString& caption);

    const ReportFormGeometry& m_geometry;
    const RecordPageLayout& m_layout;
    std::array<QString, kReportFieldCount> m_texts;
    std::array<QWidget*, kReportFieldCount> m_fieldControls{};
    QLabel* m_unitCaption = nullptr;
    QLabel* m_addressCaption = nullptr;
    QLineEdit* m_addressBox = nullptr;
    QLabel* m_departmentCaption = nullptr;
    QLineEdit* m_departmentBox = nullptr;
    ReportCanvasWidget* m_canvas = nullptr;
    QDateTimeEdit* m_dateBox = nullptr;
    std::optional<qint64> m_shownItemNumber;
};

} // namespace tavrik
