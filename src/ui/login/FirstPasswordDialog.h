#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tavrik {

class LoginSession;

// "是否设置软件登录密码": offered after a new database is created while no password is set.
// "不设登录密码" is preselected; entries that differ are emptied and asked again, silently.
class FirstPasswordDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FirstPasswordDialog(LoginSession& session, QWidget* parent = nullptr);

    // The password set by "确定"; empty when none was set.
    const QString& chosenPassword() const { return m_chosen; }

    QRadioButton* noPasswordChoice() const { return m_noPassword; }
    QRadioButton* setPasswordChoice() const { return m_setPassword; }
    QLineEdit* firstField() const { return m_first; }
    QLineEdit* secondField() const { return m_second; }
    QPushButton* okButton() const { return m_ok; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void confirm();

    LoginSession& m_session;
    QRadioButton* m_noPassword = nullptr;
    QRadioButton* m_setPassword = nullptr;
    QLineEdit* m_first = nullptr;
    QLineEdit* m_second = nullptr;
    QPushButton* m_ok = nullptr;
    QString m_chosen;
};

} // namespace tavrik
