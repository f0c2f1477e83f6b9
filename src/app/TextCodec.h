#pragma once

#include <QByteArray>
#include <QString>

// Text helpers shared by every subsystem. Files carry GB18030 (a byte-exact superset of GBK),
// and every limit the workstation counts in bytes is counted the GBK way.
namespace tavrik {

// Length in GBK bytes: ASCII counts 1, every other character 2.
int gbkLength(const QString& text);

// Longest prefix of text whose GBK length does not exceed maxBytes; never splits a character.
QString gbkLeft(const QString& text, int maxBytes);

QByteArray encodeGb18030(const QString& text);
QString decodeGb18030(const QByteArray& bytes);

// Removes half-width (U+0020) and full-width (U+3000) blanks.
QString removeBlanks(const QString& text);

// Converts full-width forms (U+FF01..U+FF5E and the ideographic space) to their half-width ASCII.
QString toHalfWidth(const QString& text);

} // namespace tavrik
