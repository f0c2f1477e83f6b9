#include "capture/PatientFolderName.h"

#include "app/TextCodec.h"

#include <QRegularExpression>

namespace tavrik {

namespace {

constexpr int kLongestName = 255;
const QString kForbidden = QStringLiteral("/\\:*?\"<>|");

bool isBlank(QChar c)
{
    return c == u' ' || c == QChar(0x3000);
}

QString withoutOuterBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

bool isDeviceName(const QString& name)
{
    static const QRegularExpression devices(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9]) *(\\..*)?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return devices.match(name).hasMatch();
}

bool isFolderName(const QString& name)
{
    if (name == u'.' || name == QStringLiteral("..") || name.endsWith(u'.'))
        return false;
    for (QChar c : name) {
        if (kForbidden.contains(c) || c.category() == QChar::Other_Control)
            return false;
    }
    return !isDeviceName(name) && name.size() <= kLongestName && name.toUtf8().size() <= kLongestName;
}

} // namespace

PatientFolderName checkPatientFolderName(const QString& typed)
{
    if (removeBlanks(typed).isEmpty())
        return {PatientNameVerdict::Blank, QString()};
    const QString name = withoutOuterBlanks(typed);
    return {isFolderName(name) ? PatientNameVerdict::Accepted : PatientNameVerdict::NotFolderName, name};
}

} // namespace tavrik
