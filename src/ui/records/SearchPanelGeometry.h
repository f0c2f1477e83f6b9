#pragma once

#include "app/LayoutKind.h"

#include <QRect>

namespace tavrik {

// Placement of the search panel's controls inside its rectangle on the record page: the three
// name fields on the first line, the keyword with its scope spinner, the exclusion word and the
// two buttons on the second, the result list below.
struct SearchPanelGeometry
{
    QRect nameCaption;
    QRect nameField;
    QRect referringCaption;
    QRect referringField;
    QRect examiningCaption;
    QRect examiningField;
    QRect keywordCaption;
    QRect scopeSpinner;
    QRect keywordField;
    QRect exclusionCaption;
    QRect exclusionField;
    QRect searchButton;
    QRect clearButton;
    QRect resultList;
    const char16_t* exclusionText; // "不含" in the compact layout, "不包含" in the large one
};

inline const SearchPanelGeometry& searchPanelGeometry(LayoutKind layout)
{
    static const SearchPanelGeometry compact{
        QRect(0, 2, 50, 22),    QRect(50, 2, 100, 22),   QRect(154, 2, 50, 22),
        QRect(204, 2, 100, 22), QRect(308, 2, 50, 22),   QRect(358, 2, 100, 22),
        QRect(0, 28, 38, 22),   QRect(38, 28, 14, 22),   QRect(54, 28, 96, 22),
        QRect(154, 28, 26, 22), QRect(180, 28, 100, 22), QRect(286, 28, 84, 22),
        QRect(374, 28, 84, 22), QRect(0, 54, 460, 258),  u"不含"};
    static const SearchPanelGeometry large{
        QRect(0, 2, 56, 24),    QRect(56, 2, 120, 24),   QRect(180, 2, 56, 24),
        QRect(236, 2, 120, 24), QRect(360, 2, 56, 24),   QRect(416, 2, 122, 24),
        QRect(0, 32, 44, 24),   QRect(44, 32, 16, 24),   QRect(62, 32, 114, 24),
        QRect(180, 32, 40, 24), QRect(220, 32, 136, 24), QRect(362, 32, 86, 24),
        QRect(452, 32, 86, 24), QRect(0, 62, 540, 318),  u"不包含"};
    return layout == LayoutKind::Compact ? compact : large;
}

} // namespace tavrik
