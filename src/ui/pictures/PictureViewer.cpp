/*
 * A frameless top-level window laid out by hand: a caption strip kStripHeight pixels high with a
 * close button near its right end, and below it a scroll area holding the picture label.
 * showPicture sizes the window to the picture plus the strip, capped to the primary screen's
 * available area, and the same window serves every later call.
 */
#include "ui/pictures/PictureViewer.h"

#include "ui/window/HintLine.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

namespace tavrik {

namespace {

constexpr int kStripHeight = 31;
constexpr int kCloseFromRight = 26;
constexpr QSize kCloseSize(22, 22);

} // namespace

PictureViewer::PictureViewer(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("图片"));
    // The window is deleted on close, which PicturePanel's QPointer relies on to notice that the
    // viewer is gone.
    setAttribute(Qt::WA_DeleteOnClose);
    m_caption = new QLabel(QStringLiteral("查看图片"), this);
    m_caption->setGeometry(6, 0, 120, kStripHeight);
    nameControl(m_caption, m_caption->text());
    m_close = new QPushButton(QStringLiteral("×"), this);
    m_close->resize(kCloseSize);
    nameControl(m_close, QStringLiteral("关闭"));
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_picture = new QLabel;
    nameControl(m_picture, QStringLiteral("图片"));
    m_scroll->setWidget(m_picture);
}

void PictureViewer::showPicture(const QImage& picture)
{
    m_picture->setPixmap(QPixmap::fromImage(picture));
    m_picture->resize(picture.size());
    // For an 800×600 picture the window wants 800×631. On a 1366×728 available area it is capped
    // to 728 high, leaving the scroll area 697 pixels that scroll.
    QSize size(picture.width(), picture.height() + kStripHeight);
    QPoint origin(0, 0);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        origin = available.topLeft();
        size = size.boundedTo(available.size());
    }
    // The minimum of 156×31 keeps the caption and the close button visible even for a tiny or null
    // picture.
    size = size.expandedTo(QSize(kCloseFromRight + 130, kStripHeight));
    setGeometry(QRect(origin, size));
    // The close button sits 26 pixels from the right edge and (31 − 22) / 2 = 4 pixels from the
    // top.
    m_close->move(size.width() - kCloseFromRight, (kStripHeight - kCloseSize.height()) / 2);
    m_scroll->setGeometry(0, kStripHeight, size.width(), size.height() - kStripHeight);
    show();
    raise();
    // Raising and activating bring an already open viewer to the front when it is given a new
    // picture.
    activateWindow();
}

} // namespace tavrik
