/*
 * Builds and runs the part both editor halves share. The constructor places the tree and wires its
 * signals; a subclass then adds labels and boxes through addLabel, addLineBox and addTextBox and
 * finishes with addButtons. Tree menu commands go through runCommand to rename, shift-then-move or
 * delete against the shared store, and a move or delete emits structureChanged. The shift mark is
 * set by Shift, consumed by a move, and dropped by rename, delete or the tree losing focus. Edit
 * mode recolours the labels and the check box, switches the action button between apply and save,
 * and changes the hint texts.
 */
#include "ui/personal/PersonalHalf.h"

#include "report/ReportTypes.h"
#include "ui/window/CaptionLabel.h"
#include "ui/window/HintLine.h"
#include "ui/window/WidgetEvents.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tavrik {

namespace {

// Red marks edit mode on labels and the check box; with it off, labels are black and the check box
// grey.
const QColor kEditColour(255, 0, 0);
const QColor kLabelColour(0, 0, 0);
const QColor kCheckBoxColour(128, 128, 128);

// Only the WindowText role changes, on a copy of the widget's palette, so the other roles keep
// their values.
void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

} // namespace

PersonalHalf::PersonalHalf(const PersonalHalfContext& context, bool remarks, QWidget* parent)
    : QWidget(parent), m_context(context), m_remarks(remarks)
{
    const EditorView view = context.view;
    const PersonalEditorGeometry& geometry = personalEditorGeometry(view);
    m_tree = new PersonalTree(remarks, this);
    m_tree->setGeometry(remarks ? geometry.remarks.tree : geometry.templates.tree);
    nameControl(m_tree, remarks ? QStringLiteral("个人备注树") : QStringLiteral("个人模板树"));
    attachHintOf(m_tree, remarks ? PersonalHint::RemarkTree : PersonalHint::TemplateTree);
    // The page itself clears the hint.
    attachHint(this, context.hintLine, QString());

    // A null current item, as when the tree is emptied, is ignored, so the boxes keep what they
    // show.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (current)
            showItem(m_tree->itemOf(current));
    });
    connect(m_tree, &PersonalTree::commandChosen, this, &PersonalHalf::runCommand);
    connect(m_tree, &PersonalTree::labelEdited, this, &PersonalHalf::finishRename);
    // Losing focus drops the shift mark, so a later move needs a fresh Shift.
    connect(m_tree, &PersonalTree::focusLost, this, [this] { m_mark.reset(); });
    buildBoxMenu();
}

QLabel* PersonalHalf::addLabel(const QString& caption, const QRect& rect)
{
    QLabel* label = makeCaption(caption, rect, this);
    setTextColour(label, kLabelColour);
    // An empty hint, so hovering over a label clears the hint line.
    attachHint(label, m_context.hintLine, QString());
    m_labels.append(label);
    return label;
}

QLineEdit* PersonalHalf::addLineBox(const QString& name, const QRect& rect, PersonalHint hint)
{
    auto* box = new QLineEdit(this);
    box->setGeometry(rect);
    nameControl(box, name);
    attachHintOf(box, hint);
    // A left double-click empties the line box.
    onMouse(box, QEvent::MouseButtonDblClick, Qt::LeftButton, [box](const QMouseEvent&) { box->clear(); });
    return box;
}

QPlainTextEdit* PersonalHalf::addTextBox(const QString& name, const QRect& rect, PersonalHint hint)
{
    auto* box = new QPlainTextEdit(this);
    box->setGeometry(rect);
    box->setTabChangesFocus(true);
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    nameControl(box, name);
    attachHintOf(box, hint);
    // Mouse events of a plain text edit arrive at its viewport, so the double-click is watched
    // there.
    onMouse(box->viewport(), QEvent::MouseButtonDblClick, Qt::LeftButton,
            [box](const QMouseEvent&) { box->clear(); });
    connect(box, &QWidget::customContextMenuRequested, this,
            [this, box](QPoint pos) { openBoxMenu(box, box->viewport()->mapToGlobal(pos)); });
    return box;
}

void PersonalHalf::addButtons(const PersonalHalfGeometry& geometry, const QString& checkCaption)
{
    m_editModeBox = new QCheckBox(checkCaption, this);
    m_editModeBox->setGeometry(geometry.checkBox);
    nameControl(m_editModeBox, checkCaption);
    setTextColour(m_editModeBox, kCheckBoxColour);
    attachHintOf(m_editModeBox, m_remarks ? PersonalHint::RemarkCheckBox : PersonalHint::TemplateCheckBox);
    connect(m_editModeBox, &QCheckBox::toggled, this, &PersonalHalf::setEditMode);

    m_restore = new QPushButton(QStringLiteral("还原"), this);
    m_restore->setGeometry(geometry.restoreButton);
    nameControl(m_restore, m_restore->text());
    attachHintOf(m_restore, m_remarks ? PersonalHint::RemarkRestore : PersonalHint::TemplateRestore);
    connect(m_restore, &QPushButton::clicked, this, [this] { restore(); });

    m_action = new QPushButton(QStringLiteral("调用"), this);
    m_action->setGeometry(geometry.actionButton);
    m_action->setObjectName(m_remarks ? QStringLiteral("备注动作") : QStringLiteral("模板动作"));
    nameControl(m_action, m_action->text());
    attachHintOf(m_action, m_remarks ? PersonalHint::RemarkAction : PersonalHint::TemplateAction);
    // The button's job is chosen at click time from m_editMode: save while editing, otherwise
    // apply.
    connect(m_action, &QPushButton::clicked, this, [this] { m_editMode ? save() : apply(); });
}

