// Mouse-over hints of the report form and the personal-template button that the mouse reveals.
#include "ui/window/HintLine.h"
#include "ui/pictures/ReportCanvasWidget.h"
#include "ui/diagnosis/ReportFormPanel.h"
#include "ui/window/WidgetEvents.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace tavrik {

namespace {

// Both hints are shared with hoverFindingsCaption, which switches between them as the mouse moves
// along the findings caption.
const QString kFindingsCaptionHint = QStringLiteral("双击<超声所见>标签可清空超声所见输入框中的内容。");
const QString kTemplateButtonHint = QStringLiteral("单击个人模板按钮可弹出个人模板窗口。");

} // namespace

void ReportFormPanel::attachHints()
{
    const QString sexCaption =
        QStringLiteral("单击<性别>标签，性别输入框内容在男/女之间互换，双击<性别>标签只显示“女”。");
    const QString sexBox =
        QStringLiteral("单击性别输入框，性别输入框内容在男/女之间互换，双击性别输入框只显示“女”。");
    const QString age = QStringLiteral("右击<年龄>标签，年龄单位可选择岁/月/天。");
    const QString department = QStringLiteral("每个送检科室只需输入一次，之后可在下拉列表中选择。");

    // The panel itself and the name caption and box are paired with an empty QString, so they
    // still stop propagation but carry no hint text. The age caption, age box and unit caption
    // share one string.
    const std::pair<QWidget*, QString> fixedHints[] = {
        {this, QString()},
        {m_nameCaption, QString()},
        {m_nameBox, QString()},
        {m_sexCaption, sexCaption},
        {m_sexBox, sexBox},
        {m_ageCaption, age},
        {m_ageBox, age},
        {m_unitCaption, age},
        {m_departmentCaption, department},
        {m_departmentBox, department},
        {m_referringBox,
         QStringLiteral("指定送检科室后，科室中医师名单自动呈现在下拉列表中，新名单只需输入一次。")},
        {m_examiningBox, QStringLiteral("每个检查医师姓名只需输入一次，之后可在下拉列表中选择。")},
        {m_impressionCaption, QStringLiteral("双击<超声提示>标签可清空超声提示输入框中的内容。")},
        {m_remarksCaption, QStringLiteral("双击<备注>标签可清空备注输入框中的内容。")},
        {m_findingsBox, QStringLiteral("右击<超声所见输入框>可设置输入字体大小，或选择清空其内容。")},
        {m_impressionBox, QStringLiteral("右击<超声提示输入框>可设置输入字体大小，或选择清空其内容。")},
        {m_remarksBox, QStringLiteral("右击<备注输入框>可设置输入字体大小，或选择清空其内容。")},
        {m_canvas,
         QStringLiteral("诊断图片为一幅时双击可清除，诊断图片为两幅时，其中一幅图片被双击，可将其清除。")},
        {m_templateButton, kTemplateButtonHint},
        {m_recordButton,
         QStringLiteral(
             "当<记录备案>按钮标题为“记录成功！”或“记录失败！”时，右击可把标题恢复为“记录备案”。")},
        {m_newButton, QStringLiteral("左键单击<新建>按钮只初始化不截图，右键单击<新建>按钮则初始化并截图。")},
        {m_blankStrip,
         QStringLiteral("右击<打印报告><新建>两按钮之间空白区可清空报告图片、超声所见、超声提示。")},
    };
    // Every listed control gets WA_NoMousePropagation before its hint is attached, so no entry can
    // fall back to a parent's hint.
    for (const auto& [control, hint] : fixedHints) {
        // The mouse over a control belongs to that control alone: without this a label or button
        // would pass its mouse moves on to the group, whose own hint would replace the control's.
        control->setAttribute(Qt::WA_NoMousePropagation);
        attachHint(control, m_hintLine, hint);
        // The editors' mouse moves arrive at their viewports.
        if (auto* editor = qobject_cast<QPlainTextEdit*>(control))
            attachHint(editor->viewport(), m_hintLine, hint);
    }

    // The address hint names the current caption; without a caption there is nothing to tell.
    const auto addressHint = [this] {
        // The caption is read each time the lambda runs, not once when attachHints runs, so a
        // later change of the address caption shows in the hint.
        const QString caption = m_form->addressCaption();
        return caption.isEmpty() ? QString()
                                 : QStringLiteral("右击<") + caption +
                                       QStringLiteral(">标签，可选择“地址/住院号/门诊号/床号/部位”等标题。");
    };
    // The caption and the box share the same lambda, so both name whatever caption is current.
    for (QWidget* control : {static_cast<QWidget*>(m_addressCaption), static_cast<QWidget*>(m_addressBox)}) {
        control->setAttribute(Qt::WA_NoMousePropagation);
        attachHint(control, m_hintLine, addressHint);
    }

    // The findings caption gets no fixed hint. onHover hands it the mouse position, so what it
    // shows depends on where along the caption the mouse is.
    m_findingsCaption->setAttribute(Qt::WA_NoMousePropagation);
    onHover(m_findingsCaption, [this](QPoint position) { hoverFindingsCaption(position); });
    // Moving over the panel, the canvas or the findings box and its viewport hides the template
    // button again. Because the caption blocks propagation, its own moves do not reach the panel's
    // handler and hide the button it has just revealed.
    for (QWidget* area : {static_cast<QWidget*>(this), static_cast<QWidget*>(m_canvas),
                          static_cast<QWidget*>(m_findingsBox), m_findingsBox->viewport()})
        onHover(area, [this](QPoint) { hideTemplateButtonWhenNormallyHidden(); });
}

void ReportFormPanel::hoverFindingsCaption(QPoint position)
{
    // With the button always shown, the caption gives only its clear hint and never changes the
    // button's visibility.
    if (m_templateButtonAlwaysShown) {
        m_hintLine->showHint(kFindingsCaptionHint);
        return;
    }
    // Example: with templateButtonRevealX at 60, a mouse at x 75 shows the button and its hint,
    // and a mouse at x 40 hides the button and shows the clear hint.
    const bool reveal = position.x() >= m_geometry.templateButtonRevealX;
    m_templateButton->setVisible(reveal);
    m_hintLine->showHint(reveal ? kTemplateButtonHint : kFindingsCaptionHint);
}

void ReportFormPanel::hideTemplateButtonWhenNormallyHidden()
{
    if (!m_templateButtonAlwaysShown)
        m_templateButton->hide();
}

} // namespace tavrik
