/*
 * Draws the tree's eight icon pictures at run time and hands them to the record model, and wraps
 * QTreeView so that only selections made with the mouse are reported as nodeClicked.
 * mousePressEvent raises m_mouseSelecting around the base class's press handling;
 * selectionChanged, which runs during that call, uses the flag to tell mouse selections from
 * keyboard or program ones. Right presses are turned into contextMenuRequested before the base
 * class sees them, so they never select anything. Node lookups go through the model given to
 * setRecordModel; without a model, selectedNode returns -1 and selectNode does nothing.
 */
#include "ui/records/RecordTreeView.h"

#include "store/LibrarySchema.h"
#include "store/RecordTreeModel.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tavrik {

namespace {

// The pictures are drawn at this size, and the view's icon size is set to match it.
constexpr int kIconSize = 16;

// A person's head and shoulders in the patient colour; the selected picture is framed.
QPixmap patientPicture(const QColor& colour, bool selected)
{
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (selected) {
        painter.setPen(QPen(colour.darker(150), 1));
        painter.setBrush(QColor(255, 255, 255, 200));
        // The half-pixel offsets put the 1-pixel pen on pixel centres, so the frame is drawn sharp
        // under antialiasing.
        painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(5, 2, 6, 6));
    QPainterPath body;
    // The shoulders are a curve from (2.5, 14.5) up over the middle to (13.5, 14.5), closed back
    // along the bottom edge.
    body.moveTo(2.5, 14.5);
    body.cubicTo(2.5, 8.5, 13.5, 8.5, 13.5, 14.5);
    body.closeSubpath();
    painter.drawPath(body);
    return pixmap;
}

// A yellow folder, closed or with its lid open; the selected picture is a shade darker.
QPixmap folderPicture(bool open, bool selected)
{
    const QColor paper = selected ? QColor(224, 176, 40) : QColor(250, 204, 72);
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(paper.darker(160), 1));
    painter.setBrush(paper.darker(115));
    // The small darker rectangle is the folder's tab, and the 13 x 9 rectangle is its back.
    painter.drawRect(QRectF(1.5, 3.5, 5, 2));
    painter.drawRect(QRectF(1.5, 4.5, 13, 9));
    painter.setBrush(paper);
    // An open folder gets a slanted lid over the lower half; a closed one gets a flat front
    // rectangle.
    if (open) {
        QPolygonF lid;
        lid << QPointF(3.5, 7.5) << QPointF(15.5, 7.5) << QPointF(13.5, 13.5) << QPointF(1.5, 13.5);
        painter.drawPolygon(lid);
    } else {
        painter.drawRect(QRectF(1.5, 6.5, 13, 7));
    }
    return pixmap;
}

} // namespace

RecordTreeView::RecordTreeView(QWidget* parent) : QTreeView(parent)
{
    setHeaderHidden(true);
    // One line per node keeps a tree of a hundred thousand examinations quick to scroll.
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(kIconSize, kIconSize));
    // No context menu event is produced; the menu is requested from mousePressEvent instead.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

QList<QIcon> RecordTreeView::iconPictures()
{
    static const QColor male(40, 90, 200);
    static const QColor other(210, 60, 120);
    // The order must match the stored icon numbers: male, male selected, other, other selected,
    // closed folder, closed folder selected, open folder, open folder selected.
    return {QIcon(patientPicture(male, false)),  QIcon(patientPicture(male, true)),
            QIcon(patientPicture(other, false)), QIcon(patientPicture(other, true)),
            QIcon(folderPicture(false, false)),  QIcon(folderPicture(false, true)),
            QIcon(folderPicture(true, false)),   QIcon(folderPicture(true, true))};
}

void RecordTreeView::setRecordModel(RecordTreeModel* model)
{
    m_model = model;
    if (model)
        model->setIconPictures(iconPictures());
    setModel(model);
}

int RecordTreeView::selectedNode() const
{
    // selectionModel() is null until a model has been set.
    if (!m_model || !selectionModel())
        return -1;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // Under single selection, the first selected index is the only one.
    return selected.isEmpty() ? -1 : m_model->nodeOf(selected.first());
}

void RecordTreeView::selectNode(int node)
{
    if (!m_model)
        return;
    const QModelIndex index = m_model->indexOfNode(node);
    if (!index.isValid())
        return;
    // Opening the ancestors goes through expand(), so they are remembered like a user's expand.
    QModelIndexList ancestors;
    // prepend puts the outermost ancestor first, so the ancestors are opened from the top down,
    // for example the year before its month.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        ancestors.prepend(parent);
    for (const QModelIndex& ancestor : ancestors) {
        // Ancestors that are already open are skipped, so expand is not called for them again.
        if (!isExpanded(ancestor))
            expand(ancestor);
    }
    // This runs selectionChanged, but m_mouseSelecting is false here, so no nodeClicked is
    // emitted.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void RecordTreeView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // The method returns before the base handler runs, so neither the current item nor the
        // selection moves.
        Q_EMIT contextMenuRequested(event->globalPosition().toPoint());
        return;
    }
    // The flag is true only while the base class handles this press, so only selection changes
    // made inside that call count as clicks.
    m_mouseSelecting = true;
    QTreeView::mousePressEvent(event);
    m_mouseSelecting = false;
}

void RecordTreeView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    // Changes that only deselect, or that happen without the mouse or without a model, are not
    // reported.
    if (!m_mouseSelecting || !m_model || selected.indexes().isEmpty())
        return;
    const int node = m_model->nodeOf(selected.indexes().first());
    // An index that maps to no node (-1) is not reported.
    if (node >= 0)
        Q_EMIT nodeClicked(node);
}

} // namespace tavrik
