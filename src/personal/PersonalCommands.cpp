/*
 * Turns the editor's move, rename, delete and save requests into PersonalTemplateStore calls, and
 * pairs each refusal with the text to show. Names are passed through cleanName and checked by
 * nameProblem before the store is called. Each command then dispatches on PersonalItem::Kind to
 * the organ, disease or remark method of the store, and maps the store's result to an outcome
 * struct.
 */
#include "personal/PersonalCommands.h"

#include "personal/PersonalTexts.h"

namespace tavrik {

namespace {

// Messages by item kind: Organ, Disease, Remark.
struct KindTexts
{
    // Shown when the store reports NameTaken for a rename.
    const char16_t* nameTaken;
    // Shown when the cleaned name is empty, whatever the kind.
    const char16_t* emptyName;
    const char16_t* badKey; // a name that cannot be an entry's key
};

// Rows are indexed by the PersonalItem::Kind value, so their order must match Organ, Disease,
// Remark. The organ's badKey is empty because nameProblem never applies the key check to organs.
constexpr KindTexts kKindTexts[] = {
    {u"不可与其他器官同名", u"器官名称不能为空！", u""},
    {u"不可与同组其他疾病同名", u"疾病名称不能为空！", u"疾病名称不能含有“=”，也不能以“[”开头！"},
    {u"不可与其他项同名", u"备注名称不能为空！", u"备注名称不能含有“=”，也不能以“[”开头！"},
};

const QString kDiseaseOntoOrgan = QStringLiteral("疾病项不能移动到器官项，本次平移取消。");
const QString kOrganOntoDisease = QStringLiteral("器官项不能移动到疾病项，本次平移取消。");
// Returned whenever a move gets NameTaken back. In the store, only moveDisease gives that, when
// another organ already holds the disease's name.
const QString kSameDiseaseName = QStringLiteral("同一器官项内不许有两个同名疾病，本次平移取消。");

const KindTexts& textsOf(PersonalItem::Kind kind)
{
    return kKindTexts[kind];
}

// The refusal for a cleaned name, or nothing when the name can be stored for that kind.
QString nameProblem(PersonalItem::Kind kind, const QString& name)
{
    // Empty is tested first, so an empty disease or remark name gets emptyName, not badKey.
    if (name.isEmpty())
        return QString::fromUtf16(textsOf(kind).emptyName);
    // Organs are section names, not keys, so only the empty test applies to them.
    if (kind != PersonalItem::Organ && !isStorableKey(name))
        return QString::fromUtf16(textsOf(kind).badKey);
    return QString();
}

} // namespace

CommandOutcome moveMarkedItem(PersonalTemplateStore& store, const PersonalItem& marked,
                              const PersonalItem& target, MoveSide side)
{
    // Only these two cross-kind pairings are refused here, before the store is touched.
    if (marked.kind == PersonalItem::Disease && target.kind == PersonalItem::Organ)
        return {false, kDiseaseOntoOrgan};
    if (marked.kind == PersonalItem::Organ && target.kind == PersonalItem::Disease)
        return {false, kOrganOntoDisease};
    MoveResult result = MoveResult::NothingToDo;
    switch (marked.kind) {
    case PersonalItem::Organ:
        result = store.moveOrgan(marked.name, target.name, side);
        break;
    case PersonalItem::Disease:
        result = store.moveDisease(marked.organ, marked.name, target.organ, target.name, side);
        break;
    case PersonalItem::Remark:
        result = store.moveRemark(marked.name, target.name, side);
        break;
    }
    if (result == MoveResult::NameTaken)
        return {false, kSameDiseaseName};
    // NothingToDo comes back as unchanged with an empty message, so nothing is shown for a move
    // onto its own place.
    return {result == MoveResult::Moved, QString()};
}

RenameOutcome renameItem(PersonalTemplateStore& store, const PersonalItem& item, const QString& typed)
{
    const QString name = cleanName(typed);
    // The cleaned name is compared, so retyping the same name with extra spaces returns the
    // default outcome: Unchanged, with no name and no message.
    if (name == item.name)
        return {};
    if (const QString problem = nameProblem(item.kind, name); !problem.isEmpty())
        return {RenameResult::Unchanged, QString(), problem};
    RenameResult result = RenameResult::Unchanged;
    switch (item.kind) {
    case PersonalItem::Organ:
        result = store.renameOrgan(item.name, name);
        break;
    case PersonalItem::Disease:
        result = store.renameDisease(item.organ, item.name, name);
        break;
    case PersonalItem::Remark:
        result = store.renameRemark(item.name, name);
        break;
    }
    // The result is passed on with the kind's own wording, so the caller can tell a clash from a
    // silent no-change.
    if (result == RenameResult::NameTaken)
        return {result, QString(), QString::fromUtf16(textsOf(item.kind).nameTaken)};
    // The name is filled in only on Changed. An Unchanged from the store, for example when the old
    // name is no longer in the file, returns an empty name and no message.
    return {result, result == RenameResult::Changed ? name : QString(), QString()};
}

bool deleteItem(PersonalTemplateStore& store, const PersonalItem& item)
{
    switch (item.kind) {
    case PersonalItem::Organ:
        return store.deleteOrgan(item.name);
    case PersonalItem::Disease:
        return store.deleteDisease(item.organ, item.name);
    case PersonalItem::Remark:
        return store.deleteRemark(item.name);
    }
    // Reached only for a kind value outside the enum.
    return false;
}

SaveOutcome saveTemplate(PersonalTemplateStore& store, const QString& organText, const QString& diseaseText,
                         const QString& description, const QString& conclusion)
{
    const QString organ = cleanName(organText);
    const QString disease = cleanName(diseaseText);
    // The organ is checked before the disease, so when both are bad only the organ's message is
    // returned.
    for (const auto& [kind, name] :
         {std::pair{PersonalItem::Organ, organ}, std::pair{PersonalItem::Disease, disease}}) {
        if (const QString problem = nameProblem(kind, name); !problem.isEmpty())
            return {false, QString(), QString(), problem};
    }
    // A failed write is not reported: the rebuilt tree shows what the file holds.
    store.writeTemplate({organ, disease, description, conclusion});
    // The cleaned names are returned so the caller can find the saved item in its rebuilt tree.
    return {true, organ, disease, QString()};
}

SaveOutcome saveRemark(PersonalTemplateStore& store, const QString& nameText, const QString& text)
{
    const QString name = cleanName(nameText);
    if (const QString problem = nameProblem(PersonalItem::Remark, name); !problem.isEmpty())
        return {false, QString(), QString(), problem};
    // As in saveTemplate, the write's result is not reported. The remark's name goes in the name
    // field and organ stays empty.
    store.writeRemark(name, text);
    return {true, QString(), name, QString()};
}

} // namespace tavrik
