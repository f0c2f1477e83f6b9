#pragma once

#include "ui/personal/PersonalHalf.h"

namespace tavrik {

// The remark half of the personal template editor: the flat remark tree and the boxes
// "备注名称" and "备注". "调用" replaces the report's remarks; "保存" stores the remark.
class PersonalRemarkHalf : public PersonalHalf
{
    Q_OBJECT
public:
    PersonalRemarkHalf(const PersonalHalfContext& context, QWidget* parent);

    QLineEdit* nameBox() const { return m_name; }
    QPlainTextEdit* textBox() const { return m_text; }
    const QString& rememberedRemark() const { return m_remembered; }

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
    QWidget* focusAfterEditModeChange() const override;

private:
    void showRemark(const QString& name);

    QLineEdit* m_name = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QString m_remembered;
};

} // namespace tavrik
