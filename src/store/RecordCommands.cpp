#include "store/RecordCommands.h"

#include "app/Prompts.h"
#include "store/LibraryDamage.h"
#include "store/ReportLibrary.h"

namespace tavrik {

namespace {

struct CommandEntry
{
    RecordCommand command;
    const char16_t* caption;
    // Deletions: the question asked first (none for one examination). Counts: the message prefix.
    const char16_t* text;
};

constexpr CommandEntry kCommands[] = {
    {RecordCommand::CountDay, u"统计此日人数", u"此日人数为："},
    {RecordCommand::CountMonth, u"统计此月人数", u"此月人数为："},
    {RecordCommand::CountYear, u"统计此年人数", u"此年人数为："},
    {RecordCommand::DeleteItem, u"删除此项", nullptr},
    {RecordCommand::DeleteMonth, u"删除此月全部记录", u"此操作将会删除此月全部记录，请问是否继续？"},
    {RecordCommand::DeleteYear, u"删除此年全部记录", u"此操作将会删除此年全部记录，请问是否继续？"},
};

const CommandEntry& entryOf(RecordCommand command)
{
    for (const CommandEntry& entry : kCommands) {
        if (entry.command == command)
            return entry;
    }
    return kCommands[0];
}

// The dash between the day and the patient name of an examination caption (GBK A1AA).
constexpr char16_t kCaptionDash = u'\u2014';

} // namespace

std::optional<RecordCommand> recordCommandOf(const QString& caption)
{
    for (const CommandEntry& entry : kCommands) {
        if (caption == QString::fromUtf16(entry.caption))
            return entry.command;
    }
    return std::nullopt;
}

bool isDeletion(RecordCommand command)
{
    return command == RecordCommand::DeleteItem || command == RecordCommand::DeleteMonth ||
           command == RecordCommand::DeleteYear;
}

int countDay(ReportLibrary& library, int examination)
{
    const std::optional<LibraryItem> item = library.item(examination, false);
    if (!item)
        return 0;
    // The day number and the dash; a caption without a dash gives the empty prefix.
    const QString day = item->caption.left(int(item->caption.indexOf(kCaptionDash)) + 1);
    return library.countChildren(item->parentIndex, day);
}

int countMonth(ReportLibrary& library, int month)
{
    const int end = library.subtreeEnd(month);
    return end < 0 ? 0 : end - month;
}

int countYear(ReportLibrary& library, int year)
{
    const int end = library.subtreeEnd(year);
    return end < 0 ? 0 : end - year - library.countChildren(year);
}

bool showCount(ReportLibrary& library, Prompts& prompts, RecordCommand command, int node)
{
    int count = 0;
    switch (command) {
    case RecordCommand::CountDay:
        count = countDay(library, node);
        break;
    case RecordCommand::CountMonth:
        count = countMonth(library, node);
        break;
    case RecordCommand::CountYear:
        count = countYear(library, node);
        break;
    default:
        return false;
    }
    prompts.message(QStringLiteral("提示"),
                    QString::fromUtf16(entryOf(command).text) + QString::number(count), PromptIcon::None);
    return true;
}

bool confirmDeletion(Prompts& prompts, RecordCommand command)
{
    if (!isDeletion(command))
        return false;
    const CommandEntry& entry = entryOf(command);
    if (!entry.text)
        return true;
    return prompts.askYesNo(QStringLiteral("询问"), QString::fromUtf16(entry.text), true);
}

Deletion deleteSubtree(ReportLibrary& library, int a)
{
    const std::optional<LibraryItem> node = library.item(a, false);
    if (!node)
        return {};
    Deletion deletion;
    deletion.removed = library.removeSubtree(a);
    if (deletion.removed == 0) {
        deletion.nodeToSelect = a;
        deletion.failed = true;
        deletion.fault = library.lastWriteFault();
        return deletion;
    }
    // A next sibling now stands at a; otherwise the row before the removed range is chosen.
    const std::optional<LibraryItem> next = library.item(a, false);
    deletion.nodeToSelect = next && next->parentIndex == node->parentIndex ? a : a - 1;
    return deletion;
}

void tellDeletionFailed(Prompts& prompts, WriteFault fault)
{
    const QString why = fault == WriteFault::Damaged
                            ? libraryDamagedText()
                            : QStringLiteral("数据库无法写入（磁盘已满或文件不可写入），");
    prompts.message(QStringLiteral("错误"),
                    QStringLiteral("删除失败！\r\n") + why + QStringLiteral("记录没有被删除。"),
                    PromptIcon::Warning);
}

} // namespace tavrik
