#include "app/AppContext.h"
#include "ui/MainWindow.h"
#include "ui/WidgetPrompts.h"

#include <QApplication>
#include <QStandardPaths>

using namespace tavrik;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString home = qEnvironmentVariableIsSet("TAVRIK_HOME") ? qEnvironmentVariable("TAVRIK_HOME")
                                                                 : QCoreApplication::applicationDirPath();
    WorkingFiles files(home);
    SettingsStore store(files.settingsFile());
    AppSettings settings;
    WidgetPrompts prompts;
    SystemClock clock;
    AppContext context{files, store, settings, prompts, clock, LayoutKind::Compact};
    MainWindow window(context);
    prompts.setParent(&window);
    window.show();
    return app.exec();
}
