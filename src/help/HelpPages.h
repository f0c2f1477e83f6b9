#pragma once

#include <QString>
#include <QStringList>

#include <span>

namespace tavrik {

// The two tabs that show pages of the help file.
enum class HelpTab
{
    Knowledge,
    Help
};

// One radio button of a tab and the page of the help file it shows.
struct HelpPageEntry
{
    const char16_t* caption;
    const char16_t* page;
};

// The tab's radio buttons from left to right; the first is selected at start.
std::span<const HelpPageEntry> helpPages(HelpTab tab);

// The title of the group that holds the tab's radio buttons.
QString helpGroupTitle(HelpTab tab);

// Every page name of both tabs in button order: exactly the pages the help file holds.
QStringList helpPageNames();

} // namespace tavrik
