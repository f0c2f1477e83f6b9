#pragma once

#include "app/AppContext.h"
#include "backup/BackupSettings.h"
#include "backup/LibraryBackup.h"

#include <QGroupBox>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tavrik {

class BackupRunner;
class HintLine;
class LoginPage;
class MainWindow;
class RestoreWindow;
struct DatabaseCheck;

// The settings page's group "数据库备份": where backups go, how often and how many are kept, the
// last verified backup, and the buttons "立即备份", "检查数据库" and "从备份恢复". The first
// login of a day starts a backup when the last one is older than the interval.
class BackupGroup : public QGroupBox
{
    Q_OBJECT
public:
    BackupGroup(MainWindow& window, QWidget* parent);
    ~BackupGroup() override;

    struct Controls
    {
        QLineEdit* folder = nullptr;
        QPushButton* folderConfirm = nullptr;
        QComboBox* interval = nullptr;
        QSpinBox* keep = nullptr;
        QPushButton* backupNow = nullptr;
        QPushButton* check = nullptr;
        QPushButton* restore = nullptr;
        QLabel* lastBackup = nullptr;
    };
    const Controls& controls() const { return m_controls; }
    BackupRunner* runner() const { return m_runner; }
    // The restore window while it is open.
    RestoreWindow* restoreWindow() const { return m_restoreWindow; }

    // The text of the last verified backup as the group shows it.
    static QString lastBackupText(const BackupSettings& settings);

    void backUpNow();
    void checkDatabase();
    void openRestoreWindow();

private:
    void createControls();
    void confirmFolder();
    void loggedIn();
    void backupFinished(const LibraryBackup::Outcome& outcome, const QString& folder);
    void checkFinished(const DatabaseCheck& check);
    void restore(const BackupEntry& backup);
    void showLastBackup();

    AppContext& m_context;
    HintLine* m_hintLine;
    LoginPage* m_loginPage;
    BackupSettings m_settings;
    BackupRunner* m_runner;
    RestoreWindow* m_restoreWindow = nullptr;
    Controls m_controls;
};

} // namespace tavrik
