/*
 * Reads and stores the editor font size for the window view or the tabs view. Storing writes the
 * value under section "set" at once and copies it into AppSettings, so a later editorFontSize call
 * agrees with the stored file.
 */
#include "personal/PersonalEditorFont.h"

#include "app/AppSettings.h"
#include "app/SettingsStore.h"

namespace tavrik {

int editorFontSize(const AppSettings& settings, EditorView view)
{
    return view == EditorView::Window ? settings.templateWindowFontSize : settings.templateTabFontSize;
}

void storeEditorFontSize(SettingsStore& store, AppSettings& settings, EditorView view, int points)
{
    const bool window = view == EditorView::Window;
    // The key and the settings field follow the same window flag, so Tabs always pairs "mbjztdx"
    // with templateTabFontSize.
    store.writeValue(QStringLiteral("set"), window ? QStringLiteral("mbcztdx") : QStringLiteral("mbjztdx"),
                     QString::number(points));
    (window ? settings.templateWindowFontSize : settings.templateTabFontSize) = points;
}

} // namespace tavrik
