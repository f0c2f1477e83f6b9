/*
 * Holds the record tree as parallel per-node arrays plus a hash of child identities, and serves it
 * to Qt views through model indices that carry identities. Loader wraps a full rebuild in a model
 * reset and feeds rows to push, which appends to every array and to the parent's child list.
 * addUnread places nodes whose captions and icons readRun later fetches through the row reader,
 * when ensureRead meets one of them. appendNode and removeNodes change the tree in place between
 * insert and remove notifications, and eraseNodes then compacts the arrays and the caption buffer.
 * Icon indices become decorations through a cache of combined icons.
 */
#include "store/RecordTreeModel.h"

#include <QtDebug>

#include <algorithm>

namespace tavrik {

RecordTreeModel::Loader::Loader(RecordTreeModel& model, int expectedRows) : m_model(model)
{
    // The reset begins before the arrays are cleared, so attached views let go of their indices
    // first.
    m_model.beginResetModel();
    m_model.m_loading = true;
    m_model.reset();
    m_model.reserve(expectedRows);
}

RecordTreeModel::Loader::~Loader()
{
    // m_loading is cleared before endResetModel, so code reacting to the end of the reset already
    // sees the load as finished.
    m_model.m_loading = false;
    m_model.endResetModel();
}

// The stack holds ascending node indices of open ancestors. Example: with stack [0, 3, 5],
// parentIndex 3 keeps [0, 3], finds 3 and sets parent 3. parentIndex 4 also keeps [0, 3] but
// misses, so it takes the previous row's parent.
void RecordTreeModel::Loader::add(int parentIndex, QByteArrayView captionUtf8, int icon, int selectedIcon)
{
    // k is the index the new node gets; it goes onto the stack only after the parent is chosen.
    const int k = m_model.nodeCount();
    int parent = -1;
    if (parentIndex == -1) {
        // A new root closes every open ancestor.
        m_stack.clear();
    } else {
        // Keep the entries up to the parent index; the entry equal to it is the parent.
        size_t keep = 0;
        while (keep < m_stack.size() && m_stack[keep] <= parentIndex)
            ++keep;
        const bool found = keep > 0 && m_stack[keep - 1] == parentIndex;
        m_stack.resize(keep);
        parent = found ? parentIndex : m_previousParent;
    }
    m_model.push(parent, captionUtf8, icon, selectedIcon);
    m_stack.push_back(k);
    m_previousParent = parent;
}

// Unread nodes never enter m_stack. m_previousParent becomes the folder they hang under, so a
// following row whose parent is not on the stack joins that folder.
void RecordTreeModel::Loader::addUnread(int count)
{
    // This is the node added last; in an empty model it is -1, which makes the unread nodes roots.
    const int parent = m_model.nodeCount() - 1;
    for (int i = 0; i < count; ++i) {
        m_model.push(parent, {}, 0, 0);
        m_model.m_unreadNode.back() = true;
    }
    // A negative count adds nothing and leaves m_unread unchanged.
    m_model.m_unread += std::max(count, 0);
    if (count > 0)
        m_previousParent = parent;
}

// This empties the model inside the running reset; the destructor still ends the reset, so views
// see an empty tree.
void RecordTreeModel::Loader::discard()
{
    m_model.reset();
    m_stack.clear();
    m_previousParent = -1;
}

RecordTreeModel::RecordTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

RecordTreeModel::~RecordTreeModel() = default;

// m_nextId is not reset, so identities keep growing across reloads, and an index kept from before
// a reload matches no new node.
void RecordTreeModel::reset()
{
    m_parent.clear();
    m_row.clear();
    m_id.clear();
    m_captionStart.clear();
    m_icon.clear();
    m_selectedIcon.clear();
    m_captions.clear();
    m_children.clear();
    // The cached sibling list pointed into m_children, which was just cleared.
    m_lastSiblings = nullptr;
    m_unread = 0;
    m_unreadNode.clear();
    m_unreadNode.shrink_to_fit();
    // Vectors keep their capacity: shrink them, a reload of another library may be smaller.
    m_parent.shrink_to_fit();
    m_row.shrink_to_fit();
    m_id.shrink_to_fit();
    m_captionStart.shrink_to_fit();
    m_icon.shrink_to_fit();
    m_selectedIcon.shrink_to_fit();
    m_captions.shrink_to_fit();
}

void RecordTreeModel::reserve(int nodes)
{
    if (nodes <= 0)
        return;
    const size_t count = size_t(nodes);
    m_parent.reserve(count);
    m_row.reserve(count);
    m_id.reserve(count);
    m_captionStart.reserve(count);
    m_icon.reserve(count);
    m_selectedIcon.reserve(count);
    m_unreadNode.reserve(count);
    // An examination's caption: the day, the dash and a name of two or three characters.
    m_captions.reserve(count * 15);
}

void RecordTreeModel::load(const std::vector<Row>& rows)
{
    // The loader lives until load returns, and its destructor ends the reset then.
    Loader loader(*this, int(rows.size()));
    for (const Row& row : rows)
        loader.add(row.parentIndex, row.caption.toUtf8(), row.icon, row.selectedIcon);
}

void RecordTreeModel::clear()
{
    // A loader with no rows begins a reset, empties the model and ends the reset.
    Loader loader(*this);
}

void RecordTreeModel::push(int parentNode, QByteArrayView captionUtf8, int icon, int selectedIcon)
{
    // Identities only grow, so m_id stays sorted in node order while nodes are appended;
    // nodeOfId's binary search depends on that.
    const quint32 id = m_nextId++;
    const quint32 parentId = idOfParent(parentNode);
    // Consecutive pushes under the same parent reuse the cached list and skip the hash lookup; a
    // different parent replaces the pointer.
    if (!m_lastSiblings || m_lastParentId != parentId) {
        m_lastSiblings = &m_children[parentId];
        m_lastParentId = parentId;
    }
    std::vector<quint32>& siblings = *m_lastSiblings;
    siblings.push_back(id);
    m_parent.push_back(parentNode);
    // The row is the position in the list just appended to, so the third child of a month gets row
    // 2.
    m_row.push_back(qint32(siblings.size() - 1));
    m_id.push_back(id);
    // Captions lie end to end and each ends where the next node's starts, so they must be appended
    // in node order.
    m_captionStart.push_back(quint32(m_captions.size()));
    m_captions.append(captionUtf8.data(), size_t(captionUtf8.size()));
    m_icon.push_back(qint8(icon));
    m_selectedIcon.push_back(qint8(selectedIcon));
    m_unreadNode.push_back(false);
}

// Binary search over m_id; erasing keeps the order. It returns -1 for an identity no longer
// present, such as a removed node's.
int RecordTreeModel::nodeOfId(quint32 id) const
{
    const auto found = std::lower_bound(m_id.begin(), m_id.end(), id);
    return found != m_id.end() && *found == id ? int(found - m_id.begin()) : -1;
}

quint32 RecordTreeModel::idOfParent(int node) const
{
    // Roots hang under kRootId (0); m_nextId starts at 1, so no node shares that identity.
    return node < 0 ? kRootId : m_id[size_t(node)];
}

std::vector<quint32>* RecordTreeModel::childrenOf(quint32 parentId)
{
    const auto found = m_children.find(parentId);
    return found == m_children.end() ? nullptr : &*found;
}

const std::vector<quint32>* RecordTreeModel::childrenOf(quint32 parentId) const
{
    const auto found = m_children.constFind(parentId);
    return found == m_children.cend() ? nullptr : &*found;
}

QModelIndex RecordTreeModel::indexFor(int node) const
{
    if (!exists(node))
        return {};
    // The index carries the identity, not the node index, so it keeps naming the same node after
    // earlier nodes are removed.
    return createIndex(m_row[size_t(node)], 0, quintptr(m_id[size_t(node)]));
}

QModelIndex RecordTreeModel::indexOfNode(int node) const
{
    return indexFor(node);
}

int RecordTreeModel::nodeOf(const QModelIndex& index) const
{
    // An index of another model could carry an identity that happens to exist here.
    if (!index.isValid() || index.model() != this)
        return -1;
    return nodeOfId(quint32(index.internalId()));
}

int RecordTreeModel::parentNodeOf(int node) const
{
    // This is -2 rather than -1 so that a missing node is not taken for a root.
    return exists(node) ? m_parent[size_t(node)] : -2;
}

QString RecordTreeModel::caption(int node) const
{
    if (!exists(node))
        return {};
    // Reading may insert bytes into m_captions, so the offsets are taken only after ensureRead.
    ensureRead(node);
    const qsizetype start = m_captionStart[size_t(node)];
    // The last node's caption ends at the end of the buffer.
    const qsizetype end =
        node + 1 < nodeCount() ? m_captionStart[size_t(node) + 1] : qsizetype(m_captions.size());
    return QString::fromUtf8(m_captions.data() + start, end - start);
}

int RecordTreeModel::icon(int node) const
{
    ensureRead(node);
    return exists(node) ? m_icon[size_t(node)] : -1;
}

int RecordTreeModel::selectedIcon(int node) const
{
    ensureRead(node);
    return exists(node) ? m_selectedIcon[size_t(node)] : -1;
}

// Reading the rows a node stands for changes nothing the model presents, so const callers may.
void RecordTreeModel::ensureRead(int node) const
{
    // Nothing is read when no node is unread, while a removal has reading off, or when this node
    // was read already.
    if (m_unread == 0 || !m_mayRead || !exists(node) || !m_unreadNode[size_t(node)])
        return;
    // The unread siblings around the node: a month's examinations are read together.
    const int parent = m_parent[size_t(node)];
    int first = node;
    // The walk stops at the parent and at the first read node or node with another parent.
    // Example: for month 10 with unread children 11..40, asking for node 25 reads 11 to 40 in one
    // call.
    while (first - 1 > parent && m_unreadNode[size_t(first) - 1] && m_parent[size_t(first) - 1] == parent)
        --first;
    int last = node;
    while (last + 1 < nodeCount() && m_unreadNode[size_t(last) + 1] && m_parent[size_t(last) + 1] == parent)
        ++last;
    const_cast<RecordTreeModel*>(this)->readRun(first, last);
}

void RecordTreeModel::readRun(int first, int last)
{
    std::vector<Row> rows;
    const size_t count = size_t(last - first + 1);
    // The reader must return exactly one row per node; a different count counts as failure.
    if (!m_reader || !m_reader(first, last, rows) || rows.size() != count) {
        // Shown without a caption rather than asked for again at every paint.
        qWarning("record tree: the rows of nodes %d to %d could not be read", first, last);
        rows.assign(count, Row{-1, QString(), 0, 0});
    }
    std::string captions;
    std::vector<quint32> starts(count);
    for (size_t i = 0; i < count; ++i) {
        starts[i] = quint32(captions.size());
        // Only captions and icons are taken; the reader's parent indices are ignored.
        captions += rows[i].caption.toStdString();
        m_icon[size_t(first) + i] = qint8(rows[i].icon);
        m_selectedIcon[size_t(first) + i] = qint8(rows[i].selectedIcon);
        m_unreadNode[size_t(first) + i] = false;
    }
    // Unread nodes hold empty captions, so the run's bytes go in at its start and the later
    // captions move up.
    const quint32 at = m_captionStart[size_t(first)];
    // Every node in the run had an empty caption, so all of them start at at. With at 120 and
    // captions of 9 and 12 bytes, the starts become 120 and 129, and every later start moves up by
    // 21.
    m_captions.insert(size_t(at), captions);
    for (size_t i = 0; i < count; ++i)
        m_captionStart[size_t(first) + i] = at + starts[i];
    for (size_t i = size_t(last) + 1; i < m_captionStart.size(); ++i)
        m_captionStart[i] += quint32(captions.size());
    m_unread -= int(count);
}

// Descends through the last child at each level; since children come after their parents, the
// deepest last child is the subtree's largest index. Example: year 0 with months 1 and 5, and
// month 5 with examinations 6..8, gives 0 → 5 → 8.
int RecordTreeModel::lastDescendant(int node) const
{
    if (!exists(node))
        return -1;
    int last = node;
    for (const std::vector<quint32>* children = childrenOf(m_id[size_t(node)]);
         children && !children->empty(); children = childrenOf(children->back()))
        last = std::max(last, nodeOfId(children->back()));
    return last;
}

int RecordTreeModel::appendNode(int parentNode, const QString& caption, int icon, int selectedIcon)
{
    if (parentNode != -1) {
        // Only a node on the path from the root to the last node can take the new last row.
        bool onLastPath = false;
        // Walks up from the last node. Example: with last node 8 under month 5 under year 0,
        // parents 8, 5 and 0 qualify, but month 1 does not.
        for (int walk = nodeCount() - 1; walk >= 0; walk = m_parent[size_t(walk)]) {
            if (walk == parentNode) {
                onLastPath = true;
                break;
            }
        }
        if (!onLastPath)
            return -1;
    }
    const std::vector<quint32>* siblings = childrenOf(idOfParent(parentNode));
    // The new row is the parent's child count, 0 for a parent without children. beginInsertRows
    // receives it before push makes it true.
    const int row = siblings ? int(siblings->size()) : 0;
    beginInsertRows(indexFor(parentNode), row, row);
    push(parentNode, caption.toUtf8(), icon, selectedIcon);
    endInsertRows();
    return nodeCount() - 1;
}

void RecordTreeModel::removeNodes(int first, int last)
{
    // The guard's destructor turns reading back on at every exit, including the early return for
    // an empty range.
    m_mayRead = false;
    struct MayReadAgain
    {
        bool& flag;
        ~MayReadAgain() { flag = true; }
    } again{m_mayRead};
    // Bounds outside the tree are clamped: first -3 and last 99 with 50 nodes give 0..49.
    first = std::max(first, 0);
    last = std::min(last, nodeCount() - 1);
    if (first > last)
        return;
    // The nodes go with their subtrees, so the run removed may reach past last.
    int end = last;
    // Example: removing month 1 with examinations 2..4 (first = last = 1) gives end 4.
    for (int node = first; node <= last; ++node)
        end = std::max(end, lastDescendant(node));
    // Highest index first, like removing native tree items one by one; only the nodes whose
    // parent stays are taken from a parent, the others go with them.
    for (int node = last; node >= first; --node) {
        const int parent = m_parent[size_t(node)];
        // A parent always has a lower index than its child, so parent >= first means the parent is
        // removed too. Its children are then not announced on their own.
        if (parent >= first)
            continue;
        std::vector<quint32>& siblings = *childrenOf(idOfParent(parent));
        const int row = m_row[size_t(node)];
        beginRemoveRows(indexFor(parent), row, row);
        siblings.erase(siblings.begin() + row);
        // Later siblings move up one row, and their stored rows are rewritten so indexFor stays
        // right; removing row 1 of 4 renumbers rows 2 and 3 to 1 and 2.
        for (size_t i = size_t(row); i < siblings.size(); ++i)
            m_row[size_t(nodeOfId(siblings[i]))] = qint32(i);
        endRemoveRows();
    }
    // Storage is dropped only after every notification, so the node indices used above still match
    // the arrays.
    eraseNodes(first, end);
}

// Drops the storage of nodes first..end, already unlinked from their parents, and renumbers the
// nodes after them.
void RecordTreeModel::eraseNodes(int first, int end)
{
    const int removed = end - first + 1;
    // Removing hash entries could leave the cached pointer on a removed list.
    m_lastSiblings = nullptr;
    // m_unread loses the unread nodes among those erased.
    m_unread -= int(std::count(m_unreadNode.begin() + first, m_unreadNode.begin() + end + 1, true));
    for (int node = first; node <= end; ++node)
        m_children.remove(m_id[size_t(node)]);
    const quint32 captionFrom = m_captionStart[size_t(first)];
    const quint32 captionTo =
        end + 1 < nodeCount() ? m_captionStart[size_t(end) + 1] : quint32(m_captions.size());
    // The captions of first..end lie together, so one erase removes them all.
    m_captions.erase(captionFrom, captionTo - captionFrom);
    auto eraseRange = [&](auto& values) { values.erase(values.begin() + first, values.begin() + end + 1); };
    eraseRange(m_parent);
    eraseRange(m_row);
    eraseRange(m_id);
    eraseRange(m_captionStart);
    eraseRange(m_icon);
    eraseRange(m_selectedIcon);
    eraseRange(m_unreadNode);
    for (size_t i = size_t(first); i < m_parent.size(); ++i) {
        // Only parents above end move down, and no survivor has a parent inside the range.
        // Example: erasing 5..7 turns parent 9 into 6 and leaves parent 2 as it is.
        if (m_parent[i] > end)
            m_parent[i] -= removed;
        m_captionStart[i] -= captionTo - captionFrom;
    }
}

void RecordTreeModel::setNodeIcons(int node, int icon, int selectedIcon)
{
    if (!exists(node))
        return;
    // The node's run is read first, so a later read cannot overwrite the icons set here.
    ensureRead(node);
    m_icon[size_t(node)] = qint8(icon);
    m_selectedIcon[size_t(node)] = qint8(selectedIcon);
    const QModelIndex index = indexFor(node);
    Q_EMIT dataChanged(index, index, {Qt::DecorationRole, IconRole, SelectedIconRole});
}

void RecordTreeModel::setIconPictures(const QList<QIcon>& pictures)
{
    // Cached decorations were built from the old pictures; the change is reported for the root
    // rows only.
    m_pictures = pictures;
    m_decorations.clear();
    const int roots = rowCount();
    if (roots > 0)
        Q_EMIT dataChanged(index(0, 0), index(roots - 1, 0), {Qt::DecorationRole});
}

QIcon RecordTreeModel::decoration(int icon, int selectedIcon) const
{
    if (icon < 0 || icon >= m_pictures.size())
        return {};
    // The key packs both indices and stays distinct while selectedIcon is 0..15; icon 4 with
    // selected icon 5 gives 69.
    const int key = icon * 16 + selectedIcon;
    auto cached = m_decorations.constFind(key);
    if (cached != m_decorations.constEnd())
        return *cached;
    QIcon combined;
    for (const QSize& size : m_pictures[icon].availableSizes())
        combined.addPixmap(m_pictures[icon].pixmap(size), QIcon::Normal);
    // A selected icon outside the pictures leaves only the normal-mode pixmaps.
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
    quint32 parentId = kRootId;
    // The parent is checked through nodeOf first, so a stale or foreign index yields no child.
    if (parent.isValid()) {
        if (nodeOf(parent) < 0)
            return {};
        parentId = quint32(parent.internalId());
    }
    const std::vector<quint32>* children = childrenOf(parentId);
    if (!children || row >= int(children->size()))
        return {};
    return createIndex(row, 0, quintptr((*children)[size_t(row)]));
}

QModelIndex RecordTreeModel::parent(const QModelIndex& child) const
{
    const int node = nodeOf(child);
    // A root's parent is -1, for which indexFor returns the invalid index, the invisible root.
    return node < 0 ? QModelIndex() : indexFor(m_parent[size_t(node)]);
}

int RecordTreeModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 has children.
    if (parent.column() > 0)
        return 0;
    quint32 parentId = kRootId;
    if (parent.isValid()) {
        if (nodeOf(parent) < 0)
            return 0;
        parentId = quint32(parent.internalId());
    }
    const std::vector<quint32>* children = childrenOf(parentId);
    return children ? int(children->size()) : 0;
}

int RecordTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant RecordTreeModel::data(const QModelIndex& index, int role) const
{
    const int node = nodeOf(index);
    if (node < 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return caption(node);
    case Qt::DecorationRole: {
        // icon() and selectedIcon() may read the node's unread run before the decoration is built.
        const QIcon picture = decoration(icon(node), selectedIcon(node));
        return picture.isNull() ? QVariant() : QVariant(picture);
    }
    case IconRole:
        return icon(node);
    case SelectedIconRole:
        return selectedIcon(node);
    case NodeIndexRole:
        return node;
    default:
        return {};
    }
}

Qt::ItemFlags RecordTreeModel::flags(const QModelIndex& index) const
{
    // An index whose node no longer exists gets no flags.
    return nodeOf(index) >= 0 ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace tavrik
