/*
 * Loads, shows, applies and saves the personal templates of one editor view in four boxes. The
 * geometry's labels and boxes are used by index 0 to 3, in the order organ, disease, description
 * and conclusion. Templates are read from the context's store by organ and disease and appended to
 * the context's report form. The remembered organ and disease mark the template to reload on
 * restore. Selections and saves set them, renames update them, and rebuildAndForget clears them.
 * followSave and rebuildAndForget let another view of the same store catch up after this one
 * changes it.
 */
#include "ui/personal/PersonalTemplateHalf.h"

#include "app/TextCodec.h"
#include "personal/PersonalTexts.h"
#include "report/ReportForm.h"
#include "ui/window/EditorText.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace tavrik {

PersonalTemplateHalf::PersonalTemplateHalf(const PersonalHalfContext& context, QWidget* parent)
    : PersonalHalf(context, false, parent)
{
    const PersonalHalfGeometry& g = personalEditorGeometry(context.view).templates;
    addLabel(QStringLiteral("器官名称"), g.labels[0]);
    m_organ = addLineBox(QStringLiteral("器官名称"), g.boxes[0], PersonalHint::OrganBox);
    addLabel(QStringLiteral("疾病名称"), g.labels[1]);
    m_disease = addLineBox(QStringLiteral("疾病名称"), g.boxes[1], PersonalHint::DiseaseBox);
    addLabel(QStringLiteral("描述"), g.labels[2]);
    m_description = addTextBox(QStringLiteral("描述"), g.boxes[2], PersonalHint::DescriptionBox);
    addLabel(QStringLiteral("结论"), g.labels[3]);
    m_conclusion = addTextBox(QStringLiteral("结论"), g.boxes[3], PersonalHint::ConclusionBox);
    addButtons(g, QStringLiteral("修改或添加个人模板"));
}

QList<QWidget*> PersonalTemplateHalf::boxes() const
{
    return {m_organ, m_disease, m_description, m_conclusion};
}

QString PersonalTemplateHalf::shownOrgan() const
{
    // Names are compared after removeBlanks, so spaces typed in the box don't stop a match with
    // the tree's labels.
    return removeBlanks(m_organ->text());
}

QString PersonalTemplateHalf::shownDisease() const
{
    return removeBlanks(m_disease->text());
}

void PersonalTemplateHalf::rebuildTree()
{
    m_tree->rebuild(m_context.store.listOrganTree());
}

void PersonalTemplateHalf::rebuildAndForget()
{
    rebuildTree();
    m_rememberedOrgan.clear();
    m_rememberedDisease.clear();
    m_mark.reset();
}

void PersonalTemplateHalf::showTemplate(const QString& organ, const QString& disease)
{
    // An empty disease means an organ alone: the default template is shown, so the description and
    // conclusion boxes are emptied rather than read from the store.
    const PersonalTemplate entry =
        disease.isEmpty() ? PersonalTemplate() : m_context.store.readTemplate(organ, disease);
    m_organ->setText(organ);
    m_disease->setText(disease);
    m_description->setPlainText(toEditorText(entry.description));
    m_conclusion->setPlainText(toEditorText(entry.conclusion));
}

void PersonalTemplateHalf::showItem(const PersonalItem& item)
{
    if (item.kind == PersonalItem::Disease) {
        // Both names are remembered, so restore reloads this template.
        m_rememberedOrgan = item.organ;
        m_rememberedDisease = item.name;
        showTemplate(item.organ, item.name);
        return;
    }
    // An organ already in the box keeps the template loaded under it.
    if (item.name == m_rememberedOrgan && shownOrgan() == item.name)
        return;
    // The remembered organ is left as it was, so restore later shows that organ with empty text
    // boxes.
    showTemplate(item.name, QString());
    m_rememberedDisease.clear();
}

void PersonalTemplateHalf::clearBoxesFor(const PersonalItem& deleted)
{
    // The boxes change only when they show what was deleted. An organ clears all four boxes. A
    // disease clears all but the organ box, and only when the disease box names it. For example,
    // with 肝 and 囊肿 shown, deleting 肝's other disease leaves every box as it is.
    if (shownOrgan() != deleted.organ)
        return;
    if (deleted.kind == PersonalItem::Organ)
        m_organ->clear();
    else if (shownDisease() != deleted.name)
        return;
    m_disease->clear();
    m_description->clear();
    m_conclusion->clear();
}

void PersonalTemplateHalf::followRename(const PersonalItem& before, const QString& name)
{
    const bool organ = before.kind == PersonalItem::Organ;
    // An organ rename needs only the organ box to match. A disease rename also needs the disease
    // box to name it.
    if (shownOrgan() == before.organ && (organ || shownDisease() == before.name))
        (organ ? m_organ : m_disease)->setText(name);
    // What "还原" reloads follows the new name.
    if (m_rememberedOrgan == before.organ && (organ || m_rememberedDisease == before.name))
        (organ ? m_rememberedOrgan : m_rememberedDisease) = name;
}

void PersonalTemplateHalf::apply()
{
    ReportForm* form = m_context.form;
    // Trailing spaces are dropped before the text is converted back from editor form and appended.
    form->appendFindings(fromEditorText(withoutTrailingSpaces(m_description->toPlainText())));
    form->appendImpression(fromEditorText(withoutTrailingSpaces(m_conclusion->toPlainText())));
}

void PersonalTemplateHalf::save()
{
    // The boxes' raw text goes in. The accepted names in the outcome are written back to the boxes
    // afterwards.
    const SaveOutcome outcome = saveTemplate(m_context.store, m_organ->text(), m_disease->text(),
                                             fromEditorText(m_description->toPlainText()),
                                             fromEditorText(m_conclusion->toPlainText()));
    if (!outcome.accepted) {
        showMessage(outcome.message);
        return;
    }
    // The saved names become the remembered ones before the tree is rebuilt, so restore reloads
    // what was just saved.
    m_rememberedOrgan = outcome.organ;
    m_rememberedDisease = outcome.name;
    rebuildTree();
    // A rebuilt tree has every organ collapsed, so the saved organ is reopened to show its
    // disease.
    if (QTreeWidgetItem* organ = m_tree->findItem(PersonalItem::organItem(outcome.organ)))
        organ->setExpanded(true);
    m_organ->setText(outcome.organ);
    m_disease->setText(outcome.name);
    // Another view connected to saved rebuilds its tree through followSave.
    emit saved(PersonalItem::diseaseItem(outcome.organ, outcome.name));
}

void PersonalTemplateHalf::followSave(const PersonalItem& item)
{
    rebuildTree();
    // The boxes are reloaded only when they show the saved template, and any edits in them are
    // replaced.
    if (m_organ->text().trimmed() == item.organ && m_disease->text().trimmed() == item.name)
        showTemplate(item.organ, item.name);
}

void PersonalTemplateHalf::restore()
{
    showTemplate(m_rememberedOrgan, m_rememberedDisease);
}

void PersonalTemplateHalf::afterMove(const PersonalItem& moved)
{
    // After an organ move, the organ box is set back to the remembered organ's name.
    if (moved.kind == PersonalItem::Organ)
        m_organ->setText(m_rememberedOrgan);
}

QWidget* PersonalTemplateHalf::focusAfterEditModeChange() const
{
    // Only the window view names a box to focus. The tabs view returns null.
    return m_context.view == EditorView::Window ? m_description : nullptr;
}

} // namespace tavrik
