#pragma once

#include <QIcon>
#include <QList>
#include <QTreeView>

namespace tavrik {

class RecordTreeModel;

// The record tree of the record page. A selection made with the mouse is reported as
// nodeClicked; a selection moved with the keyboard or by the program is not. The right button
// never moves the selection: it only asks for the context menu.
class RecordTreeView : public QTreeView
{
    Q_OBJECT
public:
    explicit RecordTreeView(QWidget* parent = nullptr);

    void setRecordModel(RecordTreeModel* model);
    RecordTreeModel* recordModel() const { return m_model; }

    // The selected node, -1 when none.
    int selectedNode() const;
    // Selects a node without reporting it as clicked, opening its ancestors to show it.
    void selectNode(int node);

    // The eight pictures of the tree, indexed like the stored icons 0-7.
    static QList<QIcon> iconPictures();

Q_SIGNALS:
    void nodeClicked(int node);
    // Right button press anywhere on the tree, at this screen position.
    void contextMenuRequested(QPoint globalPosition);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    RecordTreeModel* m_model = nullptr;
    bool m_mouseSelecting = false;
};

} // namespace tavrik
