#pragma once

#include "app/AppContext.h"
#include "store/LibraryItem.h"

#include <QObject>

#include <functional>

namespace tavrik {

class RecordPage;

// Runs the record tree's context commands on the record page: the three counts, and the three
// deletions with their questions, the wait cursor (and for a month or a year a progress bar), and
// the node selected and shown afterwards.
class RecordCommandHandler : public QObject
{
    Q_OBJECT
public:
    RecordCommandHandler(AppContext& context, RecordPage& page);

    // A command caption from the context menu ("删除此项", "统计此月人数", ...) for node.
    void run(const QString& caption, int node);
    // Whether anyone needs the examinations a deletion removes (examinationsRemoved): reading a
    // year's rows before deleting them takes time, so they are read only when wanted (always
    // when no one answers).
    void setRemovedExaminationsWanted(std::function<bool()> wanted) { m_removedWanted = std::move(wanted); }

Q_SIGNALS:
    // Nodes first..first + count - 1 were deleted and the later ones renumbered.
    void nodesRemoved(int first, int count);
    // The examinations of a removed subtree, as they were stored (without texts and pictures).
    void examinationsRemoved(const QList<tavrik::LibraryItem>& items);

private:
    void remove(int node, bool showProgress);

    AppContext& m_context;
    RecordPage& m_page;
    std::function<bool()> m_removedWanted;
};

} // namespace tavrik
