/*
 * Paints the given picture centred on white and turns mouse and drag events into signals, without
 * changing any picture itself. Drags are accepted only when they carry a picture-list entry path
 * or at least one local file, and always as copies. On a drop, a list entry takes precedence over
 * files. m_shown caches the scaled image and is reset whenever setPicture replaces the picture.
 */
#include "ui/pictures/ReportCanvasWidget.h"

#include "capture/PictureCanvas.h"
#include "ui/pictures/PictureListView.h"

#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace tavrik {

namespace {

QStringList localFiles(const QMimeData* data)
{
    QStringList files;
    // URLs that are not local files are skipped, so a drag carrying only web links is not
    // accepted.
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    return files;
}

bool acceptable(const QMimeData* data)
{
    return !PictureListView::entryPathOf(data).isEmpty() || !localFiles(data).isEmpty();
}

// Pictures are only ever read: a file manager offering to move a file must not lose it.
void acceptAsCopy(QDropEvent* event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

} // namespace

ReportCanvasWidget::ReportCanvasWidget(QWidget* parent) : QWidget(parent)
{
    // paintEvent fills the whole rectangle itself, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ReportCanvasWidget::setPicture(const QImage& picture)
{
    m_picture = picture;
    // Resetting the cache forces the next paint to rescale the new picture.
    m_shown = QImage();
    update();
}

QRect ReportCanvasWidget::pictureRect() const
{
    return centredFit(m_picture.size(), size());
}

void ReportCanvasWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QRect target = pictureRect();
    // Without a picture the target is empty, and only the white fill is painted.
    if (target.isEmpty())
        return;
    // A composite of full-resolution pictures is scaled down once, not at every paint.
    if (m_shown.size() != target.size())
        m_shown = target.size() == m_picture.size()
                      ? m_picture
                      : m_picture.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.drawImage(target.topLeft(), m_shown);
}

void ReportCanvasWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only left-button double clicks are reported.
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked(event->position().toPoint());
}

void ReportCanvasWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        Q_EMIT rightPressed(event->position().toPoint(), event->globalPosition().toPoint());
}

void ReportCanvasWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Unless the enter event is accepted, the widget receives no move or drop events for that
    // drag.
    if (acceptable(event->mimeData()))
        acceptAsCopy(event);
}

void ReportCanvasWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (acceptable(event->mimeData()))
        acceptAsCopy(event);
}

void ReportCanvasWidget::dropEvent(QDropEvent* event)
{
    const QPoint position = event->position().toPoint();
    const QString entry = PictureListView::entryPathOf(event->mimeData());
    // A list entry is handled first, so the file URLs in the same drag are not used.
    if (!entry.isEmpty()) {
        acceptAsCopy(event);
        Q_EMIT pictureEntryDropped(entry, position);
        return;
    }
    const QStringList files = localFiles(event->mimeData());
    // A drop with neither a list entry nor a local file is left unaccepted and emits nothing.
    if (files.isEmpty())
        return;
    acceptAsCopy(event);
    Q_EMIT filesDropped(files, position);
}

} // namespace tavrik
