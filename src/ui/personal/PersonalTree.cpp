/*
 * A QTreeWidget showing either organs with their diseases or a flat list of remarks. Each item's
 * position and picture number are kept in data roles. rebuild fills the tree from store listings.
 * itemOf and findItem convert between tree items and PersonalItem values by comparing label text.
 * removeItem renumbers positions, and the expand handlers swap organ pictures. m_rebuilding stops
 * picture changes while a rebuild runs. The item menu emits commandChosen. A rename runs from
 * startRename to closeEditor, which emits labelEdited with the identity the item had before
 * editing.
 */
#include "ui/personal/PersonalTree.h"

#include "ui/records/RecordTreeView.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

namespace tavrik {

namespace {

struct MenuEntry
{
    PersonalTree::Command command;
    const char16_t* caption;
    bool separatorBefore;
};

// The menu's order: separators come before the shift entry and before the delete entry.
constexpr MenuEntry kMenuEntries[] = {
    {PersonalTree::Rename, u"重命名", false},           {PersonalTree::Shift, u"平移此项", true},
    {PersonalTree::MoveBefore, u"移动到此项前", false}, {PersonalTree::MoveAfter, u"移动到此项后", false},
    {PersonalTree::Delete, u"删除此项", true},
};

// Pictures by number / 2: organ collapsed, organ expanded, disease or remark. The record
// tree's folders serve the organs.
QIcon pictureIcon(int picture)
{
    // Folder icons are loaded once. Picture 0 uses folders 4 and 5, and picture 2 uses folders 6
    // and 7, for normal and selected.
    static const QList<QIcon> folders = RecordTreeView::iconPictures();
    static const QIcon leaf = [] {
        QIcon icon;
        const QIcon file = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
        icon.addPixmap(file.pixmap(16, QIcon::Normal), QIcon::Normal);
        icon.addPixmap(file.pixmap(16, QIcon::Selected), QIcon::Selected);
        return icon;
    }();
    if (picture >= 4)
        return leaf;
    QIcon icon;
    icon.addPixmap(folders[4 + picture].pixmap(16), QIcon::Normal);
    icon.addPixmap(folders[5 + picture].pixmap(16), QIcon::Selected);
    return icon;
}

// Every row is kRowHeight pixels high, so the item menu can open just below the clicked row.
class RowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The width comes from the default hint. Only the height is fixed.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), PersonalTree::kRowHeight);
    }
};

} // namespace

PersonalTree::PersonalTree(bool remarks, QWidget* parent) : QTreeWidget(parent), m_remarks(remarks)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Labels can't be edited from a click. startRename makes its item editable for one edit only.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setItemDelegate(new RowDelegate(this));
    if (remarks)
        setRootIsDecorated(false);

    m_menu = new QMenu(this);
    m_menu->setObjectName(remarks ? QStringLiteral("个人备注树菜单") : QStringLiteral("个人模板树菜单"));
    for (const MenuEntry& entry : kMenuEntries) {
        if (entry.separatorBefore)
            m_menu->addSeparator();
        const Command command = entry.command;
        // Each action captures its own command value.
        m_menu->addAction(QString::fromUtf16(entry.caption), this,
                          [this, command] { emit commandChosen(command); });
    }

    connect(this, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { onExpandedChanged(item, true); });
    connect(this, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { onExpandedChanged(item, false); });
    connect(this, &QWidget::customContextMenuRequested, this, &PersonalTree::openMenu);
}

QTreeWidgetItem* PersonalTree::addItem(QTreeWidgetItem* parent, const QString& name, int position,
                                       int picture)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, name);
    item->setData(0, kPositionRole, position);
    setPicture(item, picture);
    return item;
}

void PersonalTree::setPicture(QTreeWidgetItem* item, int picture)
{
    item->setData(0, kPictureRole, picture);
    item->setIcon(0, pictureIcon(picture));
}

// Drawing waits until the tree is complete, and building it changes no organ picture.
void PersonalTree::rebuild(const QList<OrganListing>& organs)
{
    forgetRename();
    m_rebuilding = true;
    setUpdatesEnabled(false);
    clear();
    for (int i = 0; i < organs.size(); ++i) {
        // Positions are 1-based. Organs start with picture 0, and diseases use picture 4.
        QTreeWidgetItem* organ = addItem(nullptr, organs[i].organ, i + 1, 0);
        for (int d = 0; d < organs[i].diseases.size(); ++d)
            addItem(organ, organs[i].diseases[d], d + 1, 4);
    }
    setUpdatesEnabled(true);
    m_rebuilding = false;
}

