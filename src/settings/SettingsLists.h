#pragma once

#include <QObject>
#include <QStringList>

namespace tavrik {

class Prompts;
class SettingsStore;
struct AppSettings;
struct SettingsName;

enum class ListOperation
{
    Add,   // "增加"
    Remove // "删除"
};
inline constexpr const char16_t* kListOperationEntries[] = {u"增加", u"删除"};

// The name lists the settings page maintains: examining doctors, referring departments and
// each department's referring doctors. Typed names follow the settings file's name rules
// (blanks, line breaks and control characters removed; names the file cannot hold refused).
// Every change is stored at once and mirrored in the settings snapshot; the *Changed signals let every
// drop-down showing a list follow it before the user is told the outcome.
class SettingsLists : public QObject
{
    Q_OBJECT
public:
    SettingsLists(SettingsStore& store, AppSettings& settings, Prompts& prompts, QObject* parent = nullptr);

    // "超声检查医师增删" / "确定".
    void changeExaminingDoctor(const QString& typed, ListOperation operation);
    // "送检科室设置" / "确定". Deleting a department drops its referring doctors too.
    void changeDepartment(const QString& typed, ListOperation operation);
    // "送检科室医师" / "确定" for the department chosen in that group.
    void changeReferringDoctor(const QString& department, const QString& typed, ListOperation operation);

    // The stored referring doctors of a department; none for an empty or unknown one.
    QStringList referringDoctorsOf(const QString& department) const;

Q_SIGNALS:
    void examiningDoctorsChanged();
    void departmentsChanged();
    void referringDoctorsChanged(const QString& department);

private:
    void tell(const QString& text);
    void tellDone(const QString& text);
    // A name the settings file cannot hold is not added; the user is told why.
    bool refused(const SettingsName& checked);

    SettingsStore& m_store;
    AppSettings& m_settings;
    Prompts& m_prompts;
};

} // namespace tavrik
