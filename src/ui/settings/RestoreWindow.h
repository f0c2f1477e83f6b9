#pragma once

#include "backup/BackupFolder.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace tavrik {

// The window "从备份恢复": the verified backups of the backup folder, newest first; "恢复" hands
// the chosen one on.
class RestoreWindow : public QDialog
{
    Q_OBJECT
public:
    RestoreWindow(const QString& folder, QList<BackupEntry> backups, QWidget* parent = nullptr);

    QListWidget* list() const { return m_list; }
    QPushButton* restoreButton() const { return m_restore; }

Q_SIGNALS:
    void backupChosen(const tavrik::BackupEntry& backup);

private:
    QList<BackupEntry> m_backups;
    QListWidget* m_list;
    QPushButton* m_restore;
};

} // namespace tavrik
