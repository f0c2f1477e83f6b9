#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace tavrik {

// Where a picture stands on a canvas that shows it as a background: centred on white, shrunk
// to fit with its proportions kept, never enlarged. Empty for an empty picture.
QRect centredFit(QSize picture, QSize canvas);

// The picture drawn on a white canvas of the given size, as centredFit places it.
QImage centredOnWhite(const QImage& picture, QSize canvas);

// The picture letterboxed into a white canvas of the given size: scaled up or down so that it
// fills the canvas's width (when it is at least as wide, proportionally) or its height, and
// centred along the other axis. The scaled extent and the offset are truncated toward zero.
QImage letterboxed(const QImage& picture, QSize canvas);

} // namespace tavrik
