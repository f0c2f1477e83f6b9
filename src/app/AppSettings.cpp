/*
 * Reads every setting the workstation uses from a SettingsStore into an AppSettings snapshot, and
 * writes each change straight back through the same store. load reads the keys one by one with
 * their defaults and clamps the four capture-area numbers, rewriting any it had to correct, so
 * loading can itself change the file. The snapshot setters update a field and its key together.
 * The referring-doctor functions are static: they read and write the department key in the store
 * on every call and keep no copy. Name lists are stored as text in which every name is followed by
 * kListSeparator.
 */
#include "app/AppSettings.h"

#include "app/PasswordVerifier.h"
#include "app/SettingsStore.h"

#include <algorithm>

namespace tavrik {

namespace {

const QString kDepartments = QStringLiteral("sjks");
const QString kDoctors = QStringLiteral("jcys");
const QString kDoctorList = QStringLiteral("jcysxm");
const QString kPassword = QStringLiteral("dlmm");
const QString kSet = QStringLiteral("set");
const QString kLogo = QStringLiteral("BZTP");
const QString kCompactOnlyMarker = QStringLiteral("只显示小界面");

// A non-numeric text reads as 0.
int readNumber(const SettingsStore& store, const QString& section, const QString& key,
               const QString& defaultValue)
{
    // The default is converted as well, so a missing key with default "10" gives 10. A text such
    // as "12.5" fails toInt and gives 0.
    return store.readValue(section, key, defaultValue).toInt();
}

// The capture area in pixels of the 458 x 343 video area, each number limited on both sides to
// what the bars can set (an edge inside the video, an extent of at least 15 pixels): a damaged or
// hand-edited file ("jtqzb=2147483647") must not overflow the rectangle made of them.
struct CaptureKey
{
    const char16_t* key;
    // Member pointer through which loadCaptureArea stores the clamped value into the snapshot.
    int AppSettings::*field;
    const char16_t* defaultText;
    int lowest;
    int highest;
};
constexpr int kVideoWidth = 458;
constexpr int kVideoHeight = 343;
constexpr int kSmallestExtent = 15;
// Left and top may go up to the full size less 15, so an edge still leaves a 15-pixel extent;
// widths and heights run from 15 to the full size. The default texts equal the struct defaults in
// AppSettings.
constexpr CaptureKey kCaptureKeys[] = {
    {u"jtqzb", &AppSettings::captureLeft, u"0", 0, kVideoWidth - kSmallestExtent},
    {u"jtqkd", &AppSettings::captureWidth, u"458", kSmallestExtent, kVideoWidth},
    {u"jtqdb", &AppSettings::captureTop, u"0", 0, kVideoHeight - kSmallestExtent},
    {u"jtqgd", &AppSettings::captureHeight, u"343", kSmallestExtent, kVideoHeight},
};

// Out of range values are corrected and the key rewritten at once. A text beyond any number
// reads as 0, as any other text that is not a number.
void loadCaptureArea(SettingsStore& store, AppSettings& s)
{
    for (const CaptureKey& entry : kCaptureKeys) {
        const QString key = QString::fromUtf16(entry.key);
        // Read as 64-bit so that a stored number above the int range is clamped rather than
        // overflowing. For example, "jtqzb=2147483647" clamps to 443 (458 - 15).
        const qint64 stored = store.readValue(kSet, key, QString::fromUtf16(entry.defaultText)).toLongLong();
        const int value = int(std::clamp<qint64>(stored, entry.lowest, entry.highest));
        s.*entry.field = value;
        // Compared against the 64-bit value, so a rewrite happens only when clamping changed it.
        // "abc" under jtqkd reads as 0, clamps to 15 and is rewritten; the same text under jtqzb
        // reads as 0, is in range and stays in the file.
        if (value != stored)
            store.writeValue(kSet, key, QString::number(value));
    }
}

} // namespace

QStringList splitNameList(const QString& text)
{
    // Empty pieces are dropped, so "A§§B" and "A§B§" both give A and B, and an empty text gives no
    // names.
    return text.split(kListSeparator, Qt::SkipEmptyParts);
}

QString joinNameList(const QStringList& names)
{
    // Every name, the last included, is followed by the separator: A, B gives "A§B§", and no names
    // give an empty text.
    QString text;
    for (const QString& name : names)
        text += name + kListSeparator;
    return text;
}

QString addressCaptionFor(const QString& code)
{
    static const QString captions[] = {QStringLiteral("地址"), QStringLiteral("住院号"),
                                       QStringLiteral("门诊号"), QStringLiteral("床号"),
                                       QStringLiteral("部位")};
    bool ok = false;
    const int kind = code.toInt(&ok);
    // Only a single character from 0 to 4 gives a caption: "01" parses as 1 but is rejected by its
    // length, and "7" or "" give no text.
    return ok && code.size() == 1 && kind >= 0 && kind <= 4 ? captions[kind] : QString();
}

AppSettings AppSettings::load(SettingsStore& store)
{
    AppSettings s;
    // The departments are the key names of the section; each key's value is that department's
    // referring-doctor list.
    s.departments = store.listKeys(kDepartments);
    // The raw text is kept beside the split list so that addExaminingDoctor can extend it
    // unchanged.
    s.examiningDoctorsText = store.readValue(kDoctors, kDoctorList);
    s.examiningDoctors = splitNameList(s.examiningDoctorsText);
    s.databasePath = store.readValue(QStringLiteral("sjk"), QStringLiteral("sjkdz"));
    s.passwordVerifier = store.readValue(kDoctors, kPassword);
    s.addressLabel = store.readValue(QStringLiteral("dz"), QStringLiteral("dzh"), QStringLiteral("0"));
    s.inputFontSize = readNumber(store, kSet, QStringLiteral("ztdx"), QStringLiteral("10"));
    s.templateTabFontSize = readNumber(store, kSet, QStringLiteral("mbjztdx"), QStringLiteral("10"));
    s.templateWindowFontSize = readNumber(store, kSet, QStringLiteral("mbcztdx"), QStringLiteral("10"));
    const QString title = store.readValue(kSet, QStringLiteral("bgdbt"));
    s.reportTitle = title.isEmpty() ? QStringLiteral("XX医院超声影像报告单") : title;
    s.mutualRecognitionMark = store.readValue(kSet, QStringLiteral("hrbs"));
    // Only the exact text 1 means A4; setPaperA4 writes an empty value for the other size.
    s.paperA4 = store.readValue(kSet, QStringLiteral("bgdzz")) == u"1";
    // Colour when the key is empty or missing; any text at all selects the other type.
    // captureCardMode follows the same rule.
    s.reportTypeColour = store.readValue(kSet, QStringLiteral("bgdlx")).isEmpty();

    loadCaptureArea(store, s);

    s.captureCardMode = store.readValue(kSet, QStringLiteral("cjfs")).isEmpty();
    s.auditEnabled = !store.readValue(kSet, QStringLiteral("qybgsh")).isEmpty();
    s.templateButtonMode = store.readValue(kSet, QStringLiteral("xsanniu"), QStringLiteral("默认"));
    s.logoMode = store.readValue(kLogo, QStringLiteral("bztp"), QStringLiteral("默认"));
    s.logoShiftX = readNumber(store, kLogo, QStringLiteral("tbhy"), QStringLiteral("0"));
    s.logoShiftY = readNumber(store, kLogo, QStringLiteral("tbzy"), QStringLiteral("0"));
    s.logoExtraWidth = readNumber(store, kLogo, QStringLiteral("tbzk"), QStringLiteral("0"));
    s.logoExtraHeight = readNumber(store, kLogo, QStringLiteral("tbzg"), QStringLiteral("0"));
    // Only the exact marker counts; any other non-empty text loads as false.
    s.compactOnly = store.readValue(kSet, QStringLiteral("zxsxjm")) == kCompactOnlyMarker;
    return s;
}

QString AppSettings::addressCaption() const
{
    return addressCaptionFor(addressLabel);
}

bool AppSettings::checkPassword(const QString& typed) const
{
    // With no verifier stored, only an empty typed password is accepted.
    if (passwordVerifier.isEmpty())
        return typed.isEmpty();
    return password::matches(passwordVerifier, typed);
}

void AppSettings::setPassword(SettingsStore& store, const QString& plain)
{
    // An empty password stores an empty value under the key rather than deleting it, and load
    // reads that back as no password.
    passwordVerifier = plain.isEmpty() ? QString() : password::makeVerifier(plain);
    store.writeValue(kDoctors, kPassword, passwordVerifier);
}

void AppSettings::addExaminingDoctor(SettingsStore& store, const QString& name)
{
    // Extends the existing text rather than rebuilding it, so the stored text keeps whatever it
    // held: "A§" plus B becomes "A§B§".
    examiningDoctorsText += name + kListSeparator;
    examiningDoctors.append(name);
    store.writeValue(kDoctors, kDoctorList, examiningDoctorsText);
}

void AppSettings::removeExaminingDoctor(SettingsStore& store, const QString& name)
{
    // Only the first occurrence is removed; a name that is not in the list leaves the file
    // untouched.
    if (!examiningDoctors.removeOne(name))
        return;
    // Rebuilt from the split list, so empty pieces in the old text disappear: "A§§B§" without A is
    // stored as "B§".
    examiningDoctorsText = joinNameList(examiningDoctors);
    store.writeValue(kDoctors, kDoctorList, examiningDoctorsText);
}

void AppSettings::addDepartment(SettingsStore& store, const QString& department)
{
    if (!departments.contains(department))
        departments.append(department);
    // A department may already stand in the file beyond what the listing shows: its referring
    // doctors stay.
    if (store.readValue(kDepartments, department).isEmpty())
        store.writeValue(kDepartments, department, QString());
}

void AppSettings::removeDepartment(SettingsStore& store, const QString& department)
{
    departments.removeOne(department);
    // Deleting the key drops the department's referring doctors with it.
    store.deleteKey(kDepartments, department);
}

QStringList AppSettings::referringDoctorsOf(const SettingsStore& store, const QString& department)
{
    // Reads the store on every call, because the snapshot holds only the department names.
    return splitNameList(store.readValue(kDepartments, department));
}

void AppSettings::addReferringDoctor(SettingsStore& store, const QString& department, const QString& name)
{
    // Read-modify-write of the stored text: "" plus 张三 gives "张三§".
    store.writeValue(kDepartments, department,
                     store.readValue(kDepartments, department) + name + kListSeparator);
}

void AppSettings::removeReferringDoctor(SettingsStore& store, const QString& department, const QString& name)
{
    QStringList names = referringDoctorsOf(store, department);
    if (names.removeOne(name))
        store.writeValue(kDepartments, department, joinNameList(names));
}

void AppSettings::setDatabasePath(SettingsStore& store, const QString& path)
{
    databasePath = path;
    store.writeValue(QStringLiteral("sjk"), QStringLiteral("sjkdz"), path);
}

void AppSettings::setAddressLabel(SettingsStore& store, int kind)
{
    // Any int is stored as given; a code outside 0 to 4, such as 7, shows no caption.
    addressLabel = QString::number(kind);
    store.writeValue(QStringLiteral("dz"), QStringLiteral("dzh"), addressLabel);
}

void AppSettings::setInputFontSize(SettingsStore& store, int points)
{
    inputFontSize = points;
    store.writeValue(kSet, QStringLiteral("ztdx"), QString::number(points));
}

void AppSettings::setPaperA4(SettingsStore& store, bool a4)
{
    paperA4 = a4;
    store.writeValue(kSet, QStringLiteral("bgdzz"), a4 ? QStringLiteral("1") : QString());
}

bool AppSettings::toggleCompactOnly(SettingsStore& store)
{
    // Decides from the file, not from compactOnly. Any non-empty text, marker or not, is cleared
    // and the call returns false; an empty value gets the marker and the call returns true.
    const bool nowSet = store.readValue(kSet, QStringLiteral("zxsxjm")).isEmpty();
    store.writeValue(kSet, QStringLiteral("zxsxjm"), nowSet ? kCompactOnlyMarker : QString());
    return nowSet;
}

} // namespace tavrik
