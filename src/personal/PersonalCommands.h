#pragma once

#include "personal/PersonalTemplateStore.h"

#include <QString>

// The editor's commands on the personal files, with the messages its refusals show. The editor
// only binds them to its trees and boxes.
namespace tavrik {

// One item of the template tree (organ or disease) or of the remark tree.
struct PersonalItem
{
    enum Kind
    {
        Organ,
        Disease,
        Remark
    };

    Kind kind = Organ;
    QString organ; // the organ itself, or a disease's organ; empty for a remark
    QString name;  // the organ's, disease's or remark's name

    static PersonalItem organItem(const QString& organ) { return {Organ, organ, organ}; }
    static PersonalItem diseaseItem(const QString& organ, const QString& disease)
    {
        return {Disease, organ, disease};
    }
    static PersonalItem remarkItem(const QString& name) { return {Remark, QString(), name}; }

    friend bool operator==(const PersonalItem&, const PersonalItem&) = default;
};

// What a command did, and the message (title "提示") to show when it refused.
struct CommandOutcome
{
    bool changed = false;
    QString message;
};

struct RenameOutcome
{
    RenameResult result = RenameResult::Unchanged;
    QString name; // the stored name after a change
    QString message;
};

struct SaveOutcome
{
    bool accepted = false; // the names were usable and a write was tried
    QString organ;         // cleaned names (a remark's name in name)
    QString name;
    QString message;
};

inline const QString kPromptTitle = QStringLiteral("提示");

// "移动到此项前" / "移动到此项后" with a marked item.
CommandOutcome moveMarkedItem(PersonalTemplateStore& store, const PersonalItem& marked,
                              const PersonalItem& target, MoveSide side);
// The end of a label edit: the typed label loses its spaces; an empty name is refused.
RenameOutcome renameItem(PersonalTemplateStore& store, const PersonalItem& item, const QString& typed);
// "删除此项"; changed tells whether the file changed.
bool deleteItem(PersonalTemplateStore& store, const PersonalItem& item);
// "保存": the names lose their spaces and must not be empty.
SaveOutcome saveTemplate(PersonalTemplateStore& store, const QString& organText, const QString& diseaseText,
                         const QString& description, const QString& conclusion);
SaveOutcome saveRemark(PersonalTemplateStore& store, const QString& nameText, const QString& text);

} // namespace tavrik
