/*
 * Holds the run folder and an accessory folder directly beneath it, and builds each working file's
 * path by joining a fixed name onto the accessory folder. Every path is computed on each call from
 * the two stored strings, so nothing here touches the disk.
 */
#pragma once

#include <QDir>
#include <QString>

namespace tavrik {

// The fixed working paths, built once at start-up from the run folder.
class WorkingFiles
{
public:
    WorkingFiles() = default;
    // cleanPath drops a trailing separator and redundant parts, so "/opt/run/" becomes "/opt/run"
    // and the accessory folder never gets a double slash.
    explicit WorkingFiles(const QString& runFolder)
        : m_runFolder(QDir::cleanPath(runFolder)), m_accessoryFolder(m_runFolder + QStringLiteral("/工作站附属文件"))
    {
    }

    const QString& runFolder() const { return m_runFolder; }
    const QString& accessoryFolder() const { return m_accessoryFolder; }
    QString settingsFile() const { return inAccessory(QStringLiteral("set.dll")); }
    QString tempBitmapFile() const { return inAccessory(QStringLiteral("临时图片.bmp")); }
    QString tempJpegFile() const { return inAccessory(QStringLiteral("临时图片.jpg")); }
    QString personalTemplateFile() const { return inAccessory(QStringLiteral("个人模板.txt")); }
    QString personalRemarkFile() const { return inAccessory(QStringLiteral("个人备注.txt")); }
    QString sortDatabaseFile() const { return inAccessory(QStringLiteral("排序库.edb")); }
    QString scratchDatabaseFile() const { return inAccessory(QStringLiteral("临时库.edb")); }
    QString logoFile() const { return inAccessory(QStringLiteral("标志图片.bmp")); }

private:
    QString inAccessory(const QString& name) const { return m_accessoryFolder + u'/' + name; }

    // Declared before m_accessoryFolder on purpose: members initialise in declaration order, and
    // the constructor builds m_accessoryFolder from the already cleaned m_runFolder.
    QString m_runFolder;
    QString m_accessoryFolder;
};

} // namespace tavrik
