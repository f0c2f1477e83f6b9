#pragma once

namespace tavrik {

class SettingsStore;
struct AppSettings;

// The two views of the personal template editor: the separate window and the large main
// window's template tabs. Each keeps its own editor font size.
enum class EditorView
{
    Window,
    Tabs
};

int editorFontSize(const AppSettings& settings, EditorView view);
// Writes "set"/"mbcztdx" (window) or "set"/"mbjztdx" (tabs) at once and keeps settings in step.
void storeEditorFontSize(SettingsStore& store, AppSettings& settings, EditorView view, int points);

} // namespace tavrik
