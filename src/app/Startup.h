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

// Whether a program in this folder was installed by the system's packages (/usr, /opt): such a
// folder belongs to the package even where it is writable (an administrator's account), so no
// doctor's files may go there.
bool isSystemProgramFolder(const QString& folder);

// The folder that holds the accessory folder: TAVRIK_HOME when set, else the executable's
// folder, or the per-user data folder when the executable's folder is not writable or is a
// system install.
QString resolveRunFolder(const QString& homeOverride, const QString& executableFolder,
                         const QString& userDataFolder);

// Steps owned by other subsystems join start-up and shutdown here.
struct StartupHooks
{
    // Near the end of start-up: create the scratch database at scratchDatabaseFile and open it
    // as "临时库".
    std::function<void(const WorkingFiles&)> prepareWorkDatabases;
    // At shutdown: close every open database (before their files are deleted).
    std::function<void()> closeDatabases;
};

// The start-up sequence after the single-instance check and the shutdown
// sequence. It asks and tells the user nothing.
class Startup
{
public:
    Startup(StartupEnvironment environment, StartupHooks hooks = {});

    // Runs start-up after the single-instance check. The organ numbers and disease markers are
    // compile-time tables of the template engine, so they need nothing at run time.
    void run();
    // Shutdown: databases closed, the work database files deleted.
    void shutdown();

    const WorkingFiles& files() const { return m_files; }
    SettingsStore& store() { return *m_store; }
    AppSettings& settings() { return m_settings; }
    const LayoutChoice& layout() const { return m_layout; }
    const QString& desktopFolder() const { return m_environment.desktopFolder; }
    // The desktop launcher found or written at start-up; empty if none could be written.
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
