/*
 * Builds and drives the video group on the diagnosis page. The constructor creates the capture
 * session and capture area first, then the controls, the capture-mode menu, the signal connections
 * and the hints, and finally shows the NotStarted state. Session signals carry preview frames to
 * the video area, and frame-size or mode changes make the capture area recompute its canvas sizes.
 * The buttons move the group through the rows of kStateViews. Device and format are picked in
 * non-blocking VideoChoiceDialogs whose accepted handlers pass the chosen row back to the session.
 */
#include "ui/pictures/VideoGroup.h"

#include "capture/CaptureSession.h"
#include "capture/VideoDevices.h"
#include "capture/VideoInputs.h"
#include "report/ReportForm.h"
#include "ui/pictures/CaptureBarWidget.h"
#include "ui/window/HintLine.h"
#include "ui/diagnosis/ReportFormGeometry.h"
#include "ui/pictures/VideoArea.h"
#include "ui/pictures/VideoChoiceDialog.h"
#include "ui/pictures/VideoGroupGeometry.h"
#include "ui/window/WidgetEvents.h"

#include <QActionGroup>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include <optional>

namespace tavrik {

namespace {

// These two captions double as state: editingArea compares the area button's text with
// kConfirmCaption, so they must stay different.
const QString kAreaCaption = QStringLiteral("采集区域");
const QString kConfirmCaption = QStringLiteral("确认设置");
const QString kCardMode = QStringLiteral("通过采集卡取图");
const QString kBoxMode = QStringLiteral("通过视频框取图");
const QString kFailureHeadline = QStringLiteral("      无法连接视频设备哦");
// The \r\n pairs become \n through displayed before the label shows them.
const QString kFailureReasons =
    QStringLiteral("\r\n    1、您的视频设备没有安装驱动程序？\r\n\r\n    "
                   "2、您的视频设备没有连接到电脑？或者接触不良？\r\n\r\n"
                   "    3、其他软件正占用视频设备？请关闭其他工作站软件。\r\n\r\n    4、您还没有视频设备？");
const QString kEditingHint =
    QStringLiteral("拖动蓝条可设置采集区域（即4根蓝条包围的区域），设置完毕点击<确认设置>按钮将蓝条隐藏。");

// A pointer to member lets one static table name the buttons of any VideoGroup; attachHints
// resolves it with this->*.
struct ButtonHint
{
    QPushButton* VideoGroup::*button;
    const char16_t* hint;
};

// What each state shows; an empty optional leaves the control as it is.
struct StateView
{
    const char16_t* caption;
    std::optional<bool> video;   // the video area and, in the large layout, its background
    std::optional<bool> buttons; // "视频设备", "视频格式", "采集图像", "采集区域"
    std::optional<bool> failure; // the failure headline and reasons
};

// The table is indexed by static_cast<int>(VideoState), so its rows must stay in the enum's order.
// Stopped leaves the video and the failure labels as they were: stopping from Running keeps the
// video area visible with its last frame and only hides the four buttons.
constexpr StateView kStateViews[] = {
    {u"视频未启动", false, false, false}, // NotStarted
    {u"视频", true, true, false},         // Running
    {u"视频未启动", false, false, true},  // Failed
    {u"视频已停止", {}, false, {}},       // Stopped: the last picture stays
};

// The text is taken by value, so replace changes only the copy.
QString displayed(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QPushButton* makeButton(const QString& caption, const QRect& geometry, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    nameControl(button, caption);
    return button;
}

QLabel* makeLabel(const QString& text, const QRect& geometry, QWidget* parent)
{
    auto* label = new QLabel(displayed(text), parent);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    nameControl(label, label->text());
    return label;
}

} // namespace

// The session and the area are created in the initializer list because createControls hands m_area
// to the bars and createModeMenu reads the session's mode. The canvas size comes from the report
// form geometry of the current layout.
VideoGroup::VideoGroup(AppContext& context, HintLine* hintLine, const QRect& geometry, QWidget* page)
    : QGroupBox(page), m_context(context), m_hintLine(hintLine),
      m_session(new CaptureSession(context.store, context.files, this)),
      m_area(new CaptureArea(context.store, context.settings,
                             reportFormGeometry(context.layout).canvas.size(), this))
{
    setGeometry(geometry);
    createControls(geometry, page);
    createModeMenu();
    connectControls();
    attachHints();
    showState(VideoState::NotStarted);
    // Set last, once m_videoArea exists: the session gets the video area's on-screen picture
    // through this callback.
    m_session->setVideoBoxPicture([this] { return m_videoArea->picture(); });
}

// The bars live on the page, not in the group: they must outlive nothing they point to.
VideoGroup::~VideoGroup()
{
    // The bars are children of the page, not of the group, so deleting the group does not delete
    // them; they are deleted here by hand.
    for (CaptureBarWidget* bar : m_bars)
        delete bar;
}

void VideoGroup::createControls(const QRect& geometry, QWidget* page)
{
    const VideoGroupGeometry& g = videoGroupGeometry(m_context.layout);
    // Only the large layout has a non-empty background rect. In the compact layout m_background
    // stays null, and showState checks it before use.
    if (!g.background.isEmpty()) {
        m_background = new QWidget(this);
        m_background->setGeometry(g.background);
        m_background->setAutoFillBackground(true);
        m_background->setBackgroundRole(QPalette::Dark);
    }
    m_videoArea = new VideoArea(this);
    m_videoArea->setGeometry(g.videoArea);
    nameControl(m_videoArea, QStringLiteral("视频画面"));
    m_grabButton = makeButton(QStringLiteral("采集图像"), g.grabButton, this);
    m_areaButton = makeButton(kAreaCaption, g.areaButton, this);
    m_formatButton = makeButton(QStringLiteral("视频格式"), g.formatButton, this);
    m_deviceButton = makeButton(QStringLiteral("视频设备"), g.deviceButton, this);
    m_startStopButton = makeButton(QStringLiteral("启动/停止"), g.startStopButton, this);
    m_failureHeadline = makeLabel(kFailureHeadline, g.failureHeadline, this);
    m_failureReasons = makeLabel(kFailureReasons, g.failureReasons, this);
    QFont headline = m_failureHeadline->font();
    headline.setPointSize(headline.pointSize() + 4);
    headline.setBold(true);
    m_failureHeadline->setFont(headline);

    // The bars sit on the page, so their origin is in page coordinates: for example, in the large
    // layout a group at (100, 50) gives (138, 64).
    const QPoint origin = geometry.topLeft() + g.videoArea.topLeft();
    for (CaptureBar bar : {CaptureBar::Left, CaptureBar::Right, CaptureBar::Top, CaptureBar::Bottom}) {
        auto* widget = new CaptureBarWidget(bar, m_area, origin, page);
        widget->hide();
        // m_bars is indexed by the CaptureBar value, and bar() reads it the same way.
        m_bars[static_cast<int>(bar)] = widget;
    }
}

void VideoGroup::createModeMenu()
{
    m_modeMenu = new QMenu(QStringLiteral("采集方式右键"), this);
    m_modeMenu->setObjectName(m_modeMenu->title());
    m_modeMenu->setAccessibleName(m_modeMenu->title());
    // A QActionGroup is exclusive by default, so at most one mode is checked at a time.
    m_modeActions = new QActionGroup(m_modeMenu);
    for (CaptureMode mode : {CaptureMode::CaptureCard, CaptureMode::VideoBox}) {
        QAction* action = m_modeMenu->addAction(mode == CaptureMode::CaptureCard ? kCardMode : kBoxMode);
        action->setCheckable(true);
        action->setData(static_cast<int>(mode));
        m_modeActions->addAction(action);
        // Triggering an action only asks the session to switch. The checkmarks are set again from
        // the session's mode by showCaptureMode, on captureModeChanged.
        connect(action, &QAction::triggered, m_session, [this, mode] { m_session->setCaptureMode(mode); });
    }
    // Syncs the checkmarks with the session's mode at start, since no captureModeChanged has
    // arrived yet.
    showCaptureMode();
}

void VideoGroup::connectControls()
{
    connect(m_session, &CaptureSession::previewFrameArrived, m_videoArea, &VideoArea::showFrame);
    connect(m_session, &CaptureSession::deviceFrameSizeChanged, this, &VideoGroup::recomputeCanvasSizes);
    // A mode change can change the frame size the capture area must use, so the canvas sizes are
    // recomputed along with the checkmarks.
    connect(m_session, &CaptureSession::captureModeChanged, this, [this] {
        showCaptureMode();
        recomputeCanvasSizes();
    });
    // The device went away (or the source ended): the failure page, until "启动/停止" again.
    connect(m_session, &CaptureSession::streamFailed, this, [this] {
        showState(VideoState::Failed);
        recomputeCanvasSizes();
    });

    connect(m_startStopButton, &QPushButton::clicked, this, &VideoGroup::startVideo);
    // A left click starts the video; a right-button release on the same button stops it.
    onMouse(m_startStopButton, QEvent::MouseButtonRelease, Qt::RightButton,
            [this](const QMouseEvent&) { stopVideo(); });
    connect(m_grabButton, &QPushButton::clicked, this, [this] {
        grabFrame();
        m_hintLine->showHint(ReportForm::grabPositionHint());
    });
    onMouse(m_grabButton, QEvent::MouseButtonRelease, Qt::RightButton,
            [this](const QMouseEvent& event) { m_modeMenu->popup(event.globalPosition().toPoint()); });
    connect(m_areaButton, &QPushButton::clicked, this, &VideoGroup::toggleAreaEditing);
    connect(m_deviceButton, &QPushButton::clicked, this, &VideoGroup::chooseDevice);
    connect(m_formatButton, &QPushButton::clicked, this, &VideoGroup::chooseFormat);
}

void VideoGroup::attachHints()
{
    static const ButtonHint hints[] = {
        {&VideoGroup::m_startStopButton,
         u"鼠标左键单击<启动/停止>按钮可启动视频采集卡，鼠标右键单击<启动/停止>按钮可关闭视频采集卡。"},
        {&VideoGroup::m_deviceButton, u"单击<视频设备>按钮可选择视频设备、视频采集端口及视频效果等。"},
        {&VideoGroup::m_formatButton, u"单击<视频格式>按钮可设置视频图象分辨率、色彩、压缩等。"},
        {&VideoGroup::m_grabButton, u"单击<采集图像>按钮将当前图象保存到桌面<超声检查图片>文件夹，"
                                    u"显示在图片列表框中。右击可选择采集方式。"},
        {&VideoGroup::m_areaButton, u"单击<采集区域>按钮可设置视频中的截图区域。"},
    };
    // The hint texts are stored as char16_t literals and turned into QStrings per button here.
    for (const ButtonHint& entry : hints)
        attachHint(this->*entry.button, m_hintLine, QString::fromUtf16(entry.hint));
}

void VideoGroup::startVideo()
{
    // Whether the start succeeds or fails, the canvas sizes are recomputed from whatever frame
    // size the session now reports.
    showState(m_session->start() ? VideoState::Running : VideoState::Failed);
    recomputeCanvasSizes();
}

void VideoGroup::stopVideo()
{
    // Does nothing unless the video runs: a right click on the failure page leaves the page as it
    // is.
    if (!m_session->videoRunning())
        return;
    m_session->stop();
    showState(VideoState::Stopped);
}

void VideoGroup::disconnectDevice()
{
    // Only the session is told; the shown state does not change.
    m_session->disconnectDevice();
}

QImage VideoGroup::grabFrame(GrabTarget target)
{
    return m_area->grabFrame(*m_session, target);
}

bool VideoGroup::editingArea() const
{
    // Area editing is kept only in the button's caption, not in a separate flag.
    return m_areaButton->text() == kConfirmCaption;
}

void VideoGroup::toggleAreaEditing()
{
    // Leaving edit mode restores the caption, hides all four bars and clears the hint line.
    if (editingArea()) {
        showCaption(m_areaButton, kAreaCaption);
        for (CaptureBarWidget* bar : m_bars)
            bar->hide();
        m_hintLine->showHint(QString());
        return;
    }
    // Entering edit mode needs a running video; otherwise a message appears and nothing changes.
    if (!m_session->videoRunning()) {
        m_context.prompts.message(QStringLiteral("提示："), QStringLiteral("显示视频后才能设置采集区域"),
                                  PromptIcon::Information);
        return;
    }
    showCaption(m_areaButton, kConfirmCaption);
    for (CaptureBarWidget* bar : m_bars) {
        bar->show();
        // The bars are siblings of the group on the page, so raise puts them above the video.
        bar->raise();
    }
    m_hintLine->showHint(kEditingHint);
}

void VideoGroup::showState(VideoState state)
{
    const StateView& view = kStateViews[static_cast<int>(state)];
    setCaption(QString::fromUtf16(view.caption));
    // An empty optional leaves that control's visibility unchanged.
    if (view.video) {
        m_videoArea->setVisible(*view.video);
        if (m_background)
            m_background->setVisible(*view.video);
    }
    if (view.buttons) {
        for (QPushButton* button : {m_deviceButton, m_formatButton, m_grabButton, m_areaButton})
            button->setVisible(*view.buttons);
    }
    if (view.failure) {
        m_failureHeadline->setVisible(*view.failure);
        m_failureReasons->setVisible(*view.failure);
    }
}

void VideoGroup::setCaption(const QString& caption)
{
    setTitle(caption);
    // The group's name follows its title on every state change.
    nameControl(this, caption);
}

void VideoGroup::recomputeCanvasSizes()
{
    m_area->recomputeCanvasSizes(m_session->deviceFrameSize());
}

void VideoGroup::showCaptureMode()
{
    const int mode = static_cast<int>(m_session->captureMode());
    // Checks only the action whose stored mode equals the session's; all others are unchecked.
    for (QAction* action : m_modeActions->actions())
        action->setChecked(action->data().toInt() == mode);
}

void VideoGroup::chooseDevice()
{
    // A capture card with several connectors is listed once per input.
    const QList<DeviceChoice> choices = deviceChoices(listVideoDevices(), listVideoInputs);
    QStringList entries;
    // Row 0 is preselected whenever any choice exists, even if the session's device is not among
    // them; -1 means an empty list.
    int current = choices.isEmpty() ? -1 : 0;
    for (const DeviceChoice& choice : choices) {
        // A choice matches when it has the session's device and either has no input or the
        // session's input; if several match, the last one wins.
        if (choice.deviceId == m_session->chosenDevice() &&
            (!choice.input || choice.input == m_session->chosenInput()))
            current = int(entries.size());
        entries.append(choice.label);
    }
    auto* dialog = new VideoChoiceDialog(QStringLiteral("视频设备"), QStringLiteral("没有找到视频设备。"),
                                         entries, current, this);
    // choices is captured by value, so the row maps to the list as it was when the dialog opened.
    // The range check also covers -1.
    connect(dialog, &QDialog::accepted, this, [this, dialog, choices] {
        const int row = dialog->chosenRow();
        if (row >= 0 && row < choices.size())
            m_session->chooseDevice(choices[row].deviceId, choices[row].input);
    });
    // open shows the window-modal dialog and returns at once; the work happens in the accepted
    // handler.
    dialog->open();
}

void VideoGroup::chooseFormat()
{
    const QList<VideoFormat> formats = m_session->availableFormats();
    QStringList entries;
    for (const VideoFormat& format : formats)
        entries.append(format.label());
    // -1 when no format is chosen or the chosen one is not among the available formats, so no row
    // is preselected.
    const int current = m_session->chosenFormat() ? int(formats.indexOf(*m_session->chosenFormat())) : -1;
    auto* dialog = new VideoChoiceDialog(
        QStringLiteral("视频格式"), QStringLiteral("视频设备没有提供可选的格式。"), entries, current, this);
    connect(dialog, &QDialog::accepted, this, [this, dialog, formats] {
        const int row = dialog->chosenRow();
        // A row outside the captured formats, including -1, changes nothing.
        if (row >= 0 && row < formats.size())
            m_session->chooseFormat(formats[row]);
    });
    dialog->open();
}

} // namespace tavrik
