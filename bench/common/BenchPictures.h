#pragma once

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace tavrik::bench {

// A picture with detail, so it compresses like a real ultrasound picture, not like a flat fill.
inline QImage ultrasoundLike(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, Qt::black);
    gradient.setColorAt(1, Qt::lightGray);
    painter.fillRect(image.rect(), gradient);
    quint32 seed = 12345;
    for (int i = 0; i < size.width() * size.height() / 20; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const int x = int(seed % quint32(size.width()));
        const int y = int((seed >> 12) % quint32(size.height()));
        image.setPixel(x, y, qRgb(int(seed >> 24), int(seed >> 24), int(seed >> 24)));
    }
    return image;
}

} // namespace tavrik::bench
