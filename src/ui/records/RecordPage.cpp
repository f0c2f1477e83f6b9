/*
 * Builds the record page from its parts (the tree view, the read-only display, the search panel,
 * the command handler, the print and export wiring, the export strip and the archiving) and routes
 * the tree's signals to them. A mouse click in the tree reaches showRecord, which looks up the
 * node's library item and either fills the display with an examination or empties it, then emits
 * recordShown. Expand and collapse are handed to expandNode and collapseNode, but only once a
 * library is set and its tree has finished loading. The context menu is built once with every
 * command caption, and popupNodeMenu hides all but the two that fit the selected node.
 */
#include "ui/records/RecordPage.h"

#include "store/RecordTreeEvents.h"
#include "store/ReportLibrary.h"
#include "ui/window/HintLine.h"
#include "ui/records/RecordArchiving.h"
#include "ui/records/RecordCommandHandler.h"
#include "ui/records/RecordDisplayPanel.h"
#include "ui/records/RecordExportStrip.h"
#include "ui/records/RecordPageLayout.h"
#include "ui/records/RecordTreeView.h"
#include "ui/records/ReportImageExporting.h"
#include "ui/records/ReportPrinting.h"
#include "ui/records/SearchPanel.h"

#include <QMenu>

namespace tavrik {

RecordPage::RecordPage(AppContext& context, HintLine* hintLine, QWidget* parent)
    : QWidget(parent), m_context(context), m_hintLine(hintLine)
{
    // The compact and large layouts give different rectangles; the same LayoutKind is also passed
    // to the display panel.
    const RecordPageLayout& layout = recordPageLayout(context.layout);
    m_tree = new RecordTreeView(this);
    m_tree->setGeometry(layout.tree);
    nameControl(m_tree, QStringLiteral("记录树"));
    m_display = new RecordDisplayPanel(context.layout, context.clock.now(), this);
    // Neither the tree nor the stored record has hints: the mouse over them empties the line.
    attachEmptyHints(m_tree, hintLine);
    attachEmptyHints(m_display, hintLine);
    // The menu is parented to the tree, so it must be created after m_tree exists.
    createNodeMenu();

    // Only selections made with the mouse arrive here, because the view emits nodeClicked for
    // nothing else.
    connect(m_tree, &RecordTreeView::nodeClicked, this, &RecordPage::showRecord);
    connect(m_tree, &RecordTreeView::expanded, this, &RecordPage::onExpanded);
    connect(m_tree, &RecordTreeView::collapsed, this, &RecordPage::onCollapsed);
    connect(m_tree, &RecordTreeView::contextMenuRequested, this, &RecordPage::popupNodeMenu);

    // The search below the tree, and the context commands; a deletion renumbers the listed hits.
    m_searchPanel = new SearchPanel(context, hintLine, this);
    m_searchPanel->setGeometry(layout.searchPanel);
    connect(m_searchPanel, &SearchPanel::hitChosen, this, &RecordPage::openNode);
    m_commands = new RecordCommandHandler(context, *this);
    connect(this, &RecordPage::recordCommand, m_commands, &RecordCommandHandler::run);
    connect(m_commands, &RecordCommandHandler::nodesRemoved, m_searchPanel, &SearchPanel::nodesRemoved);
    // addRecordPrinting returns the print control whose export action attachRecordExport enables
    // and connects, so printing has to be wired first.
    attachRecordExport(context, hintLine, addRecordPrinting(context, hintLine, this), this);
    // The page keeps no pointer to the strip.
    new RecordExportStrip(context, hintLine, *this);
    m_archiving = new RecordArchiving(context, *this, hintLine);
}

void RecordPage::setLibrary(ReportLibrary* library)
{
    m_library = library;
    // A null library also detaches the tree's model, so the tree shows nothing.
    m_tree->setRecordModel(library ? &library->tree() : nullptr);
    m_searchPanel->setLibrary(library);
}

// Counting commands, a separator, then the deletions; popupNodeMenu shows the two that fit.
void RecordPage::createNodeMenu()
{
    m_nodeMenu = new QMenu(m_tree);
    nameControl(m_nodeMenu, QStringLiteral("记录右键"));
    const QStringList commands = allNodeCommands();
    for (int i = 0; i < commands.size(); ++i) {
        // The separator goes before the second half of the captions: with 4 captions, it comes
        // just before the third.
        if (i == commands.size() / 2)
            m_nodeMenu->addSeparator();
        QAction* action = m_nodeMenu->addAction(commands[i]);
        connect(action, &QAction::triggered, this,
                [this, caption = commands[i]] { Q_EMIT recordCommand(caption, m_menuNode); });
    }
}

int RecordPage::nodeOf(const QModelIndex& index) const
{
    // With no library, every index maps to -1.
    return m_library ? m_library->tree().nodeOf(index) : -1;
}

bool RecordPage::treeIsLoading() const
{
    // A missing library counts as loading, so the handlers below never reach *m_library without
    // one.
    return !m_library || m_library->tree().isLoading();
}

void RecordPage::showRecord(int node)
{
    if (!m_library || !m_library->isOpen())
        return;
    const std::optional<LibraryItem> item = m_library->item(node);
    if (!item)
        return;
    // Only the two patient icons mark an examination; any other icon is a folder node, and the
    // page is emptied for it.
    if (item->icon == MaleIcon || item->icon == OtherSexIcon) {
        // item->index counts from 0 while the shown number counts from 1: index 0 gives record
        // number 1.
        m_shownRecordNumber = item->index + 1;
        m_shownRecordCaption = item->caption;
        m_display->showExamination(*item);
    } else {
        m_display->showFolder(m_context.clock.now());
    }
    // Emitted for both an examination and a folder, but not when the node has no item or no
    // library is open.
    Q_EMIT recordShown();
}

void RecordPage::selectNode(int node)
{
    m_tree->selectNode(node);
}

void RecordPage::openNode(int node)
{
    if (!m_library)
        return;
    // selectNode also opens the node's ancestors, so the hit is visible before it is expanded.
    m_tree->selectNode(node);
    // Like the native tree, expanding a node without children does nothing.
    const QModelIndex index = m_library->tree().indexOfNode(node);
    if (m_library->tree().hasChildren(index))
        m_tree->expand(index);
    showRecord(node);
}

void RecordPage::onExpanded(const QModelIndex& index)
{
    // Expansions made while the tree is still loading are not passed to expandNode.
    if (treeIsLoading())
        return;
    expandNode(*m_library, nodeOf(index));
}

void RecordPage::onCollapsed(const QModelIndex& index)
{
    if (treeIsLoading())
        return;
    const int node = nodeOf(index);
    collapseNode(*m_library, node);
    // The selection cannot stay hidden inside the closed node: it moves to the node, whose
    // page is empty.
    if (liesWithin(m_library->tree(), m_tree->selectedNode(), node)) {
        m_tree->selectNode(node);
        showRecord(node);
    }
}

void RecordPage::popupNodeMenu(QPoint mouse)
{
    // The menu uses the node already selected, not the row under the mouse, because a right press
    // never moves the tree's selection.
    const int node = m_tree->selectedNode();
    if (!m_library || node < 0)
        return;
    // The display is refreshed first, so it matches the node the commands will act on.
    showRecord(node);
    m_menuNode = node;
    const NodeCommands fitting = commandsFor(nodeKind(m_library->tree(), node));
    for (QAction* action : m_nodeMenu->actions()) {
        if (!action->isSeparator())
            action->setVisible(action->text() == fitting.count || action->text() == fitting.remove);
    }
    // Example: with the tree's top at y 100 and the mouse at y 165, the distance is 65, which
    // gives 2 rows, so the menu opens at y 100 + 60 + 22 = 182.
    m_nodeMenu->popup(recordMenuPosition(mouse, m_tree->mapToGlobal(QPoint(0, 0)).y()));
}

} // namespace tavrik
