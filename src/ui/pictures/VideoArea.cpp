#include "ui/pictures/VideoArea.h"

#include <QPainter>

namespace tavrik {

VideoArea::VideoArea(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VideoArea::showFrame(const QImage& frame)
{
    m_frame = frame;
    update();
}

QImage VideoArea::picture()
{
    QImage image = grab().toImage();
    image.setDevicePixelRatio(1.0);
    return image;
}

void VideoArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_frame.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // Frames come at the area's size; anything else is stretched to it, as the device's scaling did.
    if (m_frame.size() == size())
        painter.drawImage(0, 0, m_frame);
    else
        painter.drawImage(rect(), m_frame);
    ++m_painted;
}

} // namespace tavrik
