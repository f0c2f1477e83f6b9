/*
 * Fills in the remark half: a name box and a text box over the flat remark list. The half shows a
 * remark read from the store, sends its text to the report's remarks, and saves through
 * saveRemark. m_remembered holds the name last shown from the tree or last saved; restore reads it
 * back, and renames or saves here and in the other view keep it and the boxes in step.
 */
#include "ui/personal/PersonalRemarkHalf.h"

#include "app/TextCodec.h"
#include "personal/PersonalTexts.h"
#include "report/ReportForm.h"
#include "ui/window/EditorText.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace tavrik {

PersonalRemarkHalf::PersonalRemarkHalf(const PersonalHalfContext& context, QWidget* parent)
    : PersonalHalf(context, true, parent)
{
    const PersonalHalfGeometry& g = personalEditorGeometry(context.view).remarks;
    addLabel(QStringLiteral("备注名称"), g.labels[0]);
    m_name = addLineBox(QStringLiteral("备注名称"), g.boxes[0], PersonalHint::RemarkNameBox);
    addLabel(QStringLiteral("备注"), g.labels[1]);
    m_text = addTextBox(QStringLiteral("备注"), g.boxes[1], PersonalHint::RemarkTextBox);
    addButtons(g, QStringLiteral("修改或添加个人备注"));
}

QList<QWidget*> PersonalRemarkHalf::boxes() const
{
    return {m_name, m_text};
}

void PersonalRemarkHalf::rebuildTree()
{
    m_tree->rebuild(m_context.store.listRemarks());
}

void PersonalRemarkHalf::rebuildAndForget()
{
    rebuildTree();
    m_remembered.clear();
    m_mark.reset();
}

void PersonalRemarkHalf::showRemark(const QString& name)
{
    m_name->setText(name);
    // An empty name empties the text without reading the store.
    m_text->setPlainText(name.isEmpty() ? QString() : toEditorText(m_context.store.readRemark(name)));
}

void PersonalRemarkHalf::showItem(const PersonalItem& item)
{
    m_remembered = item.name;
    showRemark(item.name);
}

void PersonalRemarkHalf::clearBoxesFor(const PersonalItem& deleted)
{
    // The box's name is compared with blanks removed, as followRename does, and only a match
    // clears the boxes.
    if (removeBlanks(m_name->text()) != deleted.name)
        return;
    m_name->clear();
    m_text->clear();
}

void PersonalRemarkHalf::followRename(const PersonalItem& before, const QString& name)
{
    if (removeBlanks(m_name->text()) == before.name)
        m_name->setText(name);
    if (m_remembered == before.name)
        m_remembered = name;
}

void PersonalRemarkHalf::apply()
{
    // Trailing spaces are stripped before the text is converted and replaces the report's remarks.
    m_context.form->setRemarks(fromEditorText(withoutTrailingSpaces(m_text->toPlainText())));
}

void PersonalRemarkHalf::save()
{
    const SaveOutcome outcome =
        saveRemark(m_context.store, m_name->text(), fromEditorText(m_text->toPlainText()));
    if (!outcome.accepted) {
        showMessage(outcome.message);
        return;
    }
    // The name the store accepted is what the box and the remembered name take, even where it
    // differs from what was typed.
    m_remembered = outcome.name;
    m_name->setText(outcome.name);
    rebuildTree();
    // The signal lets the other view rebuild and show the saved remark.
    emit saved(PersonalItem::remarkItem(outcome.name));
}

void PersonalRemarkHalf::followSave(const PersonalItem& item)
{
    rebuildTree();
    // Here the name is only trimmed before it is compared, not stripped of all blanks.
    if (m_name->text().trimmed() == item.name)
        showRemark(item.name);
}

void PersonalRemarkHalf::restore()
{
    // With nothing remembered, the name is empty and both boxes clear.
    showRemark(m_remembered);
}

QWidget* PersonalRemarkHalf::focusAfterEditModeChange() const
{
    return m_text;
}

} // namespace tavrik
