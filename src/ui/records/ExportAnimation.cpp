#include "ui/records/ExportAnimation.h"

#include "ui/window/HintLine.h"

#include <QPainter>

namespace tavrik {

namespace {

constexpr QSize kBackCanvas{ExportAnimation::kWidth, ExportAnimationPlan::kFullHeight};
constexpr int kLeftOffset = 5; // right of the button's left edge

// The page shrunk to fit the back canvas, centred on white.
QImage thumbnailOf(const QImage& page)
{
    QImage canvas(kBackCanvas, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    if (!page.isNull()) {
        const QImage small = page.scaled(kBackCanvas, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter painter(&canvas);
        painter.drawImage((kBackCanvas.width() - small.width()) / 2,
                          (kBackCanvas.height() - small.height()) / 2, small);
    }
    return canvas;
}

} // namespace

QPointer<ExportAnimation> ExportAnimation::s_current;

ExportAnimation* ExportAnimation::start(QWidget* button, const QImage& page, int step,
                                        std::function<void()> soundDue)
{
    if (s_current)
        s_current->end();
    s_current = new ExportAnimation(button, page, step, std::move(soundDue));
    return s_current;
}

ExportAnimation* ExportAnimation::current()
{
    return s_current;
}

ExportAnimation::ExportAnimation(QWidget* button, const QImage& page, int step,
                                 std::function<void()> soundDue)
    // A tool-tip window: borderless, above the others, and never activated by showing it.
    : QWidget(button->window(), Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                    Qt::WindowDoesNotAcceptFocus),
      m_anchor(button->mapToGlobal(QPoint(0, 0))), m_thumbnail(thumbnailOf(page)), m_plan(step),
      m_soundDue(std::move(soundDue))
{
    // Shown without taking the focus, and the mouse passes through: the doctor works on.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    nameControl(this, QStringLiteral("导出报告动画"));
    setGeometry(m_anchor.x() + kLeftOffset, m_anchor.y() - 1, kWidth, 1);
    show();
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &ExportAnimation::advance);
    m_timer.start();
}

void ExportAnimation::advance()
{
    const std::optional<ExportAnimationPlan::Frame> frame = m_plan.next();
    if (!frame) {
        end();
        return;
    }
    if (frame->height != height())
        setGeometry(m_anchor.x() + kLeftOffset, m_anchor.y() - frame->height, kWidth, frame->height);
    m_border = frame->border;
    setWindowOpacity(frame->opacity / double(ExportAnimationPlan::kOpaque));
    update();
    if (frame->startSound && m_soundDue)
        m_soundDue();
}

void ExportAnimation::end()
{
    m_timer.stop();
    setWindowOpacity(0);
    hide();
    if (s_current == this)
        s_current = nullptr;
    deleteLater();
}

// The front canvas: the top rows of the back canvas, as many as the window is high.
void ExportAnimation::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_thumbnail, QRect(0, 0, width(), height()));
    if (m_border) {
        painter.setPen(Qt::darkGray);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace tavrik
