#include "app/WorkingFilesSetup.h"

#include "app/DefaultPersonalFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace tavrik {

namespace {

// Temporary files of older versions beside the program, removed in this order.
constexpr const char16_t* kLegacyTemporaryOrder[] = {u"临时图片.bmp", u"临时图片.jpg", u"排序库.edb",
                                                     u"排序库.edt",   u"临时库.edb",   u"临时库.edt"};
constexpr const char16_t* kWorkDatabaseFiles[] = {u"排序库.edb", u"排序库.edt", u"临时库.edb", u"临时库.edt"};

bool writeAtomically(const QString& path, const QByteArray& bytes, bool ownerOnly = false)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        (ownerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) ||
        file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// An atomic write killed before its rename leaves its temporary copy beside the file: the name
// and "." and six random letters of both cases. No write is under way during start-up, so every
// such copy is stale. A copy someone made by hand ("set.dll.backup", "个人模板.txt.orig01") is
// not one of them and stays.
void removeInterruptedWrites(const WorkingFiles& files)
{
    const QStringList written{files.settingsFile(), files.personalTemplateFile(), files.personalRemarkFile(),
                              files.logoFile()};
    static const QRegularExpression copySuffix(
        QStringLiteral("^\\.(?=[A-Za-z]*[a-z])(?=[A-Za-z]*[A-Z])[A-Za-z]{6}$"));
    const QDir folder(files.accessoryFolder());
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        for (const QString& path : written) {
            const QString stem = QFileInfo(path).fileName();
            if (name.startsWith(stem) && copySuffix.match(name.mid(stem.size())).hasMatch())
                QFile::remove(folder.filePath(name));
        }
    }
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

bool moveFileOver(const QString& source, const QString& target, bool ownerOnly)
{
    QFile in(source);
    if (!in.exists())
        return false;
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    in.close();
    if (!writeAtomically(target, bytes, ownerOnly))
        return false;
    return QFile::remove(source);
}

void prepareWorkingFiles(const WorkingFiles& files)
{
    QDir().mkpath(files.accessoryFolder());
    removeInterruptedWrites(files);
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
