#include "store/RecordCommands.h"

#include "app/Prompts.h"
#include "store/LibraryDamage.h"
#include "store/ReportLibrary.h"

#include <QElapsedTimer>

#include <sqlite3.h>

#include <algorithm>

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

namespace {

// The database engine's instructions between two progress calls (a few milliseconds of work), and
// the time a deletion takes for each row it removes and each later row it renumbers (measured on
// the benchmark libraries, index, journal and overwriting included).
constexpr int kInstructionsPerCall = 2000;
constexpr double kSecondsPerRemovedRow = 30e-6;
constexpr double kSecondsPerLaterRow = 1.5e-6;

// Reports a deletion's progress while it lives: the time it has taken against the time it is
// expected to take, at the engine's progress calls. Most of a deletion's time is the disk's, which
// the engine's instructions do not tell.
class ProgressCalls
{
public:
    ProgressCalls(ReportLibrary& library, int a, const DeletionProgress& progress)
        : m_db(library.database().connection().handle()), m_progress(progress)
    {
        const int end = library.subtreeEnd(a);
        if (!m_progress || !m_db || end < a)
            return;
        m_expected = std::max(0.01, (end - a + 1) * kSecondsPerRemovedRow +
                                        std::max(0, library.itemCount() - end - 1) * kSecondsPerLaterRow);
        m_clock.start();
        sqlite3_progress_handler(m_db, kInstructionsPerCall, &ProgressCalls::called, this);
    }
    ~ProgressCalls()
    {
        if (m_expected > 0)
            sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
    }
    ProgressCalls(const ProgressCalls&) = delete;
    ProgressCalls& operator=(const ProgressCalls&) = delete;

private:
    // Never interrupts: 0 lets the engine go on. Short of 100 until the deletion has returned.
    static int called(void* self)
    {
        auto* calls = static_cast<ProgressCalls*>(self);
        const double elapsed = double(calls->m_clock.nsecsElapsed()) / 1e9;
        const int percent = std::min(99, int(100 * elapsed / calls->m_expected));
        if (percent > calls->m_percent) {
            calls->m_percent = percent;
            calls->m_progress(percent);
        }
        return 0;
    }

    sqlite3* m_db;
    const DeletionProgress& m_progress;
    QElapsedTimer m_clock;
    double m_expected = 0;
    int m_percent = -1;
};

} // namespace

Deletion deleteSubtree(ReportLibrary& library, int a, const DeletionProgress& progress)
{
    const std::optional<LibraryItem> node = library.item(a, false);
    if (!node)
        return {};
    Deletion deletion;
    {
        const ProgressCalls calls(library, a, progress);
        deletion.removed = library.removeSubtree(a);
    }
    if (progress)
        progress(100);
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
