#include "app/AppContext.h"
#include "app/InstanceLock.h"
#include "app/Startup.h"
#include "store/WorkDatabases.h"
#include "ui/window/ChineseLocale.h"
#include "ui/window/MainWindow.h"
#include "ui/window/StartupProbe.h"
#include "ui/window/WidgetPrompts.h"

#include <QApplication>

using namespace tavrik;

int main(int argc, char** argv)
{
    // Before anything else: a second copy ends here, showing nothing. The lock lives
    // until the process ends.
    const InstanceLock instance = InstanceLock::acquire(InstanceLock::defaultMarkerPath());
    if (instance.anotherCopyRuns())
        return 0;

    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavrik"));
    installChineseLocale();

    StartupHooks hooks;
    // The record store's part of start-up and shutdown: the scratch database "临时库" lives for the
    // run. Nothing reads it before the first window is shown, so it is created (with its syncs)
    // after that.
    WorkDatabases workDatabases;
    hooks.closeDatabases = [&workDatabases] { workDatabases.close(); };
    // The medical logo is read when a page is printed or exported, so a changed logo applies at once.
    Startup startup(StartupEnvironment::current(), hooks);
    startup.run();

    WidgetPrompts prompts;
    SystemClock clock;
    AppContext context{startup.files(), startup.store(),         startup.settings(),     prompts,
                       clock,           startup.layout().layout, startup.desktopFolder()};
    {
        MainWindow window(context);
        prompts.setParent(&window);
        installStartupProbe(&window);
        whenFirstPainted(&window, [&] { workDatabases.prepare(startup.files()); });
        window.show();
        app.exec();
    }
    startup.shutdown();
    return 0;
}
