#pragma once

#include <QString>

namespace tavrik {

class Prompts;
class SettingsStore;
struct AppSettings;

// Entries of the settings page's drop-downs, in list order.
inline constexpr const char16_t* kReportTypeEntries[] = {u"彩超报告", u"B超报告"};
// The A4 entry carries a leading space.
inline constexpr const char16_t* kPaperEntries[] = {u"16开纸", u" A4纸"};
inline constexpr const char16_t* kFontSizeEntries[] = {u"小五 9磅", u"默认 10磅", u"五号 11磅", u"小四 12磅",
                                                       u"四号 14磅"};

// The report options of the settings page: title, mutual-recognition mark, report type, audit
// and the personal-template button. Each stores its key at once and keeps the snapshot in step;
// the title and the mark tell the user what was set. Both are one-line texts: they are taken
// without blanks, line breaks or other control characters, so they read back as stored.
class ReportOptions
{
public:
    ReportOptions(SettingsStore& store, AppSettings& settings, Prompts& prompts);

    // "报告单标题设置": an empty title falls back to "超声影像报告单" for this run and to the
    // default title at the next start.
    void setTitle(const QString& typed);
    // "互认标识": empty takes the mark away.
    void setMutualRecognitionMark(const QString& typed);
    // "报告类型": the first entry is the colour Doppler report.
    void setReportTypeColour(bool colour);
    // "启用报告审核项".
    void setAuditEnabled(bool enabled);
    // "显示个人模板按钮": the stored mode "显示" or "默认".
    QString setTemplateButtonShown(bool shown);

    static bool templateButtonShown(const AppSettings& settings);

private:
    void tell(const QString& text);

    SettingsStore& m_store;
    AppSettings& m_settings;
    Prompts& m_prompts;
};

} // namespace tavrik
