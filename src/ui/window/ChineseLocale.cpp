#include "ui/window/ChineseLocale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tavrik {

namespace {

const QLocale kChinese(QLocale::Chinese, QLocale::China);

// Our texts for the Qt strings Qt's own catalogue lacks (the file dialogs' "Folder"), compiled
// into the program.
void installMissingQtTexts()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral(":/translations/qt_extra_zh_CN.qm")))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

bool installChineseLocale()
{
    QLocale::setDefault(kChinese);
    installMissingQtTexts();
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Qt's translations where Qt keeps them, or in "translations" beside the program (a copy
    // deployed with it).
    for (const QString& folder : {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                  QCoreApplication::applicationDirPath() + QStringLiteral("/translations")}) {
        if (translator->load(kChinese, QStringLiteral("qtbase"), QStringLiteral("_"), folder))
            return QCoreApplication::installTranslator(translator);
    }
    delete translator;
    return false;
}

} // namespace tavrik
