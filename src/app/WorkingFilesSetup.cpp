#include "app/WorkingFilesSetup.h"

#include "app/DefaultPersonalFiles.h"
#include "app/WholeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavrik {

namespace {

// Temporary files of older versions beside the program, removed in this order.
constexpr const char16_t* kLegacyTemporaryOrder[] = {u"临时图片.bmp", u"临时图片.jpg", u"排序库.edb",
                                                     u"排序库.edt",   u"临时库.edb",   u"临时库.edt"};
constexpr const char16_t* kWorkDatabaseFiles[] = {u"排序库.edb", u"排序库.edt", u"临时库.edb", u"临时库.edt"};

void writeIfMissing(const QString& path, const QByteArray& bytes)
{
    if (!QFile::exists(path))
        writeWholeFile(path, bytes);
}

QString besideProgram(const WorkingFiles& files, const QString& name)
{
    return files.runFolder() + u'/' + name;
}

} // namespace

bool moveFileOver(const QString& source, const QString& target, bool ownerOnly)
{
    QFile in(source);
    if (!in.exists())
        return false;
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    in.close();
    if (!writeWholeFile(target, bytes, ownerOnly))
        return false;
    return QFile::remove(source);
}

void prepareWorkingFiles(const WorkingFiles& files)
{
    QDir().mkpath(files.accessoryFolder());
    // No write is under way during start-up: every copy of the workstation's own writes there is
    // stale (the help file is written beside the program).
    removeInterruptedWrites(files.accessoryFolder());
    removeInterruptedWrites(files.runFolder());
    // The settings file holds the password verifier: readable by its owner only, also when an
    // older version wrote it readable by everyone.
    moveFileOver(besideProgram(files, QStringLiteral("set.dll")), files.settingsFile(), true);
    if (QFile::exists(files.settingsFile()))
        QFile::setPermissions(files.settingsFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    moveFileOver(besideProgram(files, QStringLiteral("个人模板.txt")), files.personalTemplateFile());
    writeIfMissing(files.personalTemplateFile(), defaultPersonalTemplateFile());
    // The remark file has no older location to move from.
    writeIfMissing(files.personalRemarkFile(), defaultPersonalRemarkFile());
    moveFileOver(besideProgram(files, QStringLiteral("标志图片.bmp")), files.logoFile());
    for (const char16_t* name : kLegacyTemporaryOrder)
        QFile::remove(besideProgram(files, QString::fromUtf16(name)));
}

void removeWorkDatabases(const WorkingFiles& files)
{
    for (const char16_t* name : kWorkDatabaseFiles)
        QFile::remove(files.accessoryFolder() + u'/' + QString::fromUtf16(name));
}

} // namespace tavrik
