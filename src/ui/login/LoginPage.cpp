/*
 * Runs the login tab, laid out at absolute positions from loginPageGeometry. LoginSession holds
 * the state and does the work, and the page shows its results. Before the first login, 登录 opens
 * the database. After it, the page hides everything except the password field and 登录, which then
 * unlock. Selecting page 0 locks the session and disables the working pages. A login or unlock
 * enables them again and asks for page 1, through signals wired in attachTo. 新建 may be followed by
 * FirstPasswordDialog.
 */
#include "ui/login/LoginPage.h"

#include "backup/BackupSettings.h"
#include "ui/login/FirstPasswordDialog.h"
#include "ui/login/LoginPageGeometry.h"
#include "ui/records/RecordPage.h"
#include "ui/records/RecordTreeView.h"
#include "ui/window/HintLine.h"
#include "ui/window/MainWindow.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace tavrik {

namespace {
const QString kFirstUseHint =
    QStringLiteral("如果首次使用本软件，请先点击新建按钮，新建一超声数据库后再登录。");
const QString kUpgradeNotice = QStringLiteral(" 正在升级数据库，请勿关闭软件！");
} // namespace

LoginPage::LoginPage(AppContext& context, HintLine* hintLine, QWidget* parent)
    : QWidget(parent), m_context(context), m_hintLine(hintLine), m_session(context)
{
    createControls();
    preparePage();
}

void LoginPage::createControls()
{
    const LoginPageGeometry& geometry = loginPageGeometry(m_context.layout);
    auto label = [this](const QString& text, const QRect& rect) {
        auto* created = new QLabel(text, this);
        created->setGeometry(rect);
        return created;
    };
    auto button = [this](const QString& caption, const QRect& rect) {
        auto* created = new QPushButton(caption, this);
        created->setGeometry(rect);
        nameControl(created, caption);
        return created;
    };
    m_passwordCaption = label(QStringLiteral("登录密码"), geometry.passwordCaption);
    m_passwordField = new QLineEdit(this);
    m_passwordField->setGeometry(geometry.passwordField);
    nameControl(m_passwordField, m_passwordCaption->text());
    // The page filters the field's mouse presses so that a click can mask it and clear the hint
    // text.
    m_passwordField->installEventFilter(this);
    m_databaseCaption = label(QStringLiteral("数据库"), geometry.databaseCaption);
    m_databaseField = new QLineEdit(this);
    m_databaseField->setGeometry(geometry.databaseField);
    nameControl(m_databaseField, m_databaseCaption->text());
    m_loginButton = button(QStringLiteral("登录"), geometry.loginButton);
    m_newButton = button(QStringLiteral("新建"), geometry.newButton);
    m_browseButton = button(QStringLiteral("浏览"), geometry.browseButton);
    m_firstUseHint = label(kFirstUseHint, geometry.firstUseHint);
    m_upgradePicture = label(QString(), geometry.upgradePicture);
    m_upgradePicture->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(geometry.upgradePicture.size()));
    m_upgradeNotice = label(kUpgradeNotice, geometry.upgradeNotice);
    // The upgrade picture and notice start hidden and appear only through showUpgradeNotice during
    // a login.
    m_upgradePicture->hide();
    m_upgradeNotice->hide();
    m_backupWarning = label(QString(), geometry.backupWarning);
    m_backupWarning->setStyleSheet(QStringLiteral("color: #b00000"));

    connect(m_loginButton, &QPushButton::clicked, this, &LoginPage::onLoginClicked);
    connect(m_passwordField, &QLineEdit::returnPressed, this, &LoginPage::onReturnPressed);
    connect(m_newButton, &QPushButton::clicked, this, &LoginPage::newDatabase);
    connect(m_browseButton, &QPushButton::clicked, this, &LoginPage::browseDatabase);
}

void LoginPage::attachTo(MainWindow& window)
{
    connect(&window, &MainWindow::pageSelected, this, &LoginPage::onPageSelected);
    connect(this, &LoginPage::workingPagesEnabledChanged, &window, &MainWindow::setWorkingPagesEnabled);
    connect(this, &LoginPage::pageRequested, &window,
            [&window](int index) { window.selectPage(MainWindow::Page(index)); });
    // When the window has no record page, neither the library nor the tree toggling is wired.
    if (RecordPage* records = window.recordPage()) {
        records->setLibrary(&library());
        connect(this, &LoginPage::recordTreeVisibleChanged, records->tree(), &QWidget::setVisible);
    }
}

void LoginPage::preparePage()
{
    const LoginSession::PageSetup setup = m_session.preparePage();
    // The field's text, its masking and whether the first-use hint shows all come from the
    // session's PageSetup.
    m_passwordField->setEchoMode(setup.passwordMasked ? QLineEdit::Password : QLineEdit::Normal);
    m_passwordField->setText(setup.passwordText);
    m_databaseField->setText(setup.databaseText);
    m_firstUseHint->setVisible(setup.firstUseHintVisible);
    showBackupWarning();
}

