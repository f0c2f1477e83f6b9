/*
 * Runs a fixed-size dialog laid out at absolute positions, with two radio choices, two masked
 * password fields and 确定. A mouse press in either field switches the choice to setting a password.
 * 确定 passes the choice and both entries to LoginSession::acceptFirstPassword. On Retry both fields
 * are emptied and the first is focused again. Otherwise it keeps the typed password, or an empty
 * string, and accepts.
 */
#include "ui/login/FirstPasswordDialog.h"

#include "store/LoginSession.h"
#include "ui/window/HintLine.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tavrik {

namespace {
constexpr int kClientWidth = 250;
constexpr int kClientHeight = 132;
} // namespace

FirstPasswordDialog::FirstPasswordDialog(LoginSession& session, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setWindowTitle(QStringLiteral("是否设置软件登录密码"));
    setModal(true);
    // The dialog's own size is its client area.
    setFixedSize(kClientWidth, kClientHeight);

    m_noPassword = new QRadioButton(QStringLiteral("不设登录密码"), this);
    m_noPassword->setGeometry(12, 8, 110, 22);
    m_setPassword = new QRadioButton(QStringLiteral("我要设置密码"), this);
    m_setPassword->setGeometry(128, 8, 110, 22);
    // With this preselection, pressing 确定 right away accepts with no password.
    m_noPassword->setChecked(true);

    auto* firstCaption = new QLabel(QStringLiteral("输入密码："), this);
    firstCaption->setGeometry(12, 38, 70, 22);
    m_first = new QLineEdit(this);
    m_first->setGeometry(84, 38, 150, 22);
    auto* secondCaption = new QLabel(QStringLiteral("再次确认："), this);
    secondCaption->setGeometry(12, 66, 70, 22);
    m_second = new QLineEdit(this);
    m_second->setGeometry(84, 66, 150, 22);
    m_ok = new QPushButton(QStringLiteral("确定"), this);
    m_ok->setGeometry(88, 98, 75, 26);

    for (QLineEdit* field : {m_first, m_second}) {
        field->setEchoMode(QLineEdit::Password);
        // The filter sits on the fields themselves, so the dialog sees a press before the field
        // does.
        field->installEventFilter(this);
    }
    nameControl(m_noPassword, m_noPassword->text());
    nameControl(m_setPassword, m_setPassword->text());
    nameControl(m_first, firstCaption->text());
    nameControl(m_second, secondCaption->text());
    nameControl(m_ok, m_ok->text());

    connect(m_setPassword, &QRadioButton::clicked, this, [this] { m_first->setFocus(); });
    connect(m_ok, &QPushButton::clicked, this, &FirstPasswordDialog::confirm);
}

void FirstPasswordDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focus is set after the base showEvent, so keyboard focus starts on 确定 rather than the first
    // field.
    m_ok->setFocus();
}

// Clicking into either field chooses to set a password.
bool FirstPasswordDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && (watched == m_first || watched == m_second))
        m_setPassword->setChecked(true);
    // The press is passed on rather than consumed, so the field still takes focus and places its
    // cursor.
    return QDialog::eventFilter(watched, event);
}

void FirstPasswordDialog::confirm()
{
    const bool setPassword = m_setPassword->isChecked();
    if (m_session.acceptFirstPassword(setPassword, m_first->text(), m_second->text()) ==
        LoginSession::FirstPasswordResult::Retry) {
        // Both fields are emptied, not just one, so a mismatch is typed again from the start.
        m_first->clear();
        m_second->clear();
        m_first->setFocus();
        return;
    }
    // The kept value goes through LoginSession::typedPassword. With 不设登录密码 it is empty, which
    // LoginPage reads as no password set.
    m_chosen = setPassword ? LoginSession::typedPassword(m_first->text()) : QString();
    accept();
}

} // namespace tavrik
