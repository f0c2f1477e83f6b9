/*
 * Shows one picture centred on a white background, scaled down (keeping its aspect ratio) only
 * when it is larger than the widget. Left double-clicks and right presses are passed on as signals
 * with their positions.
 */
#include "ui/ReportCanvasWidget.h"

#include <QMouseEvent>
#include <QPainter>

namespace tavrik {

ReportCanvasWidget::ReportCanvasWidget(QWidget* parent) : QWidget(parent)
{
    // paintEvent fills the whole rectangle, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ReportCanvasWidget::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

QRect ReportCanvasWidget::pictureRect() const
{
    if (m_picture.isNull())
        return {};
    QSize size = m_picture.size();
    // Smaller pictures keep their own size. For example, 800×600 in a 400×400 widget becomes
    // 400×300, drawn at (0, 50).
    if (size.width() > width() || size.height() > height())
        size.scale(this->size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void ReportCanvasWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_picture.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(pictureRect(), m_picture);
    }
}

void ReportCanvasWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked(event->position().toPoint());
}

void ReportCanvasWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        Q_EMIT rightPressed(event->position().toPoint(), event->globalPosition().toPoint());
}

} // namespace tavrik
