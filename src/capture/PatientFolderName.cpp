#include "capture/PatientFolderName.h"

#include "app/PatientFileName.h"
#include "app/TextCodec.h"

namespace tavrik {

namespace {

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

} // namespace

PatientFolderName checkPatientFolderName(const QString& typed)
{
    if (removeBlanks(typed).isEmpty())
        return {PatientNameVerdict::Blank, QString()};
    const QString name = withoutOuterBlanks(typed);
    // The folder gets the name as typed or none: a name that would have to change is refused.
    return {patientFileName(name) == name ? PatientNameVerdict::Accepted : PatientNameVerdict::NotFolderName,
            name};
}

} // namespace tavrik
