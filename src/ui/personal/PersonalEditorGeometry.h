#pragma once

#include "personal/PersonalEditorFont.h"

#include <QRect>
#include <QSize>
#include <array>

namespace tavrik {

// Placement of one half of the personal template editor on its tab page. The template half
// uses all four label and box pairs (organ, disease, description, conclusion); the remark half
// the first two (remark name, remark text).
struct PersonalHalfGeometry
{
    QRect tree;
    std::array<QRect, 4> labels;
    std::array<QRect, 4> boxes;
    QRect checkBox;
    QRect restoreButton;
    QRect actionButton;
};

// The separate window (client area, hint line across its top, the tab control below) and the
// large main window's template tabs (hint line on the tab control, right of the tabs).
struct PersonalEditorGeometry
{
    QSize client; // window only
    QRect hintLine;
    QRect tabs; // window only
    PersonalHalfGeometry templates;
    PersonalHalfGeometry remarks;
};

inline const PersonalEditorGeometry& personalEditorGeometry(EditorView view)
{
    static const PersonalEditorGeometry window{
        QSize(923, 375),
        QRect(8, 2, 907, 20),
        QRect(4, 24, 915, 347),
        {QRect(4, 4, 240, 310),
         {QRect(254, 4, 60, 24), QRect(560, 4, 60, 24), QRect(254, 36, 40, 24), QRect(254, 170, 40, 24)},
         {QRect(318, 4, 230, 24), QRect(624, 4, 277, 24), QRect(298, 36, 603, 126),
          QRect(298, 170, 603, 100)},
         QRect(298, 282, 190, 24),
         QRect(700, 278, 96, 30),
         QRect(805, 278, 96, 30)},
        {QRect(4, 4, 240, 310),
         {QRect(254, 4, 60, 24), QRect(254, 36, 40, 24), QRect(), QRect()},
         {QRect(318, 4, 583, 24), QRect(298, 36, 603, 234), QRect(), QRect()},
         QRect(298, 282, 190, 24),
         QRect(700, 278, 96, 30),
         QRect(805, 278, 96, 30)}};
    static const PersonalEditorGeometry tabs{
        QSize(),
        QRect(226, 2, 310, 20),
        QRect(),
        {QRect(2, 2, 168, 266),
         {QRect(176, 2, 56, 24), QRect(352, 2, 56, 24), QRect(176, 30, 30, 24), QRect(176, 132, 30, 24)},
         {QRect(232, 2, 114, 24), QRect(408, 2, 122, 24), QRect(208, 30, 322, 96), QRect(208, 132, 322, 72)},
         QRect(208, 214, 150, 24),
         QRect(362, 210, 80, 30),
         QRect(450, 210, 80, 30)},
        {QRect(2, 2, 168, 266),
         {QRect(176, 2, 56, 24), QRect(176, 30, 30, 24), QRect(), QRect()},
         {QRect(232, 2, 298, 24), QRect(208, 30, 322, 174), QRect(), QRect()},
         QRect(208, 214, 150, 24),
         QRect(362, 210, 80, 30),
         QRect(450, 210, 80, 30)}};
    return view == EditorView::Window ? window : tabs;
}

} // namespace tavrik