void LoginPage::showBackupWarning()
{
    const QString text = backupWarningText(BackupSettings::load(m_context.store), m_context.clock.now());
    m_backupWarning->setText(text);
    m_backupWarning->setVisible(!text.isEmpty());
}

QString LoginPage::backupWarningText(const BackupSettings& backup, const QDateTime& now)
{
    // When the backup is not overdue the text is empty, and showBackupWarning hides the label.
    if (!backup.overdue(now))
        return {};
    // With no valid last backup time there is no date to quote, so the text asks for a backup to
    // be set up instead.
    if (!backup.lastTime.isValid())
        return QStringLiteral(
            "尚无验证通过的数据库备份：请在设置页的“数据库备份”中填写备份位置，并点击“立即备份”。");
    return QStringLiteral("最近一次验证通过的数据库备份是 %1，已超过 %2 天，请尽快在设置页点击“立即备份”。")
        .arg(backup.lastTime.toString(QStringLiteral("yyyy-MM-dd HH:mm")))
        .arg(2 * backup.intervalDays());
}

// Clicking into the password field masks it and takes the hint text away.
bool LoginPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_passwordField && event->type() == QEvent::MouseButtonPress) {
        m_passwordField->setEchoMode(QLineEdit::Password);
        // The field is cleared only while it still holds the hint, so a password already typed
        // stays.
        if (m_passwordField->text() == LoginSession::kPasswordHint)
            m_passwordField->clear();
    }
    return QWidget::eventFilter(watched, event);
}

void LoginPage::onLoginClicked()
{
    if (m_session.loggedIn())
        unlock();
    else
        login();
}

// Before login, Return in the password field does nothing; only 登录 logs in.
void LoginPage::onReturnPressed()
{
    if (m_session.loggedIn())
        unlock();
}

void LoginPage::login()
{
    // The two callbacks let the library show the notice before an upgrade and hide it after,
    // during the blocking login call.
    const ReportLibrary::UpgradeNotice notice{[this] { showUpgradeNotice(true); },
                                              [this] { showUpgradeNotice(false); }};
    if (m_session.login(m_passwordField->text(), m_databaseField->text(), notice) !=
        LoginSession::LoginResult::LoggedIn)
        return;
    // From now on the page offers only the password field and "登录".
    for (QWidget* widget : std::initializer_list<QWidget*>{m_firstUseHint, m_databaseCaption, m_databaseField,
                                                           m_newButton, m_browseButton})
        widget->hide();
    // enterWorkingPages runs only after a successful login, and loggedIn is emitted after it.
    enterWorkingPages();
    Q_EMIT loggedIn();
}

void LoginPage::unlock()
{
    // A wrong password clears the field and refocuses it, with no message.
    if (!m_session.unlock(m_passwordField->text())) {
        m_passwordField->clear();
        m_passwordField->setFocus();
        return;
    }
    enterWorkingPages();
}

void LoginPage::enterWorkingPages()
{
    // The field is emptied so the password does not stay on the page once the working pages open.
    m_passwordField->clear();
    Q_EMIT workingPagesEnabledChanged(true);
    // attachTo turns this index into a MainWindow::Page and selects it.
    Q_EMIT pageRequested(1);
}

void LoginPage::onPageSelected(int index)
{
    // Only a switch to page 0 locks. When lock returns false, the working pages are left as they
    // are.
    if (index != 0 || !m_session.lock())
        return;
    Q_EMIT workingPagesEnabledChanged(false);
    m_passwordField->setFocus();
}

// Shown, with the wait cursor, while an upgrade works; painted at once since the work blocks.
void LoginPage::showUpgradeNotice(bool visible)
{
    m_upgradePicture->setVisible(visible);
    m_upgradeNotice->setVisible(visible);
    if (visible) {
        // Each visible call pushes an override cursor and each hidden call pops one, so the two
        // calls must come in pairs.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        repaint();
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void LoginPage::newDatabase()
{
    // The record tree is hidden for the whole new-database flow and shown again at the end on
    // every path, including a cancelled one.
    Q_EMIT recordTreeVisibleChanged(false);
    if (const std::optional<QString> path = m_session.newDatabase()) {
        m_databaseField->setText(*path);
        // The dialog is offered only when the settings hold no password. An empty chosen password
        // leaves the field as it was.
        if (!m_context.settings.hasPassword()) {
            FirstPasswordDialog dialog(m_session, this);
            dialog.exec();
            if (!dialog.chosenPassword().isEmpty()) {
                m_passwordField->setText(dialog.chosenPassword());
                m_passwordField->setEchoMode(QLineEdit::Password);
            }
        }
    }
    Q_EMIT recordTreeVisibleChanged(true);
}

void LoginPage::browseDatabase()
{
    // With no path chosen, the database field keeps its text.
    if (const std::optional<QString> path = m_session.browseDatabase())
        m_databaseField->setText(*path);
}

} // namespace tavrik
