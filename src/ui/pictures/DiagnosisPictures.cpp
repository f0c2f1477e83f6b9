/*
 * Connects the capture area to the picture list and the report pictures on the diagnosis page. One
 * button switches between the picture panel and the quick template panel. Every grabbed frame is
 * added to the list and shows the panel. A grab for the report also becomes the report's single
 * picture. The report pictures' canvas sizes follow the capture area's. ReportCanvasBinding links
 * the report pictures to the form's canvas.
 */
#include "ui/pictures/DiagnosisPictures.h"

#include "app/LayoutChoice.h"
#include "capture/PictureList.h"
#include "capture/ReportPictures.h"
#include "ui/diagnosis/QuickTemplatePanel.h"
#include "ui/diagnosis/ReportFormGeometry.h"
#include "ui/diagnosis/ReportFormPanel.h"
#include "ui/pictures/PicturePanel.h"
#include "ui/pictures/PicturePanelGeometry.h"
#include "ui/pictures/ReportCanvasBinding.h"
#include "ui/pictures/ReportCanvasWidget.h"
#include "ui/pictures/VideoGroup.h"
#include "ui/window/HintLine.h"

#include <QPushButton>

namespace tavrik {

namespace {

const QString kShowPictures = QStringLiteral("图片列表");
const QString kShowTemplates = QStringLiteral("快捷模板");
const QString kSwitchHint =
    QStringLiteral("点击<图片列表>按钮可查看采集的图片，点击<快捷模板>按钮可回到快捷模板。");

} // namespace

DiagnosisPictures::DiagnosisPictures(AppContext& context, HintLine* hintLine, VideoGroup* video,
                                     ReportFormPanel* reportForm, QuickTemplatePanel* quickTemplates,
                                     QWidget* page)
    : QObject(page), m_video(video), m_quickTemplates(quickTemplates)
{
    m_list = new PictureList(context.desktopFolder, context.clock, thumbnailSize(context.layout), this);
    m_pictures = new ReportPictures(reportFormGeometry(context.layout).canvas.size(), this);
    const CanvasSizes& sizes = video->area()->canvasSizes();
    m_pictures->setCanvasSizes(sizes.slot, sizes.composite);
    // The current sizes are copied first, then kept in step on each change.
    connect(video->area(), &CaptureArea::canvasSizesChanged, m_pictures, [this](const CanvasSizes& changed) {
        m_pictures->setCanvasSizes(changed.slot, changed.composite);
    });
    connect(video->area(), &CaptureArea::frameGrabbed, this, &DiagnosisPictures::takeGrab);

    m_panel = new PicturePanel(*m_list, context.prompts, hintLine, context.layout, page);
    m_switch = new QPushButton(kShowPictures, page);
    m_switch->setGeometry(picturePanelGeometry(context.layout).switchButton);
    attachHint(m_switch, hintLine, kSwitchHint);
    connect(m_switch, &QPushButton::clicked, this, [this] { showPictures(!picturesShown()); });
    // The page opens with the quick templates shown.
    showPictures(false);

    m_canvasBinding =
        new ReportCanvasBinding(*m_pictures, hintLine, reportForm->canvas(), reportForm->form(), this);
}

bool DiagnosisPictures::picturesShown() const
{
    return !m_panel->isHidden();
}

void DiagnosisPictures::showPictures(bool shown)
{
    m_panel->setVisible(shown);
    // With no quick template panel, only the picture panel is toggled.
    if (m_quickTemplates)
        m_quickTemplates->setVisible(!shown);
    m_switch->setText(shown ? kShowTemplates : kShowPictures);
    nameControl(m_switch, m_switch->text());
    // The button is raised so it stays above its sibling widgets.
    m_switch->raise();
}

bool DiagnosisPictures::grabForReport()
{
    // The result is true only when takeGrab receives a report grab during grabFrame. A frame that
    // doesn't arrive before grabFrame returns leaves it false.
    m_placed = false;
    m_video->grabFrame(GrabTarget::ReportPicture);
    return m_placed;
}

void DiagnosisPictures::takeGrab(const QImage& picture, GrabTarget target)
{
    m_list->addGrabbedPicture(picture);
    showPictures(true);
    if (target == GrabTarget::ReportPicture) {
        m_pictures->setSinglePicture(picture);
        m_placed = true;
    }
}

} // namespace tavrik
