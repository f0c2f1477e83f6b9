/*
 * Keeps organ and disease templates in one PersonalFile, with organs as sections and diseases as
 * their keys, and remarks as keys of one fixed section in a second file. Reads cut values to
 * IniFile::kMaxValueBytes and pass listings through IniFile::limitListing. Writes clean the names,
 * strip trailing spaces and convert text with toStoredText. Rename and move first rule out no-ops
 * and name clashes here, then call PersonalFile, which rereads the file on each call.
 */
#include "personal/PersonalTemplateStore.h"

#include "app/IniFile.h"
#include "app/TextCodec.h"
#include "app/WorkingFiles.h"
#include "personal/PersonalTexts.h"

namespace tavrik {

namespace {

// Whether name stands directly on that side of the target in the list.
bool standsBeside(const QStringList& names, const QString& name, const QString& target, MoveSide side)
{
    const qsizetype at = names.indexOf(target);
    if (at < 0)
        return false;
    // Example: names A, B, C with name A, target B and Before gives at 1 and beside 0, and
    // names[0] is A, so true. Moving A before B is then a no-op.
    const qsizetype beside = side == MoveSide::Before ? at - 1 : at + 1;
    return beside >= 0 && beside < names.size() && names.at(beside) == name;
}

MoveResult moved(bool changed)
{
    // PersonalFile also returns false for a missing name or an unreadable file, so those cases
    // report NothingToDo as well.
    return changed ? MoveResult::Moved : MoveResult::NothingToDo;
}

} // namespace

const QString PersonalTemplateStore::kRemarkSection = QStringLiteral("个人备注");

PersonalTemplateStore::PersonalTemplateStore(const QString& templateFile, const QString& remarkFile)
    : m_templates(templateFile), m_remarks(remarkFile)
{
}

PersonalTemplateStore::PersonalTemplateStore(const WorkingFiles& files)
    : PersonalTemplateStore(files.personalTemplateFile(), files.personalRemarkFile())
{
}

QString PersonalTemplateStore::readValue(const PersonalFile& file, const QString& section,
                                         const QString& key) const
{
    // A missing section or key reads as an empty string. A long stored value comes back cut to
    // kMaxValueBytes by gbkLeft.
    return gbkLeft(file.value(section, key).value_or(QString()), IniFile::kMaxValueBytes);
}

QStringList PersonalTemplateStore::listOrgans() const
{
    return IniFile::limitListing(m_templates.sectionNames());
}

QStringList PersonalTemplateStore::listDiseases(const QString& organ) const
{
    return IniFile::limitListing(m_templates.keyNames(organ));
}

QList<OrganListing> PersonalTemplateStore::listOrganTree() const
{
    // One outline read supplies the organs and all their keys, so the tree normally costs a single
    // file read.
    const QList<SectionKeys> sections = m_templates.outline();
    QStringList names;
    for (const SectionKeys& section : sections)
        names.append(section.section);
    QList<OrganListing> organs;
    const QStringList listed = IniFile::limitListing(names);
    // listed[i] is paired with sections[i] by position. Only when the two names differ are the
    // keys read again under the listed name.
    for (qsizetype i = 0; i < listed.size(); ++i) {
        // The last organ listed may be shortened; its diseases are those of that shorter name.
        const QStringList diseases =
            listed[i] == sections[i].section ? sections[i].keys : m_templates.keyNames(listed[i]);
        organs.append({listed[i], IniFile::limitListing(diseases)});
    }
    return organs;
}

PersonalTemplate PersonalTemplateStore::readTemplate(const QString& organ, const QString& disease) const
{
    // The first part is the description and the second the conclusion. parts.value gives an empty
    // string for a missing part, so a value with no separator reads with an empty conclusion.
    const QStringList parts = readValue(m_templates, organ, disease).split(kPartSeparator);
    PersonalTemplate entry{organ, disease, fromStoredText(parts.value(0)), fromStoredText(parts.value(1))};
    return entry;
}

bool PersonalTemplateStore::writeTemplate(const PersonalTemplate& entry)
{
    const QString organ = cleanName(entry.organ);
    const QString disease = cleanName(entry.disease);
    // The organ needs only to be non-empty, but the disease must pass isStorableKey, matching the
    // checks in nameProblem.
    if (organ.isEmpty() || !isStorableKey(disease))
        return false;
    // Trailing spaces are stripped from each part before joining, so the separator follows the
    // description's last non-space character.
    const QString value = toStoredText(withoutTrailingSpaces(entry.description) + kPartSeparator +
                                       withoutTrailingSpaces(entry.conclusion));
    return m_templates.writeValue(organ, disease, value);
}

bool PersonalTemplateStore::deleteOrgan(const QString& organ)
{
    // Removes the header and every line up to the next header of any name.
    return m_templates.removeSection(organ);
}

bool PersonalTemplateStore::deleteDisease(const QString& organ, const QString& disease)
{
    return m_templates.removeKey(organ, disease);
}

RenameResult PersonalTemplateStore::renameOrgan(const QString& oldName, const QString& newName)
{
    const QString name = cleanName(newName);
    // The cleaned name is compared, so a rename to the same name with spaces added changes
    // nothing.
    if (name == oldName || name.isEmpty())
        return RenameResult::Unchanged;
    // Every organ of the file counts, listed or not: a second section of one name could never
    // be reached again.
    if (m_templates.sectionNames().contains(name))
        return RenameResult::NameTaken;
    // False from renameSection, for a missing old organ or an unreadable file, is reported as
    // Unchanged.
    return m_templates.renameSection(oldName, name) ? RenameResult::Changed : RenameResult::Unchanged;
}

RenameResult PersonalTemplateStore::renameDisease(const QString& organ, const QString& oldName,
                                                  const QString& newName)
{
    return renameKey(m_templates, organ, oldName, newName);
}

RenameResult PersonalTemplateStore::renameKey(PersonalFile& file, const QString& section,
                                              const QString& oldName, const QString& newName)
{
    const QString name = cleanName(newName);
    // A name that fails isStorableKey is reported as Unchanged, not as NameTaken.
    if (name == oldName || !isStorableKey(name))
        return RenameResult::Unchanged;
    // keyNames is taken straight from the file, not limited, so keys hidden from the listing still
    // count as taken.
    if (file.keyNames(section).contains(name))
        return RenameResult::NameTaken;
    return file.renameKey(section, oldName, name) ? RenameResult::Changed : RenameResult::Unchanged;
}

MoveResult PersonalTemplateStore::moveOrgan(const QString& source, const QString& target, MoveSide side)
{
    // Moving onto itself, or to the side it already stands on, would rewrite the file for nothing.
    if (source == target || standsBeside(m_templates.sectionNames(), source, target, side))
        return MoveResult::NothingToDo;
    return moved(m_templates.moveSection(source, target, side));
}

MoveResult PersonalTemplateStore::moveDisease(const QString& sourceOrgan, const QString& sourceDisease,
                                              const QString& targetOrgan, const QString& targetDisease,
                                              MoveSide side)
{
    // Only a move to another organ can clash, because keys inside one organ were already kept
    // distinct by rename and save.
    if (sourceOrgan != targetOrgan && m_templates.keyNames(targetOrgan).contains(sourceDisease))
        return MoveResult::NameTaken;
    return moveKey(m_templates, sourceOrgan, sourceDisease, targetOrgan, targetDisease, side);
}

MoveResult PersonalTemplateStore::moveKey(PersonalFile& file, const QString& sourceSection,
                                          const QString& key, const QString& targetSection,
                                          const QString& targetKey, MoveSide side)
{
    // The no-op test applies only within one section. A move across sections is always handed to
    // the file.
    if (sourceSection == targetSection &&
        (key == targetKey || standsBeside(file.keyNames(sourceSection), key, targetKey, side)))
        return MoveResult::NothingToDo;
    return moved(file.moveKey(sourceSection, key, targetSection, targetKey, side));
}

QStringList PersonalTemplateStore::listRemarks() const
{
    // Every remark is a key of kRemarkSection, so one keyNames call lists them all.
    return IniFile::limitListing(m_remarks.keyNames(kRemarkSection));
}

QString PersonalTemplateStore::readRemark(const QString& name) const
{
    return fromStoredText(readValue(m_remarks, kRemarkSection, name));
}

bool PersonalTemplateStore::writeRemark(const QString& name, const QString& text)
{
    const QString key = cleanName(name);
    if (!isStorableKey(key))
        return false;
    // The key must pass isStorableKey. Trailing spaces are stripped before storing, the same as
    // for a template's parts.
    return m_remarks.writeValue(kRemarkSection, key, toStoredText(withoutTrailingSpaces(text)));
}

bool PersonalTemplateStore::deleteRemark(const QString& name)
{
    return m_remarks.removeKey(kRemarkSection, name);
}

RenameResult PersonalTemplateStore::renameRemark(const QString& oldName, const QString& newName)
{
    return renameKey(m_remarks, kRemarkSection, oldName, newName);
}

MoveResult PersonalTemplateStore::moveRemark(const QString& source, const QString& target, MoveSide side)
{
    // Source and target both lie in kRemarkSection, so moveKey's same-section no-op tests always
    // apply to remarks.
    return moveKey(m_remarks, kRemarkSection, source, kRemarkSection, target, side);
}

} // namespace tavrik
