#pragma once

#include "app/AppContext.h"
#include "store/LoginSession.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrik {

class HintLine;
class MainWindow;
struct BackupSettings;

// Page "登录": chooses, creates and opens the report database, and locks the working pages
// while it is shown after login. The logic lives in LoginSession; this page binds the controls.
class LoginPage : public QWidget
{
    Q_OBJECT
public:
    LoginPage(AppContext& context, HintLine* hintLine, QWidget* parent = nullptr);

    // Connects the page to the window: locking on page 0, enabling and selecting pages, and the
    // record page's view of the library this page opens.
    void attachTo(MainWindow& window);

    LoginSession& session() { return m_session; }
    ReportLibrary& library() { return m_session.library(); }

    QLineEdit* passwordField() const { return m_passwordField; }
    QLineEdit* databaseField() const { return m_databaseField; }
    QPushButton* loginButton() const { return m_loginButton; }
    QPushButton* newButton() const { return m_newButton; }
    QPushButton* browseButton() const { return m_browseButton; }
    QLabel* databaseCaption() const { return m_databaseCaption; }
    QLabel* firstUseHint() const { return m_firstUseHint; }
    QLabel* upgradeNotice() const { return m_upgradeNotice; }
    // The warning shown while no verified backup is newer than twice the backup interval.
    QLabel* backupWarning() const { return m_backupWarning; }
    static QString backupWarningText(const BackupSettings& backup, const QDateTime& now);
    void showBackupWarning();

    // Fills the fields from the settings (run when the window is created).
    void preparePage();
    // The page-change handler's part: selecting page 0 while logged in locks.
    void onPageSelected(int index);

Q_SIGNALS:
    void workingPagesEnabledChanged(bool enabled);
    void pageRequested(int index);
    // The record tree is hidden while a new database is chosen.
    void recordTreeVisibleChanged(bool visible);
    // A login (not an unlock) opened the library.
    void loggedIn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void onLoginClicked();
    void onReturnPressed();
    void login();
    void unlock();
    void newDatabase();
    void browseDatabase();
    void showUpgradeNotice(bool visible);
    void enterWorkingPages();

    AppContext& m_context;
    HintLine* m_hintLine;
    LoginSession m_session;
    QLabel* m_passwordCaption = nullptr;
    QLineEdit* m_passwordField = nullptr;
    QLabel* m_databaseCaption = nullptr;
    QLineEdit* m_databaseField = nullptr;
    QPushButton* m_newButton = nullptr;
    QPushButton* m_browseButton = nullptr;
    QPushButton* m_loginButton = nullptr;
    QLabel* m_firstUseHint = nullptr;
    QLabel* m_upgradePicture = nullptr;
    QLabel* m_upgradeNotice = nullptr;
    QLabel* m_backupWarning = nullptr;
};

} // namespace tavrik
