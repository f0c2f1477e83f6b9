#include "app/PatientFileName.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace tavrik {

namespace {

constexpr qsizetype kMaxFileNameBytes = 255;

bool isBlank(QChar c)
{
    return c == u' ' || c == QChar(0x3000);
}

QString withoutForbiddenCharacters(QString name)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    name.removeIf([](QChar c) { return forbidden.contains(c) || c.category() == QChar::Other_Control; });
    return name;
}

QString withoutLeading(QString name)
{
    qsizetype first = 0;
    while (first < name.size() && (name[first] == u'.' || isBlank(name[first])))
        ++first;
    return name.mid(first);
}

QString withoutTrailing(QString name)
{
    while (!name.isEmpty() && (name.back() == u'.' || isBlank(name.back())))
        name.chop(1);
    return name;
}

// The longest start of name that fits maxBytes of UTF-8 and ends between two characters as a
// reader sees them (a letter keeps its accents, a pair of surrogates stays whole).
QString cutToBytes(const QString& name, qsizetype maxBytes)
{
    if (name.toUtf8().size() <= maxBytes)
        return name;
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, name);
    qsizetype fits = 0;
    for (qsizetype at = boundaries.toNextBoundary(); at > 0; at = boundaries.toNextBoundary()) {
        if (QStringView(name).left(at).toUtf8().size() > maxBytes)
            break;
        fits = at;
    }
    return name.left(fits);
}

// Windows opens a device, not a file, for these names, whatever follows the first full stop.
qsizetype deviceNameEnd(const QString& name)
{
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9]) *(\\.|$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = device.match(name);
    return match.hasMatch() ? match.capturedEnd(1) : -1;
}

} // namespace

QString patientFileName(const QString& patientName, const QString& tail)
{
    QString name = withoutLeading(withoutForbiddenCharacters(patientName));
    name = cutToBytes(name, std::max<qsizetype>(0, kMaxFileNameBytes - tail.toUtf8().size()));
    if (tail.isEmpty())
        name = withoutTrailing(name);
    name += tail;
    // Nothing was left of the patient's name and the tail is an ending (".pdf").
    if (name.startsWith(u'.'))
        name.prepend(u'_');
    // Device names are short, so the underscore always fits.
    const qsizetype deviceEnd = deviceNameEnd(name);
    if (deviceEnd >= 0)
        name.insert(std::min(deviceEnd, name.size() - tail.size()), u'_');
    return name;
}

} // namespace tavrik
