#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>
#include <QList>

#include <memory>
#include <vector>

namespace tavrik {

// The record tree over the rows of "超声库": node index = row position - 1, in insertion
// order, always. Icons are carried as indices 0-7 (IconRole / SelectedIconRole); the widget that
// shows the tree hands in the eight pictures, which are then offered as the decoration (normal
// mode: the icon, selected mode: the selected icon).
class RecordTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Role
    {
        IconRole = Qt::UserRole + 1,
        SelectedIconRole,
        NodeIndexRole
    };

    // What loading needs of one row.
    struct Row
    {
        int parentIndex = -1;
        QString caption;
        int icon = 0;
        int selectedIcon = 0;
    };

    explicit RecordTreeModel(QObject* parent = nullptr);
    ~RecordTreeModel() override;

    // Rebuilds the tree from the rows in table order with the ancestor stack: a row whose parent
    // index is -1 is a new root (two roots may share a caption); otherwise its parent is the
    // stack entry with that index, or the previous row's parent when there is none.
    void load(const std::vector<Row>& rows);
    void clear();
    // True while load() runs; expand and collapse handlers ignore their events meanwhile.
    bool isLoading() const { return m_loading; }

    int nodeCount() const { return int(m_nodes.size()); }
    QModelIndex indexOfNode(int node) const;
    // Node index of a model index; -1 for the invisible root or a foreign index.
    int nodeOf(const QModelIndex& index) const;
    // Parent node index in the tree (-1 for a root); -2 for a node that does not exist.
    int parentNodeOf(int node) const;
    QString caption(int node) const;
    int icon(int node) const;
    int selectedIcon(int node) const;
    // Last node of the node's subtree as the tree holds it; -1 for a node that does not exist.
    int lastDescendant(int node) const;

    // Appends a node as the last child of parentNode (-1: a new root). The parent must lie on
    // the path to the last node, so that the new node's index is the new last row; returns that
    // index, or -1 when the parent does not qualify.
    int appendNode(int parentNode, const QString& caption, int icon, int selectedIcon);
    // Removes the nodes first..last (with their subtrees) and renumbers the later nodes.
    void removeNodes(int first, int last);
    void setNodeIcons(int node, int icon, int selectedIcon);

    // The eight tree pictures, indexed like the stored icons.
    void setIconPictures(const QList<QIcon>& pictures);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Node
    {
        Node* parent = nullptr;
        int row = 0;   // position among the parent's children
        int index = 0; // node index
        QString caption;
        qint8 icon = 0;
        qint8 selectedIcon = 0;
        bool removed = false;
        std::vector<Node*> children;
    };

    Node* nodeAt(int node) const;
    Node* nodeFrom(const QModelIndex& index) const;
    QModelIndex indexFor(Node* node) const;
    QIcon decoration(int icon, int selectedIcon) const;
    static void markRemoved(Node* node);

    Node m_root;
    std::vector<std::unique_ptr<Node>> m_nodes;
    QList<QIcon> m_pictures;
    mutable QHash<int, QIcon> m_decorations;
    bool m_loading = false;
};

} // namespace tavrik
