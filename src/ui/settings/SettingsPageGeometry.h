#pragma once

#include "app/LayoutKind.h"

namespace tavrik {

// Where the settings page's groups sit in each layout (page coordinates). The groups stand one
// below the other with their controls in one row; the row of switches follows the last group.
struct SettingsPageGeometry
{
    int left;        // left edge of every group
    int width;       // width of every group
    int top;         // top of the first group
    int groupHeight; // height of each group
    int groupGap;    // space between two groups
    int rowTop;      // top of the control row inside a group
    int rowHeight;   // height of every control
    int controlGap;  // space between two controls of a row
    int switchesGap; // space between the last group and the row of switches
};

inline const SettingsPageGeometry& settingsPageGeometry(LayoutKind layout)
{
    // Groups sit close enough that the backup and hospital network groups fit below them.
    static const SettingsPageGeometry compact{16, 958, 8, 50, 4, 22, 24, 6, 12};
    static const SettingsPageGeometry large{80, 1100, 24, 58, 6, 28, 26, 10, 20};
    return layout == LayoutKind::Compact ? compact : large;
}

} // namespace tavrik
