#pragma once
// Damages single pages of a closed library's files, as a bad sector or an interrupted copy does:
// the page is overwritten with bytes no page of a SQLite file can start with.
#include "store/RecordDatabase.h"
#include "store/Sqlite.h"
#include "tests/store/LibraryBuilder.h"

#include <QFile>
#include <QString>

namespace tavrik::test {

inline int pageSizeOf(const QByteArray& header)
{
    if (header.size() < 18)
        return 0;
    const int size = (uchar(header[16]) << 8) | uchar(header[17]);
    return size == 1 ? 65536 : size;
}

// Overwrites page number page (1-based) of file.
inline bool damagePage(const QString& file, qint64 page)
{
    QFile f(file);
    if (page < 1 || !f.open(QIODevice::ReadWrite))
        return false;
    const int size = pageSizeOf(f.read(100));
    return size > 0 && f.seek((page - 1) * size) && f.write(QByteArray(size, char(0xA5))) == size;
}

// Overwrites the page of file that holds marker (its first occurrence); the page number, 0 when
// the marker is not in the file.
inline qint64 damagePageHolding(const QString& file, const QByteArray& marker)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = f.readAll();
    f.close();
    const int size = pageSizeOf(bytes);
    const qint64 at = bytes.indexOf(marker);
    if (size <= 0 || at < 0)
        return 0;
    const qint64 page = at / size + 1;
    return damagePage(file, page) ? page : 0;
}

// The root page of a table of the main file, 0 when there is none.
inline qint64 rootPageOf(sql::Connection& connection, const QString& table)
{
    sql::Statement read =
        connection.prepare(QStringLiteral("SELECT rootpage FROM main.sqlite_schema WHERE name = ?1"));
    read.bind(1, table);
    return read.step() ? read.integer(0) : 0;
}

// Fills the open library with a month of examinations whose findings each hold "囊肿" and a
// marker of their own, several to a page of the companion file; closes it, damages the page that
// holds the texts of the examination in the middle (a few of its neighbours share the page) and
// opens it again. The damaged page's number, 0 when any step failed.
inline qint64 damageTextsOfAFilledLibrary(ReportLibrary& library, Prompts& prompts, int examinations)
{
    LibraryBuilder rows;
    rows.year(2024);
    rows.month(5);
    for (int i = 0; i < examinations; ++i)
        rows.exam(1 + i % 28, QStringLiteral("患者%1").arg(i)).findings =
            QStringLiteral("编号%1：").arg(i, 3, 10, QChar(u'0')) +
            QStringLiteral("肝内见一无回声区，边界清晰，后方回声增强，考虑肝囊肿。").repeated(4);
    if (!rows.appendTo(library))
        return 0;
    const QString path = library.path();
    library.close();
    const qint64 page =
        damagePageHolding(RecordDatabase::companionPath(path),
                          QStringLiteral("编号%1").arg(examinations / 2, 3, 10, QChar(u'0')).toUtf8());
    const bool opened = library.openLibrary(path, prompts, path + QStringLiteral(".sort.edb")) ==
                        ReportLibrary::OpenResult::Opened;
    return opened ? page : 0;
}

} // namespace tavrik::test
