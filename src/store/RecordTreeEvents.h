#pragma once

#include <QString>
#include <QStringList>

namespace tavrik {

class RecordTreeModel;
class ReportLibrary;

// What the record page does when a tree node is expanded or collapsed, and which context
// commands fit a node. The caller ignores expand and collapse while the tree is loading.

// Stores "展开项目" true; a node showing the closed folder (4) is stored and shown open (6 / 7).
// False when there is no such row.
bool expandNode(ReportLibrary& library, int node);
// Stores "展开项目" false; a node showing the open folder (6) is stored and shown closed (4 / 5).
bool collapseNode(ReportLibrary& library, int node);

// Whether node is ancestor or lies below it (walking the parents up to a year node).
bool liesWithin(const RecordTreeModel& tree, int node, int ancestor);

enum class NodeKind
{
    Examination,
    Month,
    Year
};
// An examination shows a patient icon (below 4); a folder with a parent is a month.
NodeKind nodeKind(const RecordTreeModel& tree, int node);

// The counting and the deletion command of a node kind, as the context menu shows them.
struct NodeCommands
{
    QString count;
    QString remove;
};
NodeCommands commandsFor(NodeKind kind);
// Every command caption, counting commands first (day, month, year), then the deletions.
QStringList allNodeCommands();

} // namespace tavrik
