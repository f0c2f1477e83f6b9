/*
 * Sets up one editor view. It builds the template and remark halves over one store, prompts,
 * report form and hint line, and adds them as tabs. The starting font size comes from the settings
 * and is not written back. A size picked from either half's box menu applies to both halves and is
 * stored. The trees are built on the tab control's first show, with m_built guarding against a
 * rebuild.
 */
#include "ui/personal/PersonalTemplateEditor.h"

#include "ui/window/HintLine.h"
#include "ui/personal/PersonalRemarkHalf.h"
#include "ui/personal/PersonalTemplateHalf.h"
#include "ui/window/WidgetEvents.h"

#include <QTabWidget>

namespace tavrik {

PersonalTemplateEditor::PersonalTemplateEditor(AppContext& context, ReportForm* form, EditorView view,
                                               QTabWidget* tabs, HintLine* hintLine)
    : QObject(tabs), m_context(context), m_view(view), m_store(context.files)
{
    // The store reference points at m_store, this object's own member.
    const PersonalHalfContext halfContext{m_store, context.prompts, form, view, hintLine};
    // The halves start without a parent; addTab gives them one inside the tab control.
    m_templates = new PersonalTemplateHalf(halfContext, nullptr);
    m_remarks = new PersonalRemarkHalf(halfContext, nullptr);
    for (PersonalHalf* half :
         {static_cast<PersonalHalf*>(m_templates), static_cast<PersonalHalf*>(m_remarks)}) {
        const QString caption = half == m_templates ? QStringLiteral("个人模板") : QStringLiteral("个人备注");
        nameControl(half, caption);
        tabs->addTab(half, caption);
        connect(half, &PersonalHalf::fontSizeChosen, this, [this](int points) { setFontSize(points, true); });
    }
    // Not persisted, because the value was just read from the settings.
    setFontSize(editorFontSize(context.settings, view), false);
    // Every show fires this, but the trees are built only on the first.
    onEvent(tabs, QEvent::Show, [this] {
        if (!m_built)
            buildTrees();
    });
}

void PersonalTemplateEditor::setFontSize(int points, bool persist)
{
    // A size stored as text that is no number reads as 0: the boxes keep their font.
    if (points <= 0)
        return;
    m_fontSize = points;
    for (PersonalHalf* half :
         {static_cast<PersonalHalf*>(m_templates), static_cast<PersonalHalf*>(m_remarks)}) {
        for (QWidget* box : half->boxes()) {
            QFont font = box->font();
            font.setPointSize(points);
            box->setFont(font);
        }
    }
    // Only sizes picked from a menu are stored; the initial one is not.
    if (persist)
        storeEditorFontSize(m_context.store, m_context.settings, m_view, points);
}

void PersonalTemplateEditor::buildTrees()
{
    m_built = true;
    m_templates->rebuildTree();
    m_remarks->rebuildTree();
}

} // namespace tavrik
