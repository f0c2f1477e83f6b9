#pragma once

#include "app/AppContext.h"

#include <QWidget>

class QMenu;

namespace tavrik {

class HintLine;
class RecordArchiving;
class RecordCommandHandler;
class RecordDisplayPanel;
class RecordTreeView;
class ReportLibrary;
class SearchPanel;

// Page "记录": the record tree of the open report database beside a read-only copy of the report
// form showing the chosen examination. Expanding and collapsing is remembered in the table; the
// tree's context menu offers the counting and deletion commands that fit the selected node.
class RecordPage : public QWidget
{
    Q_OBJECT
public:
    RecordPage(AppContext& context, HintLine* hintLine, QWidget* parent = nullptr);

    // The report database whose tree the page shows (not owned; null: none).
    void setLibrary(ReportLibrary* library);
    ReportLibrary* library() const { return m_library; }

    RecordTreeView* tree() const { return m_tree; }
    RecordDisplayPanel* display() const { return m_display; }
    QMenu* nodeMenu() const { return m_nodeMenu; }
    SearchPanel* searchPanel() const { return m_searchPanel; }
    RecordCommandHandler* commands() const { return m_commands; }
    RecordArchiving* archiving() const { return m_archiving; }

    // Shows node's examination, or empties the page for a year or month node.
    void showRecord(int node);
    // Selects a node as the program does (the display is not changed by it).
    void selectNode(int node);
    // A search hit: selects the node, expands it and shows it.
    void openNode(int node);

    // The record number (row position) and caption of the examination shown; 0 and empty before any.
    int shownRecordNumber() const { return m_shownRecordNumber; }
    const QString& shownRecordCaption() const { return m_shownRecordCaption; }

Q_SIGNALS:
    // A context menu command chosen for a node: its caption ("删除此项", "统计此月人数", ...).
    void recordCommand(const QString& caption, int node);
    // showRecord has filled or emptied the display.
    void recordShown();

private:
    void createNodeMenu();
    void onExpanded(const QModelIndex& index);
    void onCollapsed(const QModelIndex& index);
    void popupNodeMenu(QPoint mouse);
    int nodeOf(const QModelIndex& index) const;
    bool treeIsLoading() const;

    AppContext& m_context;
    HintLine* m_hintLine;
    ReportLibrary* m_library = nullptr;
    RecordTreeView* m_tree = nullptr;
    RecordDisplayPanel* m_display = nullptr;
    QMenu* m_nodeMenu = nullptr;
    SearchPanel* m_searchPanel = nullptr;
    RecordCommandHandler* m_commands = nullptr;
    RecordArchiving* m_archiving = nullptr;
    int m_menuNode = -1;
    int m_shownRecordNumber = 0;
    QString m_shownRecordCaption;
};

} // namespace tavrik
