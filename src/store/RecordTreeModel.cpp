#include "store/RecordTreeModel.h"

#include <algorithm>

namespace tavrik {

RecordTreeModel::RecordTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

RecordTreeModel::~RecordTreeModel() = default;

void RecordTreeModel::load(const std::vector<Row>& rows)
{
    beginResetModel();
    m_loading = true;
    m_root.children.clear();
    m_nodes.clear();
    m_nodes.reserve(rows.size());
    std::vector<int> stack; // node indices of the open ancestors, ascending
    Node* previousParent = &m_root;
    for (const Row& row : rows) {
        const int k = int(m_nodes.size());
        Node* parent = &m_root;
        if (row.parentIndex == -1) {
            stack.clear();
        } else {
            // Keep the entries up to the parent index; the entry equal to it is the parent.
            size_t keep = 0;
            while (keep < stack.size() && stack[keep] <= row.parentIndex)
                ++keep;
            const bool found = keep > 0 && stack[keep - 1] == row.parentIndex;
            stack.resize(keep);
            parent = found ? m_nodes[size_t(row.parentIndex)].get() : previousParent;
        }
        auto node = std::make_unique<Node>();
        node->parent = parent;
        node->row = int(parent->children.size());
        node->index = k;
        node->caption = row.caption;
        node->icon = qint8(row.icon);
        node->selectedIcon = qint8(row.selectedIcon);
        parent->children.push_back(node.get());
        m_nodes.push_back(std::move(node));
        stack.push_back(k);
        previousParent = parent;
    }
    m_loading = false;
    endResetModel();
}

void RecordTreeModel::clear()
{
    load({});
}

RecordTreeModel::Node* RecordTreeModel::nodeAt(int node) const
{
    return node >= 0 && node < int(m_nodes.size()) ? m_nodes[size_t(node)].get() : nullptr;
}

RecordTreeModel::Node* RecordTreeModel::nodeFrom(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<Node*>(index.internalPointer());
}

QModelIndex RecordTreeModel::indexFor(Node* node) const
{
    if (!node || node == &m_root)
        return {};
    return createIndex(node->row, 0, node);
}

QModelIndex RecordTreeModel::indexOfNode(int node) const
{
    return indexFor(nodeAt(node));
}

int RecordTreeModel::nodeOf(const QModelIndex& index) const
{
    const Node* node = nodeFrom(index);
    return node ? node->index : -1;
}

int RecordTreeModel::parentNodeOf(int node) const
{
    const Node* found = nodeAt(node);
    if (!found)
        return -2;
    return found->parent == &m_root ? -1 : found->parent->index;
}

QString RecordTreeModel::caption(int node) const
{
    const Node* found = nodeAt(node);
    return found ? found->caption : QString();
}

int RecordTreeModel::icon(int node) const
{
    const Node* found = nodeAt(node);
    return found ? found->icon : -1;
}

int RecordTreeModel::selectedIcon(int node) const
{
    const Node* found = nodeAt(node);
    return found ? found->selectedIcon : -1;
}

int RecordTreeModel::lastDescendant(int node) const
{
    const Node* found = nodeAt(node);
    if (!found)
        return -1;
    int last = found->index;
    for (const Node* walk = found; !walk->children.empty(); walk = walk->children.back())
        last = std::max(last, walk->children.back()->index);
    return last;
}

int RecordTreeModel::appendNode(int parentNode, const QString& caption, int icon, int selectedIcon)
{
    Node* parent = &m_root;
    if (parentNode != -1) {
        parent = nodeAt(parentNode);
        // Only a node on the path from the root to the last node can take the new last row.
        bool onLastPath = false;
        for (Node* walk = m_nodes.empty() ? nullptr : m_nodes.back().get(); walk && walk != &m_root;
             walk = walk->parent) {
            if (walk == parent) {
                onLastPath = true;
                break;
            }
        }
        if (!parent || !onLastPath)
            return -1;
    }
    const int row = int(parent->children.size());
    beginInsertRows(indexFor(parent), row, row);
    auto node = std::make_unique<Node>();
    node->parent = parent;
    node->row = row;
    node->index = int(m_nodes.size());
    node->caption = caption;
    node->icon = qint8(icon);
    node->selectedIcon = qint8(selectedIcon);
    parent->children.push_back(node.get());
    m_nodes.push_back(std::move(node));
    endInsertRows();
    return int(m_nodes.size()) - 1;
}

void RecordTreeModel::markRemoved(Node* node)
{
    node->removed = true;
    for (Node* child : node->children)
        markRemoved(child);
}

void RecordTreeModel::removeNodes(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, nodeCount() - 1);
    if (first > last)
        return;
    // Highest index first, like removing native tree items one by one; a node already gone with
    // an ancestor is skipped.
    for (int node = last; node >= first; --node) {
        Node* doomed = m_nodes[size_t(node)].get();
        if (doomed->removed)
            continue;
        bool underRemovedAncestor = false;
        for (Node* walk = doomed->parent; walk != &m_root; walk = walk->parent) {
            if (walk->index >= first && walk->index <= last) {
                underRemovedAncestor = true;
                break;
            }
        }
        if (underRemovedAncestor)
            continue;
        Node* parent = doomed->parent;
        beginRemoveRows(indexFor(parent), doomed->row, doomed->row);
        parent->children.erase(parent->children.begin() + doomed->row);
        for (size_t i = size_t(doomed->row); i < parent->children.size(); ++i)
            parent->children[i]->row = int(i);
        markRemoved(doomed);
        endRemoveRows();
    }
    std::erase_if(m_nodes, [](const std::unique_ptr<Node>& node) { return node->removed; });
    for (size_t i = size_t(first); i < m_nodes.size(); ++i)
        m_nodes[i]->index = int(i);
}

