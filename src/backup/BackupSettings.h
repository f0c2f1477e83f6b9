#pragma once

#include <QDateTime>
#include <QString>

namespace tavrik {

class SettingsStore;

// Section "backup" of the settings file: where backups go, how often and how many are kept, and
// the last verified backup (shown on the settings page, warned about on the login page). Keys:
// "bfwz" folder; "blfs" copies kept (default 10); "bfzq" interval, "1" daily (default) or "7"
// weekly; "zjsj", "zjwz", "zjjc" time, folder and examinations of the last verified backup;
// "zdrq" the day the last automatic backup was started (one attempt a day).
struct BackupSettings
{
    enum class Interval
    {
        Daily,
        Weekly
    };

    static constexpr int kDefaultKeep = 10;

    QString folder; // empty: no backup place chosen
    int keep = kDefaultKeep;
    Interval interval = Interval::Daily;
    QDateTime lastTime; // invalid: no verified backup yet
    QString lastPlace;
    qint64 lastExaminations = 0;
    QDate lastAutoDay; // the day an automatic backup was last started

    static BackupSettings load(const SettingsStore& store);

    void setFolder(SettingsStore& store, const QString& chosen);
    void setKeep(SettingsStore& store, int count);
    void setInterval(SettingsStore& store, Interval chosen);
    void recordVerified(SettingsStore& store, const QDateTime& time, const QString& place,
                        qint64 examinations);
    void recordAutoStart(SettingsStore& store, const QDate& day);

    int intervalDays() const { return interval == Interval::Daily ? 1 : 7; }
    // The first login of a day starts a backup when the last one is older than the interval.
    bool autoBackupDue(const QDateTime& now) const;
    // The login page warns when no verified backup is newer than twice the interval.
    bool overdue(const QDateTime& now) const;
};

} // namespace tavrik
