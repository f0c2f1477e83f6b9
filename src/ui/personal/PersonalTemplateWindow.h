#pragma once

#include "app/AppContext.h"

#include <QWidget>

class QTabWidget;

namespace tavrik {

class HintLine;
class PersonalTemplateEditor;
class ReportForm;

// The separate, non-modal window "个人模板": a hint line across its top and the two editor
// pages in a tab control, 923 x 375 pixels of client area at the top edge of the screen. It is
// deleted when closed.
class PersonalTemplateWindow : public QWidget
{
    Q_OBJECT
public:
    PersonalTemplateWindow(AppContext& context, ReportForm* form, QWidget* parent = nullptr);

    PersonalTemplateEditor* editor() const { return m_editor; }
    QTabWidget* tabs() const { return m_tabs; }
    HintLine* hintLine() const { return m_hintLine; }

private:
    void placeAtTop();
    void focusShownPage(int index);

    HintLine* m_hintLine = nullptr;
    QTabWidget* m_tabs = nullptr;
    PersonalTemplateEditor* m_editor = nullptr;
};

} // namespace tavrik