void RecordTreeModel::setNodeIcons(int node, int icon, int selectedIcon)
{
    Node* found = nodeAt(node);
    if (!found)
        return;
    found->icon = qint8(icon);
    found->selectedIcon = qint8(selectedIcon);
    const QModelIndex index = indexFor(found);
    Q_EMIT dataChanged(index, index, {Qt::DecorationRole, IconRole, SelectedIconRole});
}

void RecordTreeModel::setIconPictures(const QList<QIcon>& pictures)
{
    m_pictures = pictures;
    m_decorations.clear();
    if (!m_root.children.empty())
        Q_EMIT dataChanged(indexFor(m_root.children.front()), indexFor(m_root.children.back()),
                           {Qt::DecorationRole});
}

QIcon RecordTreeModel::decoration(int icon, int selectedIcon) const
{
    if (icon < 0 || icon >= m_pictures.size())
        return {};
    const int key = icon * 16 + selectedIcon;
    auto cached = m_decorations.constFind(key);
    if (cached != m_decorations.constEnd())
        return *cached;
    QIcon combined;
    for (const QSize& size : m_pictures[icon].availableSizes())
        combined.addPixmap(m_pictures[icon].pixmap(size), QIcon::Normal);
    if (selectedIcon >= 0 && selectedIcon < m_pictures.size()) {
        for (const QSize& size : m_pictures[selectedIcon].availableSizes())
            combined.addPixmap(m_pictures[selectedIcon].pixmap(size), QIcon::Selected);
    }
    m_decorations.insert(key, combined);
    return combined;
}

QModelIndex RecordTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    const Node* parentNode = parent.isValid() ? nodeFrom(parent) : &m_root;
    if (!parentNode || row >= int(parentNode->children.size()))
        return {};
    return createIndex(row, 0, parentNode->children[size_t(row)]);
}

QModelIndex RecordTreeModel::parent(const QModelIndex& child) const
{
    const Node* node = nodeFrom(child);
    return node ? indexFor(node->parent) : QModelIndex();
}

int RecordTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    const Node* node = parent.isValid() ? nodeFrom(parent) : &m_root;
    return node ? int(node->children.size()) : 0;
}

int RecordTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant RecordTreeModel::data(const QModelIndex& index, int role) const
{
    const Node* node = nodeFrom(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return node->caption;
    case Qt::DecorationRole: {
        const QIcon icon = decoration(node->icon, node->selectedIcon);
        return icon.isNull() ? QVariant() : QVariant(icon);
    }
    case IconRole:
        return int(node->icon);
    case SelectedIconRole:
        return int(node->selectedIcon);
    case NodeIndexRole:
        return node->index;
    default:
        return {};
    }
}

Qt::ItemFlags RecordTreeModel::flags(const QModelIndex& index) const
{
    return nodeFrom(index) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace tavrik
