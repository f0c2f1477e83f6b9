#pragma once

#include "app/Prompts.h"
#include "personal/PersonalCommands.h"
#include "personal/PersonalEditorFont.h"
#include "ui/personal/PersonalEditorGeometry.h"
#include "ui/personal/PersonalEditorHints.h"
#include "ui/personal/PersonalTree.h"

#include <QWidget>
#include <optional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace tavrik {

class HintLine;
class ReportForm;

// What both halves of one editor view work with.
struct PersonalHalfContext
{
    PersonalTemplateStore& store;
    Prompts& prompts;
    ReportForm* form; // the report the editor fills
    EditorView view;
    HintLine* hintLine;
};

// One half of the personal template editor (templates or remarks) on its tab page: the tree
// with its item menu, the boxes, the edit-mode check box, "还原" and the action button
// ("调用" applies, "保存" saves). This class runs what both halves share (rename, shift and
// move, delete, edit mode, box menus, hints); the halves fill in their boxes' rules.
class PersonalHalf : public QWidget
{
    Q_OBJECT
public:
    PersonalHalf(const PersonalHalfContext& context, bool remarks, QWidget* parent);

    PersonalTree* tree() const { return m_tree; }
    QCheckBox* editModeBox() const { return m_editModeBox; }
    QPushButton* restoreButton() const { return m_restore; }
    QPushButton* actionButton() const { return m_action; }
    QList<QLabel*> labels() const { return m_labels; }
    // "字体大小" with its sizes, and "清空" for the text box that was right-clicked.
    QMenu* boxMenu() const { return m_boxMenu; }
    bool editMode() const { return m_editMode; }
    const std::optional<PersonalItem>& shiftMark() const { return m_mark; }

    // Lists the file again; every organ is collapsed afterwards.
    virtual void rebuildTree() = 0;
    // Rebuilds the tree and forgets the remembered names and the shift mark (another view
    // moved or deleted an item).
    virtual void rebuildAndForget() = 0;
    // Another view saved item: rebuild, and show what was saved if the boxes name it.
    virtual void followSave(const PersonalItem& item) = 0;
    // The boxes whose font the view's size sets.
    virtual QList<QWidget*> boxes() const = 0;

Q_SIGNALS:
    // A move or a delete changed the file: the other view rebuilds its tree.
    void structureChanged();
    void saved(const tavrik::PersonalItem& item);
    void fontSizeChosen(int points);

protected:
    QLabel* addLabel(const QString& caption, const QRect& rect);
    QLineEdit* addLineBox(const QString& name, const QRect& rect, PersonalHint hint);
    QPlainTextEdit* addTextBox(const QString& name, const QRect& rect, PersonalHint hint);
    // The check box, "还原" and the action button, after the boxes.
    void addButtons(const PersonalHalfGeometry& geometry, const QString& checkCaption);
    void showMessage(const QString& text);

    virtual void showItem(const PersonalItem& item) = 0;
    // Empties the boxes that show a deleted item.
    virtual void clearBoxesFor(const PersonalItem& deleted) = 0;
    // The item was renamed: boxes and remembered names that named it follow.
    virtual void followRename(const PersonalItem& before, const QString& name) = 0;
    virtual void apply() = 0;
    virtual void save() = 0;
    virtual void restore() = 0;
    // After a move, with the item that was moved.
    virtual void afterMove(const PersonalItem&) {}
    // Where the keyboard goes when the edit mode changes; null: it stays.
    virtual QWidget* focusAfterEditModeChange() const = 0;

    PersonalHalfContext m_context;
    PersonalTree* m_tree = nullptr;
    std::optional<PersonalItem> m_mark;

private:
    void attachHintOf(QWidget* control, PersonalHint hint);
    void runCommand(PersonalTree::Command command);
    void moveMarked(MoveSide side);
    void deleteCurrent();
    void finishRename(QTreeWidgetItem* item, const PersonalItem& before, const QString& typed);
    void setEditMode(bool on);
    void buildBoxMenu();
    void openBoxMenu(QPlainTextEdit* box, QPoint globalPosition);

    bool m_remarks;
    bool m_editMode = false;
    QList<QLabel*> m_labels;
    QCheckBox* m_editModeBox = nullptr;
    QPushButton* m_restore = nullptr;
    QPushButton* m_action = nullptr;
    QMenu* m_boxMenu = nullptr;
    QPlainTextEdit* m_menuBox = nullptr;
};

} // namespace tavrik
