/*
 * Holds two fixed tables of page-coordinate rectangles for the eleven login-page controls, one per
 * layout, and returns one of them by layout kind.
 */
#pragma once

#include "app/LayoutKind.h"

#include <QRect>

namespace tavrik {

// Where the login page's controls sit in each layout (page coordinates).
struct LoginPageGeometry
{
    QRect passwordCaption;
    QRect passwordField;
    QRect loginButton;
    QRect databaseCaption;
    QRect databaseField;
    QRect newButton;
    QRect browseButton;
    QRect firstUseHint;
    QRect upgradePicture;
    QRect upgradeNotice;
    QRect backupWarning;
};

inline const LoginPageGeometry& loginPageGeometry(LayoutKind layout)
{
    // Aggregate initialisation fills the members in declaration order, so these eleven rectangles
    // must stay in the struct's field order; for example the third, {605, 228, 70, 26}, is
    // loginButton. The function-local statics are built once and the returned references stay
    // valid.
    static const LoginPageGeometry compact{{300, 230, 60, 22},  {365, 230, 230, 22}, {605, 228, 70, 26},
                                           {300, 268, 60, 22},  {365, 268, 230, 22}, {605, 266, 70, 26},
                                           {680, 266, 70, 26},  {300, 310, 460, 20}, {300, 350, 32, 32},
                                           {340, 356, 320, 20}, {300, 396, 620, 20}};
    static const LoginPageGeometry large{{440, 300, 60, 22},  {505, 300, 260, 22}, {775, 298, 70, 26},
                                         {440, 338, 60, 22},  {505, 338, 260, 22}, {775, 336, 70, 26},
                                         {850, 336, 70, 26},  {440, 380, 480, 20}, {440, 420, 32, 32},
                                         {480, 426, 320, 20}, {440, 466, 700, 20}};
    // Any layout other than Compact gets the large table.
    return layout == LayoutKind::Compact ? compact : large;
}

} // namespace tavrik
