#pragma once

#include "store/IndexedWrites.h"

#include <QString>

#include <functional>
#include <optional>

namespace tavrik {

class Prompts;
class ReportLibrary;

// The counting and deletion commands of the record tree's context menu, each acting on one node.
enum class RecordCommand
{
    CountDay,
    CountMonth,
    CountYear,
    DeleteItem,
    DeleteMonth,
    DeleteYear,
};

// The command a menu caption names ("统计此日人数", "删除此月全部记录", ...).
std::optional<RecordCommand> recordCommandOf(const QString& caption);
bool isDeletion(RecordCommand command);

// Examinations of examination e's day under e's month only (captions starting with the day and
// the dash), of month m, and of year y.
int countDay(ReportLibrary& library, int examination);
int countMonth(ReportLibrary& library, int month);
int countYear(ReportLibrary& library, int year);

// Runs a counting command on node and shows its count titled "提示"; false for a deletion.
bool showCount(ReportLibrary& library, Prompts& prompts, RecordCommand command, int node);

// Asks the question of a month or year deletion (title "询问"); only Yes goes on. Deleting one
// examination asks nothing.
bool confirmDeletion(Prompts& prompts, RecordCommand command);

struct Deletion
{
    int removed = 0;                     // rows removed with the node's subtree; 0 when nothing went
    int nodeToSelect = -1;               // -1 when no node is left to select
    bool failed = false;                 // the node was there but the database could not be written
    WriteFault fault = WriteFault::None; // why, when it failed
};

// How far a deletion has come, in percent, rising; 100 once it is done. Called from inside the
// database engine while it works: the callee may paint, but must not touch the library.
using DeletionProgress = std::function<void(int percent)>;

// Removes node a's subtree from table and tree in one transaction and renumbers the later rows.
// The node selected afterwards is a when a next sibling moved into its place, else a - 1.
Deletion deleteSubtree(ReportLibrary& library, int a, const DeletionProgress& progress = {});

// Tells that a deletion failed and removed nothing, and why (title "错误", warning icon).
void tellDeletionFailed(Prompts& prompts, WriteFault fault);

} // namespace tavrik
