#pragma once

#include <QString>
#include <QStringList>

namespace tavrik {

class SettingsStore;

// Separator that follows every name in the stored name lists ("A§B§").
inline constexpr char16_t kListSeparator = u'§';

// In-memory snapshot of every setting, loaded once at start-up and kept in step with the
// file by the setters below (each writes its key at once).
struct AppSettings
{
    QStringList departments;
    QString examiningDoctorsText;
    QStringList examiningDoctors;
    QString databasePath;
    // Salted verifier of the login password ("jcys"/"dlmm"); empty means no password.
    QString passwordVerifier;
    QString addressLabel = QStringLiteral("0"); // stored code "0".."4"; see addressCaption()
    int inputFontSize = 10;
    int templateTabFontSize = 10;
    int templateWindowFontSize = 10;
    QString reportTitle = QStringLiteral("XX医院超声影像报告单");
    QString mutualRecognitionMark;
    bool paperA4 = false;
    bool reportTypeColour = true;
    int captureLeft = 0;
    int captureWidth = 458;
    int captureTop = 0;
    int captureHeight = 343;
    bool captureCardMode = true;
    bool auditEnabled = false;
    QString templateButtonMode = QStringLiteral("默认");
    QString logoMode = QStringLiteral("默认");
    int logoShiftX = 0;
    int logoShiftY = 0;
    int logoExtraWidth = 0;
    int logoExtraHeight = 0;
    bool compactOnly = false; // "zxsxjm"

    // Loads in the fixed order, writing corrected capture-area values back at once.
    static AppSettings load(SettingsStore& store);

    bool hasPassword() const { return !passwordVerifier.isEmpty(); }
    bool checkPassword(const QString& typed) const;
    // Stores a new password verifier ("dlmm"); an empty password removes it.
    void setPassword(SettingsStore& store, const QString& plain);

    // Name lists: appending writes "old text + name + §"; removing rebuilds the text.
    void addExaminingDoctor(SettingsStore& store, const QString& name);
    void removeExaminingDoctor(SettingsStore& store, const QString& name);
    void addDepartment(SettingsStore& store, const QString& department);
    void removeDepartment(SettingsStore& store, const QString& department);
    static QStringList referringDoctorsOf(const SettingsStore& store, const QString& department);
    static void addReferringDoctor(SettingsStore& store, const QString& department, const QString& name);
    // Removes the first occurrence of name and stores the rebuilt list.
    static void removeReferringDoctor(SettingsStore& store, const QString& department, const QString& name);

    void setDatabasePath(SettingsStore& store, const QString& path);
    void setAddressLabel(SettingsStore& store, int kind);
    void setInputFontSize(SettingsStore& store, int points);
    void setPaperA4(SettingsStore& store, bool a4);
    // Flips "zxsxjm"; takes effect at the next start. Returns whether it is now set.
    static bool toggleCompactOnly(SettingsStore& store);

    // Caption of the patient header's address field for addressLabel ("0".."4").
    QString addressCaption() const;
};

// "0" "地址", "1" "住院号", "2" "门诊号", "3" "床号", "4" "部位"; any other code: no text.
QString addressCaptionFor(const QString& code);

// Splits a stored "A§B§" list into its names, dropping empty pieces.
QStringList splitNameList(const QString& text);
QString joinNameList(const QStringList& names);

} // namespace tavrik
