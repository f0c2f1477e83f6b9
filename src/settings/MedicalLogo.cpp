/*
 * Keeps the logo mode and the four placement numbers in step between the settings snapshot and the
 * store, and holds the preview picture. Every mode change passes through setMode, which updates
 * the snapshot, then the store, then the picture. The choose and adopt paths then emit logoChosen;
 * setNoLogo does not. A chosen picture is copied in pieces over the fixed logo file given at
 * construction.
 */
#include "settings/MedicalLogo.h"

#include "app/AppSettings.h"
#include "app/Prompts.h"
#include "app/SettingsStore.h"
#include "app/WholeFileWriter.h"
#include "output/LogoPicture.h"
#include "settings/LogoNumbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavrik {

namespace {

const QString kSection = QStringLiteral("BZTP");
const QString kModeKey = QStringLiteral("bztp");

struct NumberField
{
    const char16_t* key;
    int AppSettings::*field;
};

// Must list the fields in LogoNumber's order, because fieldOf indexes by the enumerator's value:
// ShiftX (0) reaches the first row and ExtraHeight (3) the last.
constexpr NumberField kNumberFields[] = {
    {u"tbhy", &AppSettings::logoShiftX},
    {u"tbzy", &AppSettings::logoShiftY},
    {u"tbzk", &AppSettings::logoExtraWidth},
    {u"tbzg", &AppSettings::logoExtraHeight},
};

const NumberField& fieldOf(LogoNumber which)
{
    return kNumberFields[static_cast<int>(which)];
}

// The logo file receives the bytes whole or not at all; a large file is copied in pieces.
bool copyBytes(const QString& from, const QString& to)
{
    QFile source(from);
    WholeFileWriter target(to);
    if (!source.open(QIODevice::ReadOnly) || !target.open())
        return false;
    QByteArray piece;
    // Reads 1 MiB (1 << 20 bytes) at a time, so a 2.5 MiB file goes as 1, 1 and 0.5 MiB. An empty
    // read ends the loop at the end of the file and on a read error alike, which is why the error
    // is checked after the loop.
    while (!(piece = source.read(1 << 20)).isEmpty()) {
        if (!target.write(piece))
            return false;
    }
    return source.error() == QFileDevice::NoError && target.commit();
}

} // namespace

const QString MedicalLogo::kBuiltIn = QStringLiteral("默认");
const QString MedicalLogo::kOwn = QStringLiteral("自选");
const QString MedicalLogo::kNone = QStringLiteral("不显");

MedicalLogo::MedicalLogo(SettingsStore& store, AppSettings& settings, QString logoFile, QObject* parent)
    : QObject(parent), m_store(store), m_settings(settings), m_logoFile(std::move(logoFile))
{
}

const QString& MedicalLogo::mode() const
{
    return m_settings.logoMode;
}

QString MedicalLogo::browseTitle()
{
    return QStringLiteral("浏览自选标志");
}

QString MedicalLogo::browseFilter()
{
    return QStringLiteral("标志图片（*.bmp、*.jpg、*.gif）|*.bmp;*.jpg;*.gif;*.jpeg");
}

QString MedicalLogo::copyFailedMessage(const QString& chosenFile)
{
    return QStringLiteral("无法复制标志图片“%1”，医疗标志未更改。").arg(QDir::toNativeSeparators(chosenFile));
}

void MedicalLogo::reload()
{
    m_picture = QImage();
    m_picture = loadLogoPicture(mode(), m_logoFile);
    Q_EMIT pictureChanged();
}

void MedicalLogo::setMode(const QString& mode)
{
    // The snapshot is set first because reload reads the mode from it; the other order would load
    // the previous mode's picture.
    m_settings.logoMode = mode;
    m_store.writeValue(kSection, kModeKey, mode);
    reload();
}

void MedicalLogo::chooseBuiltIn()
{
    setMode(kBuiltIn);
    Q_EMIT logoChosen();
}

bool MedicalLogo::chooseOwnFile()
{
    if (!QFileInfo(m_logoFile).isFile())
        return false;
    setMode(kOwn);
    Q_EMIT logoChosen();
    return true;
}

bool MedicalLogo::browse(Prompts& prompts, const QString& startFolder)
{
    const QString chosen = prompts.openFileName(browseTitle(), startFolder, browseFilter());
    if (chosen.isEmpty())
        return false;
    if (!adoptFile(chosen)) {
        prompts.message(QStringLiteral("错误"), copyFailedMessage(chosen), PromptIcon::Warning);
        return false;
    }
    return true;
}

bool MedicalLogo::adoptFile(const QString& chosenFile)
{
    // Choosing the logo file itself keeps it as it is.
    const QString chosen = QFileInfo(chosenFile).canonicalFilePath();
    // Canonical paths catch the same file named another way. A missing chosen file has an empty
    // canonical path, so it never counts as the same file and goes on to the copy, which then
    // fails.
    const bool same = !chosen.isEmpty() && chosen == QFileInfo(m_logoFile).canonicalFilePath();
    if (!same && !copyBytes(chosenFile, m_logoFile))
        return false;
    setMode(kOwn);
    Q_EMIT logoChosen();
    return true;
}

void MedicalLogo::setNoLogo()
{
    // No logoChosen here, so the page leaves its check box unticked.
    setMode(kNone);
}

int MedicalLogo::number(LogoNumber which) const
{
    return m_settings.*fieldOf(which).field;
}

void MedicalLogo::setNumberText(LogoNumber which, const QString& text)
{
    const NumberField& field = fieldOf(which);
    const int hundredths = hundredthsOf(text);
    m_settings.*field.field = hundredths;
    m_store.writeValue(kSection, QString::fromUtf16(field.key), QString::number(hundredths));
}

} // namespace tavrik
