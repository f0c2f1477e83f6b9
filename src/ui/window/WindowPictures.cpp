#include "ui/window/WindowPictures.h"

#include "capture/DesktopFolderCheck.h"
#include "capture/ReportPictures.h"
#include "ui/diagnosis/DiagnosisPage.h"
#include "ui/window/MainWindow.h"
#include "ui/diagnosis/RecordFiling.h"

#include <QTimer>

namespace tavrik {

void attachWindowPictures(MainWindow& window)
{
    ReportPictures* pictures = window.diagnosisPage()->reportPictures();
    window.recordFiling()->setPictureSource([pictures] { return pictures->composedPicture(); });
    // After the window is shown: the message, if any, stands in front of it.
    QTimer::singleShot(0, &window, [&window] {
        AppContext& context = window.context();
        checkDesktopFolderSizes(context.desktopFolder, context.clock, context.prompts);
    });
}

} // namespace tavrik
