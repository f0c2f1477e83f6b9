#pragma once

#include "app/AppContext.h"
#include "personal/PersonalEditorFont.h"
#include "personal/PersonalTemplateStore.h"

#include <QObject>

class QTabWidget;

namespace tavrik {

class HintLine;
class PersonalRemarkHalf;
class PersonalTemplateHalf;
class ReportForm;

// One view of the personal template editor: the pages "个人模板" and "个人备注" added to a tab
// control, sharing the view's hint line and font size. Both trees are built when the tab
// control is first shown.
class PersonalTemplateEditor : public QObject
{
    Q_OBJECT
public:
    PersonalTemplateEditor(AppContext& context, ReportForm* form, EditorView view, QTabWidget* tabs,
                           HintLine* hintLine);

    EditorView view() const { return m_view; }
    PersonalTemplateHalf* templates() const { return m_templates; }
    PersonalRemarkHalf* remarks() const { return m_remarks; }
    int fontSize() const { return m_fontSize; }

    // Applies the size to the six boxes; persist also stores it in the view's settings key.
    void setFontSize(int points, bool persist);
    void buildTrees();

private:
    AppContext& m_context;
    EditorView m_view;
    PersonalTemplateStore m_store;
    PersonalTemplateHalf* m_templates = nullptr;
    PersonalRemarkHalf* m_remarks = nullptr;
    int m_fontSize = 10;
    bool m_built = false;
};

} // namespace tavrik
