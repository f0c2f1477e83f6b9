#pragma once
// A report library with pictures for the backup tests, and a check of a backup pair that trusts
// nothing of the code under test.
#include "backup/BackupFolder.h"
#include "store/LibrarySchema.h"
#include "store/RecordDatabase.h"
#include "store/RecordFiles.h"
#include "store/ReportLibrary.h"
#include "support/ScriptedPrompts.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace tavrik::test {

// A small JPEG that differs for every i.
inline QByteArray jpegPicture(int i)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((i * 37) % 360, 160, 200));
    // The bits of i as dark squares: no two pictures alike, and no fonts needed.
    QPainter painter(&image);
    for (int bit = 0; bit < 16; ++bit) {
        if (i & (1 << bit))
            painter.fillRect(QRect(4 + (bit % 8) * 7, 8 + (bit / 8) * 16, 6, 12), Qt::black);
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 75);
    return bytes;
}

// An examination filed under month node monthIndex, named prefix + i, dated day of May 2024.
inline LibraryItem pictureExamination(const QString& prefix, int i, int monthIndex, const QDate& date)
{
    LibraryItem exam;
    exam.parentIndex = monthIndex;
    exam.name = prefix + QString::number(i);
    exam.sex = 1 + i % 2;
    exam.icon = exam.sex == kSexMale ? MaleIcon : OtherSexIcon;
    exam.selectedIcon = exam.icon + 1;
    exam.caption = QString::number(date.day()) + u'\u2014' + exam.name;
    exam.findings = QStringLiteral("肝脏大小形态正常，包膜光整，实质回声均匀。第%1例。").arg(i);
    exam.time = QDateTime(date, QTime(9, 0).addSecs(i % 3600));
    exam.picture = jpegPicture(i);
    return exam;
}

// A report library of count examinations (May 2024) in a temporary folder, open and logged in.
struct PictureLibrary
{
    explicit PictureLibrary(int count, const QString& prefix = QStringLiteral("患者"))
    {
        path = dir.filePath(QStringLiteral("超声.edb"));
        opened = ReportLibrary::createLibrary(path) && open() && append(count, prefix);
    }

    bool open()
    {
        return library.openLibrary(path, prompts, dir.filePath(QStringLiteral("sort.edb"))) ==
               ReportLibrary::OpenResult::Opened;
    }

    // Appends count examinations to the newest month (a year 2024 and month 5 first when empty).
    bool append(int count, const QString& prefix, int day = 0)
    {
        QList<LibraryItem> rows;
        int month = library.latestNodes().monthIndex;
        if (month < 0) {
            rows << LibraryItem::yearNode(2024) << LibraryItem::monthNode(5, library.itemCount());
            month = library.itemCount() + 1;
        }
        for (int i = 0; i < count; ++i)
            rows << pictureExamination(prefix, i, month, QDate(2024, 5, day ? day : 1 + i % 28));
        return library.appendItems(rows) >= 0;
    }

    QTemporaryDir dir;
    QString path;
    ScriptedPrompts prompts;
    ReportLibrary library;
    bool opened = false;
};

// Names of the examinations of a library pair, read straight from its ".edb" file.
inline QStringList examinationNames(const QString& mainPath)
{
    sql::Connection connection;
    if (!connection.open(detail::fileUri(mainPath, "ro"), false))
        return {QStringLiteral("<cannot open>")};
    sql::Statement names = connection.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 < 4 ORDER BY _key")
                                                  .arg(sql::quoteIdentifier(library::field::name),
                                                       sql::quoteIdentifier(library::kTable),
                                                       sql::quoteIdentifier(library::field::icon)));
    QStringList found;
    while (names.step())
        found << names.text(0);
    return found;
}

// What is wrong with a pair listed as verified, or an empty text: both files intact, as many
// examinations as the manifest says, every examination with its companion row and a picture
// that decodes.
inline QString backupProblem(const BackupEntry& entry)
{
    sql::Connection connection;
    if (!connection.open(detail::fileUri(entry.mainPath, "ro"), false))
        return QStringLiteral("cannot open %1").arg(entry.mainPath);
    sql::Statement attach = connection.prepare(QStringLiteral("ATTACH ?1 AS edt"));
    attach.bind(1, detail::fileUri(RecordDatabase::companionPath(entry.mainPath), "ro"));
    if (!attach.run())
        return QStringLiteral("cannot attach the companion");
    for (const QString& schema : {QStringLiteral("main"), QStringLiteral("edt")}) {
        const auto result = connection.scalar(QStringLiteral("PRAGMA %1.integrity_check").arg(schema));
        if (!result || result->toString() != QLatin1String("ok"))
            return QStringLiteral("%1 damaged: %2").arg(schema, result ? result->toString() : QString());
    }
    const QString table = sql::quoteIdentifier(library::kTable);
    sql::Statement exams = connection.prepare(
        QStringLiteral(
            "SELECT c.%1 FROM main.%2 AS m LEFT JOIN edt.%2 AS c ON c._key = m._key WHERE m.%3 < 4")
            .arg(sql::quoteIdentifier(library::field::picture), table,
                 sql::quoteIdentifier(library::field::icon)));
    qint64 count = 0;
    while (exams.step()) {
        ++count;
        if (QImage::fromData(exams.blob(0), "JPEG").isNull())
            return QStringLiteral("examination %1 has no picture that decodes").arg(count);
    }
    if (count != entry.manifest.examinations)
        return QStringLiteral("%1 examinations, the manifest says %2")
            .arg(count)
            .arg(entry.manifest.examinations);
    return {};
}

// Files of the folder, sorted.
inline QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace tavrik::test
