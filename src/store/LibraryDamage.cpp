/*
 * Builds the texts shown when the library's pages are damaged or a write fails, and shows the
 * notice about a damaged search index as information through Prompts.
 */
#include "store/LibraryDamage.h"

#include "app/Prompts.h"

namespace tavrik {

QString libraryDamagedText()
{
    return QStringLiteral("数据库文件已损坏，需要检查修复。");
}

QString saveFailedText(WriteFault fault)
{
    const QString failed = QStringLiteral("记录失败！");
    if (fault != WriteFault::Damaged)
        return failed;
    // Only a Damaged fault adds a reason: a CRLF break, the damage text and the line saying this
    // report was not recorded.
    return failed + QStringLiteral("\r\n") + libraryDamagedText() + QStringLiteral("本报告没有记录。");
}

void tellIndexDamaged(Prompts& prompts)
{
    prompts.message(QStringLiteral("提示"),
                    QStringLiteral("数据库的搜索索引已损坏，本次操作已照常完成，记录没有受影响。\r\n"
                                   "索引将在下次登录此数据库时重建，在此之前搜索会慢一些。"),
                    PromptIcon::Information);
}

QString unreadableRowsText(int count)
{
    return QStringLiteral("有%1份检查记录无法读取，未列入搜索结果。").arg(count) + libraryDamagedText();
}

} // namespace tavrik
