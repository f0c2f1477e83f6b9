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

// The file name of the patient's exported page number n: the name without blanks + n + ".jpg",
// made a file name by patientFileName ("张三1.jpg").
QString exportFileName(const QString& patientName, int n);

// The path of the next exported page of this patient and date: the folders and the note are
// created when missing, and n is the smallest number from 1 whose file does not exist yet.
// Empty when a folder cannot be created.
QString exportPath(const QString& desktopFolder, const QDate& examDate, const QString& patientName);

} // namespace tavrik
