#pragma once

#include "personal/PersonalCommands.h"

#include <QTreeWidget>
#include <optional>

class QMenu;

namespace tavrik {

// A tree of the personal template editor: organs with their diseases, or the flat list of
// remarks. Each item carries its 1-based position and its picture number (organ 0 collapsed,
// 2 expanded; disease or remark 4; the selected picture is the next number). Labels are
// edited only through "重命名"; the right button opens the item menu below the clicked row.
class PersonalTree : public QTreeWidget
{
    Q_OBJECT
public:
    enum Command
    {
        Rename,
        Shift,
        MoveBefore,
        MoveAfter,
        Delete
    };

    static constexpr int kPositionRole = Qt::UserRole;
    static constexpr int kPictureRole = Qt::UserRole + 1;
    static constexpr int kRowHeight = 30;

    PersonalTree(bool remarks, QWidget* parent = nullptr);

    // Rebuilt trees have every organ collapsed and no current item.
    void rebuild(const QList<OrganListing>& organs);
    void rebuild(const QStringList& remarks);

    PersonalItem itemOf(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* findItem(const PersonalItem& item) const;
    // Removes the item without making another one current, renumbering its siblings.
    void removeItem(QTreeWidgetItem* item);
    void collapseOrgans();

    // Starts editing the current item's label; labelEdited follows when editing ends.
    void startRename();

    QMenu* itemMenu() const { return m_menu; }
    // Where the item menu opens for a right click at pos (viewport coordinates).
    QPoint menuPosition(QPoint pos) const;

Q_SIGNALS:
    void commandChosen(tavrik::PersonalTree::Command command);
    // The label of item (as it was before editing) now reads typed.
    void labelEdited(QTreeWidgetItem* item, const tavrik::PersonalItem& before, const QString& typed);
    // The keyboard focus went elsewhere (not to a popup menu).
    void focusLost();

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QTreeWidgetItem* addItem(QTreeWidgetItem* parent, const QString& name, int position, int picture);
    void setPicture(QTreeWidgetItem* item, int picture);
    void onExpandedChanged(QTreeWidgetItem* item, bool expanded);
    void openMenu(QPoint pos);
    void forgetRename();

    bool m_remarks;
    bool m_rebuilding = false;
    QMenu* m_menu = nullptr;
    QTreeWidgetItem* m_renaming = nullptr;
    std::optional<PersonalItem> m_renamed;
};

} // namespace tavrik
