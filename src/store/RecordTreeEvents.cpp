/*
 * Turns tree expand and collapse events into library updates, and supplies each node kind's
 * context-menu captions. Expanding or collapsing always writes the expanded flag through the
 * library. The folder icons are swapped only when the node shows the plain closed or open folder,
 * not its selected form. nodeKind tells the kind from the icon and the parent, and commandsFor and
 * allNodeCommands both read one caption table.
 */
#include "store/RecordTreeEvents.h"

#include "store/ReportLibrary.h"

namespace tavrik {

namespace {

struct KindCommands
{
    NodeKind kind;
    const char16_t* count;
    const char16_t* remove;
};

// Holds one entry per kind, in the order day, month, year; allNodeCommands lists the captions in
// this order.
constexpr KindCommands kCommands[] = {
    {NodeKind::Examination, u"统计此日人数", u"删除此项"},
    {NodeKind::Month, u"统计此月人数", u"删除此月全部记录"},
    {NodeKind::Year, u"统计此年人数", u"删除此年全部记录"},
};

} // namespace

bool expandNode(ReportLibrary& library, int node)
{
    if (library.tree().icon(node) == ClosedFolderIcon)
        return library.setNodeState(node, true, OpenFolderIcon, OpenFolderSelectedIcon);
    return library.setNodeExpanded(node, true); // only "展开项目": the icons stay as stored
}

bool collapseNode(ReportLibrary& library, int node)
{
    if (library.tree().icon(node) == OpenFolderIcon)
        return library.setNodeState(node, false, ClosedFolderIcon, ClosedFolderSelectedIcon);
    return library.setNodeExpanded(node, false);
}

bool liesWithin(const RecordTreeModel& tree, int node, int ancestor)
{
    if (ancestor < 0)
        return false;
    // parentNodeOf gives -1 above a root and -2 for a missing node, so the walk ends after a root,
    // or at once when node does not exist.
    for (int walk = node; walk >= 0; walk = tree.parentNodeOf(walk)) {
        if (walk == ancestor)
            return true;
    }
    return false;
}

NodeKind nodeKind(const RecordTreeModel& tree, int node)
{
    if (tree.icon(node) < ClosedFolderIcon)
        return NodeKind::Examination;
    // A folder with no parent is a root, which is a year.
    return tree.parentNodeOf(node) >= 0 ? NodeKind::Month : NodeKind::Year;
}

NodeCommands commandsFor(NodeKind kind)
{
    for (const KindCommands& entry : kCommands) {
        if (entry.kind == kind)
            return {QString::fromUtf16(entry.count), QString::fromUtf16(entry.remove)};
    }
    // This is reached only for a kind missing from the table, and it yields two empty captions.
    return {};
}

QStringList allNodeCommands()
{
    QStringList captions;
    for (const KindCommands& entry : kCommands)
        captions << QString::fromUtf16(entry.count);
    for (const KindCommands& entry : kCommands)
        captions << QString::fromUtf16(entry.remove);
    return captions;
}

} // namespace tavrik
