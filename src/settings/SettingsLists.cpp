/*
 * Applies the settings page's add and remove requests to three name lists. Each method cleans and
 * checks the typed name and answers an empty one. It refuses a name the file cannot hold only when
 * adding, and tells the user when the request would change nothing. Otherwise it changes the list
 * through AppSettings, emits that list's signal and shows a success message. Examining doctors and
 * departments are looked up in the snapshot; referring doctors are looked up in the store, one
 * department at a time.
 */
#include "settings/SettingsLists.h"

#include "app/AppSettings.h"
#include "app/Prompts.h"
#include "app/SettingsNames.h"
#include "app/SettingsStore.h"

namespace tavrik {

SettingsLists::SettingsLists(SettingsStore& store, AppSettings& settings, Prompts& prompts, QObject* parent)
    : QObject(parent), m_store(store), m_settings(settings), m_prompts(prompts)
{
}

void SettingsLists::tell(const QString& text)
{
    m_prompts.message(QStringLiteral("提示"), text, PromptIcon::None);
}

bool SettingsLists::refused(const SettingsName& checked)
{
    // Callers ask this only when adding, so a listed name is deleted whatever its fault.
    if (checked.storable())
        return false;
    tell(nameFaultMessage(checked));
    return true;
}

void SettingsLists::tellDone(const QString& text)
{
    m_prompts.message(QStringLiteral("操作成功"), text, PromptIcon::Information);
}

void SettingsLists::changeExaminingDoctor(const QString& typed, ListOperation operation)
{
    const SettingsName checked = doctorName(typed);
    // Empty is checked before any fault, so an empty box gets this request rather than a fault
    // message.
    if (checked.fault == NameFault::Empty) {
        tell(QStringLiteral("请指定具体名单再操作。"));
        return;
    }
    // Looked up by the cleaned name, not by the text as typed.
    const bool listed = m_settings.examiningDoctors.contains(checked.name);
    if (operation == ListOperation::Add) {
        if (refused(checked))
            return;
        if (listed) {
            tell(QStringLiteral("此名单于已存在于列表中，无需添加。"));
            return;
        }
        m_settings.addExaminingDoctor(m_store, checked.name);
        Q_EMIT examiningDoctorsChanged();
        tellDone(QStringLiteral("此名单已加入检查医师列表中。"));
        return;
    }
    if (!listed) {
        tell(QStringLiteral("此名单并不在列表中，无需删除。"));
        return;
    }
    m_settings.removeExaminingDoctor(m_store, checked.name);
    Q_EMIT examiningDoctorsChanged();
    tellDone(QStringLiteral("此名单已从列表中删除。"));
}

// A department differing from a listed one only in letter case is that one: the file cannot
// tell them apart.
void SettingsLists::changeDepartment(const QString& typed, ListOperation operation)
{
    const SettingsName checked = departmentName(typed, m_settings.departments);
    // An empty department returns without any message, unlike the two doctor lists.
    if (checked.fault == NameFault::Empty)
        return;
    const bool listed = m_settings.departments.contains(checked.name);
    if (operation == ListOperation::Add) {
        if (refused(checked))
            return;
        if (listed) {
            tell(QStringLiteral("此科室已存在于送检科室列表中，无需添加。"));
            return;
        }
        m_settings.addDepartment(m_store, checked.name);
        Q_EMIT departmentsChanged();
        tellDone(QStringLiteral("此科室已加入送检科室列表中。"));
        return;
    }
    if (!listed) {
        tell(QStringLiteral("此科室不在送检科室列表中，无需删除。"));
        return;
    }
    m_settings.removeDepartment(m_store, checked.name);
    Q_EMIT departmentsChanged();
    tellDone(QStringLiteral("此科室已从送检科室列表中删除。"));
}

void SettingsLists::changeReferringDoctor(const QString& department, const QString& typed,
                                          ListOperation operation)
{
    const SettingsName checked = doctorName(typed);
    // The department is checked before the name, so with both empty the user is asked for the
    // department.
    if (department.isEmpty()) {
        tell(QStringLiteral("请选择一个科室。"));
        return;
    }
    if (checked.fault == NameFault::Empty) {
        tell(QStringLiteral("请选择或填写医师姓名。"));
        return;
    }
    const bool listed = referringDoctorsOf(department).contains(checked.name);
    // Adding a listed doctor or deleting an unlisted one passes without a word.
    if (operation == ListOperation::Add && !listed) {
        if (refused(checked))
            return;
        // Referring doctors are changed in the store only, not in the snapshot; the signal carries
        // the department whose list changed.
        AppSettings::addReferringDoctor(m_store, department, checked.name);
        Q_EMIT referringDoctorsChanged(department);
        tellDone(QStringLiteral("此名单已添加到当前科室中。"));
    } else if (operation == ListOperation::Remove && listed) {
        AppSettings::removeReferringDoctor(m_store, department, checked.name);
        Q_EMIT referringDoctorsChanged(department);
        tellDone(QStringLiteral("此名单已从当前科室中删除。"));
    }
}

QStringList SettingsLists::referringDoctorsOf(const QString& department) const
{
    if (department.isEmpty())
        return {};
    // Read from the store on every call, so it reflects the last add or remove.
    return AppSettings::referringDoctorsOf(m_store, department);
}

} // namespace tavrik
