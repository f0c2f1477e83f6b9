#pragma once

#include "app/AppContext.h"
#include "capture/CaptureArea.h"

#include <QObject>

class QPushButton;

namespace tavrik {

class HintLine;
class PictureList;
class PicturePanel;
class QuickTemplatePanel;
class ReportCanvasBinding;
class ReportFormPanel;
class ReportPictures;
class VideoGroup;

// The pictures of the diagnosis page: every grab is filed in the picture list, and the grab of
// the right press on "新建" also becomes the report's only picture; the picture list panel shares
// the quick-template area (the switch button shows one or the other, and a grab brings the list
// forward); the report canvas shows the report pictures.
class DiagnosisPictures : public QObject
{
    Q_OBJECT
public:
    DiagnosisPictures(AppContext& context, HintLine* hintLine, VideoGroup* video, ReportFormPanel* reportForm,
                      QuickTemplatePanel* quickTemplates, QWidget* page);

    PictureList* pictureList() const { return m_list; }
    ReportPictures* reportPictures() const { return m_pictures; }
    PicturePanel* panel() const { return m_panel; }
    QPushButton* switchButton() const { return m_switch; }
    ReportCanvasBinding* canvasBinding() const { return m_canvasBinding; }

    bool picturesShown() const;
    // The picture list (true) or the quick templates (false) in the shared area.
    void showPictures(bool shown);

    // The right press on "新建": grabs one frame while the video runs and makes it the report's
    // only picture. Returns whether a picture was placed on the report.
    bool grabForReport();

private:
    void takeGrab(const QImage& picture, GrabTarget target);

    VideoGroup* m_video;
    QuickTemplatePanel* m_quickTemplates;
    PictureList* m_list = nullptr;
    ReportPictures* m_pictures = nullptr;
    PicturePanel* m_panel = nullptr;
    QPushButton* m_switch = nullptr;
    ReportCanvasBinding* m_canvasBinding = nullptr;
    bool m_placed = false;
};

} // namespace tavrik
