#include "ui/records/RecordCommandHandler.h"

#include "store/LibraryDamage.h"
#include "store/RecordCommands.h"
#include "store/ReportLibrary.h"
#include "ui/records/DeletionProgressWindow.h"
#include "ui/records/RecordDisplayPanel.h"
#include "ui/records/RecordPage.h"

#include <QApplication>

#include <memory>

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
        remove(node, *command != RecordCommand::DeleteItem);
}

void RecordCommandHandler::remove(int node, bool showProgress)
{
    Deletion deletion;
    {
        WaitCursor wait;
        ReportLibrary& library = *m_page.library();
        const bool wanted = !m_removedWanted || m_removedWanted();
        const QList<LibraryItem> doomed =
            wanted ? library.items(node, library.subtreeEnd(node), false) : QList<LibraryItem>();
        // A month or a year takes long enough to want a progress bar; the window is modal, and
        // no event is handled until the deletion is over, so nothing else changes the library.
        std::unique_ptr<DeletionProgressWindow> progress;
        if (showProgress) {
            progress = std::make_unique<DeletionProgressWindow>(&m_page);
            progress->open();
        }
        deletion = deleteSubtree(library, node, [&progress](int percent) {
            if (progress)
                progress->setPercent(percent);
        });
        if (deletion.removed > 0) {
            Q_EMIT nodesRemoved(node, deletion.removed);
            if (wanted)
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
        tellDeletionFailed(m_context.prompts, deletion.fault);
    else if (m_page.library()->takeIndexDamageNotice())
        tellIndexDamaged(m_context.prompts);
}

} // namespace tavrik
