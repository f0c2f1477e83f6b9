#pragma once

#include "store/Sqlite.h"

#include <functional>
#include <map>

namespace tavrik {

// CRC-32 of each stored picture of "超声库" by hidden row key, read a slice of keys at a time so
// that a connection others use is held only briefly.
struct PictureSlice
{
    std::map<qint64, quint32> sums; // key -> CRC-32 of the picture (empty pictures included)
    qint64 nextKey = 0;             // where the next slice starts; 0 when the table is read
    bool failed = false;            // the file could not be read
};

// Pictures of the rows with keys from firstKey on (at most limit rows, up to lastKey).
PictureSlice readPictureSums(sql::Connection& connection, const QString& schema, qint64 firstKey,
                             qint64 lastKey, int limit);
// Pictures with keys in firstKey..lastKey exactly.
PictureSlice readPictureSumsBetween(sql::Connection& connection, const QString& schema, qint64 firstKey,
                                    qint64 lastKey);

quint32 crc32Of(const QByteArray& bytes, quint32 running = 0);

} // namespace tavrik
