/*
 * Maps each editor control to its hint text for a view and an edit mode by scanning one table of
 * rows. A row gives three texts, and a null one falls back to the column before it, so most rows
 * only spell out the separate window's text.
 */
#include "ui/personal/PersonalEditorHints.h"

namespace tavrik {

namespace {

// Texts with the edit mode off (separate window, large window's tabs) and on; a missing text
// is the same as the one before it.
struct HintRow
{
    PersonalHint control;
    const char16_t* windowOff;
    const char16_t* tabsOff;
    const char16_t* on;
};

// The edit-mode text shared by the organ and disease boxes.
constexpr const char16_t* kSaveHint = u"每个模板保存后，模板树没有的项目会自动添加，同名的项目将覆盖更新。";

// Each PersonalHint enumerator has one row here, so the lookup below finds a row for all fourteen
// controls.
constexpr HintRow kHints[] = {
    {PersonalHint::TemplateTree, u"单击个人模板树某项可显示其模板内容，右击某项可弹出菜单进行指定操作。",
     nullptr, nullptr},
    {PersonalHint::OrganBox, u"当前调用状态下修改文字不影响原模板。双击可清空其内容。",
     u"当前调用状态下修改文字不影响原模板。双击器官输入框可清空其内容。", kSaveHint},
    {PersonalHint::DiseaseBox, u"当前调用状态下修改文字不影响原模板。双击可清空其内容。",
     u"当前调用状态下修改文字不影响原模板。双击疾病输入框可清空其内容。", kSaveHint},
    {PersonalHint::DescriptionBox,
     u"当前调用状态下修改文字不影响原模板。双击可清空其内容，右击描述输入框可弹出菜单。",
     u"当前调用状态下修改文字不影响原模板。双击描述输入框可清空其内容。",
     u"双击描述输入框可清空其内容，右击描述输入框可弹出菜单。"},
    {PersonalHint::ConclusionBox,
     u"当前调用状态下修改文字不影响原模板。双击可清空其内容，右击结论输入框可弹出菜单。",
     u"当前调用状态下修改文字不影响原模板。双击结论输入框可清空其内容。",
     u"双击结论输入框可清空其内容，右击结论输入框可弹出菜单。"},
    {PersonalHint::TemplateCheckBox, u"勾选用于修改或添加个人模板。取消勾选即恢复到个人模板日常调用状态。",
     nullptr, nullptr},
    {PersonalHint::TemplateRestore, u"恢复到器官、疾病原模板内容", nullptr, nullptr},
    {PersonalHint::TemplateAction, u"点击<调用>按钮把当前描述和结论分别加到主界面超声所见及超声提示中",
     u"点击<调用>按钮把当前描述和结论分别加到超声所见及超声提示中", u"保存上述模板"},
    {PersonalHint::RemarkTree, u"单击个人备注树某项可显示其备注内容，右击某项可弹出菜单进行指定操作。",
     nullptr, nullptr},
    {PersonalHint::RemarkNameBox, u"当前调用状态下修改文字不影响原备注。双击可清空其内容。", nullptr,
     u"每个备注保存后，备注树没有的项目会自动添加，同名的项目将覆盖更新。"},
    {PersonalHint::RemarkTextBox, u"当前调用状态下修改文字不影响原备注。右击备注输入框可弹出菜单。", nullptr,
     u"双击备注输入框可清空其内容，右击备注输入框可弹出菜单。"},
    {PersonalHint::RemarkCheckBox, u"勾选用于修改或添加个人备注。取消勾选即恢复到个人备注日常调用状态。",
     nullptr, nullptr},
    {PersonalHint::RemarkRestore, u"恢复到原备注内容", nullptr, nullptr},
    {PersonalHint::RemarkAction, u"点击<调用>按钮把当前备注加到主界面备注中", nullptr, u"保存上述备注"},
};

} // namespace

QString personalHint(PersonalHint control, EditorView view, bool editMode)
{
    for (const HintRow& row : kHints) {
        if (row.control != control)
            continue;
        // A null tabs text falls back to the window text. For example, RemarkNameBox in the tabs
        // view with edit mode off gets its window text.
        const char16_t* tabsOff = row.tabsOff ? row.tabsOff : row.windowOff;
        const char16_t* off = view == EditorView::Window ? row.windowOff : tabsOff;
        // In edit mode a null on text keeps the off text for the view. TemplateTree has null in
        // both of the later columns, so it shows the same text in all four cases.
        return QString::fromUtf16(editMode && row.on ? row.on : off);
    }
    // Reached only for a control with no row: the hint is empty.
    return QString();
}

} // namespace tavrik
