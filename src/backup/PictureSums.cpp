/*
 * Reads the CRC-32 of each picture in key order, one bounded slice per call, so a caller walks a
 * range by passing each slice's nextKey back as firstKey until it is 0.
 */
#include "backup/PictureSums.h"

#include "store/LibrarySchema.h"

#include <zlib.h>

namespace tavrik {

namespace {

PictureSlice read(sql::Connection& connection, const QString& schema, const QString& where, qint64 first,
                  qint64 last, int limit)
{
    using namespace library;
    sql::Statement statement = connection.prepare(
        QStringLiteral("SELECT _key, %1 FROM %2.%3 WHERE %4 ORDER BY _key LIMIT ?3")
            .arg(sql::quoteIdentifier(field::picture), schema, sql::quoteIdentifier(kTable), where));
    statement.bind(1, first).bind(2, last).bind(3, limit);
    PictureSlice slice;
    qint64 lastRead = 0;
    int count = 0;
    while (statement.step()) {
        lastRead = statement.integer(0);
        slice.sums[lastRead] = crc32Of(statement.blob(1));
        ++count;
    }
    slice.failed = !statement.isValid() || statement.failed();
    // With limit 100, keys 1..100 read and last 500, nextKey is 101; a short slice, or one that
    // ends on last, gives 0.
    slice.nextKey = count == limit && lastRead < last ? lastRead + 1 : 0;
    return slice;
}

} // namespace

PictureSlice readPictureSums(sql::Connection& connection, const QString& schema, qint64 firstKey,
                             qint64 lastKey, int limit)
{
    return read(connection, schema, QStringLiteral("_key BETWEEN ?1 AND ?2"), firstKey, lastKey, limit);
}

PictureSlice readPictureSumsBetween(sql::Connection& connection, const QString& schema, qint64 firstKey,
                                    qint64 lastKey)
{
    // The limit is the width of the range firstKey..lastKey inclusive, capped at one million rows.
    return read(connection, schema, QStringLiteral("_key BETWEEN ?1 AND ?2"), firstKey, lastKey,
                int(qMin<qint64>(lastKey - firstKey + 1, 1'000'000)));
}

// A running value chains one sum over several buffers; 0 starts a new sum.
quint32 crc32Of(const QByteArray& bytes, quint32 running)
{
    return quint32(crc32(running, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
}

} // namespace tavrik
