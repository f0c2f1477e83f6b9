/*
 * Paints a picture onto a white canvas in one of two ways. centredFit and centredOnWhite keep the
 * picture's own size unless it is too big, while letterboxed scales it to fill the canvas's width
 * or height. drawScaled does the painting for both, choosing between a plain copy, a smooth
 * pre-shrink and smooth painter scaling.
 */
#include "capture/PictureCanvas.h"

#include <QPainter>

namespace tavrik {

namespace {

// Positions compare with this tolerance, so equal proportions computed two ways stay equal.
constexpr double kTolerance = 0.0000001;

QImage whiteCanvas(QSize size)
{
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    return canvas;
}

void drawScaled(QImage& canvas, const QRect& target, const QImage& picture)
{
    QPainter painter(&canvas);
    if (target.size() == picture.size()) {
        painter.drawImage(target.topLeft(), picture);
    } else if (target.width() < picture.width() && target.height() < picture.height()) {
        // Shrinking averages the pixels first: a whole frame reduced to a thumbnail stays clear
        // instead of speckled.
        painter.drawImage(target.topLeft(),
                          picture.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    } else {
        // This branch is reached when the picture is enlarged, or shrunk along one axis only; the
        // painter scales it with smoothing on.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, picture);
    }
}

} // namespace

QRect centredFit(QSize picture, QSize canvas)
{
    if (picture.isEmpty() || canvas.isEmpty())
        return {};
    if (picture.width() > canvas.width() || picture.height() > canvas.height())
        picture.scale(canvas, Qt::KeepAspectRatio);
    // Example: 800 x 600 on a 472 x 184 canvas scales to 245 x 184 and stands at x 113; integer
    // division puts an odd spare pixel on the right or bottom.
    return QRect(QPoint((canvas.width() - picture.width()) / 2, (canvas.height() - picture.height()) / 2),
                 picture);
}

QImage centredOnWhite(const QImage& picture, QSize canvas)
{
    if (canvas.isEmpty())
        return {};
    QImage result = whiteCanvas(canvas);
    if (!picture.isNull())
        drawScaled(result, centredFit(picture.size(), canvas), picture);
    return result;
}

QImage letterboxed(const QImage& picture, QSize canvas)
{
    if (canvas.isEmpty())
        return {};
    QImage result = whiteCanvas(canvas);
    if (picture.isNull())
        return result;
    const double iw = picture.width();
    const double ih = picture.height();
    const int cw = canvas.width();
    const int ch = canvas.height();
    QRect target;
    // Example: 800 x 600 into 472 x 184 is proportionally narrower, so it fills the height: the
    // width is 245.33, truncated to 245, at x 113.
    if (iw / ih >= double(cw) / ch - kTolerance) {
        const int h = static_cast<int>((ih / iw) * cw);
        target = QRect(0, static_cast<int>((ch - h) / 2.0), cw, h);
    } else {
        const int w = static_cast<int>((iw / ih) * ch);
        target = QRect(static_cast<int>((cw - w) / 2.0), 0, w, ch);
    }
    // A very thin picture can truncate to zero width or height; the canvas is then returned plain
    // white.
    if (!target.isEmpty())
        drawScaled(result, target, picture);
    return result;
}

} // namespace tavrik
