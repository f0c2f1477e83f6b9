/*
 * Two fixed tables map each tab's radio-button captions to page names. helpPages picks one table,
 * and helpPageNames joins both, Knowledge first, into 15 names.
 */
#include "help/HelpPages.h"

namespace tavrik {

namespace {

constexpr HelpPageEntry kKnowledgePages[] = {
    {u"参考值", u"/参考值.htm"}, {u"头颅", u"/头颅.htm"}, {u"颈部", u"/颈部.htm"}, {u"胸部", u"/胸部.htm"},
    {u"腹部", u"/腹部.htm"},     {u"外阴", u"/外阴.htm"}, {u"四肢", u"/四肢.htm"}, {u"体表", u"/体表.htm"},
    {u"妇科", u"/妇科.htm"},     {u"孕产", u"/孕产.htm"},
};

constexpr HelpPageEntry kHelpPages[] = {
    {u"欢迎使用", u"/帮助首页.htm"}, {u"设备连接", u"/物理连接.htm"}, {u"软件使用", u"/软件使用.htm"},
    {u"技术支持", u"/技术支持.htm"}, {u"其他软件", u"/其他软件.htm"},
};

} // namespace

std::span<const HelpPageEntry> helpPages(HelpTab tab)
{
    // Any tab other than Knowledge gets the Help table.
    if (tab == HelpTab::Knowledge)
        return kKnowledgePages;
    return kHelpPages;
}

QString helpGroupTitle(HelpTab tab)
{
    return tab == HelpTab::Knowledge ? QStringLiteral("选项") : QStringLiteral("帮助");
}

QStringList helpPageNames()
{
    QStringList names;
    // Knowledge's 10 pages come first, then Help's 5.
    for (HelpTab tab : {HelpTab::Knowledge, HelpTab::Help}) {
        for (const HelpPageEntry& entry : helpPages(tab))
            names << QString::fromUtf16(entry.page);
    }
    return names;
}

} // namespace tavrik
