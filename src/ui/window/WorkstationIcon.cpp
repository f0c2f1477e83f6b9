/*
 * Paints the application icon with QPainter at seven square sizes and collects them in one QIcon,
 * so Qt can pick the nearest size wherever the icon is shown. Every coordinate is a fraction of
 * the side length, so all sizes share the same proportions.
 */
#include "ui/window/WorkstationIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tavrik {

namespace {

QPixmap drawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1d, 0x4e, 0x89));
    painter.drawRoundedRect(QRectF(0, 0, s, s), s * 0.18, s * 0.18);

    // The fan-shaped sector of an ultrasound image, apex at the top.
    QPainterPath fan;
    const QPointF apex(s * 0.5, s * 0.16);
    // The arc's bounding square is centred on the apex with radius 0.62 of the side, so the lowest
    // point of the fan lies at 0.16 + 0.62 = 0.78 of the side.
    const QRectF arc(apex.x() - s * 0.62, apex.y() - s * 0.62, s * 1.24, s * 1.24);
    fan.moveTo(apex);
    // Qt angles run counter-clockwise from three o'clock. Starting at -60 and sweeping a further
    // -60 draws the arc from lower right to lower left, so closing the path back to the apex gives
    // a fan opening downward.
    fan.arcTo(arc, -60, -60);
    fan.closeSubpath();
    painter.setBrush(QColor(0xe8, 0xf1, 0xfb));
    painter.drawPath(fan);

    // A small echo inside the sector.
    painter.setBrush(QColor(0x1d, 0x4e, 0x89));
    painter.drawEllipse(QPointF(s * 0.5, s * 0.56), s * 0.09, s * 0.07);
    return pixmap;
}

} // namespace

QIcon workstationIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(drawIcon(size));
    return icon;
}

} // namespace tavrik
