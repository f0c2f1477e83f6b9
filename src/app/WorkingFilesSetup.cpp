#include "app/WorkingFilesSetup.h"

#include "app/DefaultPersonalFiles.h"

#include <QFile>
#include <QSaveFile>

namespace tavrik {

namespace {

// Temporary files of older versions beside the program, removed in this order.
constexpr const char16_t* kLegacyTemporaryOrder[] = {u"临时图片.bmp", u"临时图片.jpg", u"排序库.edb",
                                                     u"排序库.edt",   u"临时库.edb",   u"临时库.edt"};
constexpr const char16_t* kWorkDatabaseFiles[] = {u"排序库.edb", u"排序库.edt", u"临时库.edb", u"临时库.edt"};

bool writeAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void writeIfMissing(const QString& path, const QByteArray& bytes)
{
    if (!QFile::exists(path))
        writeAtomically(path, bytes);
}

QString besideProgram(const WorkingFiles& files, const QString& name)
{
    return files.runFolder() + u'/' + name;
}

} // namespace

bool moveFileOver(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.exists())
        return false;
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    in.close();
    if (!writeAtomically(target, bytes))
        return false;
    return QFile::remove(source);
}

void prepareWorkingFiles(const WorkingFiles& files)
{
    QDir().mkpath(files.accessoryFolder());
    moveFileOver(besideProgram(files, QStringLiteral("set.dll")), files.settingsFile());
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
