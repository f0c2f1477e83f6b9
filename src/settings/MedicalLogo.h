#pragma once

#include <QImage>
#include <QObject>
#include <QString>

namespace tavrik {

class Prompts;
class SettingsStore;
struct AppSettings;

// The four numbers that move and resize the user's own logo, in hundredths of a millimetre.
enum class LogoNumber
{
    ShiftX,     // "横移量", "tbhy"
    ShiftY,     // "纵移量", "tbzy"
    ExtraWidth, // "增宽量", "tbzk"
    ExtraHeight // "增高量", "tbzg"
};
inline constexpr LogoNumber kLogoNumbers[] = {LogoNumber::ShiftX, LogoNumber::ShiftY, LogoNumber::ExtraWidth,
                                              LogoNumber::ExtraHeight};

// The medical logo on the printed and exported report: the built-in cross ("默认"), the user's
// picture kept as "标志图片.bmp" in the accessory folder ("自选"), or none ("不显"). Every choice
// and every number is stored in section "BZTP" at once and kept in the settings snapshot; the
// picture shown while choosing is loaded again whenever the mode or the file changes.
class MedicalLogo : public QObject
{
    Q_OBJECT
public:
    static const QString kBuiltIn; // "默认"
    static const QString kOwn;     // "自选"
    static const QString kNone;    // "不显"

    MedicalLogo(SettingsStore& store, AppSettings& settings, QString logoFile, QObject* parent = nullptr);

    const QString& mode() const;
    const QString& logoFile() const { return m_logoFile; }
    // The picture the mode selects, as loaded last; null for "不显", a missing file or a file
    // that is no picture.
    const QImage& picture() const { return m_picture; }
    // Releases the picture and loads it again for the stored mode (the window opens).
    void reload();

    // "使用默认标志".
    void chooseBuiltIn();
    // "使用自选标志" with the logo file present: true. Without it nothing changes and the
    // caller browses.
    bool chooseOwnFile();
    // "浏览自选标志": asks for a picture starting in startFolder; true when one was taken.
    bool browse(Prompts& prompts, const QString& startFolder);
    // Copies the chosen file's bytes over the logo file and makes it the logo. False, with
    // nothing changed, when the copy cannot be made.
    bool adoptFile(const QString& chosenFile);
    // The check box is unticked: no logo.
    void setNoLogo();

    int number(LogoNumber which) const;
    // A box's text changed: its hundredths are stored at once.
    void setNumberText(LogoNumber which, const QString& text);

    static QString browseTitle();
    static QString browseFilter();
    static QString copyFailedMessage(const QString& chosenFile);

Q_SIGNALS:
    // A logo was chosen (built-in or own): the settings page ticks "显示医疗标志".
    void logoChosen();
    // The mode or the loaded picture changed.
    void pictureChanged();

private:
    void setMode(const QString& mode);

    SettingsStore& m_store;
    AppSettings& m_settings;
    QString m_logoFile;
    QImage m_picture;
};

} // namespace tavrik
