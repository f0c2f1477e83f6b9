#pragma once

#include <QListWidget>

class QMimeData;

namespace tavrik {

// The picture list's view: large thumbnails with the time of the grab below each. Items are
// dragged out (onto the report canvas) but never moved inside the list or dropped back on it.
class PictureListView : public QListWidget
{
    Q_OBJECT
public:
    PictureListView(QSize thumbnailSize, QWidget* parent = nullptr);

    // The drag of a list item carries the entry's file path under this type.
    static QString entryMimeType();
    // The entry path a drag from the list carries; empty for any other drag.
    static QString entryPathOf(const QMimeData* data);

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
    // Only ever copied: a drop that asks to move must not take the item out of the list.
    void startDrag(Qt::DropActions supportedActions) override;
};

} // namespace tavrik
