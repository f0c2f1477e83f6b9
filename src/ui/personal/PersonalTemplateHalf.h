#pragma once

#include "ui/personal/PersonalHalf.h"

namespace tavrik {

// The template half of the personal template editor: the organ and disease tree, the boxes
// "器官名称", "疾病名称", "描述" and "结论". "调用" appends the description to the report's
// findings and the conclusion to its impression; "保存" stores the boxes as a template.
class PersonalTemplateHalf : public PersonalHalf
{
    Q_OBJECT
public:
    PersonalTemplateHalf(const PersonalHalfContext& context, QWidget* parent);

    QLineEdit* organBox() const { return m_organ; }
    QLineEdit* diseaseBox() const { return m_disease; }
    QPlainTextEdit* descriptionBox() const { return m_description; }
    QPlainTextEdit* conclusionBox() const { return m_conclusion; }
    const QString& rememberedOrgan() const { return m_rememberedOrgan; }
    const QString& rememberedDisease() const { return m_rememberedDisease; }

    void rebuildTree() override;
    void rebuildAndForget() override;
    void followSave(const PersonalItem& item) override;
    QList<QWidget*> boxes() const override;

protected:
    void showItem(const PersonalItem& item) override;
    void clearBoxesFor(const PersonalItem& deleted) override;
    void followRename(const PersonalItem& before, const QString& name) override;
    void apply() override;
    void save() override;
    void restore() override;
    void afterMove(const PersonalItem& moved) override;
    QWidget* focusAfterEditModeChange() const override;

private:
    void showTemplate(const QString& organ, const QString& disease);
    QString shownOrgan() const;
    QString shownDisease() const;

    QLineEdit* m_organ = nullptr;
    QLineEdit* m_disease = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QPlainTextEdit* m_conclusion = nullptr;
    QString m_rememberedOrgan;
    QString m_rememberedDisease;
};

} // namespace tavrik
