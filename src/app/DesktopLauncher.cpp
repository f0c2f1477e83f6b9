/*
 * Finds or creates a desktop launcher that starts a given executable. ensure scans the desktop's
 * .desktop files, reads each one's program back through target, and returns the first that already
 * points at the executable. Otherwise it writes contents under a name not yet taken and marks the
 * file executable. contents and target are inverses for the program path: contents quotes it as an
 * Exec word and then escapes it as a value, and target undoes the value escaping before taking the
 * first Exec word.
 */
#include "app/DesktopLauncher.h"

#include "app/WholeFileWriter.h"

#include <QDir>
#include <QFile>

namespace tavrik {

namespace {

const QString kName = QStringLiteral("Tavrik超声工作站");

// Desktop entry values escape \s \n \t \r and \\ .
QString unescapeValue(const QString& value)
{
    QString result;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept; an unknown escape such as
        // \x yields x.
        if (value[i] != u'\\' || i + 1 == value.size()) {
            result += value[i];
            continue;
        }
        const QChar next = value[++i];
        result += next == u's'   ? QChar(u' ')
                  : next == u'n' ? QChar(u'\n')
                  : next == u't' ? QChar(u'\t')
                  : next == u'r' ? QChar(u'\r')
                                 : next;
    }
    return result;
}

// First word of an Exec= command line: quoted words keep blanks and escape " ` $ \ with a
// backslash; "%%" stands for a single percent sign.
QString firstExecWord(const QString& command)
{
    QString word;
    qsizetype i = 0;
    if (command.startsWith(u'"')) {
        for (i = 1; i < command.size() && command[i] != u'"'; ++i) {
            // Inside quotes a backslash is dropped and the character after it is taken as is, so
            // \$ gives $.
            if (command[i] == u'\\' && i + 1 < command.size())
                ++i;
            word += command[i];
        }
    } else {
        while (i < command.size() && command[i] != u' ')
            word += command[i++];
    }
    // Applied after unquoting, so a program path holding a percent sign, stored as %%, is compared
    // in its plain form.
    return word.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

QString quoteExecWord(const QString& word)
{
    QString quoted;
    for (QChar c : word) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    // Percent signs are doubled after the backslashes are added; firstExecWord undoes both steps.
    quoted.replace(QStringLiteral("%"), QStringLiteral("%%"));
    return u'"' + quoted + u'"';
}

QString escapeValue(QString value)
{
    // Second layer over the quoted word: a $ in the path becomes \$ in quoteExecWord and \\$ here,
    // and target turns it back into \$ and then $.
    return value.replace(u'\\', QStringLiteral("\\\\"));
}

// A name on the desktop that no other file has taken.
QString freeLauncherPath(const QDir& desktop)
{
    QString path = desktop.filePath(DesktopLauncher::fileName());
    // Tries the plain name first, then "(2)", "(3)" and so on until a name is free.
    for (int n = 2; QFile::exists(path); ++n)
        path = desktop.filePath(QStringLiteral("%1 (%2).desktop").arg(kName).arg(n));
    return path;
}

} // namespace

QString DesktopLauncher::fileName()
{
    return kName + QStringLiteral(".desktop");
}

QString DesktopLauncher::target(const QString& launcherPath)
{
    QFile file(launcherPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Only the Exec line inside the [Desktop Entry] group counts; any other group header
        // switches matching off.
        if (line.startsWith(u'['))
            inMainGroup = line == u"[Desktop Entry]";
        else if (inMainGroup && line.startsWith(QStringLiteral("Exec=")))
            return firstExecWord(unescapeValue(line.mid(5).trimmed()));
    }
    return {};
}

QByteArray DesktopLauncher::contents(const QString& executablePath, const QString& workingFolder)
{
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Version=1.0\n"
                                        "Name=%1\n"
                                        "Comment=超声检查报告的书写、存储与打印\n"
                                        "Exec=%2\n"
                                        "Path=%3\n"
                                        "Terminal=false\n"
                                        "Categories=Office;MedicalSoftware;\n")
                             .arg(kName, escapeValue(quoteExecWord(QDir::toNativeSeparators(executablePath))),
                                  escapeValue(QDir::toNativeSeparators(workingFolder)));
    return text.toUtf8();
}

QString DesktopLauncher::ensure(const QString& desktopFolder, const QString& executablePath,
                                const QString& workingFolder)
{
    QDir desktop(desktopFolder);
    const QString program = QDir::cleanPath(executablePath);
    const QStringList launchers = desktop.entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name);
    for (const QString& name : launchers) {
        // Launchers are checked in name order, and the first that points at the cleaned program
        // path is returned as it is, without rewriting it.
        if (QDir::cleanPath(target(desktop.filePath(name))) == program)
            return desktop.filePath(name);
    }
    if (!desktop.mkpath(QStringLiteral(".")))
        return {};
    const QString path = freeLauncherPath(desktop);
    if (!writeWholeFile(path, contents(program, workingFolder)))
        return {};
    // Desktops start only launchers marked executable.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
    return path;
}

} // namespace tavrik
