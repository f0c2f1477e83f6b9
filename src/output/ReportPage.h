#pragma once

#include "report/ReportTypes.h"

#include <QDate>
#include <QImage>
#include <QString>

namespace tavrik {

struct AppSettings;
struct LibraryItem;

// Paper of the printed report ("set"/"bgdzz": "1" A4, anything else 16K).
enum class PaperSize
{
    Sheet16K,
    A4
};

inline PaperSize paperSizeOf(bool paperA4)
{
    return paperA4 ? PaperSize::A4 : PaperSize::Sheet16K;
}

// Which logo the page carries ("BZTP"/"bztp": "默认" built-in, "自选" the user's file, else none).
enum class LogoMode
{
    None,
    BuiltIn,
    Chosen
};

LogoMode logoModeOf(const QString& storedMode);

// The values of one printed or exported report page: a plain copy taken on the UI thread, so a
// print thread can work on it while the doctor goes on with the next patient. The header values
// are ready to draw: blanks removed, the age followed by its unit, the date written out.
struct ReportPage
{
    // From the settings.
    QString title;
    QString mark;             // mutual-recognition mark; empty: none
    bool colourReport = true; // report type; it changes the template texts, the page shows nothing of it
    bool auditLine = false;   // "审核："
    LogoMode logoMode = LogoMode::None;
    QImage logo;        // the picture that mode selects; null: nothing is drawn
    int logoShiftX = 0; // hundredths of a millimetre, for the user's logo only
    int logoShiftY = 0;
    int logoExtraWidth = 0;
    int logoExtraHeight = 0;

    // From the report.
    QString name;
    QString sex;
    QString age;
    QString addressCaption;
    QString address;
    QString department;
    QString findings;
    QString impression;
    QString remarks;
    QString date;   // "2024年5月6日"
    QDate examDate; // the date the text shows; the exported page's folder is named after it
    QString referringDoctor;
    QString examiningDoctor;
    QImage picture; // null: the picture box stays empty
};

// The page of the report being written: the form's values, the settings and logo, and the
// report picture.
ReportPage reportPageOf(const ReportValues& values, const AppSettings& settings, const QImage& logo,
                        const QImage& picture);

// The values a stored examination row shows (sex and unit codes turned into their captions;
// a code outside its table gives no text).
ReportValues reportValuesOf(const LibraryItem& item);

// The page of a stored examination, its picture decoded from the row's JPEG.
ReportPage reportPageOf(const LibraryItem& item, const AppSettings& settings, const QImage& logo);

// "%d年%d月%d日" of the date part.
QString reportDateText(const QDate& date);

} // namespace tavrik
