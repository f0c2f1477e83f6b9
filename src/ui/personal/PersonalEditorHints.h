#pragma once

#include "personal/PersonalEditorFont.h"

#include <QString>

namespace tavrik {

// The controls of the personal template editor that show a hint in the view's hint line.
enum class PersonalHint
{
    TemplateTree,
    OrganBox,
    DiseaseBox,
    DescriptionBox,
    ConclusionBox,
    TemplateCheckBox,
    TemplateRestore,
    TemplateAction,
    RemarkTree,
    RemarkNameBox,
    RemarkTextBox,
    RemarkCheckBox,
    RemarkRestore,
    RemarkAction
};

// The hint of a control in a view, with its half's edit mode off or on.
QString personalHint(PersonalHint control, EditorView view, bool editMode);

} // namespace tavrik
