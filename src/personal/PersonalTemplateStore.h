#pragma once

#include "personal/PersonalFile.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tavrik {

class WorkingFiles;

// A personal template: texts with real CR LF line breaks.
struct PersonalTemplate
{
    QString organ;
    QString disease;
    QString description;
    QString conclusion;
};

struct PersonalRemark
{
    QString name;
    QString text;
};

// An organ with its diseases, as the listings return them.
struct OrganListing
{
    QString organ;
    QStringList diseases;
};

enum class RenameResult
{
    Changed,
    Unchanged,
    NameTaken
};

enum class MoveResult
{
    Moved,
    NothingToDo,
    NameTaken
};

// The doctor's own templates ("个人模板.txt": one section per organ, one entry per disease,
// description and conclusion joined by the part separator) and remarks ("个人备注.txt": the
// entries of section "个人备注"). File order is the order the editor shows.
//
// Listings hold at most what a 254-byte listing area takes and a value read comes back cut to
// 10,239 bytes, the limits of the settings file too (IniFile). Names written or renamed lose
// their spaces; a name that cannot be a key (see isStorableKey) or an empty one is never
// stored. Lookups compare names exactly.
class PersonalTemplateStore
{
public:
    static const QString kRemarkSection; // "个人备注"

    PersonalTemplateStore(const QString& templateFile, const QString& remarkFile);
    explicit PersonalTemplateStore(const WorkingFiles& files);

    QStringList listOrgans() const;
    QStringList listDiseases(const QString& organ) const;
    // Both listings from one reading of the file: the organs, each with its diseases.
    QList<OrganListing> listOrganTree() const;
    PersonalTemplate readTemplate(const QString& organ, const QString& disease) const;
    // Trailing spaces leave both texts; an existing entry is replaced in place, a new one goes
    // last in its organ, a new organ last in the file.
    bool writeTemplate(const PersonalTemplate& entry);
    // Return whether the file changed.
    bool deleteOrgan(const QString& organ);
    bool deleteDisease(const QString& organ, const QString& disease);
    RenameResult renameOrgan(const QString& oldName, const QString& newName);
    RenameResult renameDisease(const QString& organ, const QString& oldName, const QString& newName);
    MoveResult moveOrgan(const QString& source, const QString& target, MoveSide side);
    MoveResult moveDisease(const QString& sourceOrgan, const QString& sourceDisease,
                           const QString& targetOrgan, const QString& targetDisease, MoveSide side);

    QStringList listRemarks() const;
    QString readRemark(const QString& name) const;
    bool writeRemark(const QString& name, const QString& text);
    bool deleteRemark(const QString& name);
    RenameResult renameRemark(const QString& oldName, const QString& newName);
    MoveResult moveRemark(const QString& source, const QString& target, MoveSide side);

private:
    QString readValue(const PersonalFile& file, const QString& section, const QString& key) const;
    RenameResult renameKey(PersonalFile& file, const QString& section, const QString& oldName,
                           const QString& newName);
    MoveResult moveKey(PersonalFile& file, const QString& sourceSection, const QString& key,
                       const QString& targetSection, const QString& targetKey, MoveSide side);

    PersonalFile m_templates;
    PersonalFile m_remarks;
};

} // namespace tavrik
