#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

namespace tavrik {

class RecordDatabase;

// "检查数据库": reads the whole open library to find damage before the doctor meets it.
struct DatabaseCheck
{
    enum class Damage
    {
        RowUnreadable,    // the examination's row in the ".edb" file cannot be read
        CompanionDamaged, // its texts or picture in the ".edt" file cannot be read or are missing
        PictureBroken,    // the picture is there but does not decode
    };

    struct DamagedExamination
    {
        qint64 key = 0;
        QString name; // empty when the row itself cannot be read
        QDate date;
        // For a row that cannot be read: the year and month it was filed under ("2024年5月"),
        // from the search index; empty when that is lost too.
        QString filedUnder;
        Damage damage = Damage::RowUnreadable;
    };

    qint64 examinations = 0;
    QStringList mainProblems;      // what integrity_check says of the ".edb" file
    QStringList companionProblems; // and of the ".edt" file
    QList<DamagedExamination> damaged;
    bool indexDisagrees = false; // the search index lists other rows than the table holds
    bool cancelled = false;

    bool clean() const
    {
        return mainProblems.isEmpty() && companionProblems.isEmpty() && damaged.isEmpty() && !indexDisagrees;
    }

    // Integrity of both files, every row of both files read, every picture decoded, the search
    // index's rows against the table's. Runs on any thread (through the library's connection).
    static DatabaseCheck run(RecordDatabase& library, const std::function<void(int percent)>& progress,
                             const std::atomic_bool& cancel);

    // The result as the doctor reads it: what is damaged, by patient and date, and what to do.
    // indexRebuilt: the caller has rebuilt a disagreeing search index.
    QString report(bool indexRebuilt) const;
    static QString progressText(int percent);
};

} // namespace tavrik
