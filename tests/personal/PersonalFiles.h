#pragma once
// Small helpers for the tests of the personal files: writing fixture files in GB18030 and
// describing what a store lists in one comparable line.
#include "app/TextCodec.h"
#include "personal/PersonalTemplateStore.h"

#include <QFile>
#include <QStringList>

namespace tavrik::test {

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture file");
}

// Each line followed by CR LF, in GB18030.
inline void writeLines(const QString& path, const QStringList& lines)
{
    writeBytes(path, encodeGb18030(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

// The file's lines, decoded, without their CR LF ends.
inline QStringList fileLines(const QString& path)
{
    QStringList lines = decodeGb18030(readBytes(path)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// "肝脏:正常,肝囊肿|胆囊:..." from listOrgans and listDiseases.
inline QString organOutline(const PersonalTemplateStore& store)
{
    QStringList organs;
    for (const QString& organ : store.listOrgans())
        organs << organ + u':' + store.listDiseases(organ).join(u',');
    return organs.join(u'|');
}

} // namespace tavrik::test
