/*
 * Each bar is a thin blue widget. It is placed at the area's barPosition, offset from origin, and
 * placed again on each rectChanged. A left press passes the pointer's global coordinate on the
 * bar's axis to pressBar and grabs the mouse. Moves go to moveBar while the area reports dragging.
 * The release frees the mouse and calls releaseBar.
 */
#include "ui/pictures/CaptureBarWidget.h"

#include "ui/window/HintLine.h"
#include "ui/pictures/VideoGroupGeometry.h"

#include <QMouseEvent>
#include <QPainter>

namespace tavrik {

namespace {

const char16_t* barName(CaptureBar bar)
{
    switch (bar) {
    case CaptureBar::Left:
        return u"小左标签";
    case CaptureBar::Right:
        return u"小右标签";
    case CaptureBar::Top:
        return u"小上标签";
    case CaptureBar::Bottom:
        return u"小下标签";
    }
    // Values outside the four bars get an empty name.
    return u"";
}

} // namespace

CaptureBarWidget::CaptureBarWidget(CaptureBar bar, CaptureArea* area, QPoint origin, QWidget* parent)
    : QWidget(parent), m_bar(bar), m_area(area), m_origin(origin)
{
    nameControl(this, QString::fromUtf16(barName(bar)));
    setObjectName(accessibleName());
    // Left and right bars move sideways, so they get the horizontal resize cursor.
    setCursor(isVertical() ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    if (isVertical())
        resize(kCaptureBarThickness, kVerticalBarLength);
    else
        resize(kHorizontalBarLength, kCaptureBarThickness);
    connect(area, &CaptureArea::rectChanged, this, &CaptureBarWidget::place);
    place();
}

void CaptureBarWidget::place()
{
    const int position = m_area->barPosition(m_bar);
    if (isVertical())
        move(m_origin.x() + position, m_origin.y() - kVerticalBarOverhang);
    else
        move(m_origin.x() - kHorizontalBarOverhang, m_origin.y() + position);
}

int CaptureBarWidget::pointerOf(const QMouseEvent* event) const
{
    // Global coordinates keep the value meaningful while the grabbed mouse is outside the bar.
    const QPoint global = event->globalPosition().toPoint();
    return isVertical() ? global.x() : global.y();
}

void CaptureBarWidget::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::blue);
}

void CaptureBarWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_area->pressBar(m_bar, pointerOf(event));
    grabMouse();
}

void CaptureBarWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_area->dragging())
        m_area->moveBar(pointerOf(event));
}

void CaptureBarWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_area->dragging())
        return;
    releaseMouse();
    m_area->releaseBar();
}

} // namespace tavrik
