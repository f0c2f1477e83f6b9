/*
 * Each setter cleans any typed text with cleanSettingsName, writes one key in section "set" and
 * updates the matching snapshot field. Only the title and the mark tell the user the result.
 */
#include "settings/ReportOptions.h"

#include "app/AppSettings.h"
#include "app/Prompts.h"
#include "app/SettingsNames.h"
#include "app/SettingsStore.h"

namespace tavrik {

namespace {

const QString kSet = QStringLiteral("set");
const QString kShown = QStringLiteral("显示");
// Hidden is stored as "默认"; templateButtonShown counts every value but "显示" as hidden.
const QString kHidden = QStringLiteral("默认");

} // namespace

ReportOptions::ReportOptions(SettingsStore& store, AppSettings& settings, Prompts& prompts)
    : m_store(store), m_settings(settings), m_prompts(prompts)
{
}

void ReportOptions::tell(const QString& text)
{
    m_prompts.message(QStringLiteral("提示"), text, PromptIcon::None);
}

void ReportOptions::setTitle(const QString& typed)
{
    const QString title = cleanSettingsName(typed);
    // The store keeps the cleaned text even when it is empty; the fallback title below goes only
    // into the snapshot.
    m_store.writeValue(kSet, QStringLiteral("bgdbt"), title);
    if (title.isEmpty()) {
        m_settings.reportTitle = QStringLiteral("超声影像报告单");
        tell(QStringLiteral("报告单标题：超声影像报告单 "));
        return;
    }
    m_settings.reportTitle = title;
    tell(QStringLiteral("报告单标题设置成功"));
}

void ReportOptions::setMutualRecognitionMark(const QString& typed)
{
    const QString mark = cleanSettingsName(typed);
    m_settings.mutualRecognitionMark = mark;
    m_store.writeValue(kSet, QStringLiteral("hrbs"), mark);
    tell(mark.isEmpty() ? QStringLiteral("取消互认标识成功") : QStringLiteral("互认标识设置成功"));
}

void ReportOptions::setReportTypeColour(bool colour)
{
    m_settings.reportTypeColour = colour;
    // Colour is stored as an empty value and the other report type as "1".
    m_store.writeValue(kSet, QStringLiteral("bgdlx"), colour ? QString() : QStringLiteral("1"));
}

void ReportOptions::setAuditEnabled(bool enabled)
{
    m_settings.auditEnabled = enabled;
    // Enabled is stored as "真", disabled as an empty value.
    m_store.writeValue(kSet, QStringLiteral("qybgsh"), enabled ? QStringLiteral("真") : QString());
}

QString ReportOptions::setTemplateButtonShown(bool shown)
{
    m_settings.templateButtonMode = shown ? kShown : kHidden;
    m_store.writeValue(kSet, QStringLiteral("xsanniu"), m_settings.templateButtonMode);
    return m_settings.templateButtonMode;
}

bool ReportOptions::templateButtonShown(const AppSettings& settings)
{
    return settings.templateButtonMode == kShown;
}

} // namespace tavrik
