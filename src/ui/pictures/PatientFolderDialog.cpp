/*
 * A fixed-size window with a name box and a default "确定" button. confirm runs the typed text
 * through checkPatientFolderName and either stores the checked name and accepts, or shows the
 * matching prompt and keeps the window open for another try.
 */
#include "ui/pictures/PatientFolderDialog.h"

#include "app/Prompts.h"
#include "capture/PatientFolderName.h"
#include "ui/window/HintLine.h"

#include <QLineEdit>
#include <QPushButton>

namespace tavrik {

namespace {

const QString kTitle = QStringLiteral("提示");
const QString kBlankName = QStringLiteral("患者姓名不能为空，请填写图片所属患者的姓名。");
const QString kNotFolderName =
    QStringLiteral("患者姓名不能用作文件夹名称，请不要使用 \\ / : * ? \" < > | 等字符，也不要以“.”结尾。");

} // namespace

PatientFolderDialog::PatientFolderDialog(Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_prompts(prompts)
{
    setWindowTitle(QStringLiteral("填写图片所属患者姓名"));
    setFixedSize(260, 80);
    m_nameBox = new QLineEdit(this);
    m_nameBox->setGeometry(12, 24, 160, 24);
    nameControl(m_nameBox, QStringLiteral("患者姓名"));
    m_ok = new QPushButton(QStringLiteral("确定"), this);
    m_ok->setGeometry(182, 22, 66, 28);
    m_ok->setDefault(true);
    nameControl(m_ok, m_ok->text());
    connect(m_ok, &QPushButton::clicked, this, &PatientFolderDialog::confirm);
}

void PatientFolderDialog::confirm()
{
    const PatientFolderName checked = checkPatientFolderName(m_nameBox->text());
    switch (checked.verdict) {
    case PatientNameVerdict::Accepted:
        // Only an accepted verdict stores a name, so patientName stays empty after any refusal.
        m_name = checked.name;
        accept();
        return;
    case PatientNameVerdict::Blank:
        m_prompts.message(kTitle, kBlankName, PromptIcon::None);
        // A blank entry is cleared, while an unusable name is selected below, so the next typing
        // replaces it.
        m_nameBox->clear();
        break;
    case PatientNameVerdict::NotFolderName:
        m_prompts.message(kTitle, kNotFolderName, PromptIcon::None);
        m_nameBox->selectAll();
        break;
    }
    // After the message box closes, focus returns to the name box so the user can correct the
    // entry at once.
    m_nameBox->setFocus(Qt::OtherFocusReason);
}

} // namespace tavrik