void PersonalHalf::showMessage(const QString& text)
{
    m_context.prompts.message(kPromptTitle, text, PromptIcon::None);
}

void PersonalHalf::attachHintOf(QWidget* control, PersonalHint hint)
{
    // The lambda reads m_editMode each time it is called, not when it is attached, so a change of
    // mode changes the text without attaching again.
    const auto text = [this, hint] { return personalHint(hint, m_context.view, m_editMode); };
    attachHint(control, m_context.hintLine, text);
    // Mouse moves over trees and text boxes arrive at their viewports.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
        attachHint(area->viewport(), m_context.hintLine, text);
}

void PersonalHalf::runCommand(PersonalTree::Command command)
{
    switch (command) {
    case PersonalTree::Rename:
        m_mark.reset();
        m_tree->startRename();
        break;
    case PersonalTree::Shift:
        if (QTreeWidgetItem* item = m_tree->currentItem())
            m_mark = m_tree->itemOf(item);
        break;
    case PersonalTree::MoveBefore:
        moveMarked(MoveSide::Before);
        break;
    case PersonalTree::MoveAfter:
        moveMarked(MoveSide::After);
        break;
    case PersonalTree::Delete:
        m_mark.reset();
        deleteCurrent();
        break;
    }
}

void PersonalHalf::moveMarked(MoveSide side)
{
    // std::exchange takes the mark and clears it, so every move attempt consumes the mark, even
    // when there is no current item or the store refuses.
    const std::optional<PersonalItem> marked = std::exchange(m_mark, std::nullopt);
    QTreeWidgetItem* current = m_tree->currentItem();
    if (!marked || !current)
        return;
    const PersonalItem target = m_tree->itemOf(current);
    const CommandOutcome outcome = moveMarkedItem(m_context.store, *marked, target, side);
    // The outcome's message is shown whether or not anything changed.
    if (!outcome.message.isEmpty())
        showMessage(outcome.message);
    if (!outcome.changed)
        return;
    // The tree is rebuilt from the store, and the signal lets the other view rebuild its own.
    rebuildTree();
    emit structureChanged();
    // After the rebuild the organs are collapsed, so the target's parent is expanded before the
    // target is selected again.
    if (QTreeWidgetItem* item = m_tree->findItem(target)) {
        if (item->parent())
            item->parent()->setExpanded(true);
        m_tree->setCurrentItem(item);
    }
    afterMove(*marked);
}

void PersonalHalf::deleteCurrent()
{
    QTreeWidgetItem* item = m_tree->currentItem();
    if (!item)
        return;
    const PersonalItem deleted = m_tree->itemOf(item);
    // A failed change leaves the tree as it was.
    if (!deleteItem(m_context.store, deleted))
        return;
    m_tree->removeItem(item);
    clearBoxesFor(deleted);
    emit structureChanged();
}

void PersonalHalf::finishRename(QTreeWidgetItem* item, const PersonalItem& before, const QString& typed)
{
    const RenameOutcome outcome = renameItem(m_context.store, before, typed);
    if (!outcome.message.isEmpty())
        showMessage(outcome.message);
    const bool changed = outcome.result == RenameResult::Changed;
    {
        // QSignalBlocker silences the tree's signals, including the itemChanged that setText
        // emits, while the name is written back.
        const QSignalBlocker quiet(m_tree);
        // A refused or unchanged rename puts the old name back over what was typed.
        item->setText(0, changed ? outcome.name : before.name);
    }
    if (changed)
        followRename(before, outcome.name);
}

// The labels and the check box show the mode in their colour; the action button its caption.
void PersonalHalf::setEditMode(bool on)
{
    // The mode is stored first, so the hint callbacks and the action button's click read the new
    // value.
    m_editMode = on;
    for (QLabel* label : m_labels)
        setTextColour(label, on ? kEditColour : kLabelColour);
    setTextColour(m_editModeBox, on ? kEditColour : kCheckBoxColour);
    showCaption(m_action, on ? QStringLiteral("保存") : QStringLiteral("调用"));
    // A null result leaves the keyboard focus where it is.
    if (QWidget* box = focusAfterEditModeChange())
        box->setFocus(Qt::OtherFocusReason);
}

void PersonalHalf::buildBoxMenu()
{
    m_boxMenu = new QMenu(this);
    m_boxMenu->setObjectName(QStringLiteral("输入框菜单"));
    QMenu* sizes = m_boxMenu->addMenu(QStringLiteral("字体大小"));
    sizes->setObjectName(QStringLiteral("字体大小"));
    // kTextFontSizes and kTextFontSizeCaptions are read at the same index; each entry emits its
    // point size for the editor to apply to every box.
    for (int entry = 0; entry < int(std::size(kTextFontSizes)); ++entry) {
        const int points = kTextFontSizes[entry];
        sizes->addAction(QString::fromUtf16(kTextFontSizeCaptions[entry]), this,
                         [this, points] { emit fontSizeChosen(points); });
    }
    // m_menuBox is the text box last right-clicked; before any right-click it is null and "清空"
    // does nothing.
    m_boxMenu->addAction(QStringLiteral("清空"), this, [this] {
        if (m_menuBox)
            m_menuBox->clear();
    });
}

void PersonalHalf::openBoxMenu(QPlainTextEdit* box, QPoint globalPosition)
{
    m_menuBox = box;
    m_boxMenu->popup(globalPosition);
}

} // namespace tavrik
