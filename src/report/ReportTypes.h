#pragma once

#include "report/StudyIdentity.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace tavrik {

// Unit shown beside the age; the number is what a saved record stores as "年龄单位".
enum class AgeUnit
{
    Years = 0,
    Months = 1,
    Days = 2
};

// Meaning of the header's fourth field, a workstation setting ("dz"/"dzh"); the number is
// both the stored setting and the record field "地址标识".
enum class AddressKind
{
    Address = 0,
    InpatientNo = 1,
    OutpatientNo = 2,
    BedNo = 3,
    BodyPart = 4
};

// Whether the report has been filed since its last change; shown as the record button caption.
enum class SaveState
{
    Unsaved,
    Saved
};

// The text fields of the report form, in header order, then the three report texts.
enum class ReportField
{
    PatientName,
    Sex,
    Age,
    Address,
    Department,
    ReferringDoctor,
    ExaminingDoctor,
    Findings,
    Impression,
    Remarks
};

inline constexpr int kReportFieldCount = 10;

QString ageUnitCaption(AgeUnit unit);
inline constexpr AgeUnit kAgeUnits[] = {AgeUnit::Years, AgeUnit::Months, AgeUnit::Days};

QString addressKindCaption(AddressKind kind);
inline constexpr AddressKind kAddressKinds[] = {AddressKind::Address, AddressKind::InpatientNo,
                                                AddressKind::OutpatientNo, AddressKind::BedNo,
                                                AddressKind::BodyPart};
// The stored setting "0".."4"; anything else is no kind at all (an empty caption).
std::optional<AddressKind> addressKindFromCode(const QString& code);
// Caption of an optional kind: empty when there is none.
QString addressCaption(std::optional<AddressKind> kind);

// "记录备案" while unsaved, "记录成功！" after a save.
QString saveStateCaption(SaveState state);

// The report texts the editors' font menu offers, in menu order.
inline constexpr int kTextFontSizes[] = {9, 10, 11, 12, 14};
// Their captions in the font menus.
inline constexpr const char16_t* kTextFontSizeCaptions[] = {u"小五9磅", u"默认10磅", u"五号11磅", u"小四12磅",
                                                            u"四号14磅"};
// Entry of the settings page's font-size list for a size: 9 -> 0 ... 14 -> 4, -1 for others.
int textFontSizeEntry(int points);

// A plain copy of every value of the report form, taken on the UI thread for saving,
// printing (handed to a worker thread) and exporting.
struct ReportValues
{
    QString patientName;
    QString sex;
    QString age;
    AgeUnit ageUnit = AgeUnit::Years;
    std::optional<AddressKind> addressKind;
    QString address;
    QString department;
    QString referringDoctor;
    QString examiningDoctor;
    QDateTime examDate;
    QString findings;
    QString impression;
    QString remarks;
    // The worklist item the report was started from; empty without one.
    StudyIdentity study;

    QString ageUnitCaption() const { return tavrik::ageUnitCaption(ageUnit); }
    QString addressCaption() const { return tavrik::addressCaption(addressKind); }
};

} // namespace tavrik
