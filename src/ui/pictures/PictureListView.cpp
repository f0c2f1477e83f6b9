/*
 * Sets up a list widget of thumbnails that can only be dragged out, as copies. It defines the
 * program's own MIME type, which carries an entry's file path from the list to a drop target such
 * as the report canvas.
 */
#include "ui/pictures/PictureListView.h"

#include <QMimeData>

namespace tavrik {

PictureListView::PictureListView(QSize thumbnailSize, QWidget* parent) : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setIconSize(thumbnailSize);
    setSpacing(2);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // DragOnly refuses drops onto the list, and the Static movement set above stops items from
    // being rearranged inside it.
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

QString PictureListView::entryMimeType()
{
    return QStringLiteral("application/x-tavrik-picture-entry");
}

QString PictureListView::entryPathOf(const QMimeData* data)
{
    if (!data || !data->hasFormat(entryMimeType()))
        return {};
    // The path travels as UTF-8 bytes, matching the encoding that mimeData uses below.
    return QString::fromUtf8(data->data(entryMimeType()));
}

QStringList PictureListView::mimeTypes() const
{
    return {entryMimeType()};
}

QMimeData* PictureListView::mimeData(const QList<QListWidgetItem*>& items) const
{
    // Single selection means at most one item is dragged, so only the first item's path is used.
    // It is read from the UserRole data that PicturePanel stores.
    if (items.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    data->setData(entryMimeType(), items.first()->data(Qt::UserRole).toString().toUtf8());
    return data;
}

void PictureListView::startDrag(Qt::DropActions)
{
    // The actions the caller asks for are ignored; the drag always offers copying only.
    QListWidget::startDrag(Qt::CopyAction);
}

} // namespace tavrik
