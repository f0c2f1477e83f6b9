#include "ui/records/RecordCommandHandler.h"

#include "store/RecordCommands.h"
#include "store/ReportLibrary.h"
#include "ui/records/RecordDisplayPanel.h"
#include "ui/records/RecordPage.h"

#include <QApplication>

namespace tavrik {

namespace {

// The wait cursor for the lifetime of the guard, restored on every way out.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

RecordCommandHandler::RecordCommandHandler(AppContext& context, RecordPage& page)
    : QObject(&page), m_context(context), m_page(page)
{
}

void RecordCommandHandler::run(const QString& caption, int node)
{
    const std::optional<RecordCommand> command = recordCommandOf(caption);
    ReportLibrary* library = m_page.library();
    if (!command || !library || !library->isOpen() || node < 0)
        return;
    if (!isDeletion(*command)) {
        showCount(*library, m_context.prompts, *command, node);
        return;
    }
    if (confirmDeletion(m_context.prompts, *command))
        remove(node);
}

void RecordCommandHandler::remove(int node)
{
    Deletion deletion;
    {
        WaitCursor wait;
        ReportLibrary& library = *m_page.library();
        const QList<LibraryItem> doomed = library.items(node, library.subtreeEnd(node), false);
        deletion = deleteSubtree(library, node);
        if (deletion.removed > 0) {
            Q_EMIT nodesRemoved(node, deletion.removed);
            Q_EMIT examinationsRemoved(doomed);
        }
        if (deletion.nodeToSelect >= 0) {
            m_page.selectNode(deletion.nodeToSelect);
            m_page.showRecord(deletion.nodeToSelect);
        } else if (deletion.removed > 0) {
            // Nothing is left to select: the deleted record must not stay on the page.
            m_page.display()->showFolder(m_context.clock.now());
        }
    }
    // A failure that went unsaid would leave the doctor believing the records gone.
    if (deletion.failed)
        tellDeletionFailed(m_context.prompts);
}

} // namespace tavrik