void PersonalTree::rebuild(const QStringList& remarks)
{
    forgetRename();
    m_rebuilding = true;
    setUpdatesEnabled(false);
    clear();
    for (int i = 0; i < remarks.size(); ++i)
        addItem(nullptr, remarks[i], i + 1, 4);
    setUpdatesEnabled(true);
    m_rebuilding = false;
}

// A label being edited goes with its item when the tree is rebuilt.
void PersonalTree::forgetRename()
{
    m_renaming = nullptr;
    m_renamed.reset();
}

PersonalItem PersonalTree::itemOf(const QTreeWidgetItem* item) const
{
    if (m_remarks)
        return PersonalItem::remarkItem(item->text(0));
    // A picture above 3 marks a disease. A disease with no parent gives an empty organ name.
    if (item->data(0, kPictureRole).toInt() > 3)
        return PersonalItem::diseaseItem(item->parent() ? item->parent()->text(0) : QString(), item->text(0));
    return PersonalItem::organItem(item->text(0));
}

QTreeWidgetItem* PersonalTree::findItem(const PersonalItem& wanted) const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = topLevelItem(i);
        // Organs and remarks match a top-level label. A disease matches its organ first, then a
        // child's label. The first match wins.
        if (wanted.kind != PersonalItem::Disease && top->text(0) == wanted.name)
            return top;
        if (wanted.kind == PersonalItem::Disease && top->text(0) == wanted.organ) {
            for (int d = 0; d < top->childCount(); ++d) {
                if (top->child(d)->text(0) == wanted.name)
                    return top->child(d);
            }
        }
    }
    return nullptr;
}

void PersonalTree::removeItem(QTreeWidgetItem* item)
{
    QTreeWidgetItem* parent = item->parent();
    {
        // The tree's own signals are held back while the item is deleted and the current item is
        // cleared.
        const QSignalBlocker quiet(this);
        delete item;
        setCurrentItem(nullptr);
    }
    // The remaining siblings are numbered 1 to count again. Removing position 2 of 4 leaves 1, 2
    // and 3.
    const int count = parent ? parent->childCount() : topLevelItemCount();
    for (int i = 0; i < count; ++i)
        (parent ? parent->child(i) : topLevelItem(i))->setData(0, kPositionRole, i + 1);
}

void PersonalTree::collapseOrgans()
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        topLevelItem(i)->setExpanded(false);
}

void PersonalTree::onExpandedChanged(QTreeWidgetItem* item, bool expanded)
{
    // Pictures above 3 never change. Expanding and collapsing during a rebuild are ignored.
    if (m_rebuilding || item->data(0, kPictureRole).toInt() > 3)
        return;
    setPicture(item, expanded ? 2 : 0);
    // Expanding an organ when nothing is current makes that organ current.
    if (expanded && !currentItem())
        setCurrentItem(item);
}

QPoint PersonalTree::menuPosition(QPoint pos) const
{
    // Just below the clicked row: the rows are kRowHeight pixels high.
    const QPoint inTree = viewport()->mapTo(this, pos);
    // y is rounded down to the top of its row, then 25 is added. A click at y 47 gives 30 + 25 =
    // 55.
    return mapToGlobal(QPoint(inTree.x(), inTree.y() / kRowHeight * kRowHeight + 25));
}

void PersonalTree::openMenu(QPoint pos)
{
    QTreeWidgetItem* item = itemAt(pos);
    if (!item)
        return;
    // The item is loaded before its menu opens.
    setCurrentItem(item);
    m_menu->popup(menuPosition(pos));
}

void PersonalTree::startRename()
{
    QTreeWidgetItem* item = currentItem();
    if (!item)
        return;
    m_renaming = item;
    m_renamed = itemOf(item);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    editItem(item);
}

void PersonalTree::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTreeWidget::closeEditor(editor, hint);
    // The pending rename is cleared before labelEdited is sent, and an editor closed with no
    // rename pending sends nothing. The signal is sent whatever the end hint was, with the item's
    // text as it then reads.
    QTreeWidgetItem* item = std::exchange(m_renaming, nullptr);
    const std::optional<PersonalItem> before = std::exchange(m_renamed, std::nullopt);
    if (!item || !before)
        return;
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    emit labelEdited(item, *before, item->text(0));
}

void PersonalTree::focusOutEvent(QFocusEvent* event)
{
    QTreeWidget::focusOutEvent(event);
    // Focus lost to a popup, such as the item menu, doesn't count.
    if (event->reason() != Qt::PopupFocusReason)
        emit focusLost();
}

} // namespace tavrik
