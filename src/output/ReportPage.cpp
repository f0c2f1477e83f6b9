/*
 * Builds the ReportPage that printing and export draw from. Settings are copied as they are,
 * except the stored logo mode, which is turned into a LogoMode. Header values have their blanks
 * removed, and the date is written out as text. A stored examination row goes through
 * reportValuesOf and then the same reportPageOf, so both sources of a page share one set of rules.
 */
#include "output/ReportPage.h"

#include "app/AppSettings.h"
#include "app/TextCodec.h"
#include "store/LibraryItem.h"

namespace tavrik {

// Only these two exact stored strings select a logo; any other text, the empty string included,
// gives None.
LogoMode logoModeOf(const QString& storedMode)
{
    if (storedMode == u"默认")
        return LogoMode::BuiltIn;
    if (storedMode == u"自选")
        return LogoMode::Chosen;
    return LogoMode::None;
}

QString reportDateText(const QDate& date)
{
    // Fields are not zero-padded: 6 May 2024 becomes "2024年5月6日".
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

ReportPage reportPageOf(const ReportValues& values, const AppSettings& settings, const QImage& logo,
                        const QImage& picture)
{
    ReportPage page;
    page.title = settings.reportTitle;
    page.mark = settings.mutualRecognitionMark;
    page.colourReport = settings.reportTypeColour;
    page.auditLine = settings.auditEnabled;
    page.logoMode = logoModeOf(settings.logoMode);
    // With mode None the page keeps a null logo whatever image was passed in, so nothing is drawn.
    if (page.logoMode != LogoMode::None)
        page.logo = logo;
    page.logoShiftX = settings.logoShiftX;
    page.logoShiftY = settings.logoShiftY;
    page.logoExtraWidth = settings.logoExtraWidth;
    page.logoExtraHeight = settings.logoExtraHeight;

    page.name = removeBlanks(values.patientName);
    page.sex = removeBlanks(values.sex);
    // The unit caption is appended before blanks are removed, so a raw age such as "3 " followed
    // by its unit comes out with no space between them.
    page.age = removeBlanks(values.age + values.ageUnitCaption());
    page.addressCaption = values.addressCaption();
    page.address = removeBlanks(values.address);
    page.department = removeBlanks(values.department);
    page.findings = values.findings;
    page.impression = values.impression;
    page.remarks = values.remarks;
    // Only the date part is kept; the folder of the exported picture and the date text both follow
    // it.
    page.examDate = values.examDate.date();
    page.date = reportDateText(page.examDate);
    page.referringDoctor = values.referringDoctor;
    page.examiningDoctor = values.examiningDoctor;
    page.picture = picture;
    return page;
}

ReportValues reportValuesOf(const LibraryItem& item)
{
    ReportValues values;
    values.patientName = item.name;
    // kSexMale gives "男" and kSexOther gives "女"; any other code leaves the sex empty.
    values.sex = item.sex == kSexMale    ? QStringLiteral("男")
                 : item.sex == kSexOther ? QStringLiteral("女")
                                         : QString();
    values.age = item.age;
    // When no entry matches the stored code, ageUnit keeps the value ReportValues starts with; the
    // same holds for addressKind below.
    for (AgeUnit unit : kAgeUnits) {
        if (static_cast<int>(unit) == item.ageUnit)
            values.ageUnit = unit;
    }
    for (AddressKind kind : kAddressKinds) {
        if (static_cast<int>(kind) == item.addressKind)
            values.addressKind = kind;
    }
    values.address = item.address;
    values.department = item.department;
    values.referringDoctor = item.referringDoctor;
    values.examiningDoctor = item.examiningDoctor;
    values.examDate = item.time;
    values.findings = item.findings;
    values.impression = item.impression;
    values.remarks = item.remarks;
    return values;
}

ReportPage reportPageOf(const LibraryItem& item, const AppSettings& settings, const QImage& logo)
{
    // A row whose picture bytes do not decode gives a null picture, and the picture box stays
    // empty.
    ReportPage page = reportPageOf(reportValuesOf(item), settings, logo, QImage::fromData(item.picture));
    // An age unit code outside the table shows no unit.
    const bool knownUnit = item.ageUnit >= 0 && item.ageUnit < int(std::size(kAgeUnits));
    // The age text is rebuilt from the raw age alone, which drops the caption that the unmatched
    // default unit would have added.
    if (!knownUnit)
        page.age = removeBlanks(item.age);
    return page;
}

} // namespace tavrik
