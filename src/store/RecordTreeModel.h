#pragma once

#include <QAbstractItemModel>
#include <QByteArray>
#include <QHash>
#include <QIcon>
#include <QList>

#include <functional>
#include <string>
#include <vector>

namespace tavrik {

// The record tree over the rows of "超声库": node index = row position - 1, in insertion
// order, always. Icons are carried as indices 0-7 (IconRole / SelectedIconRole); the widget that
// shows the tree hands in the eight pictures, which are then offered as the decoration (normal
// mode: the icon, selected mode: the selected icon).
//
// A library holds up to a million nodes, so a node is a few numbers in flat arrays and its
// caption a run of UTF-8 bytes in one shared buffer (about 35 bytes a node). Model indices carry
// a node's identity, a number given at insertion that never changes, so the indices Qt keeps
// across removals stay right while node indices move up.
//
// A loader may add a month's examinations unread: they take their places in the tree at once,
// and their captions and icons come from the row reader when something first asks for one of
// them (the rows of the whole run are read then), so that opening a large library reads only
// its year and month rows.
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

    // Rebuilds the tree from the rows in table order with the ancestor stack: a row whose parent
    // index is -1 is a new root (two roots may share a caption); otherwise its parent is the
    // stack entry with that index, or the previous row's parent when there is none. The model
    // is reset when the loader ends; discard() leaves it empty instead.
    class Loader
    {
    public:
        // expectedRows sizes the arrays at once; growing them would hold two copies at a time.
        explicit Loader(RecordTreeModel& model, int expectedRows = 0);
        ~Loader();
        Loader(const Loader&) = delete;
        Loader& operator=(const Loader&) = delete;
        void add(int parentIndex, QByteArrayView captionUtf8, int icon, int selectedIcon);
        // Adds count unread nodes as the children of the node added last.
        void addUnread(int count);
        void discard();

    private:
        RecordTreeModel& m_model;
        std::vector<int> m_stack; // node indices of the open ancestors, ascending
        int m_previousParent = -1;
    };

    explicit RecordTreeModel(QObject* parent = nullptr);
    ~RecordTreeModel() override;

    void load(const std::vector<Row>& rows);
    // Reads the rows of nodes first..last in node order into rows; false when it cannot.
    using RowReader = std::function<bool(int first, int last, std::vector<Row>& rows)>;
    void setRowReader(RowReader reader) { m_reader = std::move(reader); }
    // Nodes whose rows were not read yet.
    int unreadCount() const { return m_unread; }
    void clear();
    // True while a load runs; expand and collapse handlers ignore their events meanwhile.
    bool isLoading() const { return m_loading; }

    int nodeCount() const { return int(m_parent.size()); }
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
    static constexpr quint32 kRootId = 0;

    void reset();
    void reserve(int nodes);
    void push(int parentNode, QByteArrayView captionUtf8, int icon, int selectedIcon);
    bool exists(int node) const { return node >= 0 && node < nodeCount(); }
    int nodeOfId(quint32 id) const;
    quint32 idOfParent(int node) const;
    QModelIndex indexFor(int node) const;
    std::vector<quint32>* childrenOf(quint32 parentId);
    const std::vector<quint32>* childrenOf(quint32 parentId) const;
    void eraseNodes(int first, int last);
    void ensureRead(int node) const;
    void readRun(int first, int last);
    QIcon decoration(int icon, int selectedIcon) const;

    // One entry per node, in node order.
    std::vector<qint32> m_parent;        // parent node index, -1 for a root
    std::vector<qint32> m_row;           // position among the parent's children
    std::vector<quint32> m_id;           // identity, increasing with the node index
    std::vector<quint32> m_captionStart; // caption of node i: m_captions[start[i], start[i + 1])
    std::vector<qint8> m_icon;
    std::vector<qint8> m_selectedIcon;
    std::string m_captions;
    // Child identities by parent identity (the root is kRootId); only nodes with children.
    QHash<quint32, std::vector<quint32>> m_children;
    // The list the last node went into: loading appends to one parent for thousands of rows.
    std::vector<quint32>* m_lastSiblings = nullptr;
    quint32 m_lastParentId = 0;
    quint32 m_nextId = 1;

    QList<QIcon> m_pictures;
    mutable QHash<int, QIcon> m_decorations;
    bool m_loading = false;

    RowReader m_reader;
    std::vector<bool> m_unreadNode; // in node order: the row was not read yet
    int m_unread = 0;
    // Off while nodes are removed: the table is already renumbered, the tree not yet.
    bool m_mayRead = true;
};

} // namespace tavrik
