#pragma once

#include "app/AppSettings.h"
#include "app/LayoutChoice.h"
#include "app/SettingsStore.h"
#include "app/WorkingFiles.h"

#include <functional>
#include <memory>

namespace tavrik {

// Where this run lives, gathered once from the system (or given by a test).
struct StartupEnvironment
{
    QString runFolder;
    QString executablePath;
    QString desktopFolder;
    int screenHeight = 0;

    // From the running application: the executable, TAVRIK_HOME, the desktop folder, the
    // primary screen. Needs a QGuiApplication.
    static StartupEnvironment current();
};

// The folder that holds the accessory folder: TAVRIK_HOME when set, else the executable's
// folder, or the per-user data folder when the executable's folder is not writable (a system
// install).
QString resolveRunFolder(const QString& homeOverride, const QString& executableFolder,
                         const QString& userDataFolder);

// Steps owned by other subsystems join start-up and shutdown here.
struct StartupHooks
{
    // Step 11: create the scratch database at scratchDatabaseFile and open it as "临时库".
    std::function<void(const WorkingFiles&)> prepareWorkDatabases;
    // Shutdown step 2: close every open database (before their files are deleted).
    std::function<void()> closeDatabases;
};

// The start-up sequence after the single-instance check (steps 2 to 12) and the shutdown
// sequence. It asks and tells the user nothing.
class Startup
{
public:
    Startup(StartupEnvironment environment, StartupHooks hooks = {});

    // Runs steps 2 to 12. The organ numbers and disease markers of step 8 are compile-time
    // tables of the template engine, so that step needs nothing at run time.
    void run();
    // Shutdown steps 2 and 3: databases closed, the work database files deleted.
    void shutdown();

    const WorkingFiles& files() const { return m_files; }
    SettingsStore& store() { return *m_store; }
    AppSettings& settings() { return m_settings; }
    const LayoutChoice& layout() const { return m_layout; }
    const QString& desktopFolder() const { return m_environment.desktopFolder; }
    // The desktop launcher found or written by step 10; empty if none could be written.
    const QString& launcherPath() const { return m_launcherPath; }

private:
    StartupEnvironment m_environment;
    StartupHooks m_hooks;
    WorkingFiles m_files;
    std::unique_ptr<SettingsStore> m_store;
    AppSettings m_settings;
    LayoutChoice m_layout{LayoutKind::Compact, thumbnailSize(LayoutKind::Compact)};
    QString m_launcherPath;
};

} // namespace tavrik
