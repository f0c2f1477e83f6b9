#pragma once

#include "app/AppSettings.h"
#include "app/Clock.h"
#include "app/LayoutKind.h"
#include "app/Prompts.h"
#include "app/SettingsStore.h"
#include "app/WorkingFiles.h"

namespace tavrik {

// What the main window and its pages share for the whole run. Owned by start-up (or a test).
struct AppContext
{
    WorkingFiles files;
    SettingsStore& store;
    AppSettings& settings;
    Prompts& prompts;
    Clock& clock;
    LayoutKind layout = LayoutKind::Compact;
    // The user's desktop, home of the picture folders; empty: no picture file is written.
    QString desktopFolder = {};
};

} // namespace tavrik
