/*
 * Cleans and checks the department and doctor names that are about to be stored in the settings
 * file. Each checker first runs cleanSettingsName and then sets the first fault that applies.
 * departmentName also replaces a clean name with a known department that differs only in letter
 * case. nameFaultMessage turns a fault into the text the user is shown.
 */
#include "app/SettingsNames.h"

#include "app/AppSettings.h"
#include "app/TextCodec.h"

namespace tavrik {

QString cleanSettingsName(const QString& typed)
{
    QString name = removeBlanks(typed);
    // removeBlanks has already taken out the blanks; this removes the rest, such as tabs, carriage
    // returns and line feeds, which are all Other_Control.
    name.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return name;
}

SettingsName departmentName(const QString& typed, const QStringList& known)
{
    SettingsName checked{cleanSettingsName(typed)};
    const QString& name = checked.name;
    // The checks run in order and the first match wins. For example, typed " icu " with known
    // {"ICU"} is cleaned to "icu", has no fault, and is stored as "ICU".
    if (name.isEmpty())
        checked.fault = NameFault::Empty;
    else if (name.contains(u'='))
        checked.fault = NameFault::DepartmentEquals;
    else if (name.startsWith(u'[') || name.startsWith(u';'))
        checked.fault = NameFault::DepartmentLeadingMark;
    else if (const auto found = std::find_if(known.cbegin(), known.cend(),
                                             [&name](const QString& department) {
                                                 return department.compare(name, Qt::CaseInsensitive) == 0;
                                             });
             found != known.cend())
        checked.name = *found;
    return checked;
}

SettingsName doctorName(const QString& typed)
{
    SettingsName checked{cleanSettingsName(typed)};
    if (checked.name.isEmpty())
        checked.fault = NameFault::Empty;
    else if (checked.name.contains(kListSeparator))
        checked.fault = NameFault::DoctorSeparator;
    return checked;
}

QString nameFaultMessage(const SettingsName& checked)
{
    switch (checked.fault) {
    case NameFault::None:
    // An empty name is simply not stored, so there is nothing to tell.
    case NameFault::Empty:
        return {};
    case NameFault::DepartmentEquals:
        return QStringLiteral("科室名称“%1”中含有“=”，无法保存到送检科室列表中。").arg(checked.name);
    case NameFault::DepartmentLeadingMark:
        return QStringLiteral("科室名称“%1”不能以“[”或“;”开头，无法保存到送检科室列表中。").arg(checked.name);
    case NameFault::DoctorSeparator:
        return QStringLiteral("医师姓名“%1”中含有“§”，无法保存到医师名单中。").arg(checked.name);
    }
    return {};
}

bool storableAsTyped(const QString& value)
{
    // Only CR and LF are checked; other control characters pass.
    return !value.contains(u'\r') && !value.contains(u'\n');
}

} // namespace tavrik
