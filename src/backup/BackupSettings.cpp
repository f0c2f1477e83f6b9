/*
 * Maps section "backup" of the settings store onto BackupSettings. load reads every key and falls
 * back to a default for anything missing or malformed. Each setter and record call updates its
 * field and writes it through to the store at once. autoBackupDue and overdue only compare the
 * fields already in memory with the given time.
 */
#include "backup/BackupSettings.h"

#include "app/SettingsStore.h"

namespace tavrik {

namespace {
const QString kSection = QStringLiteral("backup");
const QString kFolder = QStringLiteral("bfwz");
const QString kKeep = QStringLiteral("blfs");
const QString kInterval = QStringLiteral("bfzq");
const QString kLastTime = QStringLiteral("zjsj");
const QString kLastPlace = QStringLiteral("zjwz");
const QString kLastExaminations = QStringLiteral("zjjc");
const QString kLastAutoDay = QStringLiteral("zdrq");
const QString kWeekly = QStringLiteral("7");
const QString kTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
} // namespace

BackupSettings BackupSettings::load(const SettingsStore& store)
{
    BackupSettings settings;
    settings.folder = store.readValue(kSection, kFolder);
    const int keep = store.readValue(kSection, kKeep).toInt();
    // toInt gives 0 for a missing or non-numeric value, so that value, or any count below 1, falls
    // back to kDefaultKeep.
    settings.keep = keep >= 1 ? keep : kDefaultKeep;
    // Any value except the weekly marker, an empty one included, means daily.
    settings.interval = store.readValue(kSection, kInterval) == kWeekly ? Interval::Weekly : Interval::Daily;
    // A missing or unparseable time stays invalid, which means no verified backup yet.
    settings.lastTime = QDateTime::fromString(store.readValue(kSection, kLastTime), kTimeFormat);
    settings.lastPlace = store.readValue(kSection, kLastPlace);
    settings.lastExaminations = store.readValue(kSection, kLastExaminations).toLongLong();
    // An invalid day never equals today's date, so it never blocks an automatic backup.
    settings.lastAutoDay = QDate::fromString(store.readValue(kSection, kLastAutoDay), Qt::ISODate);
    return settings;
}

void BackupSettings::setFolder(SettingsStore& store, const QString& chosen)
{
    // Trimming turns a folder of spaces only into the empty string, meaning no folder chosen.
    folder = chosen.trimmed();
    store.writeValue(kSection, kFolder, folder);
}

void BackupSettings::setKeep(SettingsStore& store, int count)
{
    keep = qMax(1, count);
    store.writeValue(kSection, kKeep, QString::number(keep));
}

void BackupSettings::setInterval(SettingsStore& store, Interval chosen)
{
    interval = chosen;
    store.writeValue(kSection, kInterval, chosen == Interval::Weekly ? kWeekly : QStringLiteral("1"));
}

void BackupSettings::recordVerified(SettingsStore& store, const QDateTime& time, const QString& place,
                                    qint64 examinations)
{
    lastTime = time;
    lastPlace = place;
    lastExaminations = examinations;
    store.writeValue(kSection, kLastTime, time.toString(kTimeFormat));
    store.writeValue(kSection, kLastPlace, place);
    store.writeValue(kSection, kLastExaminations, QString::number(examinations));
}

void BackupSettings::recordAutoStart(SettingsStore& store, const QDate& day)
{
    lastAutoDay = day;
    store.writeValue(kSection, kLastAutoDay, day.toString(Qt::ISODate));
}

bool BackupSettings::autoBackupDue(const QDateTime& now) const
{
    // Only one automatic attempt per calendar day: recordAutoStart sets lastAutoDay to today.
    if (folder.isEmpty() || lastAutoDay == now.date())
        return false;
    // Daily example: last backup at 09:00 one day makes the next one due from 09:00 on the
    // following day, since the comparison is <=.
    return !lastTime.isValid() || lastTime.addDays(intervalDays()) <= now;
}

bool BackupSettings::overdue(const QDateTime& now) const
{
    // Strictly older than twice the interval: 2 days when daily, 14 when weekly.
    return !lastTime.isValid() || lastTime.addDays(2 * intervalDays()) < now;
}

} // namespace tavrik
