#pragma once

#include <QByteArray>
#include <QImage>

namespace tavrik {

// Quality of the report picture stored in a record.
inline constexpr int kRecordJpegQuality = 75;
// Quality of an exported report page (text stays sharp).
inline constexpr int kExportJpegQuality = 100;

// Encodes a picture as a complete baseline JPEG file in memory (libjpeg-turbo, 4:2:0 chroma
// subsampling, accurate DCT, as libjpeg's defaults). A null picture gives an empty byte set,
// and so does a failure of the encoder. quality is clamped to 1..100.
QByteArray encodeJpeg(const QImage& picture, int quality);

} // namespace tavrik
