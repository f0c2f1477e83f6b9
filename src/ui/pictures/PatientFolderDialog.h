#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tavrik {

class Prompts;

// "填写图片所属患者姓名": asks for the patient whose folder receives the pictures. "确定" accepts a
// usable name only; a blank name or one that is no folder name is told, and the window stays.
// The close box moves nothing.
class PatientFolderDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PatientFolderDialog(Prompts& prompts, QWidget* parent = nullptr);

    // The accepted name: without leading and trailing blanks.
    const QString& patientName() const { return m_name; }
    QLineEdit* nameBox() const { return m_nameBox; }
    QPushButton* okButton() const { return m_ok; }

private:
    void confirm();

    Prompts& m_prompts;
    QLineEdit* m_nameBox = nullptr;
    QPushButton* m_ok = nullptr;
    QString m_name;
};

} // namespace tavrik
