#pragma once

#include <QString>

namespace tavrik {

// The desktop launcher of the workstation: a freedesktop entry "Tavrik超声工作站.desktop".
// Start-up looks for any launcher on the desktop whose Exec= program is this executable and
// creates one only when there is none, so a launcher the user renamed still counts, while a
// launcher of a copy in another folder does not.
class DesktopLauncher
{
public:
    static QString fileName(); // "Tavrik超声工作站.desktop"

    // The path of the launcher that starts executablePath: an existing one or a newly written
    // one (the desktop folder is created when missing). Empty when none could be written.
    static QString ensure(const QString& desktopFolder, const QString& executablePath,
                          const QString& workingFolder);

    // The program that a launcher file starts (its Exec= line, first word, unquoted); empty
    // when the file is no application launcher.
    static QString target(const QString& launcherPath);

    // The text of a launcher for executablePath.
    static QByteArray contents(const QString& executablePath, const QString& workingFolder);
};

} // namespace tavrik
