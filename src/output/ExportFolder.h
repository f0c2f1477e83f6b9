#pragma once

#include "app/DesktopFolders.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace tavrik {

// The desktop folder of exported report pages, with its note and its dated subfolders:
// 导出报告/说明.txt and 导出报告/24年5月6日/张三1.jpg.
QString exportFolder(const QString& desktopFolder);
// The note written once beside the dated folders (GB18030 with CR LF, 185 bytes).
QByteArray exportFolderNote();
// "YY年M月D日" of the examination date: the last two digits of the year, month and day without
// leading zeros (24年5月6日).
QString datedFolderName(const QDate& examDate);
QString datedExportFolder(const QString& desktopFolder, const QDate& examDate);

// Removes the characters no file name may hold on Linux or Windows (\ / : * ? " < > | and
// control characters), so a name can never reach outside its folder.
QString withoutPathCharacters(QString name);

// The patient name as it stands in an exported file name: blanks removed, then the
// characters above, and cut (never inside a character) so that name, number and ".jpg" fit
// the 255 bytes a file name may have.
QString exportFileStem(const QString& patientName);

// The file name for number n: stem + n + ".jpg". A name that Windows keeps for a device
// ("COM1", "LPT3") gets an underscore before the number.
QString exportFileName(const QString& stem, int n);

// The path of the next exported page of this patient and date: the folders and the note are
// created when missing, and n is the smallest number from 1 whose file does not exist yet.
// Empty when a folder cannot be created.
QString exportPath(const QString& desktopFolder, const QDate& examDate, const QString& patientName);

} // namespace tavrik
