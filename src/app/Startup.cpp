/*
 * Decides which folder this run keeps its files in, and runs the start-up and shutdown steps in a
 * fixed order. StartupEnvironment::current gathers paths and the screen height from the running
 * application. A Startup builds WorkingFiles and its SettingsStore from the run folder when it is
 * constructed. run then prepares the files, loads the settings, ensures the desktop launcher,
 * calls the optional database hook and picks the layout. shutdown closes the databases before
 * removing their files.
 */
#include "app/Startup.h"

#include "app/DesktopLauncher.h"
#include "app/WorkingFilesSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

namespace tavrik {

bool isSystemProgramFolder(const QString& folder)
{
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
    return false; // Program Files is not writable for doctors; a portable copy keeps its files beside it
#else
    // The path is cleaned first, so "/opt/" or "/usr/lib/.." compare equal to a root. The '/'
    // suffix keeps "/optional" from counting as "/opt", while "/opt/tavrik" does count.
    const QString clean = QDir::cleanPath(folder);
    for (const QString& root : {QStringLiteral("/usr"), QStringLiteral("/opt")})
        if (clean == root || clean.startsWith(root + u'/'))
            return true;
    return false;
#endif
}

QString resolveRunFolder(const QString& homeOverride, const QString& executableFolder,
                         const QString& userDataFolder)
{
    // A set override wins even if that folder is not writable. A relative override is made
    // absolute against the current folder.
    if (!homeOverride.isEmpty())
        return QDir(homeOverride).absolutePath();
    // An executable in a writable "/home/doc/tavrik" runs there. One in "/opt/tavrik", or in a
    // read-only folder, uses the per-user data folder instead.
    return QFileInfo(executableFolder).isWritable() && !isSystemProgramFolder(executableFolder)
               ? executableFolder
               : userDataFolder;
}

StartupEnvironment StartupEnvironment::current()
{
    StartupEnvironment environment;
    environment.executablePath = QCoreApplication::applicationFilePath();
    environment.runFolder =
        resolveRunFolder(qEnvironmentVariable("TAVRIK_HOME"), QCoreApplication::applicationDirPath(),
                         QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    environment.desktopFolder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        environment.screenHeight = screen->geometry().height();
    return environment;
}

// The member order matters: m_environment is in place before m_files reads its runFolder, and
// m_files is in place before m_store asks for settingsFile.
Startup::Startup(StartupEnvironment environment, StartupHooks hooks)
    : m_environment(std::move(environment)), m_hooks(std::move(hooks)), m_files(m_environment.runFolder),
      m_store(std::make_unique<SettingsStore>(m_files.settingsFile()))
{
}

void Startup::run()
{
    // The working files are prepared before the settings are loaded from the store.
    prepareWorkingFiles(m_files);
    m_settings = AppSettings::load(*m_store);
    m_launcherPath = DesktopLauncher::ensure(m_environment.desktopFolder, m_environment.executablePath,
                                             m_files.runFolder());
    // Either hook may be left empty; an empty hook is skipped.
    if (m_hooks.prepareWorkDatabases)
        m_hooks.prepareWorkDatabases(m_files);
    m_layout = chooseLayout(m_environment.screenHeight, m_settings.compactOnly);
}

void Startup::shutdown()
{
    // The databases are closed before their files are removed.
    if (m_hooks.closeDatabases)
        m_hooks.closeDatabases();
    removeWorkDatabases(m_files);
}

} // namespace tavrik
